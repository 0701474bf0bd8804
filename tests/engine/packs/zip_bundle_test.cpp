/*
 * Writes small zip archives into a temporary folder, opens them as bundles and checks what can be
 * read back. A bundle shows just the entries below its own NAME/ folder, under names relative to
 * it, and also serves the files in its scenes/ folder as scenes. Bad entries are skipped with a
 * warning while the rest stay usable, whereas an archive or bundle name that cannot be used gives
 * null and an error. Failed reads must leave the caller's strings as they were, which the tests
 * check by filling them beforehand.
 */
#include "engine/packs/zip_bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/packs/pack_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Level = eng::log::Level;

class ZipBundleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string path(const std::string& name) const { return dir_.path() + "/" + name; }

  vtest::TempFolder dir_{"vel_zip_bundle"};
};

TEST_F(ZipBundleTest, ReadsTheBundlesEntriesByName) {
  // Filler that does not compress, and far larger than the JSON entries, so the read below has to
  // return a long run of arbitrary bytes in full.
  const std::string blob = vtest::fillerBytes(70000);
  const vtest::TestPack p = vtest::writeTestPack(dir_.path(), "pack1",
                                                 {{"scenes/lvl2.json", "{\"objects\":[]}"},
                                                  {"scenes/lvl3.json", "{\"lvl\":3}"},
                                                  {"sounds/bell.ogg", blob}},
                                                 {{"pack2/scenes/other.json", "{}"}, {"readme.txt", "hi"}});
  ASSERT_GT(p.size, 0);
  vtest::LogCapture log;
  auto b = eng::openZipBundle(p.path, "pack1");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name(), "pack1");
  // pack2/ and readme.txt lie outside pack1/, but that alone is no reason for a warning; they are
  // simply not listed.
  EXPECT_EQ(log.warnings(), std::vector<std::string>{}) << log.joined();

  const std::vector<std::string> expected = {"bundle.json", "scenes/lvl2.json", "scenes/lvl3.json", "sounds/bell.ogg"};
  std::vector<std::string> entries = b->entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected) << "only the entries under pack1/, named relative to it";

  std::string bytes;
  ASSERT_TRUE(b->read("sounds/bell.ogg", bytes));
  EXPECT_EQ(bytes, blob);
  EXPECT_TRUE(b->hasEntry("scenes/lvl3.json"));
  // Lookups take the relative name, so the full name from the archive is not found.
  EXPECT_FALSE(b->hasEntry("pack1/scenes/lvl3.json"));
  EXPECT_FALSE(b->hasEntry("scenes/other.json"));
  bytes = "untouched";
  EXPECT_FALSE(b->read("readme.txt", bytes));
  EXPECT_EQ(bytes, "untouched");
}

TEST_F(ZipBundleTest, ServesItsScenesAsASceneSource) {
  // models/lvl9.json is there to show that a .json file outside scenes/ does not become a scene.
  const vtest::TestPack p = vtest::writeTestPack(dir_.path(), "pack2", {{"scenes/lvl2.json", "{\"lvl\":2}"},
                                                                        {"models/lvl9.json", "{}"}});
  auto b = eng::openZipBundle(p.path, "pack2");
  ASSERT_TRUE(b);
  const eng::SceneSource& source = *b;
  EXPECT_TRUE(source.hasScene("lvl2"));
  std::string text, where;
  ASSERT_TRUE(source.readScene("lvl2", text, where));
  EXPECT_EQ(text, "{\"lvl\":2}");
  // The location given back is the archive's file name, a colon and the full entry name, ready for
  // use in messages.
  EXPECT_EQ(where, "pack2.zip:pack2/scenes/lvl2.json");

  // A scene name is the bare file name, without folder or extension. "bundle" is refused although
  // bundle.json exists, because that file is not under scenes/.
  for (const char* name : {"lvl9", "lvl2.json", "scenes/lvl2", "../scenes/lvl2", "", "bundle"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(source.hasScene(name));
    text = where = "untouched";
    EXPECT_FALSE(source.readScene(name, text, where));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(where, "untouched");
  }
}

TEST_F(ZipBundleTest, HostileEntryNamesAreIgnoredAndLogged) {
  // Several of these would land inside pack1/ if they were tidied up instead of refused:
  // "/pack1/scenes/abs.json" without its first slash, or the backslash name with its separators
  // turned round. Each name is therefore judged as written, and the reason is part of the logged
  // text.
  const struct {
    const char* name;
    const char* why;
  } hostile[] = {
      {"../x", "\"..\" segment"},
      {"/abs", "absolute path"},
      {"pack1/../../y", "\"..\" segment"},
      {"pack1/scenes/../../../z.json", "\"..\" segment"},
      {"pack1\\scenes\\win.json", "backslash"},
      {"C:/pack1/drive.json", "drive letter"},
      {"/pack1/scenes/abs.json", "absolute path"},
      {"pack1/scenes/..", "\"..\" segment"},
  };
  std::vector<vtest::TestZipEntry> extra;
  for (const auto& h : hostile) extra.push_back({h.name, "evil"});
  // The name is harmless here; what rules the entry out is its Unix file type, which the archive
  // stores in the entry's attributes.
  extra.push_back({"pack1/scenes/link.json", "/etc/passwd", /*symlink=*/true});
  const vtest::TestPack p = vtest::writeTestPack(dir_.path(), "pack1", {{"scenes/lvl2.json", "{}"}}, extra);
  ASSERT_GT(p.size, 0) << "libzip refused to write the test archive";

  vtest::LogCapture log;
  auto b = eng::openZipBundle(p.path, "pack1");
  ASSERT_TRUE(b) << "the good entries still serve";
  std::vector<std::string> entries = b->entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"bundle.json", "scenes/lvl2.json"}));
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.name);
    // Exactly one warning is due per name. The name is matched with its quotes, so "../x" cannot
    // be counted for another entry.
    EXPECT_EQ(log.countAt(Level::Warning, std::string("Ignored entry '") + h.name + "' in pack1.zip: " + h.why), 1)
        << log.joined();
  }
  EXPECT_TRUE(log.hasAt(Level::Warning, "Ignored entry 'pack1/scenes/link.json' in pack1.zip: symbolic link"));
  EXPECT_FALSE(b->hasScene("link"));
}

TEST_F(ZipBundleTest, CannotOpenGivesNull) {
  const vtest::TestPack p = vtest::writeTestPack(dir_.path(), "pack1", {{"scenes/lvl2.json", "{}"}});
  dir_.write("notzip.zip", "this is not an archive");
  // A zip keeps its directory of entries at the end, so the first half of the file lacks it and
  // cannot be opened.
  dir_.write("cut.zip", p.bytes.substr(0, p.bytes.size() / 2));
  // The first three cases fail on the archive itself. The other four use a good archive and fail
  // on the bundle name: "pack2" is well formed but has no folder, while the rest are refused as
  // names.
  const struct {
    const char* label;
    std::string zip, bundle;
    const char* logged;
  } cases[] = {
      {"missing file", path("nope.zip"), "pack1", "Cannot open pack archive"},
      {"not an archive", path("notzip.zip"), "pack1", "Cannot open pack archive"},
      {"cut in half", path("cut.zip"), "pack1", "Cannot open pack archive"},
      {"no such bundle", p.path, "pack2", "has no pack2/ folder"},
      {"empty bundle name", p.path, "", "not a bundle name"},
      {"bundle name a path", p.path, "../pack1", "not a bundle name"},
      {"bundle name with a slash", p.path, "pack1/scenes", "not a bundle name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    vtest::LogCapture log;
    EXPECT_EQ(eng::openZipBundle(c.zip, c.bundle), nullptr);
    EXPECT_TRUE(log.hasAt(Level::Error, c.logged)) << log.joined();
  }
}

TEST_F(ZipBundleTest, AMismatchedOrMissingBundleInfoIsOnlyAWarning) {
  // Written with writeZip() because writeTestPack() adds a bundle.json that names the bundle
  // correctly, which is what these two archives must not have.
  ASSERT_TRUE(vtest::writeZip(path("pack3.zip"), {{"pack3/bundle.json", "{\"name\":\"pack9\"}"},
                                                  {"pack3/scenes/lvl5.json", "{}"}}));
  ASSERT_TRUE(vtest::writeZip(path("pack4.zip"), {{"pack4/scenes/lvl6.json", "{}"}}));
  vtest::LogCapture log;
  auto named = eng::openZipBundle(path("pack3.zip"), "pack3");
  ASSERT_TRUE(named);
  EXPECT_TRUE(named->hasScene("lvl5"));
  EXPECT_TRUE(log.hasAt(Level::Warning, "pack3.zip:pack3/bundle.json does not name the bundle 'pack3'"))
      << log.joined();
  auto bare = eng::openZipBundle(path("pack4.zip"), "pack4");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->hasScene("lvl6"));
  EXPECT_TRUE(log.hasAt(Level::Warning, "pack4.zip has no pack4/bundle.json")) << log.joined();
}

// The scene is first read after the file has been deleted, so the bundle must not go back to the
// path for it. On POSIX systems a file that is already open stays readable after its name is
// removed.
TEST_F(ZipBundleTest, ReadsFromTheOpenArchiveAfterTheFileIsGone) {
  const vtest::TestPack p = vtest::writeTestPack(dir_.path(), "pack1", {{"scenes/lvl2.json", "{\"a\":1}"}});
  auto b = eng::openZipBundle(p.path, "pack1");
  ASSERT_TRUE(b);
  std::filesystem::remove(p.path);  // a pack removed while its bundle is in memory
  std::string text;
  EXPECT_TRUE(b->read("scenes/lvl2.json", text));
  EXPECT_EQ(text, "{\"a\":1}");
}

TEST_F(ZipBundleTest, AnEntryThatUnpacksBeyondTheCapIsRefusedAndTheRestStillReads) {
  // Zeros deflate to almost nothing: the archive is small, the entries are not.
  const std::string atCap(eng::kMaxPackEntryBytes, '\0');
  // One byte over the cap, 16777217 against 16777216, while atCap is exactly on it; the pair fixes
  // the limit as inclusive.
  const std::string beyond(eng::kMaxPackEntryBytes + 1, ' ');
  // The last two values in an entry are the symlink and deflate flags. "pack5" also shows that
  // openZipBundle() takes bundle names beyond the four pack names.
  ASSERT_TRUE(vtest::writeZip(path("pack5.zip"), {{"pack5/bundle.json", "{\"name\":\"pack5\"}"},
                                                  {"pack5/scenes/lvl7.json", "{\"objects\":[]}"},
                                                  {"pack5/scenes/bomb.json", beyond, false, true},
                                                  {"pack5/models/room.glb", atCap, false, true}}));
  // Confirms that compression took effect: two entries of about 16 MB each must fit in an archive
  // below 1 MB, otherwise the size of the file would already give them away.
  ASSERT_LT(std::filesystem::file_size(path("pack5.zip")), 1u << 20);
  auto b = eng::openZipBundle(path("pack5.zip"), "pack5");
  ASSERT_TRUE(b);
  vtest::LogCapture log;
  std::string text = "untouched", where;
  // The oversized scene is still listed. The cap applies when an entry is read, so hasScene()
  // being true does not promise that readScene() succeeds.
  EXPECT_TRUE(b->hasScene("bomb"));
  EXPECT_FALSE(b->readScene("bomb", text, where));
  EXPECT_EQ(text, "untouched");
  EXPECT_TRUE(log.hasAt(Level::Error, "Cannot read pack5.zip:pack5/scenes/bomb.json: it unpacks to 16777217 bytes, "
                                      "more than the 16 MB a pack entry may hold"))
      << log.joined();
  std::string model;
  EXPECT_TRUE(b->read("models/room.glb", model));
  EXPECT_EQ(model.size(), eng::kMaxPackEntryBytes);
  // Read after the refusal, to show that the failed entry leaves the open archive usable.
  EXPECT_TRUE(b->readScene("lvl7", text, where));
  EXPECT_EQ(text, "{\"objects\":[]}");
}

}  // namespace
