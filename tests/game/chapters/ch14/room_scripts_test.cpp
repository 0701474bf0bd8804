// Chapter 14's room scripts in a small chapter: the tower's stage player (which stage each
// update plays, live and restored, and which of its go-to parts open), the relays from the
// sub-parts to the parts above them, and restores that leave the scripted objects where live
// play left them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/scene/world.h"
#include "game/chapters/ch14/room_140.h"
#include "game/chapters/ch14/room_1402.h"
#include "game/chapters/ch14/tower2_game.h"
#include "tests/game/chapters/ch14/room_scripts_world.h"

namespace {

using ch14_test::kSteps;
using ch14_test::RoomScriptsWorld;

// The lambdas in the relay rows call these helpers through a plain RoomScriptsTest&. They run
// inside a TEST_F subclass, which could not reach protected members that way, so the helpers are
// public.
class RoomScriptsTest : public RoomScriptsWorld {
 public:
  Room1402* tower() const { return script<Room1402>("Court/Tower"); }
  eng::Timeline* chengLou() const { return tower()->chengLou.get(); }
  KestTimelineManager* player() const { return KestTimelineManager::instance(); }
  bool shown(const std::string& path) const { return at(path)->activeSelf(); }
  // The tower's go-to parts that may be entered, as a string of 0 and 1 (go 0 first).
  std::string towerOpen() const {
    // Character i stands for go-to part i, so "00100000" means that part 2 alone may be entered.
    // One string compare therefore checks the parts that must stay closed as well as the open one.
    std::string s;
    for (int i = 0; i < 8; ++i) s += open_("14_0_2", i) ? '1' : '0';
    return s;
  }
  // isNow true plays the update live, false applies it as a restore. The helper returns void
  // because ASSERT_TRUE needs that; a failure leaves only this helper, and the calling test goes
  // on unless it checks for it.
  void update(const std::string& id, int n, bool isNow) { ASSERT_TRUE(rm()->updateRoomPartById(id, n, isNow)); }
  // The block puzzle's blocks are all out (as stage 1's end call leaves them) or all in.
  bool blocksAre(bool in) const {
    // Each block must agree in both its isIn flag and its place, within 1e-4, so a flag set before
    // the block has arrived does not pass. A single stray block makes the answer false.
    for (const auto& b : script<Tower2Game>("Court/Tower/T1/T10/Blocks")->allItem)
      if (b->isIn != in || glm::length(b->object()->localPosition() - (in ? b->initPos : b->outPos)) > 1e-4f)
        return false;
    return true;
  }
  // A half turn about z may be read back as 180 or -180; the absolute value lets both match the
  // 180 the tests expect.
  float shellTurn() const { return std::abs(at("Court/Tower/Shell")->localEulerAngles().z); }
};

// ---- the tower's stages ----

struct StageRow {
  // The number in the update's id, handed to updateRoomPartById.
  int update;
  int stage;       // -1: no stage (update8 only closes)
  // Seconds on the tower's timeline: live play begins at start and is to stop at end, while a
  // restore goes straight to end. Both are unused when stage is -1.
  float start, end;
  const char* open;  // the go-to parts that may be entered afterwards
};

// The ranges do not touch: stage 0 ends at 15 and stage 1 starts at 18.3, so an update has to move
// the timeline to its own start instead of playing on. The order matters too, since the tests run
// the rows one after another in a chapter opened once.
const StageRow kStages[] = {
    {0, 0, 0, 15, "10000000"},          {1, 1, 18.3f, 35.3f, "01000000"},   {2, 2, 40, 57, "00100000"},
    {3, 3, 58.3f, 75.3f, "00010000"},   {4, 4, 78.3f, 108.3f, "00001000"},  {5, 5, 108.58f, 116.58f, "00000100"},
    {6, 6, 116.6f, 131.6f, "00000010"}, {7, 7, 132.16f, 147.16f, "00000001"}, {8, -1, 0, 0, "00000000"},
};

// The rows share one opened chapter, so each stage starts from what the row before it left. That
// is why the last row can expect step to be 7 still.
TEST_F(RoomScriptsTest, EachTowerUpdatePlaysItsStageLive) {
  ASSERT_NO_FATAL_FAILURE(open(10));
  EXPECT_EQ(tower()->step, -1);
  EXPECT_EQ(towerOpen(), "10000000") << "only the first stage's part before the tower rises";
  EXPECT_FALSE(shown("Court/Tower/AllTower"));
  EXPECT_FALSE(shown("Court/Tower/JiangLou"));
  for (const StageRow& r : kStages) {
    SCOPED_TRACE(::testing::Message() << "update" << r.update);
    // Cleared for each row, so that the sound count below covers this update alone.
    sounds_.clear();
    update("14_0_2", r.update, true);
    EXPECT_EQ(towerOpen(), r.open);
    if (r.stage < 0) {
      EXPECT_EQ(tower()->step, 7) << "update8 plays nothing";
      continue;
    }
    EXPECT_EQ(tower()->step, r.stage);
    EXPECT_TRUE(tower()->isPlayNow);
    EXPECT_TRUE(tower()->chengLouPath[std::size_t(r.stage)]->IsPlaying());
    // The slot is found through the timeline itself, so no slot number is assumed. It has to be
    // checked for null before its state and end time are read.
    const KestTimelineManager::Slot* slot = player()->slot(player()->slotOf(chengLou()));
    ASSERT_NE(slot, nullptr) << "the tower's timeline plays in a slot of the timeline player";
    EXPECT_EQ(slot->state, KestTimelineManager::kPlaying);
    EXPECT_FLOAT_EQ(slot->checkEndTime, r.end);
    // The end time is compared closely because it is a set value; the running time gets a
    // tolerance of 0.1 s because it moves with play.
    EXPECT_NEAR(chengLou()->time(), r.start, 0.1);
    ASSERT_NO_FATAL_FAILURE(settle(0.1f));
    // The flights' end calls.
    if (r.stage == 1) {
      EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), Room1402::kMoveSnd), 1);
      // Live, the blocks need time to travel out. The restored test makes the same check with no
      // time stepped at all.
      stepSeconds(1.2f);
      EXPECT_TRUE(blocksAre(false)) << "stage 1 brings the blocks out";
    }
    if (r.stage == 2) {
      stepSeconds(Room1402::kShellTurnSeconds + 0.1f);
      EXPECT_NEAR(shellTurn(), 180, 0.01f);
    }
    // The swap happens at stage 6: AllTower and JiangLou appear as ShengLou and Tower0 go. LouDing
    // stays one stage longer, so at stage 6 it is still shown beside AllTower, and at 7 it is
    // hidden.
    EXPECT_EQ(shown("Court/Tower/AllTower"), r.stage >= 6);
    EXPECT_EQ(shown("Court/Tower/JiangLou"), r.stage >= 6);
    EXPECT_EQ(shown("Court/Tower/ShengLou"), r.stage < 6);
    EXPECT_EQ(shown("Court/Tower/Tower0"), r.stage < 6);
    EXPECT_EQ(shown("Court/Tower/LouDing"), r.stage < 7);
  }
}

// No frame is stepped between an update and its checks, so whatever live play reaches over time
// must be in place when the restoring call returns.
TEST_F(RoomScriptsTest, EachTowerUpdateRestoredJumpsToItsStageEndSilently) {
  ASSERT_NO_FATAL_FAILURE(open(10));
  for (const StageRow& r : kStages) {
    SCOPED_TRACE(::testing::Message() << "update" << r.update);
    sounds_.clear();
    update("14_0_2", r.update, false);
    EXPECT_EQ(towerOpen(), r.open);
    EXPECT_TRUE(sounds_.empty());
    if (r.stage < 0) continue;
    EXPECT_EQ(tower()->step, r.stage);
    EXPECT_FALSE(tower()->isPlayNow);
    EXPECT_FALSE(tower()->chengLouPath[std::size_t(r.stage)]->IsPlaying());
    // The tolerance is far tighter than in the live test, as the timeline has been put at the end
    // and is not running.
    EXPECT_NEAR(chengLou()->time(), r.end, 1e-3);
    EXPECT_FALSE(player()->isPlaying());
    if (r.stage == 1) {
      EXPECT_TRUE(blocksAre(false)) << "the blocks stand out at once";
    }
    if (r.stage == 2) {
      EXPECT_NEAR(shellTurn(), 180, 0.01f) << "the shell is turned at once";
    }
    EXPECT_EQ(shown("Court/Tower/AllTower"), r.stage >= 6);
    EXPECT_EQ(shown("Court/Tower/LouDing"), r.stage < 7);
  }
}

// ---- relays ----

struct RelayRow {
  const char* what;
  std::vector<std::string> finished;  // items completed live, in order
  // before must hold in a freshly opened chapter, which shows that the items caused the change.
  // after is tested twice, following live play and following a restore, so it may look only at
  // state that both leave behind.
  std::function<bool(RoomScriptsTest&)> before, after;
};

TEST_F(RoomScriptsTest, SubPartsRelayToThePartsAbove) {
  const RelayRow rows[] = {
      {"the clock wound (14_0_0 step1): the courtyard's update0 opens its parts 0 and 1",
       {"Court/Clock/Hand", "Court/Clock/Spring"},
       [](RoomScriptsTest& t) { return !t.open_("14_0", 1); },
       [](RoomScriptsTest& t) { return t.open_("14_0", 0) && t.open_("14_0", 1); }},
      {"the dials' stand (14_0_1 step0): the courtyard opens the tower, which plays stage 0",
       {"Court/Stand/Dials"},
       [](RoomScriptsTest& t) { return !t.open_("14_0", 2) && t.tower()->step == -1; },
       [](RoomScriptsTest& t) { return t.open_("14_0", 2) && !t.open_("14_0", 1) && t.tower()->step == 0; }},
      {"the ring puzzle (14_0_2_0 step0): tower stage 1",
       {"Court/Tower/T0/Rings"},
       [](RoomScriptsTest& t) { return t.tower()->step == -1; },
       [](RoomScriptsTest& t) { return t.tower()->step == 1; }},
      {"the lock's second item (14_0_3 step1): the courtyard's update2",
       {"Court/Lock/Demo", "Court/Lock/Hand"},
       [](RoomScriptsTest& t) { return t.open_("14_0", 3) && !t.open_("14_0", 6); },
       [](RoomScriptsTest& t) {
         return !t.open_("14_0", 3) && t.open_("14_0", 6) &&
                std::abs(t.at("Court/LongKakou")->localPosition().z - Room140::kLatchOpenZ) < 1e-4f;
       }},
      {"both tablets (14_0_6_0 and 14_0_6_1, two steps each): 14_0_6#0 ready",
       {"Court/Tablets/Left/Place", "Court/Tablets/Left/Press", "Court/Tablets/Right/Place",
        "Court/Tablets/Right/Press"},
       [](RoomScriptsTest& t) { return !t.itemAt("Court/Tablets/Gate")->hasReady; },
       [](RoomScriptsTest& t) {
         return t.itemAt("Court/Tablets/Gate")->hasReady && t.shown("Court/Tablets/LeftObj") &&
                !t.shown("Court/Tablets/LeftStart");
       }},
      {"the back door's hook (14_1_3 step0): 14_1 update3 readies 14_1#0 and #1",
       {"Back/Hook/Tap"},
       [](RoomScriptsTest& t) { return !t.itemAt("Back/Latch")->hasReady && !t.itemAt("Back/Casket")->hasReady; },
       [](RoomScriptsTest& t) {
         return t.itemAt("Back/Latch")->hasReady && t.itemAt("Back/Casket")->hasReady && !t.open_("14_1", 3);
       }},
  };
  // Every row opens the chapter anew at guide step 10, so no row depends on the relays of another.
  for (const RelayRow& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_NO_FATAL_FAILURE(open(10));
    EXPECT_TRUE(r.before(*this));
    for (const std::string& item : r.finished) {
      finish(item);
      // Lets the relay of one item run out before the next item is finished, since a row's items
      // are completed in order.
      ASSERT_NO_FATAL_FAILURE(settle(0.6f));
    }
    EXPECT_TRUE(r.after(*this));
    // The same steps restored give the same state.
    std::vector<int> done(kSteps.size(), 0);
    // Builds the saved steps, one int for each entry of kSteps with 1 for done. An item found at
    // index 4 sets done[4]. Names must be spelled exactly as in kSteps, because a miss would give
    // an index one past the end.
    for (const std::string& item : r.finished)
      done[std::size_t(std::find(kSteps.begin(), kSteps.end(), item) - kSteps.begin())] = 1;
    ASSERT_NO_FATAL_FAILURE(open(10, done));
    EXPECT_TRUE(r.after(*this)) << "restored";
  }
}

// ---- restores ----

// The scripted objects' local poses and shown states, by path below "Room14".
struct Pose {
  eng::Vec3 position;
  eng::Quat rotation;
  bool shown;
};

class RestoreTest : public RoomScriptsTest {
 protected:
  // The order of this list is what ties things together: poses() returns its entries in the same
  // order, so index i means the same object in the start, live and restored lists.
  std::vector<std::string> watched() const {
    std::vector<std::string> w = {
        "Box/TopC",           "Box/GetMc",           "Court/Clock/Min",      "Court/Clock/Hour",
        "Court/Clock/Spring", "Court/Tower/Shell",   "Court/Tower/AllTower", "Court/Tower/ShengLou",
        "Back/HouGouZi",      "Back/HouMen",         "Back/Front/GouZi",     "Back/Front/QianMen",
        "Back/Drawer1/ChouTi", "Back/Drawer2/ChouTi", "Back/Drawer2/Men",    "Back/Drawer2/Gouzi",
        "Court/Tablets/Carving0", "Court/Tablets/Carving1", "Court/Tablets/LeftObj", "Court/Tablets/LeftStart",
        "Court/Tablets/LeftPlateStart", "Court/Tablets/RightPlateStart"};
    for (int i = 0; i < 8; ++i) w.push_back("Court/Tower/T1/T10/Blocks/B" + std::to_string(i));
    return w;
  }
  std::vector<Pose> poses() const {
    std::vector<Pose> out;
    for (const std::string& p : watched()) {
      const eng::SceneObject* o = at(p);
      out.push_back({o->localPosition(), o->localRotation(), o->activeSelf()});
    }
    return out;
  }
};

// Plays a long run live, records the poses, reopens the chapter from its save and compares object
// by object. Any new scripted object that a step moves can be covered by adding its path to
// watched().
TEST_F(RestoreTest, RestoredStepsLeaveThePosesOfLivePlay) {
  ASSERT_NO_FATAL_FAILURE(open(10));
  const std::vector<Pose> start = poses();
  // Live, in the step list's order: the box, the clock, the tower's first puzzles (the block
  // puzzle solved by its hint, which brings the blocks in), the back door and the tablets.
  const std::vector<std::string> live = {
      "Box/Catch", "Box/Handle", "Box/Key", "Court/Clock/Hand", "Court/Clock/Spring", "Court/Stand/Dials",
      "Court/Tower/T0/Rings"};
  for (const std::string& s : live) {
    finish(s);
    ASSERT_NO_FATAL_FAILURE(settle(2.5f));
  }
  // The hands must have come to rest before the live poses are taken, or they would be recorded in
  // mid-turn and differ from the restored ones.
  stepSeconds(13);  // the clock runs its two hours
  script<Tower2Game>("Court/Tower/T1/T10/Blocks")->showTip();
  ASSERT_NO_FATAL_FAILURE(settle(3));
  // Stops here if the hint did not solve the puzzle, because the tower steps that follow build on
  // it.
  ASSERT_TRUE(itemAt("Court/Tower/T1/T10/Blocks")->hasFinish);
  for (const char* s :
       {"Court/Tower/T2/T20/Shell", "Court/Tower/T3/T30/Pistons", "Back/Front/Use", "Back/Drawer1/Tap",
        "Back/Drawer2/Tap", "Back/Hook/Tap", "Back/Latch", "Back/Casket", "Court/Tablets/Left/Place",
        "Court/Tablets/Left/Press", "Court/Tablets/Right/Place", "Court/Tablets/Right/Press"}) {
    finish(s);
    // These waits also let the tower finish. Stage 4 lasts 30 s (78.3 to 108.3), and the eleven
    // waits from the pistons on add up to 55 s, so the timeline is at rest when its time is read.
    ASSERT_NO_FATAL_FAILURE(settle(5));
  }
  const std::vector<Pose> livePoses = poses();
  const double liveTime = chengLou()->time();
  // Live play moved them (the lid and the back door close again where they began).
  const std::vector<std::string> names = watched();
  // Guards against an empty success: if live play had moved nothing, a restore that did nothing
  // would match it too. A change of place, of rotation by more than 1 degree, or of the shown
  // state is enough.
  for (const char* moved : {"Box/GetMc", "Court/Clock/Hour", "Court/Tower/Shell", "Back/Front/GouZi",
                            "Back/Front/QianMen", "Back/Drawer1/ChouTi", "Back/Drawer2/ChouTi", "Back/Drawer2/Men",
                            "Court/Tablets/Carving0", "Court/Tablets/LeftObj"}) {
    const std::size_t i = std::size_t(std::find(names.begin(), names.end(), moved) - names.begin());
    ASSERT_LT(i, names.size()) << moved;
    EXPECT_TRUE(glm::length(livePoses[i].position - start[i].position) > 1e-3f ||
                eng::quatAngle(livePoses[i].rotation, start[i].rotation) > 1 || livePoses[i].shown != start[i].shown)
        << moved << " did not move in live play";
  }

  ASSERT_NO_FATAL_FAILURE(reopen());
  // Some time passes before the comparison, so an object that starts moving after the restore is
  // caught as well.
  stepSeconds(0.5f);
  const std::vector<Pose> restored = poses();
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_LT(glm::length(restored[i].position - livePoses[i].position), 1e-4f);
    EXPECT_LT(eng::quatAngle(restored[i].rotation, livePoses[i].rotation), 0.5f);
    EXPECT_EQ(restored[i].shown, livePoses[i].shown);
  }
  EXPECT_NEAR(chengLou()->time(), liveTime, 0.1) << "the tower stands at the end of stage 4";
}

}  // namespace

namespace {

// The back door closes only when both of its items are done, in either order; live it turns
// back to where it stood before the hook opened it.
TEST_F(RoomScriptsTest, TheBackDoorClosesWhenBothItemsAreDoneInEitherOrder) {
  const std::vector<std::vector<std::string>> orders = {{"Back/Latch", "Back/Casket"}, {"Back/Casket", "Back/Latch"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front() + " first");
    ASSERT_NO_FATAL_FAILURE(open(10));
    // Read before the hook is finished, as this is the pose the door must come back to.
    const eng::Quat shut = at("Back/HouMen")->localRotation();
    finish("Back/Hook/Tap");
    ASSERT_NO_FATAL_FAILURE(settle(3));
    const eng::Quat opened = at("Back/HouMen")->localRotation();
    // With more than 90 degrees between the two poses, the 0.5 degree checks below cannot both
    // hold for one door position.
    ASSERT_GT(eng::quatAngle(opened, shut), 90);
    finish(order[0]);
    // As long a wait as the one after the second item, so a door that wrongly began to close would
    // have visibly turned by then.
    stepSeconds(3);
    EXPECT_LT(eng::quatAngle(at("Back/HouMen")->localRotation(), opened), 0.5f) << "one item done: still open";
    finish(order[1]);
    stepSeconds(3);
    EXPECT_LT(eng::quatAngle(at("Back/HouMen")->localRotation(), shut), 0.5f) << "both done: closed";
  }
}

// The chapter's end restored plays nothing: no sound, no flight, input stays on.
TEST_F(RoomScriptsTest, TheEndRestoredPlaysNothing) {
  // Only the last step is marked done and all earlier ones are left at 0, so the restore of the
  // ending is tested by itself.
  std::vector<int> done(kSteps.size(), 0);
  done.back() = 1;
  ASSERT_NO_FATAL_FAILURE(open(10, done));
  // Gives a delayed sound or flight the chance to start before the checks that there is none.
  stepSeconds(1);
  EXPECT_TRUE(itemAt("Court/End/Pearl")->hasFinish);
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "longzhu"), 0);
  EXPECT_FALSE(at("Court/End/EndPath")->getComponent<Tesh_CameraPath>()->IsPlaying());
  EXPECT_TRUE(input().isOn());
}

}  // namespace
