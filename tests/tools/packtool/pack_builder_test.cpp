// Building the content packs: the four archives and their manifest, what an archive holds,
// that the same content gives the same bytes, that hostile sources are refused without
// touching the output, and that the game's own readers take what packtool writes.
#include "tools/packtool/pack_builder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/packs/pack_manifest.h"
#include "engine/packs/sha256.h"
#include "engine/packs/zip_bundle.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Opened in binary mode, because the bytes are hashed and compared exactly. A file that cannot be
// opened reads as an empty string.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Passing an error code makes a missing folder give an empty set instead of an exception. The
// refusal tests rely on this, as a refused build may never have created the output folder.
std::set<std::string> folderNames(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

struct ZipEntry {
  std::string name, bytes;
  zip_uint16_t method = 0;
  bool operator==(const ZipEntry&) const = default;
};

// The entries of an archive in their stored order; empty when it cannot be read.
std::vector<ZipEntry> zipEntries(const fs::path& path) {
  // Entries are visited by index, which is the archive's own order; the test of the name order
  // depends on that.
  std::vector<ZipEntry> out;
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!za) return out;
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(za, zip_uint64_t(i), 0, &st);
    // The buffer gets the entry's uncompressed size before reading, since `zip_fread` fills at
    // most the length it is given. An entry that cannot be opened stays in the list with that many
    // zero bytes, so a comparison with its source shows it.
    ZipEntry e{st.name, std::string(st.size, '\0'), st.comp_method};
    zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
    if (f) {
      zip_fread(f, e.bytes.data(), e.bytes.size());
      zip_fclose(f);
    }
    out.push_back(std::move(e));
  }
  // Closes the archive without writing anything back.
  zip_discard(za);
  return out;
}

std::vector<std::string> namesOf(const std::vector<ZipEntry>& entries) {
  std::vector<std::string> names;
  for (const ZipEntry& e : entries) names.push_back(e.name);
  return names;
}

// Compared as a whole set, so an extra file such as a left-over temporary fails a test just as a
// missing one does.
const std::set<std::string> kOutputFiles = {"pack1.zip", "pack2.zip", "pack3.zip", "pack4.zip", "packs.json"};

class PackBuilderTest : public ::testing::Test {
 protected:
  // Pack1 mixes what must be packed with what must not. The five visible files go in; `.gitkeep`
  // and everything under `.cache` stay out, because their names start with a dot. Only files
  // directly in `scenes` count as scenes.
  void SetUp() override {
    ASSERT_TRUE(tmp.ok());
    tmp.write("src/pack1/scenes/lvl2.json", R"({"name":"lvl2"})");
    tmp.write("src/pack1/scenes/lvl3.json", R"({"name":"lvl3"})");
    tmp.write("src/pack1/scenes/parts/desk.json", "{}");  // deeper down: a file, not a scene
    tmp.write("src/pack1/models/door.mesh", std::string(3000, 'd'));
    // Not a valid picture, which does not matter here: the tests look only at how the entry is
    // stored and that its bytes come back unchanged.
    tmp.write("src/pack1/textures/wood.png", "\x89PNG not really");
    tmp.write("src/pack1/.gitkeep", "");
    tmp.write("src/pack1/.cache/junk.json", "{}");
    tmp.write("src/pack2/scenes/lvl5.json", R"({"name":"lvl5"})");
    // pack3 and pack4 have no source folder.
  }
  fs::path src() const { return fs::path(tmp.path()) / "src"; }
  // Lies beside the source folder, not in it, so the output of one build never becomes input of
  // the next.
  fs::path out() const { return fs::path(tmp.path()) / "out"; }

  vtest::TempFolder tmp{"vel_packtool"};
};

TEST_F(PackBuilderTest, BuildAllWritesFourArchivesAndAManifestTheClientAccepts) {
  std::string problem;
  ASSERT_TRUE(packtool::buildAll(src().string(), out().string(), problem)) << problem;
  EXPECT_EQ(folderNames(out()), kOutputFiles);  // and no temporary file left behind

  const std::string text = readAll(out() / "packs.json");
  const json manifest = json::parse(text);
  ASSERT_EQ(manifest["packs"].size(), 4u);
  // One list per pack, in pack order. `desk` is missing from the first because it lies a folder
  // deeper, and the packs without a source folder still appear, with empty lists.
  const std::vector<std::vector<std::string>> scenes = {{"lvl2", "lvl3"}, {"lvl5"}, {}, {}};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "pack" + std::to_string(i + 1);
    SCOPED_TRACE(name);
    const json& p = manifest["packs"][i];
    // Size and hash are worked out again from the finished file on disk, so the manifest has to
    // describe the bytes that were really written.
    const std::string bytes = readAll(out() / (name + ".zip"));
    EXPECT_EQ(p["name"], name);
    EXPECT_EQ(p["file"], name + ".zip");
    EXPECT_EQ(p["size"].get<std::int64_t>(), std::int64_t(bytes.size()));
    EXPECT_EQ(p["sha256"], eng::sha256Hex(bytes));
    EXPECT_EQ(p["scenes"].get<std::vector<std::string>>(), scenes[size_t(i)]);
  }

  // The manifest also goes through the parser in the game's engine code, so a change of format
  // that only packtool understands fails here.
  std::string why;
  const auto entries = eng::parsePackManifest(text, why);
  ASSERT_TRUE(entries) << why;
  EXPECT_EQ(entries->size(), 4u);
}

TEST_F(PackBuilderTest, AnArchiveHoldsItsBundleListAndEverySourceFileInNameOrder) {
  std::string problem;
  ASSERT_TRUE(packtool::buildAll(src().string(), out().string(), problem)) << problem;

  const std::vector<ZipEntry> entries = zipEntries(out() / "pack1.zip");
  // Six names: the generated bundle list and the five visible source files. Each starts with the
  // pack's name, so the entry name doubles as the path below the source folder, which the byte
  // comparison further down uses.
  EXPECT_EQ(namesOf(entries),
            (std::vector<std::string>{"pack1/bundle.json", "pack1/models/door.mesh", "pack1/scenes/lvl2.json",
                                      "pack1/scenes/lvl3.json", "pack1/scenes/parts/desk.json",
                                      "pack1/textures/wood.png"}));
  for (const ZipEntry& e : entries) {
    SCOPED_TRACE(e.name);
    if (e.name == "pack1/bundle.json") {
      // Compared as parsed JSON, so spacing and the order of keys are free, but the order inside
      // the lists is not. The paths in `files` are relative to the pack and lack the `pack1/` that
      // the entry names have.
      EXPECT_EQ(json::parse(e.bytes),
                json::parse(R"({"name":"pack1","scenes":["lvl2","lvl3"],
                                "files":["models/door.mesh","scenes/lvl2.json","scenes/lvl3.json",
                                         "scenes/parts/desk.json","textures/wood.png"]})"));
      continue;
    }
    EXPECT_EQ(e.bytes, readAll(src() / e.name));
    // Pictures and sounds are already compressed and go in as they are.
    EXPECT_EQ(e.method, e.name.ends_with(".png") ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
  }

  // A pack without a source folder holds only its bundle list.
  const std::vector<ZipEntry> empty = zipEntries(out() / "pack3.zip");
  ASSERT_EQ(namesOf(empty), std::vector<std::string>{"pack3/bundle.json"});
  EXPECT_EQ(json::parse(empty[0].bytes), json::parse(R"({"name":"pack3","scenes":[],"files":[]})"));
}

TEST_F(PackBuilderTest, TheGamesBundleReaderOpensThePack) {
  std::string problem;
  const auto pack = packtool::buildPack(src().string(), "pack1", out().string(), problem);
  ASSERT_TRUE(pack) << problem;
  EXPECT_EQ(pack->file, "pack1.zip");
  EXPECT_EQ(pack->scenes, (std::vector<std::string>{"lvl2", "lvl3"}));

  const auto bundle = eng::openZipBundle((out() / "pack1.zip").string(), "pack1");
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->hasScene("lvl2"));
  EXPECT_TRUE(bundle->hasScene("lvl3"));
  // `desk.json` is in the archive, yet being packed does not make it a scene.
  EXPECT_FALSE(bundle->hasScene("desk"));
  std::string bytes;
  // The reader is asked with the path inside the pack, without the pack's name in front.
  ASSERT_TRUE(bundle->read("models/door.mesh", bytes));
  EXPECT_EQ(bytes, std::string(3000, 'd'));
}

TEST_F(PackBuilderTest, TheSameContentGivesTheSameBytesWhateverTheFileTimesAndTimeZone) {
  std::string problem;
  const fs::path first = out() / "first", second = out() / "second", third = out() / "third";
  ASSERT_TRUE(packtool::buildAll(src().string(), first.string(), problem)) << problem;

  // Other modification times and another time zone must not reach the archives.
  const char* oldTz = std::getenv("TZ");
  // Copied into a string, because the pointer from `getenv` may no longer be valid once `setenv`
  // has changed the variable.
  const std::string savedTz = oldTz ? oldTz : "";
  // Zip entries traditionally hold local time, so a zone this far from UTC would change the
  // archive bytes if the current zone had any influence. `tzset` makes the C library take up the
  // new value.
  setenv("TZ", "Pacific/Kiritimati", 1);
  tzset();
  for (const auto& e : fs::recursive_directory_iterator(src()))
    if (e.is_regular_file()) fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(500));
  // Permissions are changed as well, since a zip entry can carry them in its attributes.
  fs::permissions(src() / "pack1/models/door.mesh", fs::perms::owner_all);
  // The result is kept and asserted only after the time zone is restored: a failing ASSERT leaves
  // the test at once, and the changed zone would stay for the tests that follow in the same
  // process.
  const bool built = packtool::buildAll(src().string(), second.string(), problem);
  if (oldTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  tzset();
  ASSERT_TRUE(built) << problem;
  EXPECT_EQ(readAll(first / "packs.json"), readAll(second / "packs.json"));
  for (const char* zip : {"pack1.zip", "pack2.zip", "pack3.zip", "pack4.zip"})
    EXPECT_EQ(readAll(first / zip), readAll(second / zip)) << zip;

  // One byte of content changes that pack's hash and only that one's.
  tmp.write("src/pack1/scenes/lvl3.json", R"({"name":"lvl4"})");
  // The first build's output stays untouched in its own folder, so its manifest can be compared
  // with this one. Index 0 is pack1, whose scene changed by one character; index 1 is pack2, which
  // must keep its hash.
  ASSERT_TRUE(packtool::buildAll(src().string(), third.string(), problem)) << problem;
  const json a = json::parse(readAll(first / "packs.json")), b = json::parse(readAll(third / "packs.json"));
  EXPECT_NE(a["packs"][0]["sha256"], b["packs"][0]["sha256"]);
  EXPECT_EQ(a["packs"][1]["sha256"], b["packs"][1]["sha256"]);
}

TEST_F(PackBuilderTest, ALinkToAFileInsideThePackFolderIsPackedUnderItsOwnName) {
  // The target is relative to the folder the link lies in, so it points at the `lvl2.json` beside
  // it. The archive is expected to hold that file's content under the name `start.json`, and the
  // link counts as a scene of its own.
  fs::create_symlink("lvl2.json", src() / "pack1/scenes/start.json");
  std::string problem;
  const auto pack = packtool::buildPack(src().string(), "pack1", out().string(), problem);
  ASSERT_TRUE(pack) << problem;
  EXPECT_EQ(pack->scenes, (std::vector<std::string>{"lvl2", "lvl3", "start"}));
  bool found = false;
  for (const ZipEntry& e : zipEntries(out() / "pack1.zip")) {
    if (e.name != "pack1/scenes/start.json") continue;
    found = true;
    EXPECT_EQ(e.bytes, R"({"name":"lvl2"})");
  }
  EXPECT_TRUE(found);
}

TEST(PackBuilderHostileSource, IsRefusedNamingTheEntryAndWritesNothing) {
  struct Case {
    const char* what;
    // Adds one offending entry to an otherwise valid pack. The unnamed output streams used for
    // this close at the end of their statement, so the files are complete before the build reads
    // them.
    std::function<void(const fs::path& pack)> plant;  // into src/pack1
    const char* entry;                                // named in the problem
    const char* reason;                               // also in the problem
  };
  // Both the entry and the reason must appear in the problem, so a row cannot pass by being
  // refused for something else. For the name with a tab only the part after the tab is looked for.
  const std::vector<Case> cases = {
      {"dots in a name", [](const fs::path& p) { std::ofstream(p / "scenes/a..b.json") << "{}"; }, "a..b.json",
       "\"..\""},
      {"dots starting a hidden name", [](const fs::path& p) { std::ofstream(p / "..rc") << "x"; }, "..rc", "\"..\""},
      {"a backslash", [](const fs::path& p) { std::ofstream(p / "scenes\\lvl9.json") << "{}"; }, "lvl9.json",
       "backslash"},
      {"a control character", [](const fs::path& p) { std::ofstream(p / "bad\tname") << "x"; }, "name",
       "control character"},
      {"a link leading out",
       [](const fs::path& p) {
         std::ofstream(p.parent_path() / "secret.txt") << "secret";  // beside the pack folder
         // Seen from `scenes`, the first `..` is the pack folder and the second is `src`, where
         // the secret was just written. The target exists, so the refusal has to be for leaving
         // the pack and not for a link that leads nowhere.
         fs::create_symlink("../../secret.txt", p / "scenes/lvl9.json");
       },
       "lvl9.json", "leading out"},
      {"an absolute link leading out", [](const fs::path& p) { fs::create_symlink("/etc/hostname", p / "host.txt"); },
       "host.txt", "leading out"},
      {"a link to a folder", [](const fs::path& p) { fs::create_directory_symlink("scenes", p / "more"); }, "more",
       "link to a folder"},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink("missing.json", p / "gone.json"); },
       "gone.json", "leads nowhere"},
      {"a pipe", [](const fs::path& p) { ::mkfifo((p / "pipe").c_str(), 0600); }, "pipe", "not a plain file"},
      {"a bundle list of its own", [](const fs::path& p) { std::ofstream(p / "bundle.json") << "{}"; }, "bundle.json",
       "written by packtool"},
      {"a scene name the game cannot use", [](const fs::path& p) { std::ofstream(p / "scenes/my lvl.json") << "{}"; },
       "my lvl.json", "scene name"},
      {"the game's shared template files",
       [](const fs::path& p) {
         // The folder has to be made first, as an output stream does not create missing folders.
         fs::create_directories(p / "scenes/shared");
         std::ofstream(p / "scenes/shared/interface.json") << "{}";
       },
       "scenes/shared/interface.json", "the game's shared template files"},
      {"a chapter list that is not one", [](const fs::path& p) { std::ofstream(p / "pack.json") << "[]"; }, "pack.json",
       "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each row keeps one planted entry from causing the refusal of the next.
    vtest::TempFolder tmp("vel_packtool");
    ASSERT_TRUE(tmp.ok());
    // `write` returns the path of the new file; going up twice, past `scenes`, gives `src/pack1`.
    const fs::path pack = fs::path(tmp.write("src/pack1/scenes/lvl2.json", "{}")).parent_path().parent_path();
    c.plant(pack);
    const fs::path out = fs::path(tmp.path()) / "out";
    std::string problem;
    EXPECT_FALSE(packtool::buildPack((fs::path(tmp.path()) / "src").string(), "pack1", out.string(), problem));
    EXPECT_NE(problem.find(c.entry), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    EXPECT_TRUE(folderNames(out).empty());
  }
}

TEST_F(PackBuilderTest, AFailedBuildLeavesThePreviousOutputAsItWas) {
  std::string problem;
  ASSERT_TRUE(packtool::buildAll(src().string(), out().string(), problem)) << problem;
  // Both are read before the source changes, as the reference for the comparison after the failed
  // build.
  const std::string manifest = readAll(out() / "packs.json"), pack1 = readAll(out() / "pack1.zip");

  // Pack1 now has valid new content while pack3 is the one refused. A build that replaced each
  // archive as soon as it was ready would leave a new pack1 beside the old manifest, whose hash
  // would no longer match.
  tmp.write("src/pack1/scenes/lvl2.json", R"({"name":"changed"})");  // built fine, but must not land
  tmp.write("src/pack3/scenes/x..y.json", "{}");
  EXPECT_FALSE(packtool::buildAll(src().string(), out().string(), problem));
  EXPECT_NE(problem.find("x..y.json"), std::string::npos) << problem;
  EXPECT_EQ(readAll(out() / "packs.json"), manifest);
  EXPECT_EQ(readAll(out() / "pack1.zip"), pack1);
  EXPECT_EQ(folderNames(out()), kOutputFiles);
}

TEST_F(PackBuilderTest, APackNameMustBeAPlainName) {
  // In turn: empty, climbing out of the source folder, a path with a slash, a hidden name and a
  // name with a space.
  for (const char* name : {"", "../pack1", "pack1/scenes", ".pack1", "pack 1"}) {
    SCOPED_TRACE(name);
    std::string problem;
    EXPECT_FALSE(packtool::buildPack(src().string(), name, out().string(), problem));
    EXPECT_NE(problem.find("not a pack name"), std::string::npos) << problem;
  }
  // The name is refused before anything is created, even the output folder.
  EXPECT_FALSE(fs::exists(out()));
}

// pack.json says which chapters a pack is to hold: its list goes into the bundle list and the
// manifest, the file itself stays out, and a chapter not there yet is told.
TEST_F(PackBuilderTest, ThePacksChapterListGoesIntoItsBundleListAndTheManifest) {
  // The text starts with a comment line, which strict JSON forbids, so the reader of `pack.json`
  // has to accept comments. `lvl2` exists in the fixture and `lvl9` does not.
  tmp.write("src/pack1/pack.json", R"(// what pack 1 holds
      { "chapters": [ { "chapter": 15, "level": 2, "scene": "lvl2" }, { "chapter": 16, "level": 3, "scene": "lvl9" } ] })");
  const json chapters = json::parse(R"([ { "chapter": 15, "level": 2, "scene": "lvl2" },
                                         { "chapter": 16, "level": 3, "scene": "lvl9" } ])");
  // Has to exist before the build so that it catches the message about the missing scene. That
  // message is a notice only; the build still succeeds.
  vtest::LogCapture log;
  std::string problem;
  ASSERT_TRUE(packtool::buildAll(src().string(), out().string(), problem)) << problem;
  EXPECT_TRUE(log.has("pack1 is to hold chapter 16 (scenes/lvl9.json), which is not there yet"));
  EXPECT_FALSE(log.has("chapter 15"));

  const std::vector<ZipEntry> entries = zipEntries(out() / "pack1.zip");
  // The same six entries as without a chapter list; a packed `pack.json` would be the seventh.
  EXPECT_EQ(namesOf(entries).size(), 6u) << "pack.json is not packed";
  ASSERT_EQ(entries[0].name, "pack1/bundle.json");
  const json bundle = json::parse(entries[0].bytes);
  EXPECT_EQ(bundle["chapters"], chapters);
  EXPECT_EQ(std::count(bundle["files"].begin(), bundle["files"].end(), "pack.json"), 0);
  const json manifest = json::parse(readAll(out() / "packs.json"));
  EXPECT_EQ(manifest["packs"][0]["chapters"], chapters);
  // The key is left out altogether for a pack without a list, rather than written as an empty one.
  EXPECT_FALSE(manifest["packs"][1].contains("chapters")) << "pack2 has no pack.json";
}

TEST(PackChapters, ABrokenListIsRefusedNamingTheEntry) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each row breaks one rule, and the expected text gives the place as well as the fault.
  // Positions count from 0, so the repeated chapter 15 is reported at `chapters[1]`, the second
  // entry, together with its scene `d`.
  const Case cases[] = {
      {R"({ "chapters": [ { "chapter": 15, "level": 2, "scene": "chapter15" } ], "more": 1 })", "more: unknown key"},
      {R"({ "chapters": {} })", "chapters: expected a list"},
      {R"({ "chapters": [ 15 ] })", "chapters[0]: expected"},
      {R"({ "chapters": [ { "chapter": 0, "level": 2, "scene": "c" } ] })", "chapters[0]: chapter: expected a whole"},
      {R"({ "chapters": [ { "chapter": 15, "level": 2.5, "scene": "c" } ] })", "chapters[0]: level: expected a whole"},
      {R"({ "chapters": [ { "chapter": 15, "level": 2, "scene": "../c" } ] })", "chapters[0]: scene: not a scene name"},
      {R"({ "chapters": [ { "chapter": 15, "scene": "c" } ] })", "chapters[0]: needs"},
      {R"({ "chapters": [ { "chapter": 15, "level": 2, "scene": "c", "door": 1 } ] })", "chapters[0]: door: unknown"},
      {R"({ "chapters": [ { "chapter": 15, "level": 2, "scene": "c" }, { "chapter": 15, "level": 3, "scene": "d" } ] })",
       "chapters[1]: chapter 15 (d) is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_FALSE(packtool::parsePackChapters(c.text, "pack1/pack.json", problem));
    // The label passed in as the second argument must come right before the place in the message,
    // so that the reader knows which file to correct.
    EXPECT_NE(problem.find(std::string("pack1/pack.json: ") + c.problem), std::string::npos) << problem;
  }
  std::string problem;
  // An empty list is valid: the result holds a value that is an empty list, which differs from the
  // empty result of a refused text.
  const auto fine = packtool::parsePackChapters(R"({ "chapters": [] })", "pack4/pack.json", problem);
  ASSERT_TRUE(fine) << problem;
  EXPECT_TRUE(fine->empty());
}

TEST(PackBuilderManifest, ListsEachPackWithItsFileSizeHashAndScenes) {
  // 64 characters is the length of a SHA-256 in hex; the function is expected to pass the text
  // through as given.
  const std::string hash(64, 'a');
  // The last field of each pack is its optional chapter list. With `nullopt` no `chapters` key may
  // appear, whereas an empty scene list is still written as `[]` and a size of 0 as 0.
  const json m = json::parse(packtool::manifestJson({{"pack1", "pack1.zip", 120, hash, {"lvl2", "lvl3"}, std::nullopt},
                                                     {"pack2", "pack2.zip", 0, hash, {}, std::nullopt}}));
  EXPECT_EQ(m, json::parse(R"({"packs":[
      {"name":"pack1","file":"pack1.zip","size":120,"sha256":")" + hash + R"(","scenes":["lvl2","lvl3"]},
      {"name":"pack2","file":"pack2.zip","size":0,"sha256":")" + hash + R"(","scenes":[]}]})"));
  EXPECT_EQ(json::parse(packtool::manifestJson({})), json::parse(R"({"packs":[]})"));
}

}  // namespace
