// The text-component layer: the interface text table, the language switch and the
// LocalizedText labels it re-renders, on fixture tables in a temporary folder.
#include "engine/ui/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace eng {
namespace {

using Level = log::Level;

// A table row whose text in each language is "<Language>:<word>".
std::string row(const std::string& key, const std::string& word) {
  // Joins the JSON by hand without escaping, so key and word must hold no quotes or backslashes.
  // row("ok", "ok") holds "m_id": "ok", "m_German": "German:ok" and so on.
  std::string s = "{\"m_id\": \"" + key + "\"";
  // Each language needs its column, since the loader drops a row that lacks one.
  for (std::string_view lan : Localization::kLanguages)
    s += ", \"m_" + std::string(lan) + "\": \"" + std::string(lan) + ":" + word + "\"";
  return s + "}";
}

std::string table(const std::vector<std::string>& rows) {
  std::string s = "[\n";
  // The separator goes before each row but the first, because JSON allows no comma after the last
  // one.
  for (std::size_t i = 0; i < rows.size(); ++i) s += (i ? ",\n" : "") + rows[i];
  return s + "\n]\n";
}

std::string labelsScene() { return std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/localization/labels.json"; }

// Gives each test its own temporary folder and a world whose localization starts without a table.
// A test writes a table, loads it through loc(), may load the labels scene, and then reads what
// the labels show with textOf(). The log is captured throughout, so tests can also check what was
// reported and how often.
class LocalizationTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder to write to.
  void SetUp() override { ASSERT_TRUE(dir.ok()); }

  std::string writeTable(const std::string& text, const std::string& name = "ui.json") { return dir.write(name, text); }
  // The standard fixture table: title, ok, close, later.
  std::string standardTable() {
    return writeTable(table({row("title", "title"), row("ok", "ok"), row("close", "close"), row("later", "later")}));
  }
  Localization& loc() { return world.localization(); }
  // Returns the text now held by the UiText at the path, hidden or not. The second lookup starts
  // at the root object "Canvas" and drops the first path segment, so "Canvas/Later" becomes
  // "Later"; paths must therefore begin with "Canvas/". A missing object or component gives a
  // marker string with the path instead of a crash, so the comparison fails with a readable
  // message.
  std::string textOf(const std::string& path) {
    SceneObject* o = world.find(path);
    if (!o) {
      // Hidden objects are not found by path from the world; walk from the root.
      SceneObject* root = world.find("Canvas");
      o = root ? root->find(path.substr(path.find('/') + 1)) : nullptr;
    }
    UiText* t = o ? o->getComponent<UiText>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }

  // Members are built in this order and destroyed in reverse: the platform must exist before the
  // world that takes it, and the log capture outlives both.
  vtest::LogCapture log_;
  vtest::TempFolder dir{"vel_loc"};
  HeadlessPlatform platform;
  World world{platform};
};

// ---- the table ----

TEST_F(LocalizationTest, TableGivesTheTextOfTheCurrentLanguage) {
  EXPECT_FALSE(loc().isActive()) << "no table yet";
  EXPECT_EQ(loc().language(), "English");
  ASSERT_TRUE(loc().load(standardTable()));
  EXPECT_TRUE(loc().isActive());
  EXPECT_EQ(loc().table().size(), 4u);
  for (std::size_t i = 0; i < Localization::kLanguageCount; ++i) {
    const std::string lan(Localization::kLanguages[i]);
    SCOPED_TRACE(lan);
    // Must succeed for the language already in use too, as English is current when the loop
    // starts.
    ASSERT_TRUE(loc().setLanguage(lan));
    EXPECT_EQ(loc().languageIndex(), int(i));
    // Stops before the pointer is followed, as a key that is not found gives null.
    ASSERT_NE(loc().text("ok"), nullptr);
    EXPECT_EQ(*loc().text("ok"), lan + ":ok");
  }
  EXPECT_EQ(loc().text("missing"), nullptr);
  // Looking up a missing key reports nothing by itself; the warning for it comes from the label
  // that uses the key.
  EXPECT_TRUE(log_.warnings().empty()) << log_.joined();
}

TEST_F(LocalizationTest, EmptyTextFallsBackToEnglish) {
  // An empty column is valid and the row is kept, unlike a missing column, which gets the row
  // dropped.
  loc().load(writeTable(R"([{"m_id": "k", "m_Chinese": "", "m_English": "Key", "m_German": "Schlüssel",
      "m_Russian": "", "m_French": "Clé", "m_Portuguese": "Chave", "m_Spanish": "Llave"}])"));
  loc().setLanguage("Russian");
  ASSERT_NE(loc().text("k"), nullptr);
  EXPECT_EQ(*loc().text("k"), "Key");
  loc().setLanguage("German");
  EXPECT_EQ(*loc().text("k"), "Schlüssel");
}

TEST_F(LocalizationTest, UnknownLanguageIsLoggedAndChangesNothing) {
  loc().load(standardTable());
  loc().setLanguage("French");
  // Names must match exactly: wrong case, an empty name, the column's name and the language's own
  // spelling of itself are all refused.
  for (const char* bad : {"Klingon", "french", "", "m_French", "Français"}) {
    SCOPED_TRACE(bad);
    // Cleared for each name, so a warning from an earlier one cannot satisfy the check.
    log_.clear();
    EXPECT_FALSE(loc().setLanguage(bad));
    EXPECT_EQ(loc().language(), "French");
    EXPECT_TRUE(log_.hasAt(Level::Warning, "unknown language \"" + std::string(bad) + "\"")) << log_.joined();
  }
}

TEST_F(LocalizationTest, BadRowsAreLoggedWithFileAndRowAndSkipped) {
  const std::string path = writeTable(table({
      row("first", "first"),                                                            // row 0: kept
      "42",                                                                             // row 1
      R"({"m_Chinese": "a", "m_English": "a", "m_German": "a", "m_Russian": "a", "m_French": "a",
          "m_Portuguese": "a", "m_Spanish": "a"})",                                     // row 2: no id
      R"({"m_id": "noSpanish", "m_Chinese": "a", "m_English": "a", "m_German": "a", "m_Russian": "a",
          "m_French": "a", "m_Portuguese": "a"})",                                      // row 3
      R"({"m_id": "numberText", "m_Chinese": "a", "m_English": 5, "m_German": "a", "m_Russian": "a",
          "m_French": "a", "m_Portuguese": "a", "m_Spanish": "a"})",                    // row 4
      row("first", "second"),                                                           // row 5: repeat
      row("last", "last"),                                                              // row 6: kept
  }));
  // Bad rows do not make the load fail; it succeeds with whatever rows are left, here 2 of 7.
  ASSERT_TRUE(loc().load(path));
  EXPECT_EQ(loc().table().size(), 2u);
  ASSERT_NE(loc().text("first"), nullptr);
  EXPECT_EQ(*loc().text("first"), "English:first") << "a repeated key keeps its first row";
  EXPECT_TRUE(loc().hasKey("last"));
  struct Expect {
    Level level;
    std::string part;
  };
  // Row numbers count from 0 and include the skipped rows, so they match positions in the file.
  // Malformed rows are errors, while a repeated key is only a warning.
  const Expect expected[] = {
      {Level::Error, path + " row 1 is not an object"},
      {Level::Error, path + " row 2: \"m_id\" must be a non-empty text"},
      {Level::Error, path + " row 3 (\"noSpanish\"): column \"m_Spanish\" is missing"},
      {Level::Error, path + " row 4 (\"numberText\"): column \"m_English\" is not a text"},
      {Level::Warning, path + " row 5: the key \"first\" is already in the table"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.part);
    // Exactly one line for each fault, so a row is not reported twice.
    EXPECT_EQ(log_.countAt(e.level, e.part), 1) << log_.joined();
  }
}

TEST_F(LocalizationTest, UnreadableTableActivatesAnEmptyLayer) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* logged;
  };
  const Case cases[] = {
      {"absent.json", nullptr, "cannot be read"},
      {"broken.json", "[{\"m_id\": ", "is not valid JSON"},
      {"object.json", "{\"m_id\": \"a\"}", "must be an array of rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that being active can only come from this failed load.
    World w(platform);
    log_.clear();
    const std::string path = c.text ? writeTable(c.text, c.name) : dir.path() + "/" + c.name;
    // The result tells that the load failed, while the layer is active all the same; callers must
    // not take one for the other.
    EXPECT_FALSE(w.localization().load(path));
    EXPECT_TRUE(w.localization().isActive()) << "the language can still be switched";
    EXPECT_TRUE(w.localization().table().empty());
    EXPECT_TRUE(log_.has(path, Level::Warning) && log_.has(c.logged, Level::Warning)) << log_.joined();
  }
}

// ---- labels in a scene ----

TEST_F(LocalizationTest, SwitchReRendersEveryLabelOfALoadedSceneAtOnce) {
  loc().load(standardTable());
  ASSERT_TRUE(world.loadSceneFile(labelsScene()));
  EXPECT_EQ(textOf("Canvas/Title"), "English:title") << "a label shows its key's text when enabled";
  EXPECT_EQ(textOf("Canvas/Buttons/Ok"), "English:ok");
  // This counts enabled labels, including Broken and Bare, which have no text of their own to
  // show.
  EXPECT_EQ(loc().liveTextCount(), 5u) << "Title, Ok, Close, Broken and Bare; not the hidden Later";

  for (const char* lan : {"German", "Chinese", "Spanish"}) {
    SCOPED_TRACE(lan);
    loc().setLanguage(lan);  // no frame runs: the switch itself re-renders
    const std::string l = lan;
    EXPECT_EQ(textOf("Canvas/Title"), l + ":title");
    EXPECT_EQ(textOf("Canvas/Buttons/Ok"), l + ":ok");
    EXPECT_EQ(textOf("Canvas/Buttons/Close"), l + ":close");
    EXPECT_EQ(textOf("Canvas/Later"), "authored later") << "a hidden label waits until it is shown";
    EXPECT_EQ(textOf("Canvas/Broken"), "authored broken");
    EXPECT_EQ(textOf("Canvas/Plain"), "plain");
  }
  // Looked up from the root object because the world does not find hidden objects by path.
  world.find("Canvas")->find("Later")->setActive(true);
  EXPECT_EQ(textOf("Canvas/Later"), "Spanish:later") << "shown, it takes the language of now";
}

TEST_F(LocalizationTest, UnknownKeyAndMissingTextAreLoggedOnceWithThePath) {
  loc().load(standardTable());
  world.loadSceneFile(labelsScene());
  // With the render at load, each label is rendered four times here, so a count of 1 shows that
  // the warning is not repeated.
  for (const char* lan : {"German", "French", "English"}) loc().setLanguage(lan);
  EXPECT_EQ(log_.countAt(Level::Warning, "LocalizedText on Canvas/Broken: unknown key \"no.such.key\""), 1)
      << log_.joined();
  EXPECT_EQ(log_.countAt(Level::Warning, "LocalizedText on Canvas/Bare: the object has no UiText"), 1)
      << log_.joined();
  EXPECT_EQ(textOf("Canvas/Broken"), "authored broken");
}

TEST_F(LocalizationTest, LabelsBeforeTheTableKeepTheirTextQuietly) {
  // With no table loaded, a label cannot tell a wrong key from one that is yet to come, so it must
  // not warn.
  ASSERT_TRUE(world.loadSceneFile(labelsScene()));
  EXPECT_EQ(textOf("Canvas/Title"), "authored title");
  EXPECT_FALSE(log_.has("LocalizedText", Level::Warning)) << log_.joined();
  // The language can be chosen before any table exists, and the later load has to respect it.
  loc().setLanguage("Russian");
  loc().load(standardTable());
  EXPECT_EQ(textOf("Canvas/Title"), "Russian:title") << "the table's arrival renders every live label";
}

TEST_F(LocalizationTest, DisabledAndDestroyedLabelsAreLeftAlone) {
  loc().load(standardTable());
  world.loadSceneFile(labelsScene());
  LocalizedText* ok = world.find("Canvas/Buttons/Ok")->getComponent<LocalizedText>();
  ok->setEnabled(false);
  // No frame runs before the switch, so the label must leave the live list as soon as it is
  // destroyed, or the switch would still reach it.
  world.destroy(world.find("Canvas/Buttons/Close"));
  loc().setLanguage("Portuguese");
  EXPECT_EQ(textOf("Canvas/Buttons/Ok"), "English:ok") << "a disabled label keeps its last text";
  EXPECT_EQ(textOf("Canvas/Title"), "Portuguese:title");
  // Enabling renders again, which catches up with the language switch missed while disabled.
  ok->setEnabled(true);
  EXPECT_EQ(textOf("Canvas/Buttons/Ok"), "Portuguese:ok");

  ok->setKey("close");
  EXPECT_EQ(textOf("Canvas/Buttons/Ok"), "Portuguese:close") << "a new key shows at once";
}

TEST_F(LocalizationTest, EachWorldHasItsOwnLanguage) {
  loc().load(standardTable());
  loc().setLanguage("German");
  // Shares the platform with the first world, yet starts in English with no table: the language
  // belongs to the world.
  World other(platform);
  EXPECT_EQ(other.localization().language(), "English");
  EXPECT_FALSE(other.localization().isActive());
  EXPECT_EQ(loc().language(), "German");
}

}  // namespace
}  // namespace eng
