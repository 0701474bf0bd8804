// The run's game state: first run, reload, language, chapter progress and hints, on a
// memory store inside a headless world.
#include "game/core/kest_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"

namespace {

// A memory store that journals every call and can refuse the outermost commit alone (the
// writes before it land in memory and are rolled back by the failed commit).
class ProbeStore final : public eng::SettingsStore {
 public:
  // Holds the real values. Tests write and read it directly when a call should stay out of the
  // journal.
  eng::MemoryStore inner;
  // One entry per changing call in the order made, noted before the call is passed on, so refused
  // writes appear too. Reads are not noted.
  std::vector<std::string> journal;
  bool failCommit = false;

  std::optional<int> getInt(std::string_view key) const override { return inner.getInt(key); }
  std::optional<std::string> getString(std::string_view key) const override { return inner.getString(key); }
  bool has(std::string_view key) const override { return inner.has(key); }
  bool setInt(std::string_view key, int value) override {
    journal.push_back("set " + std::string(key));
    return inner.setInt(key, value);
  }
  bool setString(std::string_view key, std::string_view value) override {
    journal.push_back("set " + std::string(key));
    return inner.setString(key, value);
  }
  bool remove(std::string_view key) override {
    journal.push_back("remove " + std::string(key));
    return inner.remove(key);
  }
  bool removeAll() override {
    journal.push_back("removeAll");
    return inner.removeAll();
  }
  // Nested groups are noted like outer ones, which lets a test see the nesting as two "begin"
  // entries in a row.
  bool begin() override {
    journal.push_back("begin");
    return inner.begin();
  }
  bool commit() override {
    journal.push_back("commit");
    // To fail the commit alone, the inner store is made to refuse writes just for this one call
    // and is put back right after. The begin and the writes before it have succeeded by then,
    // unlike with failWrites set from the start.
    if (!failCommit) return inner.commit();
    inner.failWrites(true);
    const bool ok = inner.commit();
    inner.failWrites(false);
    return ok;
  }
  void rollback() override {
    journal.push_back("rollback");
    inner.rollback();
  }
};

class KestDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language fallback is reported at Info level, and the tests count those lines.
    eng::log::setMinLevel(eng::log::Level::Info);
    // The store has to be chosen before newWorld, which hands storePtr_ to the world it builds.
    useStore(&store_);
    newWorld();
  }
  void TearDown() override {
    // The world ends first, while the store and the hooks it may still use are in place.
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
  }

  // Switches the save layer at once, but a running world keeps the store it was built with. Call
  // newWorld afterwards to bring both to the same store.
  void useStore(eng::SettingsStore* s) {
    storePtr_ = s;
    SaveLocalData::setStore(s);
  }
  // Ends the running world (its game state with it) and starts an empty one.
  void newWorld() {
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, storePtr_);
    registerGameTypes();
  }
  // The instance belongs to the running world, so a pointer kept from before newWorld must not be
  // used after it.
  KestData* data() { return KestData::Instance(); }
  // Sixty steps make one second of game time.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world_->step(1.0f / 60);
  }

  // Reads the store directly instead of the game state, so a value that was changed in memory but
  // not written is noticed. An absent key gives an empty optional, which differs from an empty
  // text.
  std::optional<std::string> text(const std::string& key) const { return storePtr_->getString(key); }
  std::optional<int> number(const std::string& key) const { return storePtr_->getInt(key); }

  // A store as an earlier run left it, with chapter `chapter` started over `stepCount` steps.
  void startChapter(int chapter, int stepCount) {
    // The general state is set up first. getCurLevelData then makes the chapter current and loads
    // its steps and tools, or writes a list of zeros when no usable one is stored.
    data()->init();
    data()->getCurLevelData(chapter, stepCount);
  }

  vtest::LogCapture log_;  // first in, last out: the world's teardown still logs into it
  eng::MemoryStore store_;
  // Not owned: either the fixture's own store or a probe local to one test.
  eng::SettingsStore* storePtr_ = nullptr;
  eng::HeadlessPlatform platform_;
  // Declared last, so it is destroyed before the platform and the store it refers to.
  std::unique_ptr<eng::World> world_;
};

// ---- first run ----

TEST_F(KestDataTest, FirstRunWritesTheDefaults) {
  ASSERT_NE(data(), nullptr);
  EXPECT_FALSE(data()->hasInit());
  data()->init();
  EXPECT_TRUE(data()->hasInit());
  EXPECT_EQ(number("Init"), 1);
  // Switches are stored as the words True and False, counters as integers.
  EXPECT_EQ(text("isMusicOn"), "True");
  EXPECT_EQ(text("isSndOn"), "True");
  EXPECT_EQ(number("resIndex"), -1);
  EXPECT_EQ(number("maxLevel"), 0);
  EXPECT_EQ(number("isTStep"), 0);
  EXPECT_EQ(number("sumTotalTime"), 0);
  EXPECT_EQ(text("date"), "") << "the date key is present and empty";
  EXPECT_EQ(data()->TipNum(), 0);
  EXPECT_EQ(data()->resIndex, -1);
  EXPECT_EQ(data()->maxLevel, 0);
  EXPECT_TRUE(data()->isMusicOn);
  EXPECT_TRUE(data()->isSndOn);
}

TEST_F(KestDataTest, FirstRunTakesTheLanguageFromTheSystem) {
  struct Case {
    const char* system;
    EnumLan lan;
  };
  // Codes with or without a region, and full names, are accepted in any letter case. Unknown and
  // empty values give English.
  const Case cases[] = {
      {"zh_CN", EnumLan::Chinese}, {"en_US", EnumLan::English},    {"de", EnumLan::German},
      {"fr_FR", EnumLan::French},  {"ru", EnumLan::Russian},       {"pt_BR", EnumLan::Portuguese},
      {"es", EnumLan::Spanish},    {"xx", EnumLan::English},       {"", EnumLan::English},
      {"Chinese (Simplified)", EnumLan::Chinese}, {"DE_de", EnumLan::German},
      // Names as well as codes, in any case.
      {"German", EnumLan::German}, {"PORTUGUESE", EnumLan::Portuguese}, {"spanish (Mexico)", EnumLan::Spanish},
      {"English", EnumLan::English}, {"Russian", EnumLan::Russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    // Also removes Init, without which the next init would count as a reload and ignore the system
    // language.
    store_.removeAll();
    platform_.setSystemLanguage(c.system);
    newWorld();
    data()->init();
    EXPECT_EQ(data()->nowLan, c.lan);
    EXPECT_EQ(data()->lanIndex, static_cast<int>(c.lan));
    // The language is stored twice, by name and by number, and both have to agree: "pt_BR" gives
    // the name of Portuguese and its enum value.
    EXPECT_EQ(text("nowLan"), lanName(c.lan));
    EXPECT_EQ(number("lanIndex"), static_cast<int>(c.lan));
  }
}

TEST_F(KestDataTest, FirstRunLandsInOneTransactionWithInitLast) {
  ProbeStore probe;
  useStore(&probe);
  newWorld();
  data()->init();
  // Makes the index size() - 2 below valid and guarantees at least one entry between begin and
  // commit.
  ASSERT_GE(probe.journal.size(), 3u);
  EXPECT_EQ(probe.journal.front(), "begin");
  EXPECT_EQ(probe.journal.back(), "commit");
  // Init marks the first run as done, so it must not be in the store before the values it stands
  // for.
  EXPECT_EQ(probe.journal[probe.journal.size() - 2], "set Init") << "Init is the last value written";
  // Looks at all entries between the first and the last. A second begin or commit in there would
  // mean that the defaults could land in pieces.
  for (std::size_t i = 1; i + 1 < probe.journal.size(); ++i) {
    EXPECT_NE(probe.journal[i], "begin") << i;
    EXPECT_NE(probe.journal[i], "commit") << i;
  }
}

TEST_F(KestDataTest, FirstRunCutShortLeavesNothingAndTheNextStartIsAFirstRunAgain) {
  struct Case {
    const char* name;
    bool failCommitOnly;  // false: every write fails too
  };
  // In the first case the writes succeed and have to be rolled back by the failed commit; in the
  // second none succeeds. Both must leave the store completely empty.
  for (const Case c : {Case{"commit fails", true}, Case{"all writes fail", false}}) {
    SCOPED_TRACE(c.name);
    ProbeStore probe;
    useStore(&probe);
    newWorld();
    if (c.failCommitOnly)
      probe.failCommit = true;
    else
      probe.inner.failWrites(true);
    log_.clear();
    data()->init();
    EXPECT_FALSE(probe.has("Init"));
    EXPECT_EQ(probe.inner.size(), 0u) << "no partial first-run keys";
    EXPECT_TRUE(log_.hasAt(eng::log::Level::Error, "KestData init: the first-run values could not be stored"));

    // The same store works again from here. As Init is absent, the new world must go through the
    // whole first run instead of loading half of it.
    probe.failCommit = false;
    probe.inner.failWrites(false);
    newWorld();
    data()->init();
    EXPECT_EQ(probe.getInt("Init"), 1);
    EXPECT_EQ(probe.getString("isMusicOn"), "True");
    EXPECT_EQ(probe.getInt("resIndex"), -1);
    newWorld();  // before `probe` ends
  }
}

// ---- reload ----

TEST_F(KestDataTest, StoredValuesAreLoadedOnTheNextRun) {
  data()->init();
  data()->setMusic(false);
  data()->setSnd(false);
  data()->setIsTStep(3);
  data()->TipNum(7);
  data()->saveTipsNum();
  data()->setResIndex(2);
  data()->setSumTotalTime(125);
  data()->setHasRate();
  data()->endAll();
  data()->SetNowLan("Russian");
  // Changes memory only. setCurLvl(6) then finds 6 above 4, raises maxLevel to 6 and stores
  // needShowOpenLvl, which is what the reload has to bring back.
  data()->maxLevel = 4;
  data()->setCurLvl(6);
  SaveLocalData::SetInt("curLvl", 6);

  // A new world over the same store, as after closing and starting the game.
  newWorld();
  KestData* d = data();
  ASSERT_FALSE(d->hasInit()) << "a new world has a fresh game state";
  d->init();
  EXPECT_FALSE(d->isMusicOn);
  EXPECT_FALSE(d->isSndOn);
  EXPECT_EQ(d->isTStep, 3);
  EXPECT_EQ(d->TipNum(), 7);
  EXPECT_EQ(d->resIndex, 2);
  EXPECT_EQ(d->sumTotalTime, 125);
  EXPECT_TRUE(d->hasRate);
  EXPECT_TRUE(d->isEndAll);
  EXPECT_EQ(d->nowLan, EnumLan::Russian);
  EXPECT_EQ(d->lanIndex, static_cast<int>(EnumLan::Russian));
  EXPECT_EQ(d->maxLevel, 6);
  EXPECT_TRUE(d->needShowOpenLvl);
  EXPECT_EQ(d->curLevel, 6);
  EXPECT_EQ(number("Init"), 1) << "a reload writes no first-run values";
}

TEST_F(KestDataTest, StoredLanguageIsParsedOrFallsBackToEnglish) {
  struct Case {
    std::optional<std::string> stored;
    EnumLan lan;
    int lanIndex;                 // the stored lanIndex is 4 before init
    const char* fallbackMessage;  // the "EnumLan::" info line, or null when none
  };
  const Case cases[] = {
      {"German", EnumLan::German, 4, nullptr},
      {"3", EnumLan::Russian, 4, nullptr},
      {" Spanish ", EnumLan::Spanish, 4, nullptr},
      {"Klingon", EnumLan::English, 1, "EnumLan::Requested value 'Klingon' was not found."},
      {"german", EnumLan::English, 1, "EnumLan::Requested value 'german' was not found."},
      {"7", EnumLan::English, 1, "EnumLan::Requested value '7' was not found."},
      {"", EnumLan::English, 1, "EnumLan::Must specify valid information for parsing in the string."},
      {std::nullopt, EnumLan::English, 1, "EnumLan::Must specify valid information for parsing in the string."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    store_.removeAll();
    // With Init present the run counts as a reload, so the system language plays no part.
    store_.setInt("Init", 1);
    store_.setInt("lanIndex", 4);
    if (c.stored) store_.setString("nowLan", *c.stored);
    newWorld();
    log_.clear();
    data()->init();
    // The parser trims spaces and accepts a number within the enum, so "3" gives Russian. Letter
    // case matters: "german" fails although "German" works, and 7 is no valid value.
    EXPECT_EQ(data()->nowLan, c.lan);
    // A value that parses leaves the stored index alone: German, Russian and Spanish all keep the
    // 4 put there above. Only the fallback to English writes its own index, 1.
    EXPECT_EQ(data()->lanIndex, c.lanIndex);
    EXPECT_EQ(number("lanIndex"), c.lanIndex);
    if (c.fallbackMessage) EXPECT_EQ(log_.countLine(eng::log::Level::Info, c.fallbackMessage), 1);
    else EXPECT_FALSE(log_.hasAt(eng::log::Level::Info, "EnumLan::"));
  }
}

// ---- chapter progress ----

TEST_F(KestDataTest, ChapterProgressIsLoadedOrResetToTheStepCount) {
  struct Case {
    std::optional<std::string> stored;
    int stepCount;
    std::vector<int> expected;
    std::optional<std::string> storedAfter;
  };
  // The stored form of forty unfinished steps: one zero followed by 39 times "|0".
  const std::string forty = [] {
    std::string s = "0";
    for (int i = 1; i < 40; ++i) s += "|0";
    return s;
  }();
  // A stored list is taken whole or not at all. Three values for 40 steps are dropped, not padded,
  // and one unreadable value resets the entire list. With a step count of 0 the list is empty and
  // no key remains.
  const Case cases[] = {
      {"1|1|0", 40, std::vector<int>(40, 0), forty},
      {"1|0|1", 3, {1, 0, 1}, "1|0|1"},
      {std::nullopt, 4, {0, 0, 0, 0}, "0|0|0|0"},
      {"1|x|0", 3, {0, 0, 0}, "0|0|0"},
      {"1|1", 0, {}, std::nullopt},
  };
  data()->init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)") + " for " + std::to_string(c.stepCount));
    // The case before left its own key behind, so it is cleared to make the absent case really
    // absent.
    store_.remove("finishStepArr5");
    if (c.stored) store_.setString("finishStepArr5", *c.stored);
    data()->getCurLevelData(5, c.stepCount);
    EXPECT_EQ(data()->curLevel, 5);
    EXPECT_EQ(data()->finishStepArr, c.expected);
    EXPECT_EQ(text("finishStepArr5"), c.storedAfter);
  }
}

TEST_F(KestDataTest, CurrentStepIsTheFirstUnfinished) {
  struct Case {
    const char* stored;
    int step;
  };
  // The answer is the first 0 from the left: "1|0|1" gives 1 although step 2 is finished. With no
  // 0 at all it is -1, so callers must not use the result as an index unchecked.
  const Case cases[] = {{"1|1|1", -1}, {"0|0|0", 0}, {"1|0|1", 1}, {"1|1|0", 2}};
  data()->init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store_.setString("finishStepArr7", c.stored);
    // The count has to match the three stored values; otherwise the list would be reset to zeros
    // and the step would be 0 for all of them.
    data()->getCurLevelData(7, 3);
    EXPECT_EQ(data()->getCurStep(), c.step);
  }
}

TEST_F(KestDataTest, StepsAndToolsAreWrittenAtOnce) {
  // Written before the chapter starts, as the start is what loads the tools.
  store_.setString("getToolArr3", "4");
  startChapter(3, 3);
  EXPECT_EQ(data()->getToolArr, std::vector<int>{4});
  data()->saveFinishStep(1);
  EXPECT_EQ(text("finishStepArr3"), "0|1|0");
  data()->addGetTool(9);
  // New tools go to the end, so the stored order is the order of picking up.
  EXPECT_EQ(text("getToolArr3"), "4|9");
  data()->delGetTool(12);
  EXPECT_EQ(text("getToolArr3"), "4|9") << "a tool not held changes nothing";
  data()->delGetTool(4);
  EXPECT_EQ(text("getToolArr3"), "9");
  data()->delGetTool(9);
  EXPECT_TRUE(data()->getToolArr.empty());
  EXPECT_FALSE(store_.has("getToolArr3")) << "the last tool gone deletes the key";
}

TEST_F(KestDataTest, StepOutsideTheListIsRefused) {
  startChapter(3, 3);
  // One below the first index, one past the last (the list has 3 steps) and one far outside. The
  // list and the store must both stay as they were.
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    log_.clear();
    data()->saveFinishStep(index);
    EXPECT_EQ(text("finishStepArr3"), "0|0|0");
    EXPECT_EQ(data()->finishStepArr, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(log_.hasAt(eng::log::Level::Error, "saveFinishStep: step " + std::to_string(index) +
                                                        " is outside the step list (3 steps)"));
  }
}

TEST_F(KestDataTest, DeletedProgressIsNotWrittenBackUntilTheNextChapterStart) {
  store_.setString("getToolArr3", "4|5");
  startChapter(3, 3);
  data()->saveFinishStep(0);
  // Clears the lists in memory as well as the two keys, and blocks writing until getCurLevelData
  // runs again.
  data()->deleteOneLevelData();
  EXPECT_TRUE(data()->finishStepArr.empty());
  EXPECT_TRUE(data()->getToolArr.empty());
  EXPECT_FALSE(store_.has("finishStepArr3"));
  EXPECT_FALSE(store_.has("getToolArr3"));

  // Changes that arrive after the deletion. If they were stored, a chapter just deleted would come
  // back with part of its progress.
  data()->saveFinishStep(1);
  data()->addGetTool(6);
  data()->delGetTool(6);
  data()->addGetTool(7);
  EXPECT_FALSE(store_.has("finishStepArr3"));
  EXPECT_FALSE(store_.has("getToolArr3"));

  data()->getCurLevelData(3, 3);
  data()->addGetTool(8);
  // Tool 7, added while writing was blocked, is gone too: the start loaded the tools afresh from
  // the store, so the result is "8" and not "7|8".
  EXPECT_EQ(text("getToolArr3"), "8") << "a new chapter start makes progress writable again";
}

// ---- progress stored whole ----

// Every state of chapter 3's progress the store made durable (what a kill would leave):
// "steps / tools", "-" for an absent key.
class DurableProgress {
 public:
  // The callback holds a pointer to this object and the store outlives it, so the destructor has
  // to take the callback out again.
  explicit DurableProgress(eng::MemoryStore& store) : store_(store) {
    // Called with the store each time a state becomes durable. A group adds one entry however many
    // writes it holds: "1|0|0 / 4" is a step and its tool in one.
    store_.onDurable([this](const eng::MemoryStore& s) {
      states.push_back(s.getString("finishStepArr3").value_or("-") + " / " + s.getString("getToolArr3").value_or("-"));
    });
  }
  ~DurableProgress() { store_.onDurable({}); }
  std::vector<std::string> states;

 private:
  eng::MemoryStore& store_;
};

TEST_F(KestDataTest, AStepLandsTogetherWithTheToolsItGivesOrUsesUp) {
  startChapter(3, 3);
  // Made after the chapter start, so the zeros written there are not among the states.
  DurableProgress durable(store_);
  {
    // Works by scope: the changes made while it lives are held back and stored together when the
    // block ends.
    KestData::ProgressChange step;
    data()->addGetTool(4);
    data()->saveFinishStep(0);
  }
  {
    KestData::ProgressChange step;
    data()->delGetTool(4);
    data()->saveFinishStep(1);
    data()->setIsTStep(5);  // anything the step's reaction writes joins it
    // An inner change ends before the outer one but stores nothing of its own; tool 6 has to land
    // with the rest of the block.
    KestData::ProgressChange nested;
    data()->addGetTool(6);
  }
  // Five progress changes give two states. In the second, tool 4 is used up, step 1 is finished
  // and tool 6 is added at one go, so no state shows the tool gone with the step still open.
  EXPECT_EQ(durable.states, (std::vector<std::string>{"1|0|0 / 4", "1|1|0 / 6"}));
  EXPECT_EQ(number("isTStep"), 5);

  // In a frame, a tool used up on a target that then finishes its step: one state. A tool
  // change that no step takes along is stored at the end of its frame.
  durable.states.clear();
  // Runs inside the next world step. No ProgressChange is opened here, so it is the step saved in
  // the same frame that takes the tool change along.
  world_->scheduler().callLater(data(), "use", 0, [this] {
    data()->delGetTool(6);
    EXPECT_FALSE(store_.has("getToolArr3") && *store_.getString("getToolArr3") != "6") << "not before the step";
    data()->saveFinishStep(2);
  });
  steps(1);
  world_->scheduler().callLater(data(), "take", 0, [this] { data()->addGetTool(7); });
  steps(1);
  // The first entry is the used tool and its step in one state, with the tool key gone. The second
  // is the tool taken alone, stored when its frame ended.
  EXPECT_EQ(durable.states, (std::vector<std::string>{"1|1|1 / -", "1|1|1 / 7"}));
  EXPECT_FALSE(data()->progressUnsaved());
}

TEST_F(KestDataTest, ProgressTheStoreCannotKeepIsStoredWholeWithTheNextChange) {
  startChapter(3, 3);
  int told = 0;
  // The callback is static and refers to the local counter, so it is removed again at the end of
  // the test.
  SaveLocalData::setOnCannotKeep([&] { ++told; });
  store_.failWrites(true);  // a full disk
  {
    KestData::ProgressChange step;
    data()->addGetTool(4);
    data()->saveFinishStep(0);
  }
  EXPECT_EQ(text("finishStepArr3"), "0|0|0") << "the store keeps what it had";
  EXPECT_FALSE(store_.has("getToolArr3"));
  EXPECT_EQ(data()->finishStepArr, (std::vector<int>{1, 0, 0})) << "play goes on in memory";
  EXPECT_EQ(data()->getToolArr, std::vector<int>{4});
  EXPECT_TRUE(data()->progressUnsaved());
  EXPECT_FALSE(SaveLocalData::canKeepChanges());
  // The whole group failed as one, so the player is told once and not per value.
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Error, "The progress of chapter 3 could not be stored"));

  store_.failWrites(false);
  // Writes the full lists and not just this step, which is how step 0 and tool 4 from the failed
  // group reach the store now.
  data()->saveFinishStep(1);  // a step that gives no tool
  EXPECT_EQ(text("finishStepArr3"), "1|1|0");
  EXPECT_EQ(text("getToolArr3"), "4") << "the tool of the step the store missed comes along";
  EXPECT_FALSE(data()->progressUnsaved());
  EXPECT_TRUE(SaveLocalData::canKeepChanges());
  SaveLocalData::setOnCannotKeep({});
}

TEST_F(KestDataTest, AChapterFinishedByItsLastStepLandsWithItAndWritesNothingBack) {
  store_.setString("getToolArr3", "4");
  store_.setString("finishStepArr3", "1|1|0");
  startChapter(3, 3);
  DurableProgress durable(store_);
  {
    KestData::ProgressChange step;
    data()->delGetTool(4);
    data()->saveFinishStep(2);
    // The last step is saved but setCurLvl has not yet recorded the chapter's end. Once it has,
    // this must be false again.
    EXPECT_TRUE(data()->endUnrecorded());
    data()->setCurLvl(1);
  }
  // A single durable state with both keys gone. The full list "1|1|1" never becomes durable by
  // itself, so a kill leaves either the chapter before its last step or the finished one.
  EXPECT_EQ(durable.states, std::vector<std::string>{"- / -"});
  EXPECT_EQ(number("maxLevel"), 1);
  EXPECT_FALSE(data()->endUnrecorded());
}

TEST_F(KestDataTest, FinishingAChapter) {
  struct Case {
    const char* name;
    int chapter;
    int maxLevel;
    // The argument of setCurLvl. maxLevel rises to it when it is larger (3 becomes 4) and
    // otherwise stays (3 stays 3 for an ordinal of 2).
    int ordinal;
    int isTStep;
    int maxLevelAfter;
    std::optional<int> storedMaxLevel;          // absent: not written
    std::optional<std::string> storedShowOpen;  // absent: not written
    bool needShowOpenLvl;
    int isTStepAfter;
  };
  // The opening flag is stored when maxLevel rises, except for ordinal 5. In chapter 14 a guide at
  // step 3 goes back to 0, while one at 12 is left alone.
  const Case cases[] = {
      {"a new chapter opens", 3, 3, 4, 12, 4, 4, "True", true, 12},
      {"the fifth chapter shows no opening", 4, 4, 5, 12, 5, 5, std::nullopt, false, 12},
      {"a replayed chapter", 2, 3, 2, 12, 3, std::nullopt, std::nullopt, false, 12},
      {"the guide chapter restarts its guide", 14, 20, 15, 3, 20, std::nullopt, std::nullopt, false, 0},
      {"a finished guide stays finished", 14, 20, 15, 12, 20, std::nullopt, std::nullopt, false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.removeAll();
    newWorld();
    KestData* d = data();
    d->init();
    // Set in memory without a setter, so this preparation writes nothing under these keys.
    d->maxLevel = c.maxLevel;
    d->isTStep = c.isTStep;
    store_.setString(KestData::toolKey(c.chapter), "1|2");
    d->getCurLevelData(c.chapter, 3);
    d->saveFinishStep(0);
    // Clears what the preparation stored, so that a key found after setCurLvl must have been
    // written by it.
    store_.remove("maxLevel");
    store_.remove("needShowOpenLvl");
    store_.remove("isTStep");
    const int plays = d->curPlayTimes;

    d->setCurLvl(c.ordinal);
    EXPECT_EQ(d->maxLevel, c.maxLevelAfter);
    EXPECT_EQ(number("maxLevel"), c.storedMaxLevel);
    EXPECT_EQ(text("needShowOpenLvl"), c.storedShowOpen);
    EXPECT_EQ(d->needShowOpenLvl, c.needShowOpenLvl);
    // The progress removed is that of the chapter loaded by getCurLevelData, not of the ordinal
    // passed in.
    EXPECT_FALSE(store_.has(KestData::stepKey(c.chapter)));
    EXPECT_FALSE(store_.has(KestData::toolKey(c.chapter)));
    EXPECT_EQ(d->isTStep, c.isTStepAfter);
    if (c.isTStepAfter != c.isTStep) EXPECT_EQ(number("isTStep"), c.isTStepAfter);
    else EXPECT_FALSE(store_.has("isTStep"));
    EXPECT_EQ(d->curPlayTimes, plays + 1);
  }
}

TEST_F(KestDataTest, FinishingAChapterIsOneTransaction) {
  ProbeStore probe;
  useStore(&probe);
  newWorld();
  KestData* d = data();
  d->init();
  // With maxLevel 3, guide step 3 and chapter 14, one call takes all the writing paths: the new
  // maximum, the opening flag, the two deletions and the guide reset.
  d->maxLevel = 3;
  d->isTStep = 3;
  probe.setString(KestData::toolKey(14), "1");
  d->getCurLevelData(14, 2);
  d->saveFinishStep(0);

  probe.journal.clear();
  d->setCurLvl(4);
  // The deletion's own group nests in it (and flattens into it).
  const std::vector<std::string> expected = {
      "begin", "set maxLevel", "set needShowOpenLvl", "begin", "remove finishStepArr14", "remove getToolArr14",
      "set isTStep", "commit", "commit"};
  EXPECT_EQ(probe.journal, expected);

  // A commit that fails leaves the stored chapter as it was.
  probe.setInt("maxLevel", 4);
  d->getCurLevelData(14, 2);
  // The first setCurLvl deleted the chapter's progress, so the start before this line wrote "0|0"
  // and this makes it "0|1".
  d->saveFinishStep(1);
  d->addGetTool(5);
  d->isTStep = 3;
  probe.setInt("isTStep", 3);
  probe.failCommit = true;
  log_.clear();
  // Would store a maximum of 5, delete both progress keys and reset the guide to 0. The commit
  // fails, so all of that is rolled back and the values from before the call are found below.
  d->setCurLvl(5);
  EXPECT_EQ(probe.getInt("maxLevel"), 4);
  EXPECT_EQ(probe.getString("finishStepArr14"), "0|1");
  EXPECT_EQ(probe.getString("getToolArr14"), "5");
  EXPECT_EQ(probe.getInt("isTStep"), 3);
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Error, "setCurLvl: the finished chapter could not be stored"));
  newWorld();  // before `probe` ends
}

// ---- hints and settings ----

TEST_F(KestDataTest, UsingHintsNeverGoesBelowZero) {
  struct Case {
    int count;
    int use;
    int left;
  };
  // Using 5 of 2 leaves 0 and not -3, and using 1 of 0 leaves 0.
  const Case cases[] = {{2, 5, 0}, {2, 1, 1}, {3, 3, 0}, {0, 1, 0}};
  data()->init();
  std::vector<int> reported;
  GameHooks::addUseHint = [&](int n) { reported.push_back(n); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " - " + std::to_string(c.use));
    data()->TipNum(c.count);
    data()->useTip(c.use);
    EXPECT_EQ(data()->TipNum(), c.left);
    EXPECT_EQ(number("TipNum"), c.left);
    ASSERT_FALSE(reported.empty());
    // The hook gets the number asked for, not the number taken away: 5 in the case where only 2
    // were left.
    EXPECT_EQ(reported.back(), c.use);
  }
}

TEST_F(KestDataTest, ResolutionIndexIsWrittenOnlyWhenItChanges) {
  ProbeStore probe;
  useStore(&probe);
  newWorld();
  data()->init();
  int refits = 0;
  GameHooks::refitBackdrop = [&] { ++refits; };
  probe.journal.clear();
  // The first run already set -1, so this is no change: no write and no refit of the backdrop.
  data()->setResIndex(-1);
  EXPECT_TRUE(probe.journal.empty());
  EXPECT_EQ(refits, 0);
  data()->setResIndex(2);
  EXPECT_EQ(probe.journal, std::vector<std::string>{"set resIndex"});
  EXPECT_EQ(probe.getInt("resIndex"), 2);
  EXPECT_EQ(refits, 1);
  data()->setResIndex(2);
  // Still the one entry from the change to 2; setting the same value again must neither write nor
  // refit.
  EXPECT_EQ(probe.journal.size(), 1u);
  EXPECT_EQ(refits, 1);
  newWorld();
}

// ---- language retries ----

TEST_F(KestDataTest, LanguageWithoutLocalisationKeepsOneRetry) {
  data()->init();
  eng::Scheduler& sched = world_->scheduler();
  EXPECT_TRUE(sched.isPending(data(), "reupdateLLan")) << "the first run's language waits for a localisation";
  // Retries are keyed by owner and name, so a repeated request replaces the waiting one instead of
  // adding another. Without that, these calls would pile up one pending entry apiece.
  for (int i = 0; i < 20; ++i) data()->updateLLan("German");
  data()->SetNowLan(EnumLan::German);
  data()->SetNowLan(EnumLan::French);
  EXPECT_TRUE(sched.isPending(data(), "reupdateLLan"));
  EXPECT_EQ(sched.pendingCalls(), 1u);

  // Half a second, enough for several retries. Each has to put itself back exactly once, leaving
  // the count at 1.
  steps(30);  // retries run every 0.1 s and find no localisation yet
  EXPECT_EQ(sched.pendingCalls(), 1u);

  std::vector<std::string> applied;
  int refreshed = 0;
  GameHooks::hasLocalisation = [] { return true; };
  GameHooks::applyLanguage = [&](const std::string& l) { applied.push_back(l); };
  GameHooks::refreshNoteLineDataInfo = [&] { ++refreshed; };
  // Twelve steps are 0.2 s, which covers at least one retry at the 0.1 s interval.
  steps(12);
  // German was asked for many times before, but a retry applies the language current at that
  // moment and not the one that started the waiting.
  EXPECT_EQ(applied, std::vector<std::string>{"French"}) << "the latest language, once";
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(sched.isPending(data(), "reupdateLLan"));
  EXPECT_EQ(sched.pendingCalls(), 0u);
}

TEST_F(KestDataTest, LanguageWithLocalisationAppliesAtOnce) {
  std::vector<std::string> applied;
  // Set before init, so that even the first run's language is applied directly and no retry is
  // scheduled.
  GameHooks::hasLocalisation = [] { return true; };
  GameHooks::applyLanguage = [&](const std::string& l) { applied.push_back(l); };
  data()->init();
  data()->SetNowLan("Portuguese");
  // The first entry comes from init, the second from SetNowLan.
  EXPECT_EQ(applied, (std::vector<std::string>{"English", "Portuguese"}));
  EXPECT_EQ(text("nowLan"), "Portuguese");
  EXPECT_EQ(number("lanIndex"), static_cast<int>(EnumLan::Portuguese));
  EXPECT_EQ(world_->scheduler().pendingCalls(), 0u);
}

}  // namespace
