// Chapter 15's room scripts in a small chapter (room_scripts_world.h): the main hall's relays
// (the statue aside, the thunder god risen, his box ten seconds after the eye dial), the side
// hall's parts opened by the wheel, the lock and the pool, the gates of the doors and what
// moves them, and the end, live and restored. Every row is played live and then restored from
// the same saved steps, and the two must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/math/math.h"
#include "game/chapters/ch15/room_152.h"
#include "game/chapters/ch15/side_hall_rooms.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/room/tesh_camera_path.h"
#include "tests/game/chapters/ch15/room_scripts_world.h"

namespace {

using ch15_test::kSteps;
using ch15_test::RoomScriptsWorld;

// The helpers are public because the rows' lambdas get the fixture as a plain reference and call
// them from outside the object. They use what at() and getComponent return without a check, so a
// path must name an object that carries the component.
class RoomScripts15Test : public RoomScriptsWorld {
 public:
  float timelineTime(const std::string& path) const { return float(at(path)->getComponent<eng::Timeline>()->time()); }
  float timelineEnd(const std::string& path) const {
    return float(at(path)->getComponent<eng::Timeline>()->duration());
  }
  bool flying(const std::string& path) const { return at(path)->getComponent<Tesh_CameraPath>()->IsPlaying(); }
};

// ---- the relays and what they open ----

struct RelayRow {
  const char* what;
  // Live, finishAll completes these one after another and lets each settle. On a restore openWith
  // only turns them into flags by their place in kSteps, so the order here matters for the live
  // run alone.
  std::vector<std::string> finished;  // items completed live, in step order
  // Asked twice, after the live run and after the restore, so it may look only at state that both
  // must reach.
  std::function<bool(RoomScripts15Test&)> after;
  std::vector<std::string> heldTimelines;  // timelines a restore holds at their end
};

// Each row starts from an empty save in a new world, so no row depends on the one before.
TEST_F(RoomScripts15Test, EachRelayOpensThePartsAboveAliveAndRestored) {
  // The strings of open_ hold one digit for each go-to part, in tree order. For 15_1, "0111100"
  // means that Wheel is closed, Cabinet, Lamps, Round and Lock can be entered, and Pool and Heart
  // are still closed.
  const RelayRow rows[] = {
      {"the throne turned (15_0_0 step0): the hall closes the statue's place, opens the board",
       {"Hall/Statue/Throne"},
       [](RoomScripts15Test& t) { return t.open_("15_0") == "01" && t.shown("Hall/Foxiang") && !t.shown("Hall/Leizhenzi"); },
       {"Hall/Statue/FoxiangTui"}},
      {"the chess solved (15_0_1 step0): the statue gone, the thunder god there, his place open again",
       {"Hall/Statue/Throne", "Hall/Board/Chess"},
       [](RoomScripts15Test& t) {
         return t.open_("15_0") == "10" && !t.shown("Hall/Foxiang") && t.shown("Hall/Leizhenzi") && !t.shown("Hall/Box");
       },
       {"Hall/Board/QipanTui"}},
      {"the wheel turned (15_1_0 step0): the side hall closes the wheel, opens the four bays",
       {"Side/Socket", "Side/Wheel/Handle"},
       [](RoomScripts15Test& t) { return t.open_("15_1") == "0111100"; },
       {"Side/Wheel/XuanZhuan"}},
      {"the key turned (15_1_4 step1): the lock closes, the pool opens",
       {"Side/Socket", "Side/Wheel/Handle", "Side/Lock/Keyhole", "Side/Lock/Turn"},
       [](RoomScripts15Test& t) { return t.open_("15_1") == "0111010"; },
       {"Side/Lock/HuaBan"}},
      {"the pads crossed (15_1_5 step0): the pool closes, the heart of the lotus opens",
       {"Side/Socket", "Side/Wheel/Handle", "Side/Lock/Keyhole", "Side/Lock/Turn", "Side/Pool/Line"},
       [](RoomScripts15Test& t) { return t.open_("15_1") == "0111001"; },
       {"Side/Pool/HuaBanWan"}},
  };
  for (const RelayRow& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(open_("15"), "111") << "the three ways stand open from the start";
    EXPECT_EQ(open_("15_0"), "10");
    EXPECT_EQ(open_("15_1"), "1000000");
    // After each item finishAll steps 0.6 s and waits for input, so a 0.35 s camera flight is over
    // before the next item is finished.
    ASSERT_NO_FATAL_FAILURE(finishAll(r.finished));
    EXPECT_TRUE(r.after(*this)) << "live";
    // This builds a new world and empties sounds_ before loading, so the sound check below hears
    // the restore alone.
    ASSERT_NO_FATAL_FAILURE(openWith(r.finished));
    EXPECT_TRUE(r.after(*this)) << "restored";
    // A restored timeline must already stand at its duration, with no time stepped here to bring
    // it there.
    for (const std::string& tl : r.heldTimelines) EXPECT_FLOAT_EQ(timelineTime(tl), timelineEnd(tl)) << tl;
    EXPECT_TRUE(sounds_.empty()) << "a restore plays no sound";
    EXPECT_TRUE(input().isOn()) << "a restore plays no flight";
  }
}

// The ten seconds are bracketed: 9.8 s after the dial nothing has changed, and 0.4 s later, at
// 10.2 s, the swap is done.
TEST_F(RoomScripts15Test, TheThunderGodLeavesHisBoxTenSecondsAfterTheEyeDial) {
  const std::vector<std::string> before = {"Hall/Statue/Throne", "Hall/Board/Chess"};
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NO_FATAL_FAILURE(finishAll(before));
  // Finished without the settling of finishAll, which would use up part of the ten seconds and
  // hide the short flight checked next.
  ASSERT_NO_FATAL_FAILURE(finish("Hall/Statue/Eye"));
  EXPECT_TRUE(flying("Hall/Statue/LeizhenziPath"));
  stepSeconds(9.8f);
  EXPECT_TRUE(shown("Hall/Leizhenzi")) << "still there at 9.8 s";
  EXPECT_FALSE(shown("Hall/Box"));
  stepSeconds(0.4f);
  EXPECT_FALSE(shown("Hall/Leizhenzi")) << "gone at 10.2 s";
  EXPECT_TRUE(shown("Hall/Box"));

  ASSERT_NO_FATAL_FAILURE(openWith({"Hall/Statue/Throne", "Hall/Board/Chess", "Hall/Statue/Eye"}));
  EXPECT_TRUE(shown("Hall/Box")) << "restored: the box at once";
  EXPECT_FALSE(shown("Hall/Leizhenzi"));
  EXPECT_FLOAT_EQ(timelineTime("Hall/Statue/LeizhenziTui"), timelineEnd("Hall/Statue/LeizhenziTui"));
}

TEST_F(RoomScripts15Test, TheWheelRunsOnAfterItsTurnOnlyLive) {
  ASSERT_NO_FATAL_FAILURE(open());
  // A copy, so it outlives the world that openWith replaces and can be compared with the restored
  // wheel too.
  const eng::Quat start = at("Side/Wheel/Ruyi")->localRotation();
  ASSERT_NO_FATAL_FAILURE(finishAll({"Side/Socket", "Side/Wheel/Handle"}));
  stepSeconds(Room1510::kSpinSeconds / 8);
  EXPECT_GT(eng::quatAngle(at("Side/Wheel/Ruyi")->localRotation(), start), 5) << "it runs on";
  // The spin has had more than its full length by now. The angle compares orientations only, so
  // whole turns read as 0; the check above is what shows that the wheel moved at all.
  stepSeconds(Room1510::kSpinSeconds);
  EXPECT_NEAR(eng::quatAngle(at("Side/Wheel/Ruyi")->localRotation(), start), 0, 0.5) << "two whole turns";
  // The angle alone could not tell a wheel at rest from one just passing its start.
  EXPECT_FALSE(world_->tweens().isTweening(at("Side/Wheel/Ruyi")));
  ASSERT_NO_FATAL_FAILURE(openWith({"Side/Socket", "Side/Wheel/Handle"}));
  stepSeconds(2);
  EXPECT_NEAR(eng::quatAngle(at("Side/Wheel/Ruyi")->localRotation(), start), 0, 0.01) << "restored: it stands";
}

TEST_F(RoomScripts15Test, AScenesSoundPlaysAtItsMomentLiveAndNotWhenRestored) {
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NO_FATAL_FAILURE(finish("Hall/Statue/Throne"));
  // The signal sits at 0.3 s of FoxiangTui (chapterTree), so the two looks, at 0.2 s and 0.5 s,
  // fall on either side of it.
  stepSeconds(0.2f);
  EXPECT_EQ(count("varn_stone_move"), 0) << "not before its signal";
  stepSeconds(0.3f);
  EXPECT_EQ(count("varn_stone_move"), 1);
  // This runs to at least 2.5 s, past the end of the 2 s timeline, so a second firing at its end
  // would be counted.
  ASSERT_NO_FATAL_FAILURE(settle(2));
  EXPECT_EQ(count("varn_stone_move"), 1) << "once";
  ASSERT_NO_FATAL_FAILURE(openWith({"Hall/Statue/Throne"}));
  stepSeconds(2);
  EXPECT_EQ(count("varn_stone_move"), 0) << "a restored scene plays nothing";
}

// ---- the doors and their gates ----

struct DoorRow {
  const char* what;
  // Needs at least one item: the last one is taken with back() and starts the clock for
  // readyAfter.
  std::vector<std::string> opening;  // the items whose steps open the door, in order
  std::string uncovered;             // the item the door uncovers
  float readyAfter;                  // seconds after the last opening step (0: at once)
  std::string door;                  // what moves
  // Gets the door and the rotation and position it had before opening. The restored door is judged
  // against that same starting pose, taken in the live world.
  std::function<bool(const eng::SceneObject&, const eng::Quat&, const eng::Vec3&)> opened;
  // Exact counts, from the last opening step until the door has come to rest.
  std::vector<std::pair<std::string, int>> sounds;  // live
};

TEST_F(RoomScripts15Test, EachDoorOpensWhenItsItemsAreDoneAndUncoversTheNextItem) {
  // The angle is captured by value because the returned check outlives this call. The turn is
  // multiplied on the right of the starting rotation, so it is about the door's own x axis.
  auto turnedX = [](float deg) {
    return [deg](const eng::SceneObject& o, const eng::Quat& q, const eng::Vec3&) {
      return eng::quatAngle(o.localRotation(), q * eng::eulerToQuat(eng::Vec3(deg, 0, 0))) < 0.5f;
    };
  };
  const DoorRow rows[] = {
      {"the cabinet's latch: the flap falls open, knocks, bounces once and knocks again; the frog it covered\n"
       "is ready once it is down",
       {"Side/Cabinet/Latch"}, "Side/Cabinet/Frog", Room1511::kOpenSeconds, "Side/Cabinet/Flap", turnedX(Room1511::kOpen),
       {{"varn_hit_limit_2", 2}}},
      {"the lamps on their mark: the stone block slides out; what lies on it is ready when it stops",
       {"Side/Lamps/Lamp"}, "Side/Lamps/Sceptre", Room1512::kStartDelay + Room1512::kMoveDelay + SliderDoorRoom::kMoveSeconds,
       "Side/Lamps/Door",
       [](const eng::SceneObject& o, const eng::Quat&, const eng::Vec3&) {
         // An absolute place on z, so the starting pose is not needed here.
         return std::abs(o.localPosition().z - Room1512::kOpenZ) < 1e-4f;
       },
       {{"varn_stone_slider_loop", 1}, {"varn_hit_limit_3", 1}}},
      {"the frog and the sceptre in the round door: it rolls aside; the key is ready when it stops",
       {"Side/Round/Frog", "Side/Round/Sceptre"}, "Side/Round/Key", Room1513::kMoveDelay + SliderDoorRoom::kMoveSeconds,
       "Side/Round/Door",
       [](const eng::SceneObject& o, const eng::Quat& q, const eng::Vec3&) {
         return eng::quatAngle(o.localRotation(), q * eng::eulerToQuat(eng::Vec3(0, 0, Room1513::kRoll))) < 0.5f;
       },
       {{"varn_stone_slider_loop", 1}, {"varn_hit_limit_3", 1}}},
  };
  // The wheel opens the four bays, so it comes first in each row and again in each restored save.
  const std::vector<std::string> wheel = {"Side/Socket", "Side/Wheel/Handle"};
  for (const DoorRow& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(finishAll(wheel));
    // This pointer is good only until openWith replaces the world, so the restored door is looked
    // up again below; rot and pos are copies and stay valid.
    const eng::SceneObject* door = at(r.door);
    const eng::Quat rot = door->localRotation();
    const eng::Vec3 pos = door->localPosition();
    EXPECT_FALSE(ready(r.uncovered));
    // Runs over all but the last item. A row with one item skips it; the round door finishes its
    // Frog here, which readies the Sceptre while the Key still waits.
    for (std::size_t i = 0; i + 1 < r.opening.size(); ++i) {
      ASSERT_NO_FATAL_FAILURE(finish(r.opening[i]));
      EXPECT_TRUE(ready(r.opening[i + 1])) << r.opening[i + 1] << " waits only for " << r.opening[i];
      EXPECT_FALSE(ready(r.uncovered));
    }
    // Drops the sounds of the wheel and the earlier items, which would spoil the exact counts.
    sounds_.clear();
    ASSERT_NO_FATAL_FAILURE(finish(r.opening.back()));
    if (r.readyAfter > 0) {
      // Looks 0.1 s before the moment and, after the next step, 0.1 s past it.
      stepSeconds(r.readyAfter - 0.1f);
      EXPECT_FALSE(ready(r.uncovered)) << "not before the door stops";
      stepSeconds(0.2f);
    }
    EXPECT_TRUE(ready(r.uncovered));
    stepSeconds(1.5f);
    EXPECT_TRUE(r.opened(*door, rot, pos)) << "live";
    for (const auto& [snd, n] : r.sounds) EXPECT_EQ(count(snd), n) << snd;

    std::vector<std::string> done = wheel;
    done.insert(done.end(), r.opening.begin(), r.opening.end());
    ASSERT_NO_FATAL_FAILURE(openWith(done));
    EXPECT_TRUE(ready(r.uncovered)) << "restored: ready at once";
    EXPECT_TRUE(r.opened(*at(r.door), rot, pos)) << "restored: open at once";
    EXPECT_TRUE(sounds_.empty());
  }
}

// The wheel is left unturned: the test completes items directly, so it checks the order within the
// lock and not whether the player can get there.
TEST_F(RoomScripts15Test, TheLocksKeyTurnsOnlyOnceItIsIn) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_FALSE(ready("Side/Lock/Turn"));
  ASSERT_NO_FATAL_FAILURE(finish("Side/Lock/Keyhole"));
  EXPECT_TRUE(ready("Side/Lock/Turn"));
  ASSERT_NO_FATAL_FAILURE(openWith({"Side/Lock/Keyhole"}));
  EXPECT_TRUE(ready("Side/Lock/Turn"));
}

// ---- the end ----

TEST_F(RoomScripts15Test, TheBellRecordsTheChapterThenFliesAwayAndGoesBackToTheMenu) {
  // Each step but the last is saved as done, which leaves the bell as the one item to finish.
  std::vector<int> done(kSteps.size(), 1);
  done.back() = 0;
  ASSERT_NO_FATAL_FAILURE(open(done));
  EXPECT_FALSE(shown("Bell/BellIn"));
  EXPECT_FALSE(shown("Hall/Leizhenzi")) << "the box has taken his place";
  ASSERT_NO_FATAL_FAILURE(finish("Bell/Boss"));
  // Counts the calls of the sendLevelData hook since open() set it to 0.
  EXPECT_EQ(records_, 1);
  EXPECT_EQ(KestData::Instance()->maxLevel, Room152::kNextLevel);
  EXPECT_FALSE(store_.has(KestData::stepKey(15))) << "the chapter's progress goes with its record";
  EXPECT_TRUE(shown("Bell/BellIn"));
  EXPECT_TRUE(shown("Hall/Leizhenzi")) << "the hall's update1 again";
  EXPECT_FALSE(input().isOn());
  // The flight is looked for 0.2 s before its delay ends and, after 0.3 s more, 0.1 s past it.
  stepSeconds(Room152::kPathDelay - 0.2f);
  EXPECT_FALSE(flying("Bell/EndPath"));
  EXPECT_GT(timelineTime("Bell/End"), 2.0f) << "the bell's timeline plays at once";
  // Kept as a copy, since the world changes its scene by itself when the ending is over.
  const std::string scene = world_->sceneName();
  stepSeconds(0.3f);
  EXPECT_TRUE(flying("Bell/EndPath"));
  EXPECT_EQ(world_->sceneName(), scene);
  stepSeconds(6);
  EXPECT_NE(world_->sceneName(), scene) << "back to the menu after the flight";
  EXPECT_EQ(records_, 1);
}

TEST_F(RoomScripts15Test, TheBellRestoredShowsItsEndAndRecordsButStays) {
  // Only the bell is saved as done, so its restored end must show without the steps before it.
  std::vector<int> done(kSteps.size(), 0);
  done.back() = 1;
  ASSERT_NO_FATAL_FAILURE(open(done));
  stepSeconds(1);
  EXPECT_TRUE(itemAt("Bell/Boss")->hasFinish);
  EXPECT_TRUE(shown("Bell/BellIn"));
  EXPECT_EQ(KestData::Instance()->maxLevel, Room152::kNextLevel);
  EXPECT_FALSE(flying("Bell/EndPath"));
  EXPECT_TRUE(input().isOn());
  const std::string scene = world_->sceneName();
  // Longer than the 6 s within which the live ending leaves once its flight has begun.
  stepSeconds(8);
  EXPECT_EQ(world_->sceneName(), scene) << "a restored end does not leave the chapter";
}

// ---- the forecourt ----

TEST_F(RoomScripts15Test, TheForecourtChoosesTheToolTableAndItsUpdatesSwapTheWays) {
  ASSERT_NO_FATAL_FAILURE(open());
  // Stops the test here if the table is too short, because the next line reads entry 4.
  ASSERT_EQ(ToolData::curToolArr.size(), 5u);
  EXPECT_EQ(ToolData::curToolArr[4].popRoomPartId, "pop4");
  // The digits stand for Hall, Side and Bell: update 1 closes the side hall alone, and update 0
  // opens it again.
  ASSERT_TRUE(rm()->updateRoomPartById("15", 1, true));
  EXPECT_EQ(open_("15"), "101");
  ASSERT_TRUE(rm()->updateRoomPartById("15", 0, true));
  EXPECT_EQ(open_("15"), "111");
}

}  // namespace
