// The free dial and the plate turned by dragging, through the real finger path on the dial
// room: the free dial follows a tenth of the way per frame and turns the other way round
// from the segmented dials; the plate eases into each drag by its damping and turns the
// part it names. Neither ever finishes a step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/world.h"
#include "tests/game/components/dial_world.h"

namespace {

using dials::kRadius;
using dials::turnedAbout;
using eng::Vec2;

class FreeDialTest : public dials::DialTest {};

TEST_F(FreeDialTest, FollowsATenthOfTheWayEachFrameTheOtherWayRoundAndNeverFinishes) {
  BaseDragRotCircle* d = freeDial();
  const eng::Quat rest = d->object()->localRotation();
  const Vec2 centre = centreOf(d);
  press(centre + Vec2(kRadius, 0));
  EXPECT_TRUE(touch()->hasCapture()) << "it takes the finger";
  moveTo(centre + Vec2(0, kRadius));  // a quarter counter-clockwise
  EXPECT_NEAR(d->rotDis, 90, 1e-4);
  float expected = 9;  // the move's frame already takes its tenth
  for (int frame = 1; frame <= 30; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_NEAR(d->curRotDis, expected, 1e-3);
    EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), -d->curRotDis, 1e-2)
        << "turned against the sweep";
    if (frame == 15) {
      release();  // the release changes nothing: it follows on
    } else {
      steps(1);
    }
    expected += (90 - expected) * 0.1f;
  }
  steps(300);
  EXPECT_NEAR(d->curRotDis, 90, 1e-3);
  EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), -90, 0.05);
  EXPECT_FALSE(d->hasFinish);
  EXPECT_EQ(d->GetPoint(), Vec2(0.0f));
}

TEST_F(FreeDialTest, TheImmediateDragTurnsAtOnce) {
  BaseDragRotCircle* d = freeDial();
  const eng::Quat rest = d->object()->localRotation();
  const Vec2 centre = centreOf(d);
  eng::Finger f;
  f.screenPosition = centre + Vec2(kRadius, 0);
  ASSERT_EQ(d->onDown(f), d);
  f.screenPosition = centre + Vec2(0, -kRadius);
  d->updateByFingerxx(f);
  EXPECT_NEAR(d->curRotDis, -90, 1e-4);
  EXPECT_NEAR(turnedAbout(rest, d->object()->localRotation(), d->Axis), 90, 0.05);
}

struct PlateCase {
  const char* what;
  float dampening;
  int space;  // 0 world, 1 own axes
  Vec2 drag;  // one move of the finger, in pixels
  eng::Vec3 axis;       // the world axis the part turns about
  float degrees;        // in all
  float firstShare;     // of it in the move's own frame
  bool otherTarget;     // the plate turns another object
};

TEST_F(FreeDialTest, ThePlateEasesIntoEachDragByItsDamping) {
  const float f10 = 1 - std::exp(-10 * vtest::kDt);
  const PlateCase cases[] = {
      {"across, Dampening 10", 10, 0, {30, 0}, {0, -1, 0}, 30, f10, false},
      {"up, Dampening 10", 10, 0, {0, 20}, {1, 0, 0}, 20, f10, false},
      {"across, no damping", -1, 0, {-25, 0}, {0, -1, 0}, -25, 1, false},
      {"in its own axes, another part", -1, 1, {0, -15}, {1, 0, 0}, -15, 1, true},
  };
  for (const PlateCase& c : cases) {
    SCOPED_TRACE(c.what);
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    load(dials::kDialRoom);
    startChapter();
    BaseDragRotPlanSeg* p = plate();
    p->Dampening = c.dampening;
    p->Space = BaseDragRotPlanSeg::RotSpace(c.space);
    eng::SceneObject* turned = p->object();
    if (c.otherTarget) {
      turned = find("Hall/FreeDial");
      p->Target = turned;
    }
    const eng::Quat rest = turned->rotation();
    const eng::Quat plateRest = p->object()->rotation();
    // In own axes the part's own axis, as it stands in the world.
    const eng::Vec3 worldAxis = c.space == 1 ? rest * c.axis : c.axis;
    auto turnedSoFar = [&] {
      const eng::Quat d = turned->rotation() * glm::inverse(rest);  // world-space turn
      const float s = glm::dot(eng::Vec3(d.x, d.y, d.z), glm::normalize(worldAxis));
      return eng::wrap180(2.0f * std::atan2(s, d.w) * eng::kRad2Deg);
    };
    const Vec2 at = centreOf(p);
    press(at);
    EXPECT_TRUE(touch()->hasCapture());
    moveTo(at + c.drag);
    EXPECT_NEAR(turnedSoFar(), c.degrees * c.firstShare, 0.02);
    steps(1);
    if (c.dampening > 0) {
      EXPECT_NEAR(turnedSoFar(), c.degrees * (1 - (1 - c.firstShare) * (1 - c.firstShare)), 0.02);
    }
    release();
    steps(120);
    EXPECT_NEAR(turnedSoFar(), c.degrees, 0.02);
    EXPECT_LT(eng::quatAngle(turned->rotation() * glm::inverse(rest), eng::angleAxis(c.degrees, worldAxis)), 0.05f)
        << "about that axis only";
    if (c.otherTarget) {
      EXPECT_LT(eng::quatAngle(p->object()->rotation(), plateRest), 1e-3f) << "the plate stays";
    }
    EXPECT_FALSE(p->hasFinish);
  }
}

}  // namespace
