// The game's language tables and switches: KestLocalization's loaders, the language at
// start, and the language window, on fixture tables in a temporary folder. Every fixture
// text is "<Language>:<word>", so a text names the column it came from.
#include "game/frontend/kest_localization.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/frontend/language_select.h"
#include "game/interaction/tutorial_info.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Level = eng::log::Level;

// A row: its key columns (JSON members) and the seven texts "<Language>:<word>".
std::string row(const std::string& keys, const std::string& word) {
  // keys goes in as raw JSON, so a test can give an id as a number, as text or wrongly typed. With
  // the word "key" the German member becomes "m_German": "German:key".
  std::string s = "{" + keys;
  for (const char* lan : kLanNames) s += std::string(", \"m_") + lan + "\": \"" + lan + ":" + word + "\"";
  return s + "}";
}

// Joins the rows into a JSON array with commas between them and none after the last. The rows are
// not checked, which lets the broken-table test pass in something that is not an object.
std::string table(const std::vector<std::string>& rows) {
  std::string s = "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) s += (i ? ",\n  " : "  ") + rows[i];
  return s + "\n]\n";
}

// Holds one world on a memory store and a temporary table folder. A usual test writes the tables,
// calls start() to point the localisation at them, and then sets a language through the game
// state. The world is declared last, so it is destroyed before the store, platform, folder and log
// it works with.
class KestLocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    eng::log::setMinLevel(Level::Info);
    SaveLocalData::setStore(&store);
    newWorld();
  }
  void TearDown() override {
    // The world goes first, while the store and the hooks are still in place for its teardown.
    world.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    // These two lists are static and outlive the world, so without clearing them the next test
    // would begin with this one's texts.
    KestLocalization::PlotDataInfo.clear();
    TutorialInfo::infoArr.clear();
  }

  void newWorld() {
    // The old world is destroyed before the new one is built, so the two do not overlap. Pointers
    // from Instance() belong to the old world and must be fetched again afterwards.
    world.reset();
    world = std::make_unique<eng::World>(platform, &store);
    registerGameTypes();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0f / 60);
  }

  // The tables every loader reads.
  void writeTables() {
    // The key columns differ by table: tool and guide ids are whole numbers, the others are text,
    // and drama and note rows also carry a time. The tool tables have one file per chapter, with
    // the chapter in the file name.
    dir.write("ui.json", table({row("\"m_id\": \"title\"", "title")}));
    dir.write("ToolName_level14.json", table({row("\"m_id\": 0", "hammer"), row("\"m_id\": 1", "key")}));
    dir.write("ToolName_level15.json", table({row("\"m_id\": 5", "rope")}));
    // Ids out of sorted order: the texts must come back in row order.
    dir.write("drama.json", table({row("\"m_id\": \"b\", \"m_time\": 2", "drama-b"),
                                   row("\"m_id\": \"a\", \"m_time\": 1.5", "drama-a"),
                                   row("\"m_id\": \"c\", \"m_time\": 3", "drama-c")}));
    // Id "1" appears for level 14 and for level 15, so a loader that went by id alone would lose a
    // line.
    dir.write("plotBook.json", table({row("\"m_id\": \"1\", \"m_level\": \"14\"", "plot-14-1"),
                                      row("\"m_id\": \"1\", \"m_level\": \"15\"", "plot-15-1"),
                                      row("\"m_id\": \"2\", \"m_level\": \"14\"", "plot-14-2")}));
    dir.write("guide.json", table({row("\"m_id\": 0", "step0"), row("\"m_id\": 1", "step1"), row("\"m_id\": 2", "step2")}));
    dir.write("noteLine.json", table({row("\"m_id\": \"n1\", \"m_time\": 3.5", "n1"),
                                      row("\"m_id\": \"n2\", \"m_time\": 3", "n2"),
                                      row("\"m_id\": \"n3\", \"m_time\": 0.1", "n3")}));
  }
  // The localisation on the fixture folder.
  KestLocalization* start() {
    // Instance() brings the localisation up and the folder is set right after it. Tests that need
    // the game state to start first call data()->init() before this method.
    KestLocalization* k = KestLocalization::Instance();
    k->setTableFolder(dir.path());
    return k;
  }
  KestData* data() { return KestData::Instance(); }
  // A label on the interface showing the "title" text.
  eng::UiText* titleLabel() {
    eng::SceneObject* o = world->createObject("Title");
    eng::UiText* t = o->addComponent<eng::UiText>();
    // A marker text: a label still reading "authored" was not reached by the localisation.
    t->text = "authored";
    o->addComponent<eng::LocalizedText>()->setKey("title");
    return t;
  }

  vtest::LogCapture log;
  vtest::TempFolder dir{"vel_kloc"};
  eng::MemoryStore store;
  eng::HeadlessPlatform platform;
  std::unique_ptr<eng::World> world;
};

// ---- texts of the current language ----

TEST_F(KestLocalizationTest, FrenchIndexShowsFrancaisAndReadsTheFrenchColumn) {
  writeTables();
  KestLocalization* k = start();
  data()->init();
  // The options list's lanChange(4).
  data()->SetNowLan(EnumLan::French);
  // The language and its index are set by separate calls, and a switch needs both. SetNowLan
  // chooses the column the loaders read, while the index drives the display name and reloads the
  // guide texts.
  data()->setLanIndex(4);
  EXPECT_STREQ(KestLocalization::displayName(data()->lanIndex), "Français");
  EXPECT_EQ(KestLocalization::fontName(), "French");

  k->LoadToolInfo("14");
  EXPECT_EQ(k->getToolLan(0), "French:hammer");
  EXPECT_EQ(k->getToolLan(1), "French:key");
  // Row 0 of the drama table has id "b", so this result shows the file's order and not that of the
  // ids.
  EXPECT_EQ(k->LoadDramaInfo().at(0), "French:drama-b");
  EXPECT_EQ(k->LoadGuideDataInfo().at(2), "French:step2");
  EXPECT_EQ(KestLocalization::LoadPlotDataInfo().at(0).lan, "French:plot-14-1");
  // A note line comes back as its text, a "#" and its time in seconds, so the 3.5 of the table
  // ends up as "#3.5".
  EXPECT_EQ(k->LoadNoteLineDataInfo("n1"), "French:n1#3.5");
  EXPECT_EQ(TutorialInfo::infoArr, (std::vector<std::string>{"French:step0", "French:step1", "French:step2"}))
      << "the guide unfinished, the index change reloads its texts";

  // Two columns are filled, so returning "fr" shows that the current language picks the column and
  // not the first one with text.
  BaseMenu menu;
  menu.m_French = "fr";
  menu.m_English = "en";
  EXPECT_EQ(KestLocalization::GetStrForMenu(menu), "fr");
}

TEST_F(KestLocalizationTest, DisplayNamesAndColumnsFollowTheLanguageOrder) {
  // The position in this list is the numeric value of EnumLan, which is also what the game state
  // stores as lanIndex. Reordering the enum would break this table and the meaning of stored
  // indexes alike.
  const char* shown[] = {"中文", "English", "Deutsch", "Русский", "Français", "Português", "Español"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const EnumLan lan = static_cast<EnumLan>(i);
    EXPECT_STREQ(KestLocalization::displayName(i), shown[i]);
    EXPECT_EQ(std::string(BaseMenu::columnName(lan)), std::string("m_") + lanName(lan));
    // A fresh menu for each language has a single filled column, so reading any other one below
    // would give something else than "x".
    BaseMenu m;
    m.column(lan) = "x";
    // Compares addresses, not texts: looking a column up by enum and by name must lead to the same
    // member.
    EXPECT_EQ(m.column(BaseMenu::columnName(lan)), &m.column(lan));
    data()->nowLan = lan;
    EXPECT_EQ(KestLocalization::GetStrForMenu(m), "x");
  }
  BaseMenu m;
  EXPECT_EQ(m.column("m_Klingon"), nullptr);
  // The name needs its "m_" prefix. A bare language name gives null just like an unknown one, so
  // callers must check the pointer.
  EXPECT_EQ(m.column("English"), nullptr);
}

TEST_F(KestLocalizationTest, RowOrderIsKeptAndPlotLinesAreRefilled) {
  writeTables();
  KestLocalization* k = start();
  // Sets the field directly, without the switch and its side effects. The loaders read it at the
  // time of each call.
  data()->nowLan = EnumLan::English;
  EXPECT_EQ(k->LoadDramaInfo(), (std::vector<std::string>{"English:drama-b", "English:drama-a", "English:drama-c"}));
  EXPECT_EQ(k->LoadGuideDataInfo(), (std::vector<std::string>{"English:step0", "English:step1", "English:step2"}));
  // The result is dropped on purpose. If a load appended to the list, the next one would give 6
  // lines instead of 3.
  KestLocalization::LoadPlotDataInfo();
  data()->nowLan = EnumLan::German;
  const std::vector<PlotBookLocalData>& plot = KestLocalization::LoadPlotDataInfo();
  ASSERT_EQ(plot.size(), 3u) << "each load empties the list first";
  // The loader returns a reference to the static list itself, so a caller that keeps it sees the
  // contents change with the next load.
  EXPECT_EQ(&plot, &KestLocalization::PlotDataInfo);
  EXPECT_EQ(plot[1].id, "1");
  EXPECT_EQ(plot[1].level, "15") << "the same id in another level is another line";
  EXPECT_EQ(plot[1].lan, "German:plot-15-1");
}

TEST_F(KestLocalizationTest, ToolTextsAreThoseOfTheChapterLoadedLast) {
  writeTables();
  KestLocalization* k = start();
  data()->nowLan = EnumLan::Spanish;
  // The argument picks the file: "14" reads ToolName_level14.json.
  k->LoadToolInfo("14");
  EXPECT_TRUE(log.hasLine(Level::Info, ">>>>>Spanish"));
  EXPECT_EQ(k->getToolLan(1), "Spanish:key");
  k->LoadToolInfo("15");
  // Chapter 14 has two tools and chapter 15 has one. A size of 1 shows the table was replaced, not
  // merged, so ids of an earlier chapter fall back to the placeholder.
  EXPECT_EQ(k->toolDataDic.size(), 1u);
  EXPECT_EQ(k->getToolLan(5), "Spanish:rope");
  EXPECT_EQ(k->getToolLan(1), "缺失") << "the earlier chapter's texts are gone";
  EXPECT_EQ(k->getToolLan(-3), "缺失");
}

TEST_F(KestLocalizationTest, ToolTableIsNamedAfterTheInitialRoom) {
  writeTables();
  // The manager's initRoom points to Hall, whose room id is "15". Without an argument LoadToolInfo
  // follows that chain to ToolName_level15.json, where tool 5 is the rope.
  const std::string scene = dir.write("chapter.json", R"({ "name": "Chapter", "objects": [
      { "name": "Hall", "components": [ { "type": "BaseRoomPart", "fields": { "id": "15" } } ] },
      { "name": "Rooms", "components": [ { "type": "KestRoomManager", "fields": { "initRoom": "Hall" } } ] } ] })");
  ASSERT_TRUE(world->loadSceneFile(scene));
  KestLocalization* k = start();
  data()->nowLan = EnumLan::English;
  k->LoadToolInfo();
  EXPECT_EQ(k->getToolLan(5), "English:rope");

  newWorld();  // no room manager: the chapter of the game state
  k = start();
  // With no room manager in the world, the chapter number from the game state is used, so 14 leads
  // to ToolName_level14.json.
  data()->curLevel = 14;
  data()->nowLan = EnumLan::English;
  k->LoadToolInfo();
  EXPECT_EQ(k->getToolLan(0), "English:hammer");
}

// ---- note lines ----

TEST_F(KestLocalizationTest, NoteLineFollowsALanguageSwitch) {
  writeTables();
  KestLocalization* k = start();
  data()->init();
  data()->SetNowLan("English");
  // The first lookup reads the whole table and keeps it in noteLineDic, which the next line
  // confirms.
  EXPECT_EQ(k->LoadNoteLineDataInfo("n1"), "English:n1#3.5");
  ASSERT_TRUE(k->noteLineDic.has_value());

  // A switch through SetNowLan empties the cache, and the following lookup builds it again from
  // the German column.
  data()->SetNowLan("German");
  EXPECT_FALSE(k->noteLineDic.has_value()) << "the switch drops the cache";
  EXPECT_EQ(k->LoadNoteLineDataInfo("n1"), "German:n1#3.5");

  // Built once: neither the language field alone nor a changed file reach it before a refresh.
  data()->nowLan = EnumLan::Russian;
  // The new file has another text and another time, so the final "Russian:new#9" proves that both
  // the file and the language were read again after the refresh.
  dir.write("noteLine.json", table({row("\"m_id\": \"n1\", \"m_time\": 9", "new")}));
  EXPECT_EQ(k->LoadNoteLineDataInfo("n1"), "German:n1#3.5");
  k->refreshNoteLineDataInfo();
  EXPECT_EQ(k->LoadNoteLineDataInfo("n1"), "Russian:new#9");
}

TEST_F(KestLocalizationTest, BlankOrUnknownNoteIdsGiveTheEmptyText) {
  writeTables();
  KestLocalization* k = start();
  // Besides blank ids, the list has a wrong-case and a space-led form of the real id "n1". Both
  // must miss, since ids are compared exactly, without trimming or folding case.
  for (const char* id : {"", "  ", "\t\n", "nope", "N1", " n1"}) {
    SCOPED_TRACE(std::string("\"") + id + "\"");
    EXPECT_EQ(k->LoadNoteLineDataInfo(id), "");
  }
  // Guards the loop above: the table was really loaded, so the empty texts came from the ids and
  // not from a missing file.
  EXPECT_NE(k->LoadNoteLineDataInfo("n2"), "");
}

TEST_F(KestLocalizationTest, NoteLineTimesUseTheShortestLocaleFreeForm) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Each value must print with no more digits than it needs: 3.0f gives "3" without a decimal
  // part, and 0.1f gives "0.1" although a float cannot hold that value exactly.
  const Case cases[] = {{3.5f, "3.5"}, {3.0f, "3"}, {0.1f, "0.1"}, {12.25f, "12.25"}, {0.0f, "0"}, {100.0f, "100"}};
  // A locale with a decimal comma, where the machine has one.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // Stays null when none of the names is installed. The loop below then skips that entry and tests
  // the "C" locale alone.
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      comma = name;
      break;
    }
  for (const char* locale : {"C", comma}) {
    if (!locale) continue;
    std::setlocale(LC_ALL, locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.text);
      EXPECT_EQ(KestLocalization::formatTime(c.seconds), c.text);
    }
  }
  // The locale belongs to the whole process, so it has to be put back before other tests format or
  // parse numbers.
  std::setlocale(LC_ALL, before.c_str());

  writeTables();
  KestLocalization* k = start();
  data()->nowLan = EnumLan::Portuguese;
  // The same rule seen from the outside: the time passes from the table through formatTime into
  // the note text.
  EXPECT_EQ(k->LoadNoteLineDataInfo("n2"), "Portuguese:n2#3");
  EXPECT_EQ(k->LoadNoteLineDataInfo("n3"), "Portuguese:n3#0.1");
}

// ---- missing and broken tables ----

TEST_F(KestLocalizationTest, MissingTablesLogTheirWarningsAndGiveEmptyResults) {
  KestLocalization* k = start();  // an empty folder
  // Stale entries are planted in the tool and plot lists. An empty result then shows that a loader
  // clears its old data even when its table is missing.
  k->toolDataDic[3] = "stale";
  KestLocalization::PlotDataInfo.push_back({"old", "0", "stale"});
  struct Case {
    const char* what;
    // Runs the loader and reports whether its result is empty. The log is checked after it,
    // because the call is what produces the warning.
    std::function<bool()> emptyResult;
    const char* warning;
  };
  const Case cases[] = {
      {"tools", [&] { k->LoadToolInfo("14"); return k->toolDataDic.empty() && k->getToolLan(3) == "缺失"; },
       " 缺少道具描述文件 "},
      {"drama", [&] { return k->LoadDramaInfo().empty(); }, " 缺少指引文件 "},
      {"plot", [&] { return KestLocalization::LoadPlotDataInfo().empty() && KestLocalization::PlotDataInfo.empty(); },
       " 缺少台词文件 "},
      {"guide", [&] { return k->LoadGuideDataInfo().empty(); }, " 缺少指引文件 "},
      {"note lines", [&] { return k->LoadNoteLineDataInfo("n1").empty() && k->noteLineDic && k->noteLineDic->empty(); },
       "剧情提示文本没有找到 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    EXPECT_TRUE(c.emptyResult());
    // Exactly one warning per load, on the exact line. The drama and guide tables share the same
    // text, which is why the log is cleared before each row.
    EXPECT_EQ(log.countLine(Level::Warning, c.warning), 1) << log.joined();
    EXPECT_TRUE(log.errors().empty()) << "a missing table is no error:\n" << log.joined();
  }
  // The previous note lookup left an empty table in the cache. A second lookup finds it there, so
  // a missing file is reported once and not again for each note shown.
  log.clear();
  EXPECT_EQ(k->LoadNoteLineDataInfo("n2"), "");
  EXPECT_FALSE(log.has("剧情提示文本没有找到")) << "the empty note lines are kept until the next switch";
}

TEST_F(KestLocalizationTest, BrokenGuideTableIsLoggedWithFileAndRow) {
  KestLocalization* k = start();
  data()->nowLan = EnumLan::English;
  // Each bad row breaks one rule, and write() returns the path that the messages must begin with.
  // Row 4 is refused for its missing columns and so does not claim id 1, which leaves that id free
  // for row 6.
  const std::string path = dir.write("guide.json", table({
      row("\"m_id\": 0", "step0"),                          // row 0
      "\"text\"",                                          // row 1: not an object
      row("\"m_id\": \"1\"", "quoted"),                     // row 2: id as text
      row("\"m_id\": 1.5", "fraction"),                     // row 3
      "{\"m_id\": 1, \"m_English\": \"only English\"}",     // row 4
      row("\"m_id\": 0", "again"),                          // row 5: repeated id
      row("\"m_id\": 1, \"m_note\": \"x\"", "step1"),       // row 6: kept, extra column logged
  }));
  // Of the seven rows, 0 and 6 remain. The others are dropped one at a time, so one bad row does
  // not cost the whole table.
  EXPECT_EQ(k->LoadGuideDataInfo(), (std::vector<std::string>{"English:step0", "English:step1"}));
  struct Expect {
    Level level;
    std::string part;
  };
  const Expect expected[] = {
      {Level::Error, path + " row 1: not an object"},
      {Level::Error, path + " row 2: column \"m_id\" is not a whole number"},
      {Level::Error, path + " row 3: column \"m_id\" is not a whole number"},
      {Level::Error, path + " row 4: column \"m_Chinese\" is missing"},
      {Level::Warning, path + " row 5: id \"0\" repeats row 0; the first is kept"},
      {Level::Warning, path + " row 6: unknown column \"m_note\" ignored"},
  };
  for (const Expect& e : expected) {
    // Each message is expected once at its level. Rows that are dropped for their content are
    // errors, while a repeated id or an extra column is a warning.
    SCOPED_TRACE(e.part);
    EXPECT_EQ(log.countAt(e.level, e.part), 1) << log.joined();
  }

  // The first text is cut off in the middle of the array. The second is valid JSON but an object
  // where an array is needed. Both lose the whole table.
  for (const char* broken : {"[ {\"m_id\": 0, ", "{\"m_id\": 0}"}) {
    SCOPED_TRACE(broken);
    dir.write("guide.json", broken);
    log.clear();
    EXPECT_TRUE(k->LoadGuideDataInfo().empty());
    EXPECT_TRUE(log.hasAt(Level::Error, path)) << log.joined();
    EXPECT_EQ(log.countLine(Level::Warning, " 缺少指引文件 "), 1) << "an unusable table counts as missing";
  }
}

// ---- the language at start ----

TEST_F(KestLocalizationTest, StoredLanguageIsShownFromTheStart) {
  writeTables();
  struct Case {
    const char* stored;
    bool localisationFirst;  // the localisation starts before the game state
    const char* shown;
  };
  const Case cases[] = {
      {"German", true, "German"},
      {"German", false, "German"},
      {"Klingon", true, "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + (c.localisationFirst ? ", localisation first" : ", game state first"));
    // Every row begins with an empty store. "Init" is set along with the name so that init() takes
    // this as a later start and reads the stored language; the next test leaves it out and gets
    // the system language.
    store.removeAll();
    store.setInt("Init", 1);
    store.setString("nowLan", c.stored);
    // The new world comes after the store is filled, so the game state and the localisation start
    // anew on these values.
    newWorld();
    eng::UiText* label = titleLabel();
    if (c.localisationFirst) start();
    data()->init();
    if (!c.localisationFirst) {
      // When the game state starts first there is no localisation yet to take the language, so the
      // world keeps English until the retry succeeds.
      EXPECT_EQ(world->localization().language(), "English") << "nothing to show it on yet";
      start();
      // Ten frames of 1/60 s are about 0.167 s, enough for one retry after 0.1 s to come due.
      steps(10);  // the 0.1 s retry finds it
    }
    EXPECT_EQ(world->localization().language(), c.shown);
    EXPECT_EQ(label->text, std::string(c.shown) + ":title");
    EXPECT_EQ(store.getString("nowLan"), c.shown) << "an unusable stored name is replaced";
    // The retry must stop once it has worked; a call left pending would go on running in every
    // later frame.
    EXPECT_EQ(world->scheduler().pendingCalls(), 0u);
  }
}

TEST_F(KestLocalizationTest, FirstStartShowsTheSystemLanguage) {
  writeTables();
  // The store is empty, so this counts as a first start. The system code carries a region, and
  // "pt_BR" must still come out as Portuguese.
  platform.setSystemLanguage("pt_BR");
  eng::UiText* label = titleLabel();
  start();
  data()->init();
  EXPECT_EQ(label->text, "Portuguese:title");
  // The order inside init() matters here: were the guide read before the language was detected,
  // its first text would be in another column.
  EXPECT_EQ(TutorialInfo::infoArr.at(0), "Portuguese:step0") << "the guide is read in the detected language";
}

TEST_F(KestLocalizationTest, HooksAreFilledWhenTheLocalisationStarts) {
  // The hooks are empty function objects until the localisation starts, so the game state has to
  // test a hook before it calls it.
  EXPECT_FALSE(GameHooks::hasLocalisation);
  writeTables();
  start();
  ASSERT_TRUE(GameHooks::hasLocalisation && GameHooks::applyLanguage && GameHooks::refreshNoteLineDataInfo &&
              GameHooks::loadGuideDataInfo);
  EXPECT_TRUE(GameHooks::hasLocalisation());
  // Step 10 counts as a finished guide. The marker text "kept" would be replaced by the table's
  // rows if the index change still reloaded them.
  data()->isTStep = 10;
  TutorialInfo::infoArr = {"kept"};
  data()->setLanIndex(2);
  EXPECT_EQ(TutorialInfo::infoArr, std::vector<std::string>{"kept"}) << "a finished guide is not reloaded";
  world.reset();
  // The hook outlives the world and can still be called. It must look the localisation up at each
  // call and answer false, not hold on to a destroyed object.
  EXPECT_FALSE(GameHooks::hasLocalisation()) << "no world, no localisation";
}

// The guide's caption on the screen follows a language switch (the options list's lanChange)
// at once, during the guide and after its last step alike.
TEST_F(KestLocalizationTest, TheShownGuideTextFollowsALanguageSwitch) {
  writeTables();
  start();
  data()->init();
  eng::SceneObject* o = world->createObject("Tutorial");
  // The caption is a child object with its own text, handed to the panel by hand because no scene
  // file wires it here.
  eng::UiText* label = world->createObject("Info", o)->addComponent<eng::UiText>();
  auto* panel = o->addComponent<TutorialInfo>();
  panel->info = label;
  // Fills the guide texts before the first showStep, which picks its line from that list.
  GameHooks::loadGuideDataInfo();
  struct Case {
    int guideStep;  // the game state's isTStep
    int text;       // the guide text on the panel
    EnumLan to;
  };
  // The second case stands at step 10, where an index change alone leaves the guide list as it is,
  // as the hook test shows. The caption on the screen must change even so.
  for (const Case& c : {Case{3, 1, EnumLan::German}, Case{10, 2, EnumLan::French}}) {
    SCOPED_TRACE(c.guideStep);
    data()->isTStep = c.guideStep;
    panel->showStep(c.text);
    data()->SetNowLan(c.to);
    data()->setLanIndex(static_cast<int>(c.to));
    // For the first case this is "German:step1": the language just chosen together with the text
    // number that was already shown.
    EXPECT_EQ(label->text, std::string(lanName(c.to)) + ":step" + std::to_string(c.text));
  }
}

// ---- the language window ----

TEST_F(KestLocalizationTest, LanguageButtonsSwitchAndHideTheWindow) {
  writeTables();
  start();
  data()->init();
  eng::UiText* label = titleLabel();
  eng::SceneObject* win = world->createObject("LanguageWin");
  LanguageSelect* select = win->addComponent<LanguageSelect>();
  struct Case {
    const char* op;
    EnumLan lan;
  };
  // English comes last, so the Close check after the loop has a known language to compare with,
  // and it differs from the one before it.
  const Case cases[] = {{"ChangeDe", EnumLan::German},  {"ChangeCn", EnumLan::Chinese},    {"ChangeRu", EnumLan::Russian},
                        {"ChangeFr", EnumLan::French},  {"ChangePt", EnumLan::Portuguese}, {"ChangeEs", EnumLan::Spanish},
                        {"ChangeEn", EnumLan::English}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Every button hides the window, so it is opened again for each row; otherwise the hidden
    // check at the end of the loop would prove nothing.
    win->setActive(true);
    // Calls the method by its name, the way a button in a scene refers to it, and returns whether
    // the name was found.
    ASSERT_TRUE(select->invokeNow(c.op));
    const std::string name = lanName(c.lan);
    // One press has to reach everything that depends on the language: the field and index in the
    // game state, both stored values, the labels on the interface and the guide texts.
    EXPECT_EQ(data()->nowLan, c.lan);
    EXPECT_EQ(data()->lanIndex, static_cast<int>(c.lan));
    EXPECT_EQ(store.getString("nowLan"), name);
    EXPECT_EQ(store.getInt("lanIndex"), static_cast<int>(c.lan));
    EXPECT_EQ(label->text, name + ":title");
    EXPECT_EQ(TutorialInfo::infoArr.at(0), name + ":step0");
    EXPECT_FALSE(win->activeSelf());
  }
  win->setActive(true);
  ASSERT_TRUE(select->invokeNow("Close"));
  EXPECT_FALSE(win->activeSelf());
  EXPECT_EQ(data()->nowLan, EnumLan::English) << "closing changes no language";
}

TEST_F(KestLocalizationTest, SceneButtonReachesTheLanguageWindow) {
  writeTables();
  // The button names its target by object path and its method by text, so this test covers the
  // wiring that the direct calls above leave out.
  const std::string scene = dir.write("window.json", R"({ "name": "Menu", "objects": [
      { "name": "LanguageWin", "components": [ { "type": "LanguageSelect" } ], "children": [
        { "name": "De", "components": [ { "type": "UiButton",
            "fields": { "onClick": [ { "target": "LanguageWin", "method": "ChangeDe" } ] } } ] } ] } ] })");
  start();
  data()->init();
  ASSERT_TRUE(world->loadSceneFile(scene));
  // The press is followed by no frame: the switch and the hiding are both done when click()
  // returns.
  world->find("LanguageWin/De")->getComponent<eng::UiButton>()->click();
  EXPECT_EQ(data()->nowLan, EnumLan::German);
  EXPECT_EQ(world->localization().language(), "German");
  EXPECT_EQ(world->find("LanguageWin"), nullptr) << "the window is hidden";
}

}  // namespace
