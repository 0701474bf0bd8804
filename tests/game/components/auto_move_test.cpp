// The mover in the hall's switch place: it glides to tarPos when its room part turns it on
// and completes; a restored one is at its target at once.
#include <gtest/gtest.h>

#include "game/components/auto_move.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::SlideRotateWorld;

using AutoMoveTest = SlideRotateWorld;


TEST_F(AutoMoveTest, TurnedOnItGlidesToItsTargetAndCompletes) {
  for (const float times : {1.5f, 0.0f}) {
    SCOPED_TRACE(times);
    // The chapter start turns the hall on: loadInHall has already run frames of the glide.
    ASSERT_NO_FATAL_FAILURE(loadInHall("AutoMove", {{"tarPos", {-2, 0.5, 2}}, {"times", times}}));
    AutoMove* mover = comp<AutoMove>();
    const int more = mover->hasFinish ? 0 : framesUntil([&] { return mover->hasFinish; }, 200);
    EXPECT_GE(more, 0);
    EXPECT_TRUE(mover->hasFinish);
    EXPECT_TRUE(stepSaved(0));
    const eng::Vec3 p = handle()->localPosition();
    EXPECT_NEAR(glm::length(p - eng::Vec3(-2, 0.5, 2)), 0, 1e-4f);
  }
}

TEST_F(AutoMoveTest, ItGlidesOverItsTimeAndEnteringAgainDoesNotRestartIt) {
  // The hall turns it on at the chapter start; the test starts some frames into the glide.
  ASSERT_NO_FATAL_FAILURE(loadInHall("AutoMove", {{"tarPos", {-2, 0.5, 2}}, {"times", 3}}));
  AutoMove* mover = comp<AutoMove>();
  ASSERT_FALSE(mover->hasFinish);
  const eng::Vec3 before = handle()->localPosition();
  mover->turnOn();  // the part entered once more
  steps(1);
  EXPECT_GT(glm::length(handle()->localPosition() - eng::Vec3(-2, 0, 3)), glm::length(before - eng::Vec3(-2, 0, 3)))
      << "the glide goes on from where it was";
  const int frames = framesUntil([&] { return mover->hasFinish; }, 400);
  EXPECT_GT(frames, 0);
  EXPECT_LT(frames, 180);
}

TEST_F(AutoMoveTest, ARestoredMoverIsAtItsTargetAtOnce) {
  restoring({1, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_NO_FATAL_FAILURE(loadInHall("AutoMove", {{"tarPos", {-2, 0.5, 2}}, {"times", 0.5}}));
  EXPECT_TRUE(comp<AutoMove>()->hasFinish);
  EXPECT_NEAR(glm::length(handle()->localPosition() - eng::Vec3(-2, 0.5, 2)), 0, 1e-5f);
  steps(60);
  EXPECT_NEAR(glm::length(handle()->localPosition() - eng::Vec3(-2, 0.5, 2)), 0, 1e-5f) << "and stays there";
}

}  // namespace
