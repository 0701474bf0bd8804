// Reading the language tables: key columns of every type, and what a row must hold.
#include "game/frontend/lan_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Level = eng::log::Level;

// The seven text columns, each "<Language>:<word>".
std::string texts(const std::string& word) {
  // Each column starts with a comma, so the result can only be appended after at least one key
  // column, inside an open row. Every value carries its own language name, so a reader that mixes
  // up two columns gives a visibly wrong text: texts("line") puts "Russian:line" under m_Russian
  // and "Spanish:line" under m_Spanish.
  std::string s;
  for (const char* lan : kLanNames) s += std::string(", \"m_") + lan + "\": \"" + lan + ":" + word + "\"";
  return s;
}

TEST(LanTables, EveryKeyColumnTypeIsRead) {
  vtest::TempFolder dir("vel_lan");
  const std::string path = dir.write(
      "lines.json", "[{\"m_id\": 7, \"m_level\": 15, \"m_type\": -2, \"m_time\": 4, \"m_value\": \"v\", \"m_prompt\": \"p\"" +
                        texts("line") + "}]");
  // The row gives the decimal column as 4, the whole-number columns as bare numbers and one of
  // them as negative, so a single load covers the number and text conversions of this type.
  auto lines = lan_tables::load<LineMenu>(path);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->menus.size(), 1u);
  const LineMenu& l = lines->menus[0];
  EXPECT_EQ(l.m_id, 7);
  EXPECT_EQ(l.m_level, 15);
  EXPECT_EQ(l.m_type, -2);
  EXPECT_FLOAT_EQ(l.m_time, 4.0f) << "a whole number is a valid time";
  EXPECT_EQ(l.m_value, "v");
  EXPECT_EQ(l.m_prompt, "p");
  EXPECT_EQ(l.m_Russian, "Russian:line");
  EXPECT_EQ(l.column(EnumLan::Spanish), "Spanish:line");

  // In this type the id and the length are text even though they look like numbers, so "12" must
  // come back as a string.
  const std::string an = dir.write("an.json", "[{\"m_id\": \"a\", \"m_start\": \"0\", \"m_len\": \"12\"" + texts("an") + "}]");
  auto anims = lan_tables::load<AnMenu>(an);
  ASSERT_TRUE(anims && anims->menus.size() == 1u);
  EXPECT_EQ(anims->menus[0].m_len, "12");
}

TEST(LanTables, KeyColumnsOfTheWrongTypeSkipTheRow) {
  struct Case {
    const char* keys;
    const char* problem;
  };
  // Both large values lie outside the 32-bit range, which ends at 2147483647, and must be refused
  // rather than wrapped. A null counts as a wrong type, while a merely similar name such as m_idx
  // leaves m_id missing.
  const Case cases[] = {
      {"\"m_id\": 3000000000", "column \"m_id\" is not a whole number"},
      {"\"m_id\": -3000000000", "column \"m_id\" is not a whole number"},
      {"\"m_id\": true", "column \"m_id\" is not a whole number"},
      {"\"m_id\": null", "column \"m_id\" is not a whole number"},
      {"\"m_idx\": 1", "column \"m_id\" is missing"},
  };
  vtest::TempFolder dir("vel_lan");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new capture for each case keeps the count of one from including the message of the case
    // before.
    vtest::LogCapture log;
    const std::string path = dir.write("tools.json", std::string("[{") + c.keys + texts("t") + "}]");
    auto tools = lan_tables::load<ToolMenu>(path);
    ASSERT_TRUE(tools) << "the table itself is readable";
    EXPECT_TRUE(tools->menus.empty());
    EXPECT_EQ(log.countAt(Level::Error, path + " row 0: " + c.problem + "; skipped"), 1) << log.joined();
  }
  // The text id is valid for this type, so the quoted time is what makes the row fail.
  const Case timeCases[] = {{"\"m_id\": \"n\", \"m_time\": \"3\"", "column \"m_time\" is not a number"}};
  for (const Case& c : timeCases) {
    vtest::LogCapture log;
    const std::string path = dir.write("notes.json", std::string("[{") + c.keys + texts("n") + "}]");
    auto notes = lan_tables::load<IdBaseMenu>(path);
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->menus.empty());
    EXPECT_TRUE(log.hasAt(Level::Error, c.problem)) << log.joined();
  }
}

TEST(LanTables, MissingFileIsNoTableAndNoLog) {
  vtest::TempFolder dir("vel_lan");
  vtest::LogCapture log;
  EXPECT_EQ(lan_tables::tablePath(dir.path(), "guide"), dir.path() + "/guide.json");
  // Nothing was written to the folder, so an absent file gives an empty result. A readable table
  // whose rows were all skipped still gives a table.
  EXPECT_FALSE(lan_tables::load<GuideMenu>(lan_tables::tablePath(dir.path(), "guide")));
  EXPECT_TRUE(log.empty()) << log.joined();
}

}  // namespace
