#pragma once
// A small chapter 15 for its room scripts: the chapter room's managers, interface and item bar
// (tests/support/chapter_room.h), with its hall swapped for chapter 15's room tree, every part
// with its script and the scene objects the script moves or shows. Items are plain taps
// (DownItem); a test completes them as the item itself would (finishStep) and enters parts by
// the camera rig. Camera flights are short (0.35 s) and hand the camera back to the part they
// leave; the timelines drive nothing.
//
//   15 InitRoom15 ── 15_0 Hall Room150 ┬ 15_0_0 Statue Room1500 #0 Throne #1 Eye #2 Ruyi
//                 │                    └ 15_0_1 Board Room1501 #0 Chess
//                 ├─ 15_1 Side Room151 #0 Socket ┬ 15_1_0 Wheel Room1510 #0 Handle
//                 │                              ├ 15_1_1 Cabinet Room1511 #0 Latch #1 Frog
//                 │                              ├ 15_1_2 Lamps Room1512 #0 Lamp #1 Sceptre
//                 │                              ├ 15_1_3 Round Room1513 #0 Frog #1 Sceptre #2 Key
//                 │                              ├ 15_1_4 Lock Room1514 #0 Keyhole #1 Turn
//                 │                              ├ 15_1_5 Pool Room1515 #0 Line
//                 │                              └ 15_1_6 Heart Room1516 #0 Hammer
//                 └─ 15_2 Bell Room152 #0 Boss (the end)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "tests/game/chapters/room_lookups.h"
#include "tests/game/core/chapter_fixture.h"
#include "tests/support/chapter_room.h"
#include "tests/support/room_tree_json.h"

namespace ch15_test {

using nlohmann::json;

// The step list, in the chapter's order (paths below "Room15").
inline const std::vector<std::string> kSteps = {
    "Hall/Statue/Throne", "Hall/Board/Chess",       "Hall/Statue/Eye",      "Hall/Statue/Ruyi",
    "Side/Socket",        "Side/Wheel/Handle",      "Side/Cabinet/Latch",   "Side/Cabinet/Frog",
    "Side/Lamps/Lamp",    "Side/Lamps/Sceptre",     "Side/Round/Frog",      "Side/Round/Sceptre",
    "Side/Round/Key",     "Side/Lock/Keyhole",      "Side/Lock/Turn",       "Side/Pool/Line",
    "Side/Heart/Hammer",  "Bell/Boss"};

using vtest::rooms::flight;
using vtest::rooms::part;
using vtest::rooms::tap;
using vtest::rooms::thing;
using vtest::rooms::timeline;
using vtest::rooms::vec3;
// A timeline whose signal at `at` seconds plays the scene sound `sound` (a SceneSound child of it).
inline json timelineWithSound(const std::string& name, float duration, float at, const std::string& sound) {
  json t = timeline(name, duration);
  t["components"][0]["fields"]["signals"] = {{{"time", at}, {"receiver", "./Sound"}, {"method", "play"}}};
  t["children"] = {{{"name", "Sound"}, {"components", {{{"type", "SceneSound"}, {"fields", {{"clip", sound}}}}}}}};
  return t;
}

inline json chapterTree() {
  const std::string H = "Room15/Hall", S = "Room15/Side";
  json statue = part("Statue", "Room1500",
                     {{"foxiangTui", "./FoxiangTui"}, {"leizhenziTui", "./LeizhenziTui"},
                      {"foxiangTuiPath", "./FoxiangTuiPath"}, {"leizhenziPath", "./LeizhenziPath"}},
                     {"Throne", "Eye", "Ruyi"}, {},
                     {tap("Throne"), tap("Eye"), tap("Ruyi"), timelineWithSound("FoxiangTui", 2, 0.3f, "varn_stone_move"),
                      timeline("LeizhenziTui", 3),
                      flight("FoxiangTuiPath", H), flight("LeizhenziPath", H + "/Statue")});
  json board = part("Board", "Room1501", {{"qipanTui", "./QipanTui"}, {"qipanTuiPath", "./QipanTuiPath"}}, {"Chess"}, {},
                    {tap("Chess"), timeline("QipanTui", 2), flight("QipanTuiPath", H + "/Statue")});
  json hall = part("Hall", "Room150", {{"foxiang", "./Foxiang"}, {"leizhenzi", "./Leizhenzi"}, {"box", "./Box"}}, {},
                   {"Statue", "Board"}, {thing("Foxiang"), thing("Leizhenzi"), thing("Box"), statue, board});
  json wheel = part("Wheel", "Room1510",
                    {{"xuanZhuan", "./XuanZhuan"}, {"xuanZhuanPath", "./XuanZhuanPath"}, {"ruyiZhuan", "./Ruyi"}},
                    {"Handle"}, {}, {tap("Handle"), thing("Ruyi"), timeline("XuanZhuan", 2), flight("XuanZhuanPath", S)});
  json cabinet = part("Cabinet", "Room1511", {{"openDoor", "./Flap"}}, {"Latch", "Frog"}, {},
                      {tap("Latch"), tap("Frog"), thing("Flap")});
  json lamps = part("Lamps", "Room1512", {{"sliderDoor", "./Door"}}, {"Lamp", "Sceptre"}, {},
                    {tap("Lamp"), tap("Sceptre"), thing("Door")});
  json round = part("Round", "Room1513", {{"sliderDoor", "./Door"}}, {"Frog", "Sceptre", "Key"}, {},
                    {tap("Frog"), tap("Sceptre"), tap("Key"), thing("Door")});
  json lock = part("Lock", "Room1514", {{"huaBan", "./HuaBan"}, {"huaBanPath", "./HuaBanPath"}}, {"Keyhole", "Turn"}, {},
                   {tap("Keyhole"), tap("Turn"), timeline("HuaBan", 2), flight("HuaBanPath", S + "/Pool")});
  json pool = part("Pool", "Room1515", {{"huaBanWan", "./HuaBanWan"}, {"huaBanWanPath", "./HuaBanWanPath"}}, {"Line"}, {},
                   {tap("Line"), timeline("HuaBanWan", 2), flight("HuaBanWanPath", S + "/Heart")});
  json heart = part("Heart", "Room1516", json::object(), {"Hammer"}, {}, {tap("Hammer")});
  json side = part("Side", "Room151", json::object(), {"Socket"},
                   {"Wheel", "Cabinet", "Lamps", "Round", "Lock", "Pool", "Heart"},
                   {tap("Socket"), wheel, cabinet, lamps, round, lock, pool, heart}, vec3(-1, 0, 3));
  json bell = part("Bell", "Room152", {{"end", "./End"}, {"endPath", "./EndPath"}, {"bellIn", "./BellIn"}}, {"Boss"}, {},
                   {tap("Boss"), thing("BellIn"), timeline("End", 3), flight("EndPath", "")}, vec3(1, 0, 3));
  return part("Room15", "InitRoom15", {{"id", "15"}}, {}, {"Hall", "Side", "Bell"}, {hall, side, bell},
              vec3(0, 1.6f, 0));
}

class RoomScriptsWorld : public chapter_test::ChapterTest {
 protected:
  void SetUp() override {
    ChapterTest::SetUp();
    GameHooks::playSound = [this](const std::string& n) { sounds_.push_back(n); };
    GameHooks::sendLevelData = [this] { ++records_; };
  }

  // A run of the chapter with saved steps (1: done).
  void open(const std::vector<int>& done = {}) {
    if (world_) world_.reset();
    sounds_.clear();
    records_ = 0;
    store_.removeAll();
    SaveLocalData::SetInt("Init", 1);
    std::vector<int> steps = done;
    steps.resize(kSteps.size(), 0);
    SaveLocalData::SetIntArray(KestData::stepKey(15), steps);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    nlohmann::json doc = readScene(vtest::kChapterRoom);
    doc["name"] = "chapter15_rooms";
    auto& objs = doc["objects"];
    for (auto it = objs.begin(); it != objs.end();)
      it = (*it)["name"] == "Hall" ? objs.erase(it) : it + 1;
    json steps_ = json::array();
    for (const auto& s : kSteps) steps_.push_back("Room15/" + s);
    json& chapter = *objectAt(doc, "Chapter");
    for (auto& c : chapter["components"]) {
      if (c["type"] == "GameManager") c["fields"]["allStepArr"] = steps_;
      if (c["type"] == "KestRoomManager") c["fields"] = {{"initRoom", "Room15"}};
    }
    objs.push_back(chapterTree());
    ASSERT_TRUE(world_->loadSceneFile(writeScene(doc, "chapter15_rooms")));
    startChapter();
  }
  // The steps restored, by their paths.
  void openWith(const std::vector<std::string>& done) {
    std::vector<int> steps(kSteps.size(), 0);
    for (const std::string& s : done) steps[index(s)] = 1;
    open(steps);
  }
  static std::size_t index(const std::string& step) {
    for (std::size_t i = 0; i < kSteps.size(); ++i)
      if (kSteps[i] == step) return i;
    ADD_FAILURE() << step << " is not a step";
    return 0;
  }

 public:
  // ---- lookups (paths below "Room15") ----
  eng::SceneObject* at(const std::string& path) const { return room_lookups::below(find("Room15"), "Room15", path); }
  BaseActionItem* itemAt(const std::string& path) const { return room_lookups::component<BaseActionItem>(at(path)); }
  template <class T>
  T* script(const std::string& path) const {
    return room_lookups::component<T>(path.empty() ? find("Room15") : at(path));
  }
  bool shown(const std::string& path) const { return at(path)->activeSelf(); }
  bool ready(const std::string& path) const { return itemAt(path)->hasReady; }
  // The go-to parts of `id` that may be entered, as 0 and 1 (go 0 first).
  std::string open_(const std::string& id) const {
    std::string s;
    for (const auto& p : part(id)->allGotoRoomPart) s += p && p->canOn ? '1' : '0';
    return s;
  }
  // Completes an item as the item itself does when the player finishes it.
  void finish(const std::string& path) {
    BaseActionItem* a = itemAt(path);
    ASSERT_NE(a, nullptr) << path;
    a->finishStep();
  }
  void finishAll(const std::vector<std::string>& paths, float settleSeconds = 0.6f) {
    for (const std::string& p : paths) {
      ASSERT_NO_FATAL_FAILURE(finish(p));
      ASSERT_NO_FATAL_FAILURE(settle(settleSeconds));
    }
  }
  // Waits for every camera flight and move to end (input back on).
  void settle(float seconds = 0.5f) {
    stepSeconds(seconds);
    waitForInput();
  }
  int count(const std::string& sound) const { return int(std::count(sounds_.begin(), sounds_.end(), sound)); }

  std::vector<std::string> sounds_;
  int records_ = 0;
};

}  // namespace ch15_test
