// The telemetry records: keys in order, unset texts as null, checked reading, the stored
// documents, and the text the log may show.
#include "game/services/telemetry_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/json_manager.h"
#include "tests/game/services/telemetry_fixture.h"

namespace {

using vtest::keysOf;
using Level = eng::log::Level;

// keysOf walks the object in its stored order and the vectors are compared whole, so a key that is
// added, dropped, renamed or moved fails its row. Most rows use a default-made record, which also
// shows that a key is written while its value is still unset.
TEST(TelemetryRecords, WritersKeepTheRecordsKeyOrder) {
  struct Case {
    const char* name;
    TelemetryJson json;
    // Top-level keys only: what a nested record such as Device writes is not compared here.
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"Jsonlogin", toJson(Jsonlogin{}),
       {"JsonVer", "UsersIndex", "AppCode", "AppVer", "UserType", "UserStaus", "UserLevel", "UserCurrentHints",
        "UserGetHints", "UserUsedHint", "UserFee", "UserFeeTime", "UserStars", "InterstitialTime", "RewardedTime",
        "VideoTime", "Device", "AdShow", "AdClick", "stacktrace"}},
      {"AdShow", toJson(AdShow{}), {"Appcode", "AllShow", "ShowList"}},
      {"ShowList", toJson(ShowList{}), {"Adtype", "Showtime"}},
      {"AdClick", toJson(AdClick{}), {"Appcode", "AllClick", "ClickList"}},
      {"ClickList", toJson(ClickList{}), {"Adtype", "Clicktime"}},
      {"HintsGet", toJson(HintsGet{}), {"AllHints", "GetList"}},
      {"GetList", toJson(GetList{}), {"GetType", "Hint"}},
      {"HintsConsume", toJson(HintsConsume{}), {"AllConsume", "ConsumeList"}},
      {"ConsumeList", toJson(ConsumeList{}), {"ConsumeType", "Hint"}},
      {"HintsBuy", toJson(HintsBuy{}), {"AllBuy", "AllHint", "BuyList"}},
      {"BuyList", toJson(BuyList{}), {"Feeid", "Price", "Hint", "Times"}},
      {"MoreGamesShow", toJson(MoreGamesShow{}), {"AdList", "BigAd"}},
      {"AdList", toJson(AdList{}), {"Appcode", "AppImg", "MaxShows"}},
      {"BigAd", toJson(BigAd{}), {"Appcode", "AppImg", "MoreGamesImg", "MaxShows"}},
      {"LevelLocalData", toJson(LevelLocalData{{{15, 120}}}), {"allLevelDurationItem"}},
      {"LevelDurationItem", toJson(LevelDurationItem{}), {"level", "Duration"}},
      {"LoginGetData", toJson(LoginGetData{}),
       {"UserStaus", "RateConfig", "RecoverHint", "LevelPassAd", "DateStamp", "RewardVideo", "MoreGamesShow",
        "DailyHint", "CasinoHint"}},
      {"LevelGetData", toJson(LevelGetData{}),
       {"UserStaus", "RecoverHint", "LevelPassAd", "RewardVideo", "Action", "MoreGamesShow"}},
      {"RewardVideo", toJson(RewardVideo{}), {"OnOff", "VideoTime", "IntervalSecond", "CloseSecond"}},
      {"DailyHint", toJson(DailyHint{}), {"OnOff", "HintPerday"}},
      {"HintPerday", toJson(HintPerday{}), {"Hint", "Weekday"}},
      {"CasinoHint", toJson(CasinoHint{}), {"CasinoTime", "IntervalSecond", "HintPer"}},
      {"HintPer", toJson(HintPer{}), {"Hint", "Per", "Type"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysOf(c.json), c.keys);
  }
}

// Absence has two forms. A plain list with no entries is written as [], while an unset text,
// record or optional list is written as null with its key still there.
TEST(TelemetryRecords, UnsetTextsAndAbsentRecordsAreNull) {
  const TelemetryJson login = toJson(Jsonlogin{});
  EXPECT_TRUE(login["UsersIndex"].is_null());
  EXPECT_TRUE(login["Device"]["DeviceModel"].is_null());
  EXPECT_EQ(login["AdShow"], TelemetryJson::array()) << "an empty list is []";
  // AdList is an optional list, so leaving it unset gives null, unlike the plain AdShow list
  // above.
  const TelemetryJson list = toJson(MoreGamesShow{});
  EXPECT_TRUE(list["AdList"].is_null());
  EXPECT_TRUE(list["BigAd"].is_null());
  EXPECT_EQ(toJson(LevelGetData{})["UserStaus"], nullptr);
}

// Writes a record, reads it and writes it again, then compares the two texts. A field the reader
// lost would fall back to its default and change the second text, so only fields set to something
// other than their default are really checked.
TEST(TelemetryRecords, AStoredChapterRecordReadsBackAsWritten) {
  Jsonlevel r;
  r.JsonVer = "102";
  r.UsersIndex = "vellamar_20250101093015_007";
  r.UserLevel = "3";
  r.LevelDuration = 90;
  // The totals agree with their lists: 4 = 1 + 3 here, and 3 = 2 + 1 in AdShow below.
  r.HintsConsume = {4, {{"step", 1}, {"game", 3}}};
  r.HintsBuy = {6, 5, {{"pack5", 6, 5, 1}}};
  // The unset ad type has to come back unset: read as an empty text, it would be written as ""
  // instead of null.
  r.AdShow = {{"com.example.big", 3, {{"shop", 2}, {std::nullopt, 1}}}};
  r.AdClickLevel = {{"com.example.big", 1, {{"bad", 1}}}};
  r.Device.DeviceModel = "PC";
  r.Device.MinFPS = 58;
  const std::string text = telemetryText(r);
  std::string error;
  const std::optional<Jsonlevel> back = parseRecord<Jsonlevel>(text, "playLevelData_json", error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(telemetryText(*back), text);
}

TEST(TelemetryRecords, TextsAreUtf8AndBadBytesDoNotThrow) {
  ShowList s;
  s.Adtype = "商店";
  EXPECT_EQ(telemetryText(s), "{\"Adtype\":\"商店\",\"Showtime\":0}");
  // The literal is split because \xffb would be taken as one hex escape. The byte 0xFF cannot
  // occur in UTF-8, so the writer puts U+FFFD (EF BF BD) in its place and keeps the letters around
  // it.
  s.Adtype = std::string("a\xff" "b");
  EXPECT_EQ(telemetryText(s), "{\"Adtype\":\"a\xEF\xBF\xBD" "b\",\"Showtime\":0}");
}

// A value of the wrong kind costs only its own field: the field stays unset or at its default, a
// warning names it, and the record as a whole is still returned.
TEST(TelemetryRecords, ReadersTakeOnlyValuesOfTheRightKind) {
  vtest::LogCapture log;
  struct Case {
    const char* name;
    const char* text;
    // A part of the message is enough, as some rows leave out the "chapter answer" prefix.
    const char* warned;  // "" when nothing is warned
    int userStaus;       // -1: none
    // 0 differs from -1: in the last row RewardVideo is there, but its VideoTime was refused and
    // kept the default 0.
    int videoTime;       // -1: no RewardVideo
  };
  // 2147483648 is an integer one past int's largest, so it is "out of range"; 1e300 is a
  // floating-point number in JSON, so it is "not an integer".
  const Case cases[] = {
      {"all well", R"({"UserStaus":2,"RewardVideo":{"VideoTime":3}})", "", 2, 3},
      {"unknown keys ignored", R"({"UserStaus":2,"Extra":{"a":[1]}})", "", 2, -1},
      {"null is absent", R"({"UserStaus":null,"RewardVideo":null})", "", -1, -1},
      {"a text for an int", R"({"UserStaus":"2"})", "chapter answer: \"UserStaus\" is not an integer", -1, -1},
      {"beyond int", R"({"UserStaus":2147483648})", "\"UserStaus\" is out of range", -1, -1},
      {"int's largest", R"({"UserStaus":2147483647})", "", 2147483647, -1},
      {"int's smallest", R"({"UserStaus":-2147483648})", "", -2147483648, -1},
      {"a huge number", R"({"UserStaus":1e300})", "\"UserStaus\" is not an integer", -1, -1},
      {"a list for a record", R"({"RewardVideo":[1]})", "\"RewardVideo\" is not a record", -1, -1},
      {"a bad value inside", R"({"RewardVideo":{"VideoTime":-3.5}})",
       "chapter answer.RewardVideo: \"VideoTime\" is not an integer", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture serves all rows; without this, a warning from an earlier row would fail the next
    // row that expects none.
    log.clear();
    std::string error;
    const std::optional<LevelGetData> r = parseRecord<LevelGetData>(c.text, "chapter answer", error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_EQ(r->UserStaus.value_or(-1), c.userStaus);
    EXPECT_EQ(r->RewardVideo ? r->RewardVideo->VideoTime : -1, c.videoTime);
    if (*c.warned)
      EXPECT_TRUE(log.hasAt(Level::Warning, c.warned)) << log.joined();
    else
      EXPECT_TRUE(log.warnings().empty()) << log.joined();
  }
}

// Skipping closes the gap: of four elements, the 7 and the "x" are dropped, so "b" moves from
// index 3 to index 1.
TEST(TelemetryRecords, ListsSkipElementsThatAreNotRecords) {
  vtest::LogCapture log;
  std::string error;
  const std::optional<MoreGamesShow> r = parseRecord<MoreGamesShow>(
      R"({"AdList":[{"Appcode":"a"},7,"x",{"Appcode":"b","MaxShows":"2"}],"BigAd":{"Appcode":5}})", "list", error);
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(r->AdList.has_value());
  ASSERT_EQ(r->AdList->size(), 2u);
  EXPECT_EQ((*r->AdList)[1].Appcode, "b");
  EXPECT_EQ((*r->AdList)[1].MaxShows, 3) << "a bad value keeps the default";
  ASSERT_TRUE(r->BigAd.has_value());
  EXPECT_FALSE(r->BigAd->Appcode.has_value());
  // The index in the warning is the position in the source list, not in the list that results.
  EXPECT_TRUE(log.hasAt(Level::Warning, "list.AdList[1] is not a record; skipped"));
  EXPECT_TRUE(log.hasAt(Level::Warning, "list.BigAd: \"Appcode\" is not a text"));

  const std::optional<MoreGamesShow> notList = parseRecord<MoreGamesShow>(R"({"AdList":{"a":1}})", "list", error);
  ASSERT_TRUE(notList.has_value());
  EXPECT_FALSE(notList->AdList.has_value()) << "a record where a list belongs is no list";
}

// There are three outcomes: a record; no record and no error, for blank text or null; and no
// record with an error, for text that is malformed or holds something other than an object.
TEST(TelemetryRecords, ParsingTellsNothingFromUnreadable) {
  struct Case {
    const char* name;
    // A std::string, since the nesting row is put together at run time. Its brackets balance, so
    // it is refused for its depth and not for its syntax.
    std::string text;
    bool record;
    bool error;
  };
  const Case cases[] = {
      {"an object", "{}", true, false},
      {"blank", " \n\t", false, false},
      {"null", "null", false, false},
      {"bad syntax", "{\"a\":", false, true},
      {"a list", "[]", false, true},
      {"a number", "12", false, true},
      {"nested too deep", "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", false, true},
      {"invalid UTF-8", "{\"a\":\"\xff\"}", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts filled to show that parsing empties it: the rows that expect no error would otherwise
    // still find "stale".
    std::string error = "stale";
    const std::optional<LoginGetData> r = parseRecord<LoginGetData>(c.text, "answer", error);
    EXPECT_EQ(r.has_value(), c.record);
    EXPECT_EQ(!error.empty(), c.error) << error;
  }
}

// Values are replaced by key at whatever depth they sit, and Device is replaced whole, not field
// by field. Text that does not parse comes back unchanged.
TEST(TelemetryRecords, TheLogTextHidesTheUserIdAndTheDevice) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"a record", R"({"UsersIndex":"vellamar_20250101093015_007","UserLevel":"1","Device":{"DeviceModel":"PC"}})",
       R"({"UsersIndex":"<hidden>","UserLevel":"1","Device":"<hidden>"})"},
      {"deeper down", R"({"a":[{"UsersIndex":"u"}]})", R"({"a":[{"UsersIndex":"<hidden>"}]})"},
      {"nothing to hide", R"({"UserStaus":1})", R"({"UserStaus":1})"},
      {"not JSON", "<html>", "<html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(telemetryLogText(c.text), c.logged);
  }
}

// Gives these tests their own suite name; each one gets a new fixture object, and so an empty
// store and log.
class JsonManagerTest : public vtest::TelemetryTest {};

TEST_F(JsonManagerTest, DocumentsAreStoredAndLoadedByKey) {
  LevelLocalData d{{{15, 120}, {16, 3}}};
  const std::string text = JsonManager::Instance().SaveJsonDate(d, "playLevelLocalData_json");
  EXPECT_EQ(text, R"({"allLevelDurationItem":[{"level":15,"Duration":120},{"level":16,"Duration":3}]})");
  // this-> is needed because the local text hides the fixture's method of that name.
  EXPECT_EQ(this->text("playLevelLocalData_json"), text);
  const std::optional<LevelLocalData> back = JsonManager::Instance().LoadFromJsonDate<LevelLocalData>("playLevelLocalData_json");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(telemetryText(*back), text);

  EXPECT_FALSE(JsonManager::Instance().LoadFromJsonDate<Jsonlogin>("playLoginData_json").has_value());
  // Has to come before the broken document is stored, since that load does warn.
  EXPECT_TRUE(log_.warnings().empty()) << "an absent document is no problem";
  store_.setString("playLoginData_json", "{broken");
  EXPECT_FALSE(JsonManager::Instance().LoadFromJsonDate<Jsonlogin>("playLoginData_json").has_value());
  EXPECT_TRUE(log_.hasAt(Level::Warning, "\"playLoginData_json\" cannot be read"));
}

// The two documents fail differently: "{broken" does not parse, while "[]" parses but is not a
// record. Neither may stop the run or the chapter from starting.
TEST_F(JsonManagerTest, ABrokenStoredLoginRecordIsMadeAgain) {
  store_.setString("playLoginData_json", "{broken");
  store_.setString("playLevelLocalData_json", "[]");
  startRun();
  ASSERT_EQ(posts_.size(), 1u);
  // The digits come from the fixture: local time 2025-01-01 09:30:15 gives 20250101093015, and the
  // random number 7 is padded to 007.
  EXPECT_EQ(sent(0)["UsersIndex"], "vellamar_20250101093015_007");
  // The new record has also replaced the broken text in the store.
  EXPECT_EQ(stored("playLoginData_json"), sent(0));
  startChapter(14);
  EXPECT_EQ(stored("playLevelLocalData_json"), TelemetryJson::parse(R"({"allLevelDurationItem":[{"level":14,"Duration":0}]})"));
}

}  // namespace
