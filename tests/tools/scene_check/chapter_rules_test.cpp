// The chapter rules of the scene checker on a small chapter written inline: one good scene
// that passes every rule, and a table of broken ones, each breaking one rule once (the
// problem lines name the rule, the step or tool and the object).
//
// The chapter (the workshop's tool table: tool 0 without a close-up, tool 1 looked at in
// "pop0", tool 2 a spare row):
//   Hall  (RulesRoom, "92")  #0 Catch DownItem, #1 Socket UseItem 0, #2 Lens GetItem 1;
//                            its step 0 makes the desk's key ready; Flight hands the camera
//                            back to the hall, OwnFlight is followed by the script's own move
//   Desk  (go 0, "92_0")     #0 Key GetItem 0 (not ready at the start)
//   Gate  (go 1, "92_1", RulesRoom ending the chapter)  #0 Chest DownItem
//   step list: Catch, Key, Socket, Lens, Chest
// The hall's step 0 also relays update0 to the gate ("92_1"): at once when restored; live, a
// second after its step, the gate closed in between (as a camera flight does).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/get_item.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "game/room/tesh_camera_path.h"
#include "tests/support/log_capture.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/scene_check/chapter_rules.h"

namespace {

// A room of the test chapter: picks the workshop's tool table, readies `gated` after its
// step 0, lists `ownFlight` as followed by a camera move of its own, and ends the chapter
// with its last item when `endsHere`. Its step 0 relays update `relayUpdate` (-1: none) to
// the part `relayTo`: at once when restored (unless `relayLiveOnly`), and live a second
// later, the chapter's gate closed until then. Its table has update0, which counts its calls.
class RulesRoom : public BaseRoomPart {
  VEL_ROOM_SCRIPT(RulesRoom)
  VEL_INVOKABLE(RulesRoom)

 public:
  eng::Ref<BaseActionItem> gated;
  eng::Ref<Tesh_CameraPath> ownFlight;
  bool endsHere = false;
  std::string relayTo;
  int relayUpdate = -1;
  bool relayLiveOnly = false;
  static inline int restoredUpdates = 0, liveUpdates = 0;

  void fields(eng::FieldVisitor& v) override {
    BaseRoomPart::fields(v);
    v.field("gated", gated);
    v.field("ownFlight", ownFlight);
    v.field("endsHere", endsHere);
    v.field("relayTo", relayTo);
    v.field("relayUpdate", relayUpdate);
    v.field("relayLiveOnly", relayLiveOnly);
  }
  void ready() override { ToolData::curToolArr = ToolData::Tool_90; }
  void step0(bool isNow) override {
    if (gated) gated->setReady();
    if (relayUpdate < 0) return;
    if (!isNow) {
      if (!relayLiveOnly) relay(false);
      return;
    }
    if (GameManager* gm = GameManager::instance()) gm->setAllCanNotClick();
    invoke("relayLater", 1.0f);
  }
  void relayLater() {
    if (GameManager* gm = GameManager::instance()) gm->setAllCanClick();
    relay(true);
  }
  void relay(bool isNow) {
    if (KestRoomManager* rm = KestRoomManager::instance()) rm->updateRoomPartById(relayTo, relayUpdate, isNow);
  }
  void update0(bool isNow) { ++(isNow ? liveUpdates : restoredUpdates); }
  bool endsChapter() const override { return endsHere; }
  void pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const override {
    if (ownFlight) out.push_back(ownFlight.get());
  }
};

// A room with more items than the virtual step0 .. step6: its own table has step7, and it
// has update0 from the table of its base.
class LongRoom : public RulesRoom {
  VEL_ROOM_SCRIPT(LongRoom)

 public:
  void step7(bool) {}
};

// An action item that the autoplayer knows no way to do.
class BareItem : public BaseActionItem {
  VEL_TYPE(BareItem)
};
// A tool lying in the room, as a class of a chapter derives it: taken by a tap, as its base.
class LatchItem : public GetItem {
  VEL_TYPE(LatchItem)
};

}  // namespace

VEL_REACTIONS(RulesRoom, BaseRoomPart, VEL_REACT(update0))
VEL_INVOKES(RulesRoom, BaseRoomPart, VEL_CALL(relayLater))
VEL_REACTIONS(LongRoom, RulesRoom, VEL_REACT(step7))

namespace {

const char* const kGood = R"json({
  "name": "RulesChapter",
  "objects": [
    { "name": "Chapter",
      "components": [
        { "type": "GameManager",
          "fields": { "allStepArr": ["Hall/Catch", "Hall/Desk/Key", "Hall/Socket", "Hall/Lens", "Hall/Gate/Chest"] } },
        { "type": "KestRoomManager", "fields": { "initRoom": "Hall", "allPopRoom": ["Pops/pop0"] } },
        { "type": "KestTouchManager" } ] },
    { "name": "CameraRig",
      "components": [ { "type": "KestCamerManager", "fields": { "camTransform": "./MainCamera" } } ],
      "children": [ { "name": "MainCamera", "components": [ { "type": "Camera", "fields": { "isMain": true } } ] } ] },
    { "name": "Hall", "transform": { "position": [0, 1.6, 0] },
      "components": [ { "type": "RulesRoom",
                        "fields": { "id": "92", "allGotoRoomPart": ["./Desk", "./Gate"],
                                    "allActionItem": ["./Catch", "./Socket", "./Lens"],
                                    "gated": "./Desk/Key", "ownFlight": "./OwnFlight",
                                    "relayTo": "92_1", "relayUpdate": 0 } } ],
      "children": [
        { "name": "Catch", "components": [ { "type": "DownItem" } ] },
        { "name": "Socket", "components": [ { "type": "UseItem", "fields": { "itemId": 0 } } ] },
        { "name": "Lens", "components": [ { "type": "GetItem", "fields": { "itemIncex": 1 } } ] },
        { "name": "Flight",
          "components": [ { "type": "Tesh_CameraPath", "fields": { "EndGotoRoom": true, "endGotoRoom": "Hall" } } ] },
        { "name": "OwnFlight", "components": [ { "type": "Tesh_CameraPath" } ] },
        { "name": "Desk", "transform": { "position": [1, 0, 3] },
          "components": [ { "type": "BaseRoomPart", "fields": { "allActionItem": ["./Key"] } } ],
          "children": [
            { "name": "Key", "components": [ { "type": "GetItem", "fields": { "itemIncex": 0, "hasReady": false } } ] } ] },
        { "name": "Gate", "transform": { "position": [-1, 0, 3] },
          "components": [ { "type": "RulesRoom", "fields": { "allActionItem": ["./Chest"], "endsHere": true } } ],
          "children": [ { "name": "Chest", "components": [ { "type": "DownItem" } ] } ] } ] },
    { "name": "Stray", "components": [ { "type": "BaseRoomPart" } ],
      "children": [ { "name": "Loose", "components": [ { "type": "DownItem" } ] } ] },
    { "name": "Pops",
      "children": [ { "name": "pop0", "components": [ { "type": "BasePopRoomPart" } ] } ] }
  ]
})json";

nlohmann::json goodScene() { return nlohmann::json::parse(kGood); }

// The object at "A/B/C" of a scene document.
nlohmann::json& objectAt(nlohmann::json& doc, const std::string& path) {
  nlohmann::json* list = &doc["objects"];
  nlohmann::json* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    for (auto& o : *list)
      if (o.value("name", "") == name) found = &o;
    if (!found) throw std::runtime_error("no object " + path);
    if (slash == std::string::npos) break;
    list = &(*found)["children"];
    start = slash + 1;
  }
  return *found;
}
nlohmann::json& fieldsOf(nlohmann::json& doc, const std::string& path) {
  return objectAt(doc, path)["components"][0]["fields"];
}
void setSteps(nlohmann::json& doc, const std::vector<std::string>& steps) {
  fieldsOf(doc, "Chapter")["allStepArr"] = steps;
}
// The gate with seven pads (DownItems) before its chest, which is then its item 7 (step 11).
void padTheGate(nlohmann::json& doc) {
  nlohmann::json& gate = objectAt(doc, "Hall/Gate");
  std::vector<std::string> items, steps = {"Hall/Catch", "Hall/Desk/Key", "Hall/Socket", "Hall/Lens"};
  for (int i = 0; i < 7; ++i) {
    const std::string name = "Pad" + std::to_string(i);
    gate["children"].push_back({{"name", name}, {"components", {{{"type", "DownItem"}}}}});
    items.push_back("./" + name);
    steps.push_back("Hall/Gate/" + name);
  }
  items.push_back("./Chest");
  steps.push_back("Hall/Gate/Chest");
  gate["components"][0]["fields"]["allActionItem"] = items;
  setSteps(doc, steps);
}

class ChapterRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    VEL_REGISTER_COMPONENT(RulesRoom);
    VEL_REGISTER_COMPONENT(LongRoom);
    VEL_REGISTER_COMPONENT(BareItem);
    VEL_REGISTER_COMPONENT(LatchItem);
    RulesRoom::restoredUpdates = RulesRoom::liveUpdates = 0;
  }
  scene_check::ChapterReport check(const nlohmann::json& doc) { return scene_check::checkChapter(doc, "rules.json"); }
  static std::string joined(const scene_check::ChapterReport& r) {
    std::string s;
    for (const std::string& l : r.lines()) s += "\n  " + l;
    return s;
  }
  vtest::LogCapture log_;
};

TEST_F(ChapterRulesTest, TheGoodChapterPassesEveryRule) {
  const scene_check::ChapterReport r = check(goodScene());
  EXPECT_TRUE(r.hasChapter);
  EXPECT_TRUE(r.problems.empty()) << joined(r);
  // The hall's relay reached the gate once restored, and once live after the gate reopened.
  EXPECT_EQ(RulesRoom::restoredUpdates, 1);
  EXPECT_EQ(RulesRoom::liveUpdates, 1);
  EXPECT_EQ(log_.count("not find fun"), 0);
}

// Chapters that differ from the good one and are as good: a step past step6 that its class's
// own table has (and a relay to update0 of its base's table), an item of a class derived from a
// tap class, and a class given its gesture since.
TEST_F(ChapterRulesTest, WhatTheClassesAndTheirBasesHaveIsFound) {
  using J = nlohmann::json;
  const struct {
    const char* what;
    std::function<void(J&)> change;
  } cases[] = {
      {"the gate's step 7 in its own table",
       [](J& d) {
         padTheGate(d);
         objectAt(d, "Hall/Gate")["components"][0]["type"] = "LongRoom";
       }},
      {"a tool taken by a class derived from GetItem",
       [](J& d) { objectAt(d, "Hall/Lens")["components"][0]["type"] = "LatchItem"; }},
      {"a new class with its gesture added",
       [](J& d) {
         objectAt(d, "Hall/Catch")["components"][0]["type"] = "BareItem";
         autoplay::GestureGenerators::add("BareItem", autoplay::tapTarget);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json doc = goodScene();
    c.change(doc);
    const scene_check::ChapterReport r = check(doc);
    autoplay::GestureGenerators::resetToTable();
    EXPECT_TRUE(r.hasChapter);
    EXPECT_TRUE(r.problems.empty()) << joined(r);
  }
}

TEST_F(ChapterRulesTest, ASceneWithoutAStepListIsNoChapter) {
  nlohmann::json doc = goodScene();
  setSteps(doc, {});
  const scene_check::ChapterReport r = check(doc);
  EXPECT_FALSE(r.hasChapter);
  EXPECT_TRUE(r.problems.empty()) << joined(r);
  EXPECT_FALSE(scene_check::checkChapterText("{ not a scene", "broken.json").hasChapter);
}

// Each broken scene breaks one rule once: exactly one problem, of that rule, about that step
// (-1: none) or tool (-1: none), its line naming `names`.
struct BrokenCase {
  const char* what;
  std::function<void(nlohmann::json&)> breakIt;
  const char* rule;
  int step;
  int tool;
  const char* names;
};

TEST_F(ChapterRulesTest, EachBrokenRuleIsReportedOnceWithItsStepOrTool) {
  using J = nlohmann::json;
  const BrokenCase cases[] = {
      {"the close-up of tool 1 is missing",
       [](J& d) { objectAt(d, "Chapter")["components"][1]["fields"]["allPopRoom"] = J::array(); },
       scene_check::kRuleCloseUp, -1, 1, "\"pop0\""},
      {"a camera path hands back to nothing", [](J& d) { fieldsOf(d, "Hall/Flight")["EndGotoRoom"] = false; },
       scene_check::kRuleHandBack, -1, -1, "Hall/Flight"},
      {"a camera path hands back to a part outside the tree",
       [](J& d) { fieldsOf(d, "Hall/Flight")["endGotoRoom"] = "Stray"; }, scene_check::kRuleHandBack, -1, -1,
       "Stray"},
      {"the script's own flight is not listed", [](J& d) { fieldsOf(d, "Hall").erase("ownFlight"); },
       scene_check::kRuleHandBack, -1, -1, "Hall/OwnFlight"},
      {"a step listed twice",
       [](J& d) { setSteps(d, {"Hall/Catch", "Hall/Desk/Key", "Hall/Socket", "Hall/Lens", "Hall/Lens", "Hall/Gate/Chest"}); },
       scene_check::kRuleStepList, 4, -1, "first as step 3"},
      {"a step of no room part",
       [](J& d) { setSteps(d, {"Hall/Catch", "Hall/Desk/Key", "Hall/Socket", "Hall/Lens", "Stray/Loose", "Hall/Gate/Chest"}); },
       scene_check::kRuleStepList, 4, -1, "Stray/Loose"},
      {"a gated step before the step that readies it",
       [](J& d) { setSteps(d, {"Hall/Desk/Key", "Hall/Catch", "Hall/Socket", "Hall/Lens", "Hall/Gate/Chest"}); },
       scene_check::kRuleStepOrder, 0, -1, "not ready"},
      {"a step before an earlier item of its own part",
       [](J& d) { setSteps(d, {"Hall/Catch", "Hall/Desk/Key", "Hall/Lens", "Hall/Socket", "Hall/Gate/Chest"}); },
       scene_check::kRuleStepOrder, 2, -1, "Hall/Socket"},
      {"a tool used before it is taken",
       [](J& d) { setSteps(d, {"Hall/Catch", "Hall/Socket", "Hall/Desk/Key", "Hall/Lens", "Hall/Gate/Chest"}); },
       scene_check::kRuleToolOrder, 1, 0, "before step 2 takes it"},
      {"a tool with a close-up that no step takes",
       [](J& d) { fieldsOf(d, "Hall/Lens")["itemIncex"] = 2; }, scene_check::kRuleToolsTaken, -1, 1,
       "no step takes it"},
      {"a tool taken twice",
       [](J& d) {
         objectAt(d, "Hall")["children"].push_back(
             {{"name", "Lens2"}, {"components", {{{"type", "GetItem"}, {"fields", {{"itemIncex", 1}}}}}}});
         fieldsOf(d, "Hall")["allActionItem"].push_back("./Lens2");
         setSteps(d, {"Hall/Catch", "Hall/Desk/Key", "Hall/Socket", "Hall/Lens", "Hall/Lens2", "Hall/Gate/Chest"});
       },
       scene_check::kRuleToolsTaken, 4, 1, "taken 2 times (steps 3, 4)"},
      {"a tool the table does not have",
       [](J& d) { fieldsOf(d, "Hall/Socket")["itemId"] = 5; }, scene_check::kRuleToolOrder, 2, 5,
       "does not have"},
      {"the chapter's end before the last step",
       [](J& d) { setSteps(d, {"Hall/Catch", "Hall/Desk/Key", "Hall/Gate/Chest", "Hall/Socket", "Hall/Lens"}); },
       scene_check::kRuleChapterEnd, 2, -1, "not the last step (4)"},
      {"the chapter's end not in the step list",
       [](J& d) { setSteps(d, {"Hall/Catch", "Hall/Desk/Key", "Hall/Socket", "Hall/Lens"}); },
       scene_check::kRuleChapterEnd, -1, -1, "Hall/Gate/Chest"},
      {"a step of a class the autoplayer has no way for",
       [](J& d) { objectAt(d, "Hall/Catch")["components"][0]["type"] = "BareItem"; }, scene_check::kRuleAutoplay, 0,
       -1, "step 0 92#0 BareItem (Hall/Catch): the autoplayer has no way to do it: its class BareItem has no gesture"},
      {"a puzzle without a solver",
       [](J& d) { fieldsOf(d, "Hall/Catch")["gameType"] = true; }, scene_check::kRuleAutoplay, 0, -1,
       "step 0 92#0 DownItem (Hall/Catch): is a puzzle (gameType) whose class DownItem has no solver"},
      {"a step past step6 that its room script does not have", padTheGate, scene_check::kRuleReaction, 11, -1,
       "step 11 92_1#7 DownItem (Hall/Gate/Chest): its part 92_1 (RulesRoom at Hall/Gate) has no reaction step7"},
      {"a relay to an update the part does not have", [](J& d) { fieldsOf(d, "Hall")["relayUpdate"] = 2; },
       scene_check::kRuleReaction, 0, -1,
       "step 0 92#0 DownItem (Hall/Catch): relays update2 to part 92_1 (RulesRoom at Hall/Gate), which has no such "
       "reaction (no VEL_REACT(update2) in the VEL_REACTIONS of RulesRoom or of a base class); seen restored and live"},
      {"a relay made only live, after the gate reopens",
       [](J& d) {
         fieldsOf(d, "Hall")["relayUpdate"] = 2;
         fieldsOf(d, "Hall")["relayLiveOnly"] = true;
       },
       scene_check::kRuleReaction, 0, -1, "relays update2 to part 92_1 (RulesRoom at Hall/Gate), which has no such reaction (no VEL_REACT(update2) in the VEL_REACTIONS of RulesRoom or of a base class); seen live only"},
      {"a relay to a plain part", [](J& d) { fieldsOf(d, "Hall")["relayTo"] = "92_0"; }, scene_check::kRuleReaction,
       0, -1, "relays update0 to part 92_0 (BaseRoomPart at Hall/Desk)"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json doc = goodScene();
    c.breakIt(doc);
    const scene_check::ChapterReport r = check(doc);
    EXPECT_TRUE(r.hasChapter);
    ASSERT_EQ(r.problems.size(), 1u) << joined(r);
    const scene_check::ChapterProblem& p = r.problems.front();
    EXPECT_EQ(p.rule, c.rule) << p.line;
    EXPECT_EQ(p.step, c.step) << p.line;
    EXPECT_EQ(p.tool, c.tool) << p.line;
    EXPECT_EQ(p.line.rfind(std::string("rules.json: ") + c.rule + ": ", 0), 0u) << p.line;
    EXPECT_NE(p.line.find(c.names), std::string::npos) << p.line;
  }
}

// The check leaves the process as it found it: the running chapter's tool table, the
// settings store and the missing-reaction listener are put back; the misses of the scene it
// checks are its own.
TEST_F(ChapterRulesTest, TheCheckPutsBackTheToolTableAndTheListenerItChanged) {
  ToolData::curToolArr = ToolData::Tool_91;
  int heard = 0;
  BaseRoomPart::setMissingReactionListener([&heard](const BaseRoomPart&, const std::string&) { ++heard; });
  nlohmann::json doc = goodScene();
  fieldsOf(doc, "Hall")["relayUpdate"] = 2;
  EXPECT_EQ(check(doc).problems.size(), 1u);
  EXPECT_EQ(ToolData::curToolArr.data(), ToolData::Tool_91.data());
  EXPECT_EQ(ToolData::curToolArr.size(), ToolData::Tool_91.size());
  EXPECT_EQ(heard, 0);
  const BaseRoomPart::MissingReactionListener back = BaseRoomPart::setMissingReactionListener({});
  ASSERT_TRUE(back);
  back(BaseRoomPart{}, "update9");
  EXPECT_EQ(heard, 1);
}

}  // namespace
