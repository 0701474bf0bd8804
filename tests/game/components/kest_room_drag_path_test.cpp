// The part dragged along a track, through the fingers and the touch dispatch: to the goal
// along the track's screen projection, never off the track, the start stop's hit sound,
// smoothing that glides on and settles, and the restore.
#include <gtest/gtest.h>

#include <vector>

#include "game/components/kest_room_drag_path.h"
#include "tests/game/components/drag_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// An L in the item's own space (the moving part's parent): right, then up.
const std::vector<Vec3> kTrack = {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}};

nlohmann::json pathPart(float dampening = -1) {
  nlohmann::json pts = nlohmann::json::array();
  for (const Vec3& p : kTrack) pts.push_back({p.x, p.y, p.z});
  return drag_test::itemDoc("KestRoomDragPath",
                            {{"Target", "./Slider"}, {"path", {{"points", pts}}}, {"Dampening", dampening}},
                            nlohmann::json::array({{{"name", "Slider"}}}));
}

// Squared distance from p to the polyline.
float offTrack(const Vec3& p, const std::vector<Vec3>& track) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < track.size(); ++i) {
    const Vec3 d = track[i + 1] - track[i];
    const float t = std::clamp(glm::dot(p - track[i], d) / glm::dot(d, d), 0.0f, 1.0f);
    const Vec3 q = track[i] + d * t;
    best = std::min(best, glm::dot(p - q, p - q));
  }
  return best;
}

class DragPathTest : public drag_test::DragWorldTest {
 protected:
  void SetUp() override {
    DragWorldTest::SetUp();
    startWith(pathPart());
  }
  KestRoomDragPath* dp() const { return comp<KestRoomDragPath>(); }
  Vec3 slider() const { return find("Hall/Switch/Slider")->localPosition(); }
  // A point of the item's space on the screen, on whole pixels.
  Vec2 screenOfLocal(const Vec3& p) const {
    return whole(screenPointOf(Vec3(find(drag_test::kItem)->localToWorld() * eng::Vec4(p, 1))));
  }
  // The track's screen path from the start to `to` (a point on it), plus `beyond` pixels
  // further along its last screen direction.
  std::vector<Vec2> screenTrack(std::size_t corners, float beyond = 0) const {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i <= corners && i < kTrack.size(); ++i) out.push_back(screenOfLocal(kTrack[i]));
    if (beyond > 0 && out.size() >= 2) {
      const Vec2 dir = glm::normalize(out.back() - out[out.size() - 2]);
      out.push_back(whole(out.back() + dir * beyond));
    }
    return out;
  }
};

TEST_F(DragPathTest, DraggedAlongTheTracksProjectionItReachesTheGoalAndCompletes) {
  EXPECT_EQ(dp()->initPos, kTrack.front());
  EXPECT_EQ(dp()->tarPos, kTrack.back());
  EXPECT_EQ(loopName(), "varn_metal_slider");
  ASSERT_EQ(sceneHitAt(screenOfLocal(kTrack[0])), find(drag_test::kItem));
  float worst = 0;
  play(autoplay::dragAlong(screenTrack(2, 40), {6, 3}), [&] { worst = std::max(worst, offTrack(slider(), kTrack)); });
  EXPECT_LT(worst, 1e-10f) << "the part never leaves its track";
  EXPECT_TRUE(dp()->hasFinish);
  EXPECT_TRUE(stepSaved());
  EXPECT_EQ(slider(), kTrack.back()) << "exactly at the goal";
  EXPECT_EQ(heard("varn_hit_limit_0"), 1) << "the goal's stop, once";
  EXPECT_FALSE(dp()->enabled()) << "the per-frame work stops with the finish";
}

TEST_F(DragPathTest, AFingerOffTheTrackPullsThePartAlongItsClosestPointsOnly) {
  const Vec2 start = screenOfLocal(kTrack[0]);
  float worst = 0;
  // Up and to the right, across the corner's inside, then far down: the part follows
  // along the track as far as the finger's closest points go.
  play(autoplay::dragAlong({start, start + Vec2(60, 80), start + Vec2(200, -150)}, {10, 2}),
       [&] { worst = std::max(worst, offTrack(slider(), kTrack)); });
  EXPECT_LT(worst, 1e-10f);
  EXPECT_FALSE(dp()->hasFinish);
  EXPECT_EQ(slider(), kTrack[1]) << "far below the corner, the corner is the closest point";
}

TEST_F(DragPathTest, BackOntoItsFirstPointItHitsOnceAndRestingThereIsQuiet) {
  const Vec2 start = screenOfLocal(kTrack[0]);
  const Vec2 mid = screenOfLocal(Vec3(0.25f, 0, 0));
  pressAt(start);
  for (int i = 1; i <= 5; ++i) moveTo(at_ = whole(start + (mid - start) * (float(i) / 5)));
  EXPECT_GT(slider().x, 0.2f);
  EXPECT_EQ(heard("varn_hit_limit_0"), 0);
  for (int i = 0; i < 6; ++i) moveBy(Vec2(-20, 0));  // back past the start
  EXPECT_EQ(slider(), kTrack.front());
  EXPECT_EQ(heard("varn_hit_limit_0"), 1);
  for (int i = 0; i < 10; ++i) moveBy(Vec2(-5, 0));  // still pushing beyond it
  hold(10);
  release();
  stepSeconds(0.5f);
  EXPECT_EQ(heard("varn_hit_limit_0"), 1) << "resting at the start plays nothing more";
  EXPECT_FALSE(dp()->hasFinish);
}

TEST_F(DragPathTest, WithPositiveDampeningThePartGlidesAfterTheFingerLiftsAndSettles) {
  startWith(pathPart(10));
  const Vec2 start = screenOfLocal(kTrack[0]);
  const Vec2 mid = screenOfLocal(Vec3(0.3f, 0, 0));
  pressAt(start);
  for (int i = 1; i <= 4; ++i) moveTo(at_ = whole(start + (mid - start) * (float(i) / 4)));
  const float atRelease = slider().x;
  release();
  std::vector<float> xs;
  for (int i = 0; i < 240; ++i) {
    steps(1);
    xs.push_back(slider().x);
  }
  EXPECT_GT(xs[5], atRelease + 0.01f) << "it keeps moving after the finger lifted";
  for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_GE(xs[i], xs[i - 1]) << "it never turns back";
  EXPECT_NEAR(xs.back(), 0.3f, 0.02f) << "it settles where the finger left it";
  EXPECT_LT(glm::length(dp()->remainingDelta), 1e-6f);
  const Vec3 settled = slider();
  stepSeconds(2);
  EXPECT_LT(glm::length(slider() - settled), 1e-6f) << "and does not drift on";
  EXPECT_LT(offTrack(slider(), kTrack), 1e-10f);
}

TEST_F(DragPathTest, WithDampeningTheFinishStillLeavesThePartAtItsGoal) {
  startWith(pathPart(4));
  play(autoplay::dragAlong(screenTrack(2, 40), {6, 3}));
  EXPECT_TRUE(dp()->hasFinish);
  EXPECT_EQ(slider(), kTrack.back());
  stepSeconds(0.5f);
  EXPECT_EQ(slider(), kTrack.back());
}

TEST_F(DragPathTest, RestoredFinishedThePartIsAtItsGoal) {
  startWith(pathPart(), /*stepDone=*/true);
  EXPECT_TRUE(dp()->hasFinish);
  EXPECT_EQ(slider(), kTrack.back());
}

}  // namespace
