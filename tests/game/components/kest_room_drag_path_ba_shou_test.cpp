// The drawer on a track pulled by its handle, through the fingers and the touch dispatch:
// the locked drawer's short stop (with its hit sound only after a move of some height),
// unlocking it by canFinish before it is turned on again, the unlocked drawer's finish
// with its handle let go, and the restore.
#include <gtest/gtest.h>

#include "game/components/kest_room_drag_path_ba_shou.h"
#include "tests/game/components/drag_world.h"

namespace {

using drag_test::around;
using eng::Vec2;
using eng::Vec3;

// The item turned so that its own -z points down: pulling the drawer out moves it down
// the screen (and in world height).
nlohmann::json pathDrawer(bool canFinish) {
  return drag_test::itemDoc(
      "KestRoomDragPathBaShou",
      {{"Target", "./Drawer"}, {"path", {{"points", {{0, 0, 0}, {0, 0, -0.2}}}}}, {"bashou", "./Handle"},
       {"bashouTar", {-30, 0, 0}}, {"canFinish", canFinish}},
      nlohmann::json::array({{{"name", "Drawer"}}, {{"name", "Handle"}}}),
      {{"position", {-2, 0, 3}}, {"rotation", {-90, 0, 0}}});
}

class PathDrawerTest : public drag_test::DragWorldTest {
 protected:
  KestRoomDragPathBaShou* pd() const { return comp<KestRoomDragPathBaShou>(); }
  Vec3 drawer() const { return find("Hall/Switch/Drawer")->localPosition(); }
  float handlePitch() const { return around(find("Hall/Switch/Handle")->localEulerAngles().x); }
  // Pulls down `pixels` in moves of `perFrame`, holds, releases and waits a second.
  void pull(float pixels, float perFrame) {
    pressItem();
    for (float done = 0; done < pixels; done += perFrame) moveBy(Vec2(0, -perFrame));
    hold(10);
    release();
    stepSeconds(1);
  }
};

struct LockedCase {
  const char* what;
  float perFrame;
  int stopHits;
};

TEST_F(PathDrawerTest, LockedItGivesOnlyTheShortStopAndSoundsItAfterAMoveOfSomeHeight) {
  const LockedCase cases[] = {
      {"a quick pull: the stop is reached by a move of more than 0.01 in height", 40, 1},
      {"a slow pull: every move is lower than that, so the stop is silent", 1, 0},
  };
  for (const LockedCase& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(pathDrawer(false));
    EXPECT_EQ(pd()->path.points[1], KestRoomDragPathBaShou::kLockedStop);
    EXPECT_EQ(pd()->tarPos, KestRoomDragPathBaShou::kLockedStop);
    pull(60, c.perFrame);
    EXPECT_EQ(drawer(), KestRoomDragPathBaShou::kLockedStop);
    EXPECT_EQ(heard("varn_hit_limit_2"), c.stopHits);
    EXPECT_EQ(heard("varn_hit_limit_0"), 1) << "the handle bounces back once";
    EXPECT_NEAR(handlePitch(), 0, 1e-3f);
    EXPECT_FALSE(pd()->hasFinish) << "a locked drawer never completes";
    EXPECT_FALSE(stepSaved());
  }
}

TEST_F(PathDrawerTest, TheHandleIsPulledWhileTheFingerIsDown) {
  startWith(pathDrawer(false));
  pressItem();
  hold(30);
  EXPECT_NEAR(handlePitch(), -30, 0.01f);
  release();
  stepSeconds(0.2f);
  EXPECT_GT(handlePitch(), -30);
  EXPECT_LT(handlePitch(), 0);
}

TEST_F(PathDrawerTest, UnlockedBeforeItIsTurnedOnAgainItOpensFullyAndCompletes) {
  startWith(pathDrawer(false));
  pull(60, 40);
  ASSERT_EQ(drawer(), KestRoomDragPathBaShou::kLockedStop);
  sounds_.clear();

  // The room script's unlock.
  pd()->turnOff();
  pd()->canFinish = true;
  pd()->turnOn();
  EXPECT_EQ(pd()->path.points[1], KestRoomDragPathBaShou::kOpenStop);
  EXPECT_EQ(pd()->tarPos, KestRoomDragPathBaShou::kOpenStop);
  EXPECT_EQ(loopName(), "varn_stone_slider_loop");

  pressItem();
  for (int i = 0; i < 4; ++i) moveBy(Vec2(0, -40));
  EXPECT_TRUE(pd()->hasFinish) << "done when it reaches its stop, the finger still down";
  EXPECT_TRUE(stepSaved());
  EXPECT_EQ(drawer(), KestRoomDragPathBaShou::kOpenStop);
  EXPECT_EQ(heard("varn_hit_limit_2"), 1);
  EXPECT_EQ(loopName(), "") << "the drag loop is disposed of";
  stepSeconds(0.5f);
  EXPECT_EQ(heard("varn_hit_limit_0"), 1) << "the handle was let go and bounced";
  release();
  stepSeconds(1);
  EXPECT_EQ(heard("varn_hit_limit_0"), 1) << "the release of a finished drawer does nothing more";
  EXPECT_NEAR(handlePitch(), 0, 1e-3f);
}

TEST_F(PathDrawerTest, RestoredFinishedItIsOpen) {
  startWith(pathDrawer(true), /*stepDone=*/true);
  EXPECT_TRUE(pd()->hasFinish);
  EXPECT_EQ(drawer(), KestRoomDragPathBaShou::kOpenStop);
}

}  // namespace
