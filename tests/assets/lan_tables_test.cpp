// The packaged language tables (assets/allLan): every table loads cleanly, every text is
// there in all seven languages and translated, every tool of every chapter has its text,
// the guide's rows are its steps, and every interface key a scene uses is in ui.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/localization.h"
#include "game/core/enum_lan.h"
#include "game/core/tool_data.h"
#include "game/frontend/lan_tables.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// kFolder on the next line is built from this string, and the statics of one source file are
// initialised in the order they are written, so this one has to stay first.
const std::string kSource = VELLAMAR_SOURCE_DIR;
const std::string kFolder = kSource + "/assets/allLan";

// The tables the game reads. Tool tables are named after each chapter's initial room.
const char* const kRequired[] = {"ui",      "ToolName_level14", "ToolName_level15", "ToolName_level16",
                                 "ToolName_level17", "ToolName_level18", "ToolName_level90", "guide",
                                 "drama",   "plotBook",         "noteLine"};
// Chapter 91 is in this list although kRequired has no ToolName_level91: the path that
// lan_tables::tablePath gives for it must still lead to a table that loads.
constexpr int kChapters[] = {14, 15, 16, 17, 18, 90, 91};

// Words that are written the same in a language as in English, so a repeat is no sign of a
// missing translation. Texts without any letter (numbers, symbols) may always repeat.
const std::map<EnumLan, std::set<std::string>> kSameAsEnglish = {
    {EnumLan::Chinese, {"OK"}},
    {EnumLan::German, {"OK", "Start", "Pause", "Menu", "Level", "Puzzle"}},
    {EnumLan::Russian, {"OK"}},
    {EnumLan::French, {"OK", "Options", "Pause", "Menu", "Total", "Message", "Normal"}},
    {EnumLan::Portuguese, {"OK", "Menu", "Total", "Normal"}},
    {EnumLan::Spanish, {"OK", "Total", "Normal"}},
};

// Decides whether a text that repeats the English is suspect. A byte from 0x80 up counts as a
// letter, because letters outside ASCII are made of such bytes in UTF-8: "é" gives true, "12:30"
// gives false. The loop variable is unsigned since std::isalpha is undefined for negative values.
bool hasLetter(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

// One table's rows as (row label, the seven texts).
struct Row {
  std::string label;
  // The index is the number of the EnumLan value, so texts[std::size_t(EnumLan::English)] is the
  // English text whichever table the row came from.
  std::array<std::string, 7> texts;
};

// Serves every table type whose rows offer rowKey() and column(), so the checks can treat them
// alike.
template <class Menu>
std::vector<Row> rowsOf(const Holder<Menu>& h) {
  std::vector<Row> out;
  for (std::size_t i = 0; i < h.menus.size(); ++i) {
    // The label holds the position, counted from 0, beside the id, so that a row can still be
    // found when its id is wrong or used twice.
    Row r{"row " + std::to_string(i) + " (id " + h.menus[i].rowKey() + ")", {}};
    for (int l = 0; l < 7; ++l) r.texts[std::size_t(l)] = h.menus[i].column(static_cast<EnumLan>(l));
    out.push_back(std::move(r));
  }
  return out;
}

// Loads a table by its asset name; false when no loader reads such a name.
bool loadRows(const std::string& name, std::vector<Row>& rows, bool& loaded) {
  const std::string path = lan_tables::tablePath(kFolder, name);
  // Each loader returns a different Menu type, hence the generic lambda. After a failed load
  // `rows` stays as it was and only `loaded` tells of it.
  auto take = [&](const auto& holder) {
    loaded = holder.has_value();
    if (holder) rows = rowsOf(*holder);
  };
  if (name == "ui") {
    eng::Localization::Table t;
    loaded = eng::Localization::readTable(path, t);
    // The ui table has text keys and no numbered rows, so it goes round rowsOf and its rows are
    // labelled by key.
    for (auto& [key, texts] : t) rows.push_back({"key " + key, texts});
  } else if (name.rfind("ToolName_level", 0) == 0) {
    take(lan_tables::load<ToolMenu>(path));
  } else if (name == "guide") {
    take(lan_tables::load<GuideMenu>(path));
  } else if (name == "drama") {
    take(lan_tables::load<DramaMenu>(path));
  } else if (name == "plotBook") {
    take(lan_tables::load<PlotBookMenu>(path));
  } else if (name == "noteLine") {
    take(lan_tables::load<IdBaseMenu>(path));
  } else {
    // `loaded` and `rows` are untouched here. The caller asserts on this result, so a new .json
    // file in the folder fails the test until it has a branch above.
    return false;
  }
  // True says only that a loader exists for the name; whether the table was read is in `loaded`.
  return true;
}

// A folder that cannot be opened gives an empty list through the error code, which the caller
// turns into a failure. The names are sorted because a directory is listed in no fixed order, and
// reports should come out the same on each run.
std::vector<std::string> tableNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kFolder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AllLanAssets, EveryGameTableIsThere) {
  for (const char* name : kRequired) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(lan_tables::tablePath(kFolder, name))) << "missing in " << kFolder;
  }
}

TEST(AllLanAssets, EveryRowHasAllSevenTextsTranslated) {
  const std::vector<std::string> names = tableNames();
  ASSERT_FALSE(names.empty()) << "no tables in " << kFolder;
  for (const std::string& name : names) {
    SCOPED_TRACE(name + ".json");
    // Made anew for each table, so that a warning is reported under the table that caused it.
    vtest::LogCapture log;
    std::vector<Row> rows;
    bool loaded = false;
    ASSERT_TRUE(loadRows(name, rows, loaded)) << "no loader reads a table of this name";
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(log.lines(eng::log::Level::Warning).empty()) << "problems while loading:\n"
                                                             << log.joined(eng::log::Level::Warning);
    // Without this a table with no rows would pass, as the loop below would have nothing to check.
    EXPECT_FALSE(rows.empty());
    for (const Row& r : rows) {
      const std::string& english = r.texts[std::size_t(EnumLan::English)];
      for (int l = 0; l < 7; ++l) {
        const EnumLan lan = static_cast<EnumLan>(l);
        const std::string& t = r.texts[std::size_t(l)];
        EXPECT_FALSE(t.empty()) << r.label << ": " << BaseMenu::columnName(lan) << " is empty";
        // A German "Menu" equal to the English goes on to the list of allowed words, while a
        // repeated "12" stops here. An empty text stops here too, having no letter, so it is
        // reported once and not twice.
        if (lan == EnumLan::English || t != english || !hasLetter(t)) continue;
        // at() throws for a language without an entry. English has none and was skipped just
        // above; a new language needs its own set in kSameAsEnglish.
        const auto& allowed = kSameAsEnglish.at(lan);
        EXPECT_TRUE(allowed.count(t)) << r.label << ": " << BaseMenu::columnName(lan) << " repeats the English \""
                                      << english << "\"";
      }
    }
  }
}

// Compares both ways: each tool's itemid needs a text, and each text's id must lie within the
// chapter's tool table.
TEST(AllLanAssets, EveryToolOfEveryChapterHasItsText) {
  for (int chapter : kChapters) {
    SCOPED_TRACE(chapter);
    auto table = lan_tables::load<ToolMenu>(lan_tables::tablePath(kFolder, "ToolName_level" + std::to_string(chapter)));
    ASSERT_TRUE(table);
    std::set<int> ids;
    for (const ToolMenu& m : table->menus) ids.insert(m.m_id);
    for (const ToolItem& tool : ToolData::tableForChapter(chapter))
      EXPECT_TRUE(ids.count(tool.itemid)) << "no text for tool " << tool.itemid;
    // With 12 tools the ids 0 to 11 pass. The cast in the check turns a negative id into a huge
    // number, so that fails as well.
    for (int id : ids)
      EXPECT_LT(std::size_t(id), ToolData::tableForChapter(chapter).size()) << "text for a tool the chapter lacks: " << id;
  }
}

TEST(AllLanAssets, GuideRowsAreTheStepsInOrder) {
  auto guide = lan_tables::load<GuideMenu>(lan_tables::tablePath(kFolder, "guide"));
  ASSERT_TRUE(guide);
  for (std::size_t i = 0; i < guide->menus.size(); ++i) EXPECT_EQ(guide->menus[i].m_id, int(i)) << "row " << i;
}

// Every "LocalizedText" component's key in a scene document, with where it was found.
void collectKeys(const nlohmann::json& j, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
  if (j.is_object()) {
    auto type = j.find("type");
    if (type != j.end() && type->is_string() && *type == "LocalizedText") {
      // A template's label may leave its key to each use; the uses are checked where they give it.
      auto fields = j.find("fields");
      if (fields != j.end() && fields->is_object() && fields->contains("key")) {
        // The contains() test above is needed: on a const object, operator[] must not be asked for
        // a key that is absent.
        const nlohmann::json& key = (*fields)["key"];
        // A key that is not a string, such as 5, is kept as "<not a text: 5>". No such key is
        // expected in ui.json, so the test reports it with its place instead of stopping on an
        // exception.
        out.emplace_back(key.is_string() ? key.get<std::string>() : "<not a text: " + key.dump() + ">", where);
      }
    }
    std::string here = where;
    if (auto name = j.find("name"); name != j.end() && name->is_string()) here += "/" + name->get<std::string>();
    // Goes into every member, whatever its name, so components are found at any depth without
    // knowing the scene's layout.
    for (auto it = j.begin(); it != j.end(); ++it) collectKeys(*it, here, out);
  } else if (j.is_array()) {
    for (const auto& e : j) collectKeys(e, where, out);
  }
}

TEST(AllLanAssets, EveryInterfaceKeyOfEverySceneIsInTheUiTable) {
  eng::Localization::Table ui;
  ASSERT_TRUE(eng::Localization::readTable(lan_tables::tablePath(kFolder, "ui"), ui));
  for (const std::string& folder : {kSource + "/assets/scenes", kSource + "/tests/fixtures/scenes"}) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      const std::string file = it->path().string();
      SCOPED_TRACE(file);
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // The last two arguments turn exceptions off and allow comments in the file; broken JSON
      // comes back as a discarded value, which the next line reports under the file's name.
      nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
      ASSERT_FALSE(doc.is_discarded()) << "not JSON";
      std::vector<std::pair<std::string, std::string>> keys;
      collectKeys(doc, "", keys);
      for (const auto& [key, where] : keys)
        EXPECT_TRUE(ui.count(key)) << "LocalizedText at " << where << ": the key \"" << key << "\" is not in ui.json";
    }
  }
}

}  // namespace
