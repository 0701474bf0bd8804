// The telemetry client: the login record of a first and a later run, the chapter record
// (hints, play time, promotion counts), the answers, and what reaches the log.
#include "game/services/json_manager_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/telemetry_hooks.h"
#include "tests/game/services/telemetry_fixture.h"

namespace {

using vtest::keysOf;
using Level = eng::log::Level;

// The login record of a first run at 2025-01-01 09:30:15 with the random number 7.
constexpr const char* kGoldenLogin = R"({
  "JsonVer": "102",
  "UsersIndex": "vellamar_20250101093015_007",
  "AppCode": "com.tarnwell.vellamar",
  "AppVer": "1.0.0",
  "UserType": "AN",
  "UserStaus": 0,
  "UserLevel": "0",
  "UserCurrentHints": 0,
  "UserGetHints": 3,
  "UserUsedHint": 0,
  "UserFee": 0,
  "UserFeeTime": 0,
  "UserStars": 0,
  "InterstitialTime": 0,
  "RewardedTime": 0,
  "VideoTime": 0,
  "Device": {
    "DeviceModel": "headless",
    "OperatingSystem": "headless",
    "ProcessorType": "headless",
    "SystemMemorySize": "0",
    "GraphicsDeviceName": "none",
    "GraphicsMemorySize": "0",
    "TotalReservedMemory": 0,
    "TotalAllocatedMemory": 0,
    "TotalUnusedReservedMemory": 0,
    "AvgFPS": 0,
    "MinFPS": 0
  },
  "AdShow": [],
  "AdClick": [],
  "stacktrace": "No stacktrace found"
})";

// The login answer of the protocol notes.
constexpr const char* kLoginAnswer = R"({"UserStaus":1,"RateConfig":0,"RecoverHint":0,"LevelPassAd":"none",
 "DateStamp":"2025-01-02 10:00:00",
 "RewardVideo":{"OnOff":1,"VideoTime":3,"IntervalSecond":120,"CloseSecond":2},
 "MoreGamesShow":{"AdList":[{"Appcode":"com.example.one","AppImg":"one","MaxShows":3},{"Appcode":"com.example.two","AppImg":"two"}],
                  "BigAd":{"Appcode":"com.example.big","AppImg":"big","MoreGamesImg":"More","MaxShows":3}},
 "DailyHint":{"OnOff":1,"HintPerday":[{"Hint":2,"Weekday":1},{"Hint":5,"Weekday":9}]},
 "CasinoHint":{"CasinoTime":0,"IntervalSecond":0,"HintPer":[]}})";

// The promotion list of that answer as the game writes it ("MaxShows" 3 when missing).
constexpr const char* kPromotionList =
    R"({"AdList":[{"Appcode":"com.example.one","AppImg":"one","MaxShows":3},{"Appcode":"com.example.two","AppImg":"two","MaxShows":3}],)"
    R"("BigAd":{"Appcode":"com.example.big","AppImg":"big","MoreGamesImg":"More","MaxShows":3}})";

// Runs the client against the fixture's recorded posts, store, log and settable clock. The usual
// path is startRun(), which posts the login record, then startChapter() and sendChapter(), with
// answer() handing a body to the callback of an earlier post by its index. newWorld() ends the run
// while the store stays, which is how a later run is played.
class JsonManagerEventTest : public vtest::TelemetryTest {
 protected:
  // What the hooks of the later managers were handed.
  struct Handed {
    // The flag tells a changed list (true) from the stored one handed over at the start of a run
    // (false).
    std::vector<std::pair<MoreGamesShow, bool>> moreGames;
    std::vector<std::pair<RewardVideo, std::string>> jili;
    // The second part is empty when the hook was given a null pointer.
    std::vector<std::pair<std::string, std::optional<DailyHint>>> daily;
  };

  // Must be called before startRun() where the hand-over at the start of a run matters. The
  // lambdas hold this and write to handed_; dateUsable is what the daily hook returns, and false
  // makes the client give up the rest of a login answer.
  void recordHooks(bool dateUsable = true) {
    GameHooks::checkMoreGameInfo = [this](const MoreGamesShow& m, bool update) { handed_.moreGames.push_back({m, update}); };
    GameHooks::updateJiliData = [this](const RewardVideo& r, const std::string& ad) { handed_.jili.push_back({r, ad}); };
    GameHooks::dailyInit = [this, dateUsable](const std::string& date, const DailyHint* d) {
      // The record comes by pointer, so it is copied here to be checked after the call has ended.
      handed_.daily.push_back({date, d ? std::optional<DailyHint>(*d) : std::nullopt});
      return dateUsable;
    };
  }

  // A run started and its login exchange answered well with a status of 5 kept.
  void startRunWithStatus5() {
    // 5 is a status that no answer used with this helper carries, so a test can tell whether the
    // status was applied or left alone.
    startRun();
    JsonDataRecode::updateStatus(5);
    // With the login post gone, the next record sent is index 0 for answer() and sent().
    posts_.clear();
  }

  // Sends the chapter record and gives back what was posted.
  TelemetryJson sendChapter() {
    // Counting from the present size lets a test send several chapter records in one run.
    const std::size_t before = posts_.size();
    client()->sendLevelData();
    EXPECT_EQ(posts_.size(), before + 1) << "one chapter record posted";
    // The gtest ASSERT macros need a void function, so a failed count returns a null record here
    // rather than reading back() of a list that may be empty.
    if (posts_.size() != before + 1) return TelemetryJson(nullptr);
    EXPECT_EQ(posts_.back().url, kLevelUrl);
    return TelemetryJson::parse(posts_.back().json);
  }

  // Grows over the whole test, later runs included; a test that loops over cases has to empty it
  // itself.
  Handed handed_;
};

// ---- the login record ----

TEST_F(JsonManagerEventTest, FirstRunSendsTheGoldenLoginRecordOnce) {
  startRun();
  ASSERT_EQ(posts_.size(), 1u);
  EXPECT_EQ(posts_[0].url, kLoginUrl);
  const TelemetryJson golden = TelemetryJson::parse(kGoldenLogin);
  const TelemetryJson login = sent(0);
  // Stops the test here if the keys differ, because the loop below looks up each golden key in the
  // sent record. The comparison covers the order of the keys as well.
  ASSERT_EQ(keysOf(login), keysOf(golden));
  for (auto it = golden.begin(); it != golden.end(); ++it) {
    SCOPED_TRACE(it.key());
    EXPECT_EQ(login[it.key()], it.value());
  }
  EXPECT_EQ(keysOf(login["Device"]), keysOf(golden["Device"]));
  // The client asks for a number from 1 to 998, which leaves 000 and 999 unused in the user id.
  EXPECT_EQ(randomRange_, std::make_pair(1, 998));
  // A new record is stored before it is sent, exactly as sent.
  EXPECT_EQ(text("playLoginData_json"), posts_[0].json);
  EXPECT_TRUE(log_.has("New LoginData!!!!!"));

  // The chapter record starts with the login record's identity and empty parts.
  const TelemetryJson level = stored("playLevelData_json");
  EXPECT_EQ(level["UsersIndex"], "vellamar_20250101093015_007");
  EXPECT_EQ(level["AppCode"], "com.tarnwell.vellamar");
  EXPECT_EQ(level["UserType"], "AN");
  EXPECT_TRUE(level["UserLevel"].is_null()) << "an unset text is written as null";
  EXPECT_EQ(level["AdShowLevel"], TelemetryJson::array());

  // Once per run.
  client()->init();
  // init() was already called by startRun(), so a second call must not add a post.
  EXPECT_EQ(posts_.size(), 1u);
}

// The id is the app name, the local time as year, month, day, hour, minute and second, and the
// random number, joined by underscores. The parts are padded with zeros: 2 November 2025, 14:05:09
// with 42 gives 20251102140509_042.
TEST_F(JsonManagerEventTest, UsersIndexIsTheAppNameTheLocalTimeAndThreeDigits) {
  struct Case {
    std::tm time;
    int random;
    const char* appName;
    const char* expected;
  };
  const Case cases[] = {
      {vtest::localTimeOf(2025, 1, 1, 9, 30, 15), 7, "vellamar", "vellamar_20250101093015_007"},
      {vtest::localTimeOf(1999, 12, 31, 23, 59, 59), 998, "vellamar", "vellamar_19991231235959_998"},
      {vtest::localTimeOf(2030, 6, 7, 0, 0, 0), 1, "vellamar", "vellamar_20300607000000_001"},
      {vtest::localTimeOf(2025, 11, 2, 14, 5, 9), 42, "other", "other_20251102140509_042"},
      // A random source that strays is held inside 1..998.
      {vtest::localTimeOf(2025, 1, 1, 0, 0, 0), 0, "vellamar", "vellamar_20250101000000_001"},
      {vtest::localTimeOf(2025, 1, 1, 0, 0, 0), 1000, "vellamar", "vellamar_20250101000000_998"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // makeUsersIndex() takes the time and the number from the fixture's sources, so both are set
    // before the call.
    localTime_ = c.time;
    random_ = c.random;
    EXPECT_EQ(JsonManagerEvent::makeUsersIndex(c.appName), c.expected);
  }
}

TEST_F(JsonManagerEventTest, LaterRunsKeepTheUserIdAndRefreshTheRecord) {
  startRun();
  const TelemetryJson first = sent(0);
  // These changes reach the store, from which the second run must build its record: status 4, 3
  // used hints and 6 hints in hand.
  JsonDataRecode::updateStatus(4);
  JsonDataRecode::AddUseHint(3);
  data()->TipNum(6);
  data()->saveTipsNum();

  newWorld();
  // Another number and another time, so an id made anew in the second run could not equal the
  // first one.
  random_ = 500;
  localTime_ = vtest::localTimeOf(2026, 2, 2, 2, 2, 2);
  startRun();
  ASSERT_EQ(posts_.size(), 2u);
  const TelemetryJson again = sent(1);
  EXPECT_EQ(again["UsersIndex"], first["UsersIndex"]);
  // Counted over both runs: the second takes the id from the stored login record and asks for no
  // random number.
  EXPECT_EQ(randomCalls_, 1) << "the user id is made once";
  EXPECT_EQ(again["UserStaus"], 4);
  EXPECT_EQ(again["UserUsedHint"], 3);
  EXPECT_EQ(again["UserCurrentHints"], 6);
  EXPECT_EQ(again["UserGetHints"], 0) << "the first run's initial hints are not stored";
  EXPECT_EQ(again["UserLevel"], "0");
  EXPECT_EQ(keysOf(again), keysOf(first));
  EXPECT_TRUE(log_.has("Old LoginData::4"));
}

// Each case takes away one condition for posting and runs a login and a chapter record through it.
// The records are still made and stored, and the connection flag stays true, since holding a
// record back is not a failed connection.
TEST_F(JsonManagerEventTest, NothingIsPostedWithoutSenderAddressOrSwitch) {
  struct Case {
    const char* name;
    bool poster;
    const char* loginUrl;
    // Goes into GameConfig::isNotConn, where true means that records are sent, despite the name.
    bool switchOn;
  };
  const Case cases[] = {
      {"no sender", false, kLoginUrl, true},
      {"no address", true, "", true},
      {"switched off", true, kLoginUrl, false},
      {"an address that may not be used", true, "http://config.test/api/", true},
  };
  const TelemetrySettings usual = JsonManagerEvent::settings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the record kept by the previous case would satisfy the check below that the
    // records are stored.
    store_.removeAll();
    posts_.clear();
    log_.clear();
    if (!c.poster) JsonManagerEvent::setPoster({});
    // A copy of the usual settings in which just the login address differs; the chapter record is
    // held back along with the login record all the same.
    TelemetrySettings s = usual;
    s.loginUrl = c.loginUrl;
    JsonManagerEvent::setSettings(s);
    GameConfig::isNotConn = c.switchOn;
    newWorld();
    startRun();
    startChapter(14);
    client()->sendLevelData();
    EXPECT_TRUE(posts_.empty());
    EXPECT_TRUE(text("playLoginData_json").has_value()) << "the records are kept";
    // One line for the login record and one for the chapter record.
    EXPECT_EQ(log_.count("not sent"), 2);
    EXPECT_TRUE(client()->hasConn);
    // Back to the fixture's sender and settings.
    JsonManagerEvent::setPoster(recordingPoster());
    JsonManagerEvent::setSettings(usual);
    // The sender, the settings and this switch are static, so they would carry over into the next
    // case and the tests after it.
    GameConfig::isNotConn = true;
  }
}

// ---- the chapter record ----

TEST_F(JsonManagerEventTest, ChapterRecordReportsTheHintsSpentInTheChapter) {
  // spent holds the amounts passed to AddUseHint() in order; allConsume, list and used are the
  // values expected in the record.
  struct Case {
    const char* name;
    std::vector<int> spent;
    int allConsume;
    std::vector<std::pair<std::string, int>> list;
    int used;
  };
  // An amount of 1 is a step hint and 3 a puzzle skip. AllConsume adds up these two kinds, so 1
  // and 3 give 4 and two skips make one entry of 6. An amount of 2 belongs to neither and shows in
  // UserUsedHint alone. The list has the step entry first whatever the order of spending, and a
  // kind that was not used has no entry.
  const Case cases[] = {
      {"a step hint then a puzzle skip", {1, 3}, 4, {{"step", 1}, {"game", 3}}, 4},
      {"no hint", {}, 0, {}, 0},
      {"a skip then a step hint: step first", {3, 1}, 4, {{"step", 1}, {"game", 3}}, 4},
      {"two skips", {3, 3}, 6, {{"game", 6}}, 6},
      {"other amounts count only as used", {2}, 0, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.removeAll();
    newWorld();
    startRun();
    startChapter(14);
    for (int n : c.spent) JsonDataRecode::AddUseHint(n);
    const TelemetryJson record = sendChapter();
    TelemetryJson list = TelemetryJson::array();
    // Each pair becomes an object such as {"ConsumeType":"step","Hint":1}; the array stays empty,
    // not null, when nothing was spent.
    for (const auto& [type, hint] : c.list) list.push_back({{"ConsumeType", type}, {"Hint", hint}});
    EXPECT_EQ(record["HintsConsume"]["AllConsume"], c.allConsume);
    EXPECT_EQ(record["HintsConsume"]["ConsumeList"], list);
    EXPECT_EQ(record["UserUsedHint"], c.used);
    // The chapter's counts start again at once.
    EXPECT_EQ(stored("playLevelData_json")["HintsConsume"], TelemetryJson::parse(R"({"AllConsume":0,"ConsumeList":[]})"));
    EXPECT_EQ(number("StepUsedHint"), 0);
    EXPECT_EQ(number("GameUsedHint"), 0);
    EXPECT_EQ(number("UserUsedHint"), c.used) << "the run's total stays";
  }
}

TEST_F(JsonManagerEventTest, ChapterRecordHasEveryKeyInOrderAndTheChapterNumbers) {
  // The order is part of the check, since the receiver gets the record as text: keysOf() lists the
  // keys as they stand in it. A new field has to be added here at its place.
  const std::vector<std::string> keys = {
      "JsonVer", "UsersIndex", "AppCode", "AppVer", "UserType", "UserStaus", "UserLevel", "UserCurrentHints",
      "UserGetHints", "UserUsedHint", "UserFee", "UserFeeTime", "InterstitialTime", "RewardedTime", "VideoTime",
      "LevelDuration", "UserStars", "UserGetStar", "HintsGet", "HintsConsume", "HintsBuy", "AdShow", "AdClick",
      "AdShowLevel", "AdClickLevel", "Device"};
  const std::vector<std::string> deviceKeys = {"DeviceModel", "OperatingSystem", "ProcessorType", "SystemMemorySize",
                                               "GraphicsDeviceName", "GraphicsMemorySize", "TotalReservedMemory",
                                               "TotalAllocatedMemory", "TotalUnusedReservedMemory", "AvgFPS", "MinFPS"};
  startRun();
  struct Case {
    int chapter;
    const char* level;
    const char* loginLevel;
  };
  // The chapter record gives the chapter less 13 as text, and the stored login record has by then
  // moved on to the next one: chapter 18 is sent as "5" and leaves "6" in the login record.
  const Case cases[] = {{14, "1", "2"}, {15, "2", "3"}, {18, "5", "6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    // The three chapters are played in one run, so this also checks that a sent record is refilled
    // for the next chapter and keeps no old level.
    startChapter(c.chapter);
    const TelemetryJson record = sendChapter();
    EXPECT_EQ(keysOf(record), keys);
    EXPECT_EQ(keysOf(record["Device"]), deviceKeys);
    EXPECT_EQ(record["UserLevel"], c.level);
    EXPECT_EQ(record["JsonVer"], "102");
    EXPECT_EQ(record["AppVer"], kAppVer);
    EXPECT_EQ(stored("playLoginData_json")["UserLevel"], c.loginLevel);
    EXPECT_TRUE(log_.has(std::string("UserLevel>>>>>>>>>>") + c.level));
  }
}

TEST_F(JsonManagerEventTest, ChapterDeviceCarriesHeapAndFrameRates) {
  startRun();
  startChapter(14);
  // The indexed value belongs to a temporary record, so it is copied, not bound to a reference.
  const TelemetryJson device = sendChapter()["Device"];
  EXPECT_EQ(device["TotalReservedMemory"], 120);
  EXPECT_EQ(device["TotalAllocatedMemory"], 95);
  // The three figures agree with one another: 120 reserved less 95 allocated leaves 25.
  EXPECT_EQ(device["TotalUnusedReservedMemory"], 25) << "whole megabytes, rounded toward zero";
  EXPECT_EQ(device["AvgFPS"], 0) << "no application manager: no rates";
  EXPECT_EQ(device["DeviceModel"], "headless");
}

TEST_F(JsonManagerEventTest, LevelDurationCountsPlayWithoutPausesAndKeepsFractions) {
  enum class Ev { Tick, Pause, Resume };
  // An event and the clock reading, in seconds since the chapter's start at 0, at which it
  // happens.
  struct Step {
    Ev ev;
    double at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double sendAt;
    int expected;
  };
  // Pauses are taken off and the sum is cut to whole seconds at the end. The first case is 150 -
  // (100.25 - 40.25) = 90. In the second, ten stretches of 5.9 s make 59; cutting each one to 5
  // would give 50. In the fourth, the pause runs from 10 to 30, so 40 - 20 = 20; counting from the
  // second notice would give 30.
  const Case cases[] = {
      {"90 s of play around a 60 s pause",
       {{Ev::Tick, 5.5}, {Ev::Tick, 11.0}, {Ev::Pause, 40.25}, {Ev::Resume, 100.25}, {Ev::Tick, 105.5}},
       150.0,
       90},
      {"fractions carried across the ticks",
       {{Ev::Tick, 5.9}, {Ev::Tick, 11.8}, {Ev::Tick, 17.7}, {Ev::Tick, 23.6}, {Ev::Tick, 29.5},
        {Ev::Tick, 35.4}, {Ev::Tick, 41.3}, {Ev::Tick, 47.2}, {Ev::Tick, 53.1}},
       59.0,
       59},
      {"a resume without a pause changes nothing", {{Ev::Resume, 30.0}}, 45.0, 45},
      {"a second pause notice keeps the first", {{Ev::Pause, 10.0}, {Ev::Pause, 20.0}, {Ev::Resume, 30.0}}, 40.0, 20},
      {"ticks with no time passed", {{Ev::Tick, 0.0}, {Ev::Tick, 0.0}}, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.removeAll();
    newWorld();
    // Has to come before startChapter(), which takes the present clock as the beginning of the
    // measurement.
    clock_ = 0;
    startRun();
    // The expected total is worked out from this value, so the check measures what the chapter
    // adds and not where the total began.
    const int totalBefore = data()->sumTotalTime;
    startChapter(14);
    for (const Step& s : c.steps) {
      // The clock moves first because the client reads it during the call; the calls themselves
      // carry no time.
      clock_ = s.at;
      if (s.ev == Ev::Tick)
        client()->addLevelDuration();
      else
        client()->onApplicationPause(s.ev == Ev::Pause);
    }
    clock_ = c.sendAt;
    // Sending counts the stretch since the last tick as well: in the second case the ticks end at
    // 53.1 and the send at 59.0 adds the final 5.9 s.
    EXPECT_EQ(sendChapter()["LevelDuration"], c.expected);
    EXPECT_EQ(data()->sumTotalTime, totalBefore + c.expected);
    // The total grows by the same whole seconds that the record reports and is stored during the
    // send.
    EXPECT_EQ(number("sumTotalTime"), totalBefore + c.expected);
    EXPECT_EQ(stored("playLevelLocalData_json"), TelemetryJson::parse(R"({"allLevelDurationItem":[]})"))
        << "the finished chapter's item is removed";
  }
}

// Here the pause comes from the platform through the world, not from a direct call to the client.
// Play runs from 0 to 10 and from 70 to 80, so 20 seconds are reported.
TEST_F(JsonManagerEventTest, TheWorldsPauseReachesTheClient) {
  startRun();
  startChapter(14);
  clock_ = 10;
  platform_.setPaused(true);
  // The world passes a change of the pause state on during a step, so each change needs one; a
  // step of 0 is enough, as the duration is measured by clock_.
  world_->step(0);
  clock_ = 70;
  platform_.setPaused(false);
  world_->step(0);
  clock_ = 80;
  EXPECT_EQ(sendChapter()["LevelDuration"], 20);
}

TEST_F(JsonManagerEventTest, PlayTimeIsStoredAndCarriedIntoTheNextRun) {
  startRun();
  startChapter(15);
  clock_ = 20.5;
  client()->addLevelDuration();
  // The stored item holds whole seconds: 20.5 is kept as 20.
  EXPECT_EQ(stored("playLevelLocalData_json"),
            TelemetryJson::parse(R"({"allLevelDurationItem":[{"level":15,"Duration":20}]})"));

  newWorld();
  // The clock starts lower than where the first run ended, so the time between runs cannot be
  // measured by it; the second run counts from 3.
  clock_ = 3;
  startRun();
  startChapter(15);
  clock_ = 13.9;
  // The stored 20 plus 13.9 - 3 = 10.9 gives 30.9, reported as 30. The half second cut off in the
  // first run is gone; with it the sum would be 31.4.
  EXPECT_EQ(sendChapter()["LevelDuration"], 30);
}

// Two items are built first: chapter 14 runs from 0 to 20, chapter 15 from 20 to 32. The two
// restart hooks then differ in reach: the choice from the menu zeroes the item of the chapter it
// names, the plain restart the running chapter's item together with its measurement.
TEST_F(JsonManagerEventTest, RestartsSetTheChaptersDurationBackToZero) {
  // The restarts are called through GameHooks below, which reach the client once this has
  // connected them.
  installTelemetryHooks();
  startRun();
  startChapter(14);
  clock_ = 20;
  client()->addLevelDuration();
  startChapter(15);
  clock_ = 32;
  client()->addLevelDuration();
  EXPECT_EQ(stored("playLevelLocalData_json"),
            TelemetryJson::parse(R"({"allLevelDurationItem":[{"level":14,"Duration":20},{"level":15,"Duration":12}]})"));

  // Chosen again from the menu: that chapter's item only; an unknown chapter changes nothing.
  GameHooks::reStartPlayBySelect(14);
  // Chapter 16 has no item, and none may be made for it.
  GameHooks::reStartPlayBySelect(16);
  EXPECT_EQ(stored("playLevelLocalData_json"),
            TelemetryJson::parse(R"({"allLevelDurationItem":[{"level":14,"Duration":0},{"level":15,"Duration":12}]})"));

  // The running chapter restarted: its item to 0 and the measurement from now.
  clock_ = 40;
  GameHooks::reStartPlay();
  // The 12 stored seconds and the 8 played since the tick at 32 are both dropped.
  EXPECT_EQ(stored("playLevelLocalData_json")["allLevelDurationItem"][1]["Duration"], 0);
  clock_ = 55.5;
  // Counted from the restart: 55.5 - 40 = 15.5, reported as 15.
  EXPECT_EQ(sendChapter()["LevelDuration"], 15);
}

TEST_F(JsonManagerEventTest, SendingWithoutATimedChapterReportsZero) {
  startRun();
  clock_ = 600;  // the developer panel in the menu room, ten minutes into the run
  // No chapter was started, so there is no point to measure from; the ten minutes must not be
  // reported as play.
  EXPECT_EQ(sendChapter()["LevelDuration"], 0);
  EXPECT_EQ(data()->sumTotalTime, 0);

  // A second send right after a chapter's.
  startChapter(14);
  clock_ = 640;
  // The chapter began at 600, so 640 - 600 = 40.
  EXPECT_EQ(sendChapter()["LevelDuration"], 40);
  clock_ = 700;
  // A send ends the measurement, and it begins again with the next chapter start. The 60 seconds
  // up to here belong to no chapter, and the total below stays at 40.
  EXPECT_EQ(sendChapter()["LevelDuration"], 0);
  EXPECT_EQ(data()->sumTotalTime, 40);
}

// startRun() is left out on purpose, so the client has neither record. Each send then warns in its
// own words and posts nothing, and does not make up an empty record.
TEST_F(JsonManagerEventTest, MissingRecordsAreWarnedAndNothingIsSent) {
  // Before the start-up made any record.
  client()->sendLevelData();
  client()->sendLoginData(false);
  EXPECT_TRUE(posts_.empty());
  EXPECT_TRUE(log_.hasAt(Level::Warning, "No levelData"));
  EXPECT_TRUE(log_.hasAt(Level::Warning, "No playLoginData"));
}

// Hints received are merged by their source, purchases by their Feeid. The record that is sent
// reports the sums, and the stored one is emptied right after.
TEST_F(JsonManagerEventTest, HintsReceivedAndBoughtAreCountedPerSource) {
  startRun();
  startChapter(14);
  // The two video calls end in one entry of 1 + 2 = 3; with the daily hint the sum is 4.
  client()->getHints("video", 1);
  client()->getHints("video", 2);
  client()->getHints("daily", 1);
  // The arguments are the Feeid, the price and the hints of one purchase. An entry keeps these as
  // they are and counts repeats in Times, while the sums take every purchase: 2 x 6 + 12 = 24 paid
  // and 2 x 5 + 10 = 20 hints.
  client()->hintsBuy("pack5", 6, 5);
  client()->hintsBuy("pack5", 6, 5);
  client()->hintsBuy("pack10", 12, 10);
  EXPECT_EQ(stored("playLevelData_json")["HintsGet"]["AllHints"], 4) << "stored after every change";
  const TelemetryJson record = sendChapter();
  EXPECT_EQ(record["HintsGet"], TelemetryJson::parse(
                                    R"({"AllHints":4,"GetList":[{"GetType":"video","Hint":3},{"GetType":"daily","Hint":1}]})"));
  EXPECT_EQ(record["HintsBuy"],
            TelemetryJson::parse(R"({"AllBuy":24,"AllHint":20,"BuyList":[{"Feeid":"pack5","Price":6,"Hint":5,"Times":2},)"
                                 R"({"Feeid":"pack10","Price":12,"Hint":10,"Times":1}]})"));
  const TelemetryJson after = stored("playLevelData_json");
  EXPECT_EQ(after["HintsGet"], TelemetryJson::parse(R"({"AllHints":0,"GetList":[]})"));
  EXPECT_EQ(after["HintsBuy"], TelemetryJson::parse(R"({"AllBuy":0,"AllHint":0,"BuyList":[]})"));
}

// ---- promotion counts ----

TEST_F(JsonManagerEventTest, ImpressionsAndClicksAreCountedPerAppAndType) {
  startRun();
  client()->adShow("com.example.big", std::string("shop"));
  client()->adShow("com.example.big", std::string("shop"));
  client()->adShow("com.example.big", std::string("bad"));
  // A picture shown without a type gets an entry of its own, with null as its Adtype.
  client()->adShow("com.example.one", std::nullopt);
  client()->adClick("com.example.big", std::string("bad"));
  client()->adClick("com.example.big", std::string("bad"));

  const TelemetryJson shows = TelemetryJson::parse(
      R"([{"Appcode":"com.example.big","AllShow":3,"ShowList":[{"Adtype":"shop","Showtime":2},{"Adtype":"bad","Showtime":1}]},)"
      R"({"Appcode":"com.example.one","AllShow":1,"ShowList":[{"Adtype":null,"Showtime":1}]}])");
  const TelemetryJson clicks = TelemetryJson::parse(
      R"([{"Appcode":"com.example.big","AllClick":2,"ClickList":[{"Adtype":"bad","Clicktime":2}]}])");
  // Both records, stored at once.
  EXPECT_EQ(stored("playLoginData_json")["AdShow"], shows);
  // Shows and clicks are kept in separate lists: the app "com.example.one" was shown but not
  // clicked and has no entry here.
  EXPECT_EQ(stored("playLoginData_json")["AdClick"], clicks);
  EXPECT_EQ(stored("playLevelData_json")["AdShowLevel"], shows);
  EXPECT_EQ(stored("playLevelData_json")["AdClickLevel"], clicks);

  struct Count {
    const char* app;
    TelemetryText type;
    int shows;
  };
  // An app that was never shown, or a type that the app was not shown with, counts as 0. No type
  // is a key like the others and finds the null entry.
  const Count counts[] = {{"com.example.big", "shop", 2},
                          {"com.example.big", "bad", 1},
                          {"com.example.big", "other", 0},
                          {"com.example.one", std::nullopt, 1},
                          {"com.example.none", "shop", 0}};
  for (const Count& c : counts) {
    SCOPED_TRACE(std::string(c.app) + " " + c.type.value_or("(none)"));
    EXPECT_EQ(client()->GetAdShowTime(c.app, c.type), c.shows);
  }
  // Clicks are asked for by app alone, shows by app and type.
  EXPECT_EQ(client()->GetAdClickTime("com.example.big"), 2);
  EXPECT_EQ(client()->GetAdClickTime("com.example.one"), 0);

  // The chapter record reports the run's lists and the chapter's; only the chapter's are emptied.
  const TelemetryJson record = sendChapter();
  EXPECT_EQ(record["AdShow"], shows);
  EXPECT_EQ(record["AdShowLevel"], shows);
  EXPECT_EQ(record["AdClickLevel"], clicks);
  EXPECT_EQ(stored("playLevelData_json")["AdShowLevel"], TelemetryJson::array());
  EXPECT_EQ(stored("playLoginData_json")["AdShow"], shows);
}

TEST_F(JsonManagerEventTest, CountsWithoutRecordsAreZero) {
  EXPECT_EQ(client()->GetAdShowTime("com.example.big", std::string("shop")), 0);
  EXPECT_EQ(client()->GetAdClickTime("com.example.big"), 0);
  // Counting a picture before the start-up has made the records leaves a warning and must not
  // create a record, as the last check shows.
  client()->adShow("com.example.big", std::string("shop"));
  EXPECT_TRUE(log_.hasAt(Level::Warning, "not counted"));
  EXPECT_FALSE(text("playLoginData_json").has_value());
}

// ---- answers ----

TEST_F(JsonManagerEventTest, LoginAnswerIsApplied) {
  // Set before the run starts, so that nothing the client hands over is missed.
  recordHooks();
  startRun();
  answer(0, false, kLoginAnswer);
  EXPECT_TRUE(client()->hasConn);
  // The status is taken over both in memory and in the store.
  EXPECT_EQ(JsonDataRecode::UserStaus, 1);
  EXPECT_EQ(number("UserStaus"), 1);

  // The size is asserted before the first element is read, as an empty list would make that read
  // undefined. The "LevelPassAd" text travels in the same call as the reward record.
  ASSERT_EQ(handed_.jili.size(), 1u);
  EXPECT_EQ(handed_.jili[0].first.OnOff, 1);
  EXPECT_EQ(handed_.jili[0].first.VideoTime, 3);
  EXPECT_EQ(handed_.jili[0].first.IntervalSecond, 120);
  EXPECT_EQ(handed_.jili[0].first.CloseSecond, 2);
  EXPECT_EQ(handed_.jili[0].second, "none");

  ASSERT_EQ(handed_.daily.size(), 1u);
  EXPECT_EQ(handed_.daily[0].first, "2025-01-02 10:00:00");
  ASSERT_TRUE(handed_.daily[0].second.has_value());
  // The weekday 9 is handed on as it came: the client does not judge the values of this record.
  EXPECT_EQ(toJson(*handed_.daily[0].second),
            TelemetryJson::parse(R"({"OnOff":1,"HintPerday":[{"Hint":2,"Weekday":1},{"Hint":5,"Weekday":9}]})"));

  ASSERT_EQ(handed_.moreGames.size(), 1u);
  // Nothing was kept before this answer, so the first list counts as changed.
  EXPECT_TRUE(handed_.moreGames[0].second) << "a changed list";
  EXPECT_EQ(toJson(handed_.moreGames[0].first), TelemetryJson::parse(kPromotionList));
  EXPECT_EQ(stored("playMoreGamesData_json"), TelemetryJson::parse(kPromotionList)) << "\"MaxShows\" defaults to 3";
}

TEST_F(JsonManagerEventTest, PromotionListIsAppliedOnlyWhenItChanged) {
  recordHooks();
  startRun();
  answer(0, false, kLoginAnswer);
  ASSERT_EQ(handed_.moreGames.size(), 1u);
  // The raw text is kept, so the check after the second answer catches a rewrite of an equal list
  // as well.
  const std::string storedBefore = *text("playMoreGamesData_json");

  startChapter(14);
  sendChapter();
  std::string same = std::string(R"({"MoreGamesShow":)") + kPromotionList + "}";
  // Index 1 is the first chapter's post, after the login post at 0. Chapter answers can carry the
  // promotion list too, and it goes through the same comparison.
  answer(1, false, same);
  EXPECT_EQ(handed_.moreGames.size(), 1u) << "an identical list is ignored";
  EXPECT_EQ(text("playMoreGamesData_json"), storedBefore);

  startChapter(15);
  sendChapter();
  TelemetryJson changed = TelemetryJson::parse(kPromotionList);
  // One changed picture is enough for the whole list to be stored and handed over again.
  changed["AdList"][1]["AppImg"] = "two-b";
  answer(2, false, std::string(R"({"MoreGamesShow":)") + changed.dump() + "}");
  ASSERT_EQ(handed_.moreGames.size(), 2u);
  EXPECT_TRUE(handed_.moreGames[1].second);
  EXPECT_EQ(stored("playMoreGamesData_json")["AdList"][1]["AppImg"], "two-b");

  // The next run hands the stored list to the picture loader, not as a change.
  newWorld();
  startRun();
  ASSERT_EQ(handed_.moreGames.size(), 3u);
  // The flag is false although the hook sees this list in a new run, because it comes from the
  // store and not from an answer.
  EXPECT_FALSE(handed_.moreGames[2].second);
  EXPECT_EQ(toJson(handed_.moreGames[2].first)["AdList"][1]["AppImg"], "two-b");
}

TEST_F(JsonManagerEventTest, PromotionListComparison) {
  std::string error;
  // The list is known to parse, so the result is used without a check.
  const MoreGamesShow base = *parseRecord<MoreGamesShow>(kPromotionList, "test", error);
  struct Case {
    const char* name;
    // Edits a fresh copy of the base list, so the cases do not build on one another.
    std::function<void(TelemetryJson&)> change;
    bool differs;
  };
  // The number of small pictures and the names in both parts decide. A new "MaxShows" alone does
  // not count as a change, so it is not taken over by itself. A missing "AdList" counts as the
  // same, a missing "BigAd" as different.
  const Case cases[] = {
      {"identical", [](TelemetryJson&) {}, false},
      {"a small picture's AppImg", [](TelemetryJson& j) { j["AdList"][0]["AppImg"] = "uno"; }, true},
      {"a small picture's Appcode", [](TelemetryJson& j) { j["AdList"][1]["Appcode"] = "com.example.zwei"; }, true},
      {"one small picture more", [](TelemetryJson& j) { j["AdList"].push_back({{"Appcode", "c"}, {"AppImg", "c"}}); }, true},
      {"the large picture's AppImg", [](TelemetryJson& j) { j["BigAd"]["AppImg"] = "big2"; }, true},
      {"the large picture's Appcode", [](TelemetryJson& j) { j["BigAd"]["Appcode"] = "com.example.big2"; }, true},
      {"the more-games picture", [](TelemetryJson& j) { j["BigAd"]["MoreGamesImg"] = "MoreNew"; }, true},
      {"no large picture", [](TelemetryJson& j) { j.erase("BigAd"); }, true},
      {"only MaxShows", [](TelemetryJson& j) { j["AdList"][0]["MaxShows"] = 9; }, false},
      {"no AdList counts as the same", [](TelemetryJson& j) { j.erase("AdList"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelemetryJson j = TelemetryJson::parse(kPromotionList);
    c.change(j);
    // Written out and parsed again, so a part that was erased is truly absent from the record and
    // gets the same defaults as one in an answer.
    const MoreGamesShow now = *parseRecord<MoreGamesShow>(j.dump(), "test", error);
    EXPECT_EQ(JsonManagerEvent::checkMoreGameDataUpdate(base, now), c.differs);
  }
  EXPECT_TRUE(JsonManagerEvent::checkMoreGameDataUpdate(std::nullopt, base)) << "nothing kept yet";
}

TEST_F(JsonManagerEventTest, ChapterAnswerIsApplied) {
  recordHooks();
  startRunWithStatus5();
  startChapter(14);
  sendChapter();
  const int hints = data()->TipNum();
  // Index 0 is the chapter's post, because the helper emptied the list after the login. This
  // answer takes the same status and reward steps as the login answer, and adds the action.
  answer(0, false,
         R"({"UserStaus":2,"RecoverHint":0,"LevelPassAd":"x","RewardVideo":{"OnOff":0,"VideoTime":4,"IntervalSecond":60,"CloseSecond":3},)"
         R"("Action":{"UserCurrentHints":9}})");
  EXPECT_TRUE(client()->hasConn);
  EXPECT_EQ(number("UserStaus"), 2);
  ASSERT_EQ(handed_.jili.size(), 1u);
  EXPECT_EQ(handed_.jili[0].first.VideoTime, 4);
  EXPECT_EQ(handed_.jili[0].second, "x");
  EXPECT_TRUE(handed_.daily.empty()) << "the daily count comes from the login answer only";
  EXPECT_TRUE(log_.has("addTip:")) << "the action reaches the game state";
  EXPECT_EQ(data()->TipNum(), hints) << "and does not change the hint count";
}

TEST_F(JsonManagerEventTest, AnUnusableDateStopsTheRestOfTheLoginAnswer) {
  recordHooks(/*dateUsable=*/false);
  startRunWithStatus5();
  // The callback is called directly, as no sender is needed to check the order of its steps: the
  // promotion list, then the date, then the reward record and the status. A refused date ends it
  // after the first of these.
  client()->loginDataSendCallBack(false, kLoginAnswer);
  EXPECT_FALSE(client()->hasConn);
  EXPECT_EQ(handed_.moreGames.size(), 1u) << "the promotion step comes first";
  EXPECT_TRUE(handed_.jili.empty());
  // The answer carries a status of 1, which must not get through.
  EXPECT_EQ(number("UserStaus"), 5);
  // A refused date is logged with the same words as an answer that cannot be parsed.
  EXPECT_TRUE(log_.hasAt(Level::Warning, "Json 解析错误>>"));
}

TEST_F(JsonManagerEventTest, BadAnswersOnlyCostTheConnectionFlag) {
  // chapter chooses the callback, and isError and body are its arguments. hasConn, logged and
  // jiliCalls are the flag, the log text and the number of reward hand-overs expected afterwards.
  struct Case {
    const char* name;
    bool chapter;
    bool isError;
    std::string body;
    bool hasConn;
    const char* logged;
    int jiliCalls;
  };
  // Ten thousand brackets that are well matched but nested 5000 deep; this has to end in a logged
  // error and not use up the stack.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Two groups. An answer that is missing or is no readable object clears the connection flag. In
  // a readable object, a bad or missing part is logged and passed over, and the flag is set. The
  // two numbers lie outside a 32-bit int: 4294967296 would become 0 if its upper bits were cut
  // off, and -2147483649 is one below the smallest.
  const Case cases[] = {
      {"login: no answer", false, true, "", false, "net error!!!!", 0},
      {"chapter: no answer", true, true, "", false, "levelDataSendCallBack Error:::::True", 0},
      {"login: empty body", false, false, "", false, "Json 解析错误！！！！！", 0},
      {"login: null", false, false, "null", false, "Json 解析错误！！！！！", 0},
      {"login: cut short", false, false, R"({"UserStaus":)", false, "Json 解析错误>>", 0},
      {"login: a list", false, false, "[1,2]", false, "Json 解析错误>>", 0},
      {"login: nested too deep", false, false, deep, false, "Json 解析错误>>", 0},
      {"chapter: not JSON", true, false, "<html>busy</html>", false, "levelDataSendCallBack Json 解析错误>>", 0},
      {"chapter: empty body", true, false, "", false, "levelDataSendCallBack Json 解析错误>>", 0},
      {"login: a text for an int", false, false, R"({"UserStaus":"1"})", true, "\"UserStaus\" is not an integer", 0},
      {"login: a fraction for an int", false, false, R"({"UserStaus":2.5})", true, "\"UserStaus\" is not an integer", 0},
      {"login: a truth value for an int", false, false, R"({"UserStaus":true})", true, "\"UserStaus\" is not an integer", 0},
      {"chapter: beyond int", true, false, R"({"UserStaus":4294967296})", true, "\"UserStaus\" is out of range", 0},
      {"chapter: below int", true, false, R"({"UserStaus":-2147483649})", true, "\"UserStaus\" is out of range", 0},
      {"login: a number for a record", false, false, R"({"RewardVideo":7})", true, "\"RewardVideo\" is not a record", 0},
      {"login: a text for the large picture", false, false, R"({"MoreGamesShow":{"BigAd":"x"}})", true,
       "\"BigAd\" is not a record", 0},
      {"chapter: a list without a large picture", true, false, R"({"MoreGamesShow":{"AdList":[]}})", true,
       "has no \"BigAd\"", 0},
      {"chapter: a text for the action", true, false, R"({"Action":"x"})", true, "\"Action\" is not a record", 0},
      {"login: a text inside a record", false, false, R"({"RewardVideo":{"VideoTime":"3"}})", true,
       "login answer.RewardVideo: \"VideoTime\" is not an integer", 1},
      {"login: nothing in it", false, false, "{}", true, "no \"RewardVideo\"", 0},
  };
  recordHooks();
  startRunWithStatus5();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handed_ = {};
    log_.clear();
    // Begins at the opposite of the expected value, so the callback has to set the flag itself in
    // each case.
    client()->hasConn = !c.hasConn;
    if (c.chapter)
      client()->levelDataSendCallBack(c.isError, c.body);
    else
      client()->loginDataSendCallBack(c.isError, c.body);
    EXPECT_EQ(client()->hasConn, c.hasConn);
    EXPECT_TRUE(log_.has(c.logged)) << log_.joined();
    EXPECT_EQ(JsonDataRecode::UserStaus, 5);
    // The stored status has to survive as well as the one in memory: a bad value must not be
    // written as 0.
    EXPECT_EQ(number("UserStaus"), 5);
    EXPECT_TRUE(handed_.moreGames.empty());
    EXPECT_FALSE(text("playMoreGamesData_json").has_value());
    EXPECT_EQ(static_cast<int>(handed_.jili.size()), c.jiliCalls);
    if (c.jiliCalls) {
      // The record around the bad "VideoTime" is still handed over, with 0 in that field and not
      // the 3 from the text.
      EXPECT_EQ(handed_.jili[0].first.VideoTime, 0) << "the bad value counts as absent";
    }
  }
}

TEST_F(JsonManagerEventTest, AnswersGoThroughTheSenderAndLateOnesAreDropped) {
  startRun();
  ASSERT_EQ(posts_.size(), 1u);
  // When the sender reports an error, the second argument is its message, which goes to the log
  // and is not parsed.
  answer(0, true, "timeout");
  EXPECT_FALSE(client()->hasConn);
  EXPECT_TRUE(log_.hasAt(Level::Warning, "Error::::timeout"));

  startChapter(14);
  sendChapter();
  // The callback is copied, because it is called after the world that made it has been replaced.
  const auto late = posts_.back().callBack;
  newWorld();  // the run ends before the answer comes
  // The callback must notice that its client is gone and touch neither the client nor the
  // counters; the status 3 must not reach the store.
  late(false, R"({"UserStaus":3})");
  EXPECT_TRUE(log_.has("after the client ended"));
  EXPECT_NE(number("UserStaus"), 3);
}

// ---- the log ----

TEST_F(JsonManagerEventTest, InformationLinesHoldNeitherTheUserIdNorTheDevice) {
  startRun();
  answer(0, false, posts_[0].json);  // an answer that echoes the record
  startChapter(14);
  sendChapter();
  // Writes both records to the log directly, for the third prefix looked for below.
  client()->SaveToString(*client()->loginData);
  client()->SaveToString(*client()->levelData);

  const std::string userId = "vellamar_20250101093015_007";
  // Goes through all the information lines, so a line added later that shows the id or the device
  // fails here too.
  for (const std::string& line : log_.at(Level::Info)) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find(userId), std::string::npos);
    EXPECT_EQ(line.find("DeviceModel"), std::string::npos);
    EXPECT_EQ(line.find("GraphicsDeviceName"), std::string::npos);
  }
  // The loop above would also pass if these lines were not logged at all. This one asks for at
  // least one line with each prefix and checks that the two keys are there with their values
  // hidden.
  for (const char* prefix : {"SendLevlData>>>>>>>>>>", "Get_Json:", "SaveToString>>>>>>>"}) {
    SCOPED_TRACE(prefix);
    bool found = false;
    for (const std::string& line : log_.at(Level::Info)) {
      // rfind() from position 0 matches at the very beginning or not at all, so this skips lines
      // without the prefix.
      if (line.rfind(prefix, 0) != 0) continue;
      found = true;
      EXPECT_NE(line.find(R"("UsersIndex":"<hidden>")"), std::string::npos);
      EXPECT_NE(line.find(R"("Device":"<hidden>")"), std::string::npos);
    }
    EXPECT_TRUE(found);
  }
}

// ---- the hooks ----

TEST_F(JsonManagerEventTest, HooksConnectTheGameToTheClient) {
  installTelemetryHooks();
  data()->init();
  // The counters are made ready before the client, whose login record reports them.
  GameHooks::initTelemetryRecords();
  EXPECT_EQ(number("jsoninit"), 1);
  GameHooks::initTelemetryClient();
  EXPECT_EQ(posts_.size(), 1u);

  // 16 - 13 gives the "3" expected as "UserLevel" at the end.
  data()->curLevel = 16;
  GameHooks::startPlay();
  // Puts 5 hints in hand before 1 and 3 are spent, which make the 4 of "AllConsume".
  data()->TipNum(5);
  data()->useTip(1);  // the game state reports spent hints
  data()->useTip(3);
  EXPECT_EQ(JsonDataRecode::StepUsedHint, 1);
  EXPECT_EQ(JsonDataRecode::GameUsedHint, 3);
  clock_ = 12.5;
  // The item below shows 12 from the clock's 12.5, not 99.
  GameHooks::addLevelDuration(99.0f);  // the manager's interval is not what is counted
  EXPECT_EQ(stored("playLevelLocalData_json")["allLevelDurationItem"][0]["Duration"], 12);
  clock_ = 20;
  GameHooks::sendLevelData();
  ASSERT_EQ(posts_.size(), 2u);
  // The send adds the time since that tick, so the whole 20 seconds are reported.
  EXPECT_EQ(sent(1)["LevelDuration"], 20);
  EXPECT_EQ(sent(1)["UserLevel"], "3");
  EXPECT_EQ(sent(1)["HintsConsume"]["AllConsume"], 4);
}

}  // namespace
