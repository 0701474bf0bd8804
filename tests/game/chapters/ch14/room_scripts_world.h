/*
 * Builds a complete chapter scene as JSON and runs it inside a test fixture. towerTree and
 * tabletsTree make the two largest subtrees, chapterTree nests them under the Room14 root, and
 * launch grafts that root into a copy of the shared chapter room scene, writes it out and loads
 * it. open begins from an emptied store seeded with chosen steps, tools and guide step, while
 * reopen keeps the store, so a test can see what a restart brings back. Both must create a fresh
 * world before launch, which loads into whatever world_ holds. The lookups and finish then act on
 * the running chapter.
 */
#pragma once
// A small chapter 14 for the room scripts and the guide: the chapter room's managers,
// interface and item bar (tests/support/chapter_room.h), with its hall swapped for chapter
// 14's room tree, every part with its script and the scene objects the script moves, a
// close-up, a guide panel and the finger pointer. Items are plain taps (DownItem) except the
// box's key (GetItem tool 0); a test completes them as the item itself would (finishStep)
// and enters parts by the camera rig.
// Camera flights are short (0.35 s as authored) and the tower's timeline is 150 s of nothing.
//
//   14 InitRoom14 ── 14_0 Room140 ┬ 14_0_0 Room1400 #0 #1 (min, hour)
//                                 ├ 14_0_1 Room1401 #0
//                                 ├ 14_0_2 Room1402 ┬ 14_0_2_0 Room14020 #0
//                                 │                 ├ 14_0_2_1 Room14021 ─ 14_0_2_1_0 Room140210 #0 Tower2Game
//                                 │                 ├ 14_0_2_2 Room14022 ─ 14_0_2_2_0 Room140220 #0
//                                 │                 ├ 14_0_2_3 Room14023 ─ 14_0_2_3_0 Room140230 #0
//                                 │                 └ 14_0_2_4 Room14024 #0 #1 … 14_0_2_7 Room14027 #0..2
//                                 ├ 14_0_3 Room1403 #0 #1    ├ 14_0_4 / 14_0_5 Room1404 / Room1405 #0 #1
//                                 ├ 14_0_6 Room1406 #0 ┬ 14_0_6_0 Room14060 #0 #1
//                                 │                    └ 14_0_6_1 Room14061 #0 #1
//                                 └ 14_0_7 Room1407 #0
//                  ── 14_1 Room141 #0 #1 ─ 14_1_0..3 Room1410..Room1413 #0
//                  ── 14_2 Room142 #0 #1 #2
//   pop_0 Item0Pop (tipObj)
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/timeline.h"
#include "engine/math/math.h"
#include "engine/ui/ui_text.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/chapters/ch14/init_room14.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/kest_timeline_manager.h"
#include "game/core/save_local_data.h"
#include "game/interaction/inventory.h"
#include "game/interaction/tutorial_info.h"
#include "game/room/tesh_camera_path.h"
#include "tests/game/chapters/room_lookups.h"
#include "tests/game/core/chapter_fixture.h"
#include "tests/support/chapter_room.h"
#include "tests/support/room_tree_json.h"

namespace ch14_test {

using nlohmann::json;

// The step list, in the chapter's order (paths below "Room14").
inline const std::vector<std::string> kSteps = {
    "Box/Catch",       "Box/Handle",      "Box/Key",           "Court/Lock/Demo",  "Court/Lock/Hand",
    "Court/Clock/Hand", "Court/Clock/Spring", "Court/Stand/Dials", "Court/Tower/T0/Rings",
    "Court/Tower/T1/T10/Blocks", "Court/Tower/T2/T20/Shell", "Court/Tower/T3/T30/Pistons",
    "Court/Tower/T4/Sun", "Court/Tower/T4/Lid", "Court/Tower/T5/Lines", "Court/Tower/T6/Crank",
    "Court/Tower/T7/Use", "Court/Tower/T7/Handle", "Court/Tower/T7/Moon", "Court/Drawer5/Drawer",
    "Court/Drawer5/Disc", "Back/Front/Use", "Back/Drawer1/Tap", "Back/Drawer2/Tap", "Back/Hook/Tap",
    "Back/Latch", "Back/Casket", "Court/Tablets/Left/Place", "Court/Tablets/Left/Press",
    "Court/Tablets/Right/Place", "Court/Tablets/Right/Press", "Court/Tablets/Gate", "Court/Drawer4/Drawer",
    "Court/Drawer4/Box", "Court/End/Pearl"};

using vtest::rooms::flight;
using vtest::rooms::part;
using vtest::rooms::tap;
using vtest::rooms::thing;
using vtest::rooms::timeline;
using vtest::rooms::vec3;

// Field values that begin with "./" name objects below the one that owns the field, so each such
// name has to match a child added here, down to nested paths such as ./T1/T10/Blocks.
inline json towerTree() {
  const std::string T = "Room14/Court/Tower";
  json flights = json::array(), kids = json::array();
  for (int i = 0; i < 8; ++i) {
    // The flight and its reference are added in the same pass, so entry i of chengLouPath names
    // Path i. Adding them in separate orders would send a tower stage along another stage's
    // flight.
    kids.push_back(flight("Path" + std::to_string(i), T));
    flights.push_back("./Path" + std::to_string(i));
  }
  kids.push_back(timeline("ChengLou", 150));
  // This Shell is a direct child of the tower and is what tower3Game points to. The tappable Shell
  // of the step list sits under T2/T20, so the two share a name but not a path.
  for (const char* n : {"Tower0", "Tower1", "Tower2", "Tower3", "AllTower", "ShengLou", "JiangLou", "LouDing", "Shell"})
    kids.push_back(thing(n));
  // The block puzzle's eight blocks, in and out.
  json blocks = json::array(), blockRefs = json::array();
  for (int i = 0; i < 8; ++i) {
    // Block i rests at x = 0.2 * i, so block 7 is at 1.4. outPos repeats that x and differs by
    // -0.1 in z alone, so going out is a short slide along z that never crosses a neighbour.
    blocks.push_back({{"name", "B" + std::to_string(i)},
                      {"transform", {{"position", vec3(0.2f * float(i), 0, 0)}, {"scale", 0.1}}},
                      {"collider", {{"type", "box"}}},
                      {"components", {{{"type", "Tower2Item"}, {"fields", {{"outPos", vec3(0.2f * float(i), 0, -0.1f)}}}}}}});
    // Kept in index order, so allItem[i] is block B i and tests can address a block by its number.
    blockRefs.push_back("./B" + std::to_string(i));
  }
  // The game's object is the parent of its blocks, which is what lets "./B0" and the others
  // resolve. The doubled braces around the component make a list holding one object.
  json blockGame = {{"name", "Blocks"},
                    {"components", {{{"type", "Tower2Game"}, {"fields", {{"allItem", blockRefs}}}}}},
                    {"children", blocks}};
  // Shorthand for a part without fields. It takes the children before the gotos, the reverse of
  // part, because most of the tower's parts have no gotos and can then leave them out.
  auto sub = [](const std::string& name, const std::string& type, const std::vector<std::string>& items, json children,
                const std::vector<std::string>& gotos = {}) {
    return part(name, type, json::object(), items, gotos, children);
  };
  kids.push_back(sub("T0", "Room14020", {"Rings"}, {tap("Rings")}));
  // T1 has no action item of its own: its goto leads to T10, which holds the puzzle. T2 and T3 are
  // nested the same way, so their steps lie one level deeper in the step list than those of T0 or
  // T4.
  kids.push_back(sub("T1", "Room14021", {}, {sub("T10", "Room140210", {"Blocks"}, {blockGame})}, {"T10"}));
  kids.push_back(sub("T2", "Room14022", {}, {sub("T20", "Room140220", {"Shell"}, {tap("Shell")})}, {"T20"}));
  kids.push_back(sub("T3", "Room14023", {}, {sub("T30", "Room140230", {"Pistons"}, {tap("Pistons")})}, {"T30"}));
  kids.push_back(sub("T4", "Room14024", {"Sun", "Lid"}, {tap("Sun"), tap("Lid")}));
  kids.push_back(sub("T5", "Room14025", {"Lines"}, {tap("Lines"), thing("Gaiban0"), thing("Gaiban1")}));
  kids.push_back(sub("T6", "Room14026", {"Crank"}, {tap("Crank")}));
  // Calls part directly because sub cannot pass fields, and this part needs leftSidePath to find
  // its own LeftSide child.
  kids.push_back(part("T7", "Room14027", {{"leftSidePath", "./LeftSide"}}, {"Use", "Handle", "Moon"}, {},
                      {tap("Use"), tap("Handle"), tap("Moon"), flight("LeftSide", "Room14/Court")}));
  json fields = {{"chengLou", "./ChengLou"}, {"chengLouPath", flights},  {"tower0", "./Tower0"},
                 {"tower1", "./Tower1"},     {"tower2", "./Tower2"},     {"tower3", "./Tower3"},
                 {"allTower", "./AllTower"}, {"shengLou", "./ShengLou"}, {"jiangLou", "./JiangLou"},
                 {"louDing", "./LouDing"},   {"tower2Game", "./T1/T10/Blocks"}, {"tower3Game", "./Shell"}};
  // The tower lists no items itself, just its eight gotos. Their order agrees with the ids in the
  // tree at the top: T0 is 14_0_2_0 and T7 is 14_0_2_7.
  return part("Tower", "Room1402", fields, {}, {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7"}, kids);
}

// The tablets part owns the objects that both sides share, while Left and Right carry nothing but
// their taps. A script that moves a plate therefore finds it through the parent's fields, not
// through the side's own part.
inline json tabletsTree() {
  const std::string C = "Room14/Court";
  json kids = {flight("LeftPath", C), flight("RightPath", C), flight("SndPath0", ""), flight("SndPath1", C),
               timeline("LeftBei", 2), timeline("RightBei", 2), timeline("SndAn", 2)};
  for (const char* n : {"LeftObj", "RightObj", "LeftPlate", "RightPlate", "LeftStart", "RightStart", "LeftPlateStart",
                        "RightPlateStart", "Carving0", "Carving1"})
    kids.push_back(thing(n));
  // Gate belongs to the tablets part itself, not to a side. In the step list it comes after Place
  // and Press of both Left and Right.
  kids.push_back(tap("Gate"));
  kids.push_back(part("Left", "Room14060", json::object(), {"Place", "Press"}, {}, {tap("Place"), tap("Press")}));
  kids.push_back(part("Right", "Room14061", json::object(), {"Place", "Press"}, {}, {tap("Place"), tap("Press")}));
  json fields = {{"leftBei", "./LeftBei"},   {"rightBei", "./RightBei"},   {"sndAn", "./SndAn"},
                 {"leftPath", "./LeftPath"}, {"rightPath", "./RightPath"}, {"sndPath0", "./SndPath0"},
                 {"sndPath1", "./SndPath1"}, {"leftObj", "./LeftObj"},     {"rightObj", "./RightObj"},
                 {"leftPlateObj", "./LeftPlate"}, {"rightPlateObj", "./RightPlate"},
                 {"leftStartObj", "./LeftStart"}, {"rightStartObj", "./RightStart"},
                 {"leftPlateStartObj", "./LeftPlateStart"}, {"rightPlateStartObj", "./RightPlateStart"},
                 {"allPath", {"./Carving0", "./Carving1"}}};
  return part("Tablets", "Room1406", fields, {"Gate"}, {"Left", "Right"}, kids);
}

// Room order and step order are independent: Court, Back and Box take ids 14_0, 14_1 and 14_2, yet
// the step list starts with the three Box steps.
inline json chapterTree() {
  // The goto list follows the ids, not the order of play: Tower is third and is 14_0_2, Lock is
  // fourth and is 14_0_3. Reordering it would shift the indices that open_ takes.
  json court = part(
      "Court", "Room140",
      {{"zhongPanPath", "./ZhongPanPath"}, {"longPanPath", "./LongPanPath"}, {"zhongPan", "./ZhongPan"},
       {"longPan", "./LongPan"}, {"longKakou", "./LongKakou"}, {"chengLouAll", "./ChengLouAll"},
       {"zhongPanAll", "./ZhongPanAll"}},
      {}, {"Clock", "Stand", "Tower", "Lock", "Drawer4", "Drawer5", "Tablets", "End"},
      {flight("ZhongPanPath", "Room14/Court"), flight("LongPanPath", "Room14/Court"), timeline("ZhongPan", 2),
       timeline("LongPan", 2), thing("LongKakou"), thing("ChengLouAll"), thing("ZhongPanAll", vec3(0.5f, 0, 1)),
       part("Clock", "Room1400", {{"min", "./Min"}, {"hour", "./Hour"}}, {"Hand", "Spring"}, {},
            {tap("Hand"), tap("Spring"), thing("Min"), thing("Hour")}),
       part("Stand", "Room1401", json::object(), {"Dials"}, {}, {tap("Dials")}), towerTree(),
       part("Lock", "Room1403", json::object(), {"Demo", "Hand"}, {}, {tap("Demo"), tap("Hand")}, vec3(1, 0, 3)),
       part("Drawer4", "Room1404", json::object(), {"Drawer", "Box"}, {}, {tap("Drawer"), tap("Box")}),
       part("Drawer5", "Room1405", json::object(), {"Drawer", "Disc"}, {}, {tap("Drawer"), tap("Disc")}),
       tabletsTree(),
       part("End", "Room1407", {{"endPath", "./EndPath"}}, {"Pearl"}, {}, {tap("Pearl"), flight("EndPath", "")})});
  // Latch and Casket are items of the back itself; the remaining steps lie in its four gotos.
  // Several of these parts name a child Tap or ChouTi, which is no clash because each reference
  // starts at its own part.
  json back = part("Back", "Room141", {{"houGouZi", "./HouGouZi"}, {"houMen", "./HouMen"}}, {"Latch", "Casket"},
                   {"Front", "Drawer1", "Drawer2", "Hook"},
                   {tap("Latch"), tap("Casket"), thing("HouGouZi"), thing("HouMen"),
                    part("Front", "Room1410", {{"gouZi", "./GouZi"}, {"qianMen", "./QianMen"}}, {"Use"}, {},
                         {tap("Use"), thing("GouZi"), thing("QianMen")}),
                    part("Drawer1", "Room1411", {{"chouTi", "./ChouTi"}}, {"Tap"}, {}, {tap("Tap"), thing("ChouTi")}),
                    part("Drawer2", "Room1412", {{"chouTi", "./ChouTi"}, {"men", "./Men"}, {"gouzi", "./Gouzi"}},
                         {"Tap"}, {}, {tap("Tap"), thing("ChouTi", vec3(1.45f, 0, 0)), thing("Men"), thing("Gouzi")}),
                    part("Hook", "Room1413", json::object(), {"Tap"}, {}, {tap("Tap")})},
                   vec3(-1, 0, 3));
  // Key is written out by hand because tap would give it the wrong item type. It still needs a box
  // collider, as touches are found by casting a ray against colliders.
  json box = part("Box", "Room142", {{"topC", "./TopC"}, {"getMc", "./GetMc"}}, {"Catch", "Handle", "Key"}, {},
                  {tap("Catch"), tap("Handle"),
                   {{"name", "Key"},
                    {"transform", {{"position", vec3(0, 0, 0.2f)}, {"scale", 0.1}}},
                    {"collider", {{"type", "box"}}},
                    {"components", {{{"type", "GetItem"}, {"fields", {{"itemIncex", 0}}}}}}},
                   thing("TopC"), thing("GetMc")},
                  vec3(1, 0, 3));
  // The root is the one part given an id here. Its name must stay Room14, since initRoom, the step
  // paths and the lookups all start from it.
  return part("Room14", "InitRoom14", {{"id", "14"}}, {}, {"Court", "Back", "Box"}, {court, back, box},
              vec3(0, 1.6f, 0));
}

// Each test calls open first, since SetUp loads no scene. Tests that check restoring then call
// reopen, or pass finished steps to open.
class RoomScriptsWorld : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    // The texts are static state, so they are set before any scene loads and emptied again in
    // TearDown, or they would carry over into the next test of the same process.
    TutorialInfo::setInfoArr(guideTexts());
    // The hook records names in the order they are played. It captures the fixture, so it must not
    // be called after the fixture is gone.
    GameHooks::playSound = [this](const std::string& n) { sounds_.push_back(n); };
  }
  void TearDown() override {
    TutorialInfo::setInfoArr({});
    ChapterTest::TearDown();
  }
  static std::vector<std::string> guideTexts() {
    std::vector<std::string> t;
    // Each text carries its index, so a test that reads "guide 3" from the panel knows which entry
    // was shown.
    for (int i = 0; i < 10; ++i) t.push_back("guide " + std::to_string(i));
    return t;
  }

  // A run of the chapter with the saved guide step `t` and saved steps (1: done) and tools.
  void open(int t = 0, const std::vector<int>& done = {}, const std::vector<int>& tools = {}) {
    // The old world holds a pointer to store_, so it goes before the store is emptied and seeded;
    // nothing it does while being destroyed can then leak into the new run's data.
    if (world_) world_.reset();
    sounds_.clear();
    store_.removeAll();
    SaveLocalData::SetInt("Init", 1);  // not a first run, which would start the guide again
    SaveLocalData::SetInt("isTStep", t);
    saveSteps(done, tools);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    launch();
  }
  // The next run on what the last one saved (its steps, tools and guide step).
  void reopen() {
    // Without this reset the assignment below would build the new world before destroying the old
    // one, leaving two alive on the same store.
    world_.reset();
    sounds_.clear();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    launch();
  }
  void saveSteps(std::vector<int> done, const std::vector<int>& tools) {
    // done is taken by value so it can be padded with zeros to one entry per step. Passing {1, 1}
    // saves 35 values with Box/Catch and Box/Handle finished; a list longer than the step list is
    // cut.
    done.resize(kSteps.size(), 0);
    SaveLocalData::SetIntArray(KestData::stepKey(14), done);
    SaveLocalData::SetIntArray(KestData::toolKey(14), tools);
  }
  void launch() {
    nlohmann::json doc = readScene(vtest::kChapterRoom);
    doc["name"] = "chapter14_rooms";
    auto& objs = doc["objects"];
    // erase returns the iterator after the removed object, so the loop steps forward itself only
    // when it keeps one. Advancing in both cases would skip the object that follows the hall.
    for (auto it = objs.begin(); it != objs.end();)
      it = (*it)["name"] == "Hall" ? objs.erase(it) : it + 1;
    // Keeps the order of kSteps, so position i in the manager's list and in the saved step array
    // mean the same step.
    json steps = json::array();
    for (const auto& s : kSteps) steps.push_back("Room14/" + s);
    // This reference points into the objects array, which may reallocate when it grows. All edits
    // through it are therefore done before the push_back calls below, and UI is looked up after
    // the last of them.
    json& chapter = *objectAt(doc, "Chapter");
    chapter.erase("children");
    for (auto& c : chapter["components"]) {
      if (c["type"] == "GameManager") c["fields"]["allStepArr"] = steps;
      // The room manager's fields are replaced as a whole, dropping what the shared scene set,
      // whereas the other two components have a single field overwritten and keep the rest.
      if (c["type"] == "KestRoomManager") c["fields"] = {{"initRoom", "Room14"}, {"allPopRoom", {"Pops/pop0"}}};
      if (c["type"] == "RoomImgs") c["fields"]["toolImgArr"] = json::array();
    }
    objs.push_back(chapterTree());
    // The "children" inside fields is a field of Item0Pop that refers to Tool; the outer
    // "children" lists the scene objects themselves.
    objs.push_back({{"name", "Pops"},
                    {"children",
                     {{{"name", "pop0"},
                       {"components", {{{"type", "Item0Pop"}, {"fields", {{"tipObj", "./Tip"}, {"children", "./Tool"}}}}}},
                       {"children", {thing("Tool"), thing("Tip")}}}}}});
    objs.push_back({{"name", "Finger"}, {"components", {{{"type", "FingerObjIn"}}}}});
    json& ui = *objectAt(doc, "UI");
    auto text = [](const char* n) {
      return json{{"name", n}, {"layer", "UI"}, {"components", {{{"type", "UiRect"}}, {{"type", "UiText"}}}}};
    };
    auto image = [](const char* n) {
      return json{{"name", n}, {"layer", "UI"}, {"components", {{{"type", "UiRect"}}, {{"type", "UiImage"}}}}};
    };
    // Info is the label that guideText and guideVisible read, so the info field has to stay bound
    // to it.
    ui["children"].push_back({{"name", "Guide"},
                              {"layer", "UI"},
                              {"components",
                               {{{"type", "UiRect"}},
                                {{"type", "TutorialInfo"},
                                 {"fields", {{"info", "./Info"}, {"title", "./Title"}, {"bg0", "./Bg0"}, {"bg1", "./Bg1"}}}}}},
                              {"children", {text("Info"), text("Title"), image("Bg0"), image("Bg1")}}});
    // A failed load returns from launch before startChapter, but a fatal assertion ends this
    // helper alone: the test body carries on unless it wraps open or reopen in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(world_->loadSceneFile(writeScene(doc, "chapter14_rooms")));
    startChapter();
  }

  // ---- lookups (paths below "Room14"; public for the tests' tables) ----
 public:
  // Active or not.
  eng::SceneObject* at(const std::string& path) const { return room_lookups::below(find("Room14"), "Room14", path); }
  BaseActionItem* itemAt(const std::string& path) const { return room_lookups::component<BaseActionItem>(at(path)); }
  template <class T>
  T* script(const std::string& path) const {
    // With no path this gives the script of the root itself, as in script<InitRoom14>("").
    return room_lookups::component<T>(path.empty() ? find("Room14") : at(path));
  }
  // Reads the live value, which need not be what the store holds at that moment.
  int guideStep() const { return KestData::Instance()->isTStep; }
  // The guide text last put on the panel ("guide n"; empty before any).
  std::string guideText() const {
    TutorialInfo* t = TutorialInfo::instance();
    // The label's opacity is not considered, so a faded-out panel still reports its last text.
    // Pair this with guideVisible to check what the player sees.
    return t && t->info && t->object()->activeInHierarchy() ? t->info->text : std::string();
  }
  // The panel is faded in (or fading in).
  bool guideVisible() const {
    TutorialInfo* t = TutorialInfo::instance();
    // Half opacity is the threshold in both directions: at 0.3 a panel fading in does not count
    // yet, and at 0.6 one fading out still does.
    return t && t->info && t->object()->activeInHierarchy() && t->info->color.a > 0.5f;
  }
  bool backAllowed() const { return gm()->canBack; }
  // Here part is the fixture's lookup by id, which hides the JSON builder of the same name. The
  // index follows the goto list, so open_("14_0", 2) asks about the tower; it is not range checked
  // and must be valid.
  bool open_(const std::string& id, int i) const { return part(id)->allGotoRoomPart[std::size_t(i)]->canOn; }
  // Completes an item as the item itself does when the player finishes it.
  void finish(const std::string& path) {
    BaseActionItem* a = itemAt(path);
    // Stops before the null pointer is used and names the path, since a mistyped one is the
    // likeliest cause.
    ASSERT_NE(a, nullptr) << path;
    // Called directly, without a finger press, so the view need not show the item and its
    // readiness is not checked here.
    a->finishStep();
  }
  void enter(const std::string& id) { enterNow(id); }
  // Waits for every camera flight and move to end (input back on).
  void settle(float seconds = 0.5f) {
    // Time runs first because a flight may start some frames after the action that causes it.
    // Waiting at once could find input still on and return before the flight has begun.
    stepSeconds(seconds);
    waitForInput();
  }

  // Emptied by open and reopen before the new world exists, so it also holds sounds played while
  // the chapter starts.
  std::vector<std::string> sounds_;
};

}  // namespace ch14_test
