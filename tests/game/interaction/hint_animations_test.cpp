// The three looping gesture hints on a pointer in a small world: the circle hints' axis,
// sweep and restart from rest when shown again, their endless turn with `loop`, and the line
// hint that counts frames (a sweep of 90 frames: 3 s at 30 frames per second, 1.5 s at 60).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "game/interaction/drag_circle_tip.h"
#include "game/interaction/drag_line_tip.h"
#include "game/interaction/slider_circle_tip.h"

namespace {

constexpr float kDt = 1.0f / 60;
// The pointer starts tilted so that its own axes differ from the world's. From an unrotated start,
// a turn about a world axis would pass as well.
const eng::Vec3 kRestEuler{10.0f, 20.0f, 0.0f};

class HintAnimationTest : public ::testing::Test {
 protected:
  eng::SceneObject* pointer() {
    eng::SceneObject* o = world.createObject("Pointer");
    o->setLocalEulerAngles(kRestEuler);
    return o;
  }
  void steps(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  // The platform is declared before the world that is built on it, so it is created first and
  // destroyed last.
  eng::HeadlessPlatform platform;
  eng::World world{platform};
};

// The rotation of `o` relative to `rest`, as degrees about `axis` (in the pointer's own space);
// checks that it is a turn about that axis.
float turnedAbout(const eng::SceneObject* o, const eng::Quat& rest, const eng::Vec3& axis) {
  // Multiplying by the inverse of the rest on the left gives the turn in the pointer's own space,
  // which is where the expected axes are given.
  const eng::Quat rel = glm::inverse(rest) * o->localRotation();
  // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
  // angle, from 0 to 180 degrees. The clamp keeps rounding just above 1 from making acos return
  // NaN.
  const float deg = glm::degrees(2.0f * std::acos(std::clamp(std::abs(rel.w), 0.0f, 1.0f)));
  // Near zero the vector part vanishes and has no direction, so normalizing it would give a
  // meaningless axis.
  if (deg < 1e-3f) return 0;
  // When w is negative the axis is flipped to match the shorter angle. A turn of 45 degrees
  // against the given axis then has a dot product of -1 and comes back as -45.
  const eng::Vec3 a = glm::normalize(eng::Vec3(rel.x, rel.y, rel.z)) * (rel.w < 0 ? -1.0f : 1.0f);
  const float along = glm::dot(a, axis);
  EXPECT_NEAR(std::abs(along), 1.0f, 1e-3f) << "a turn about the pointer's own axis";
  return along < 0 ? -deg : deg;
}

// ---- the circle hints ----

struct CircleCase {
  const char* name;
  std::function<eng::Component*(eng::SceneObject*)> add;  // adds the hint, set up as the case says
  // Because the sign is part of the axis, turnedAbout gives a positive angle for a correct turn in
  // every case, and the tests need no branch for direction.
  eng::Vec3 axis;                                         // signed: the direction it turns
};

class CircleTipTest : public HintAnimationTest, public ::testing::WithParamInterface<CircleCase> {
 protected:
  // The rest rotation and the degrees of the sweep so far.
  static eng::Quat restOf(eng::Component* c) {
    // The two hints are handled here as plain components, so the type is found by a cast. The
    // second cast is unchecked and holds only while the cases add one of these two types; a third
    // hint type needs its own branch.
    if (auto* d = dynamic_cast<DragCircleTip*>(c)) return d->intAng;
    return static_cast<SliderCircleTip*>(c)->intAng;
  }
  static float curDisOf(eng::Component* c) {
    if (auto* d = dynamic_cast<DragCircleTip*>(c)) return d->curDis;
    return static_cast<SliderCircleTip*>(c)->curDis;
  }
  static void setLoop(eng::Component* c, bool on) {
    if (auto* d = dynamic_cast<DragCircleTip*>(c))
      d->loop = on;
    else
      static_cast<SliderCircleTip*>(c)->loop = on;
  }
};

TEST_P(CircleTipTest, ItTurnsNinetyDegreesInOneAndAHalfSecondsThenStartsAgainFromRest) {
  const CircleCase& c = GetParam();
  eng::SceneObject* o = pointer();
  eng::Component* tip = c.add(o);
  // The rest rotation is recorded when the component starts, so one frame must run before it is
  // read. That frame already turns the pointer by one degree, which is why 29 more frames give 30.
  steps(1);
  const eng::Quat rest = restOf(tip);
  EXPECT_NEAR(glm::abs(glm::dot(rest, eng::eulerToQuat(kRestEuler))), 1.0f, 1e-5f) << "the rest is the rotation at start";

  steps(29);  // half a second after the start frame
  EXPECT_NEAR(turnedAbout(o, rest, c.axis), 30.0f, 0.05f);
  // Back at rest on the frame after the sweep ends, which counts as the first degree.
  int frames = 30;
  // At one degree per frame the 90th frame reaches 90 degrees and the next is back at rest, so the
  // count stops at 91. The limit of 200 ends the loop if the hint never goes back.
  while (turnedAbout(o, rest, c.axis) > 0.5f && frames < 200) {
    steps(1);
    ++frames;
  }
  // 91 frames are 1.5 s plus one frame. The tolerance of a frame and a half lets rounding move the
  // end by one frame.
  EXPECT_NEAR(frames * kDt, 1.5f + kDt, 1.5f * kDt) << "one sweep of 90 degrees at 60 per second";
  EXPECT_NEAR(curDisOf(tip), 1.0f, 1e-3f);
  steps(45);
  EXPECT_NEAR(turnedAbout(o, rest, c.axis), 45.0f, 0.05f) << "the next sweep";
}

TEST_P(CircleTipTest, ShownAgainHalfwayItRestartsFromRest) {
  const CircleCase& c = GetParam();
  eng::SceneObject* o = pointer();
  eng::Component* tip = c.add(o);
  steps(45);
  const eng::Quat rest = restOf(tip);
  ASSERT_NEAR(turnedAbout(o, rest, c.axis), 45.0f, 0.05f);

  struct Way {
    const char* name;
    std::function<void(bool)> show;
  };
  // Switching off the component and switching off its object are two different routes to being
  // hidden, and both must lead to the same restart.
  const Way ways[] = {
      {"the component", [tip](bool on) { tip->setEnabled(on); }},
      {"the pointer", [o](bool on) { o->setActive(on); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    w.show(false);
    // Ten frames while hidden would add ten degrees if the hint were still running.
    steps(10);
    EXPECT_NEAR(turnedAbout(o, rest, c.axis), 45.0f, 0.05f) << "hidden, it holds still";
    w.show(true);
    // No frame runs between showing and this check, so the reset belongs to being shown and not to
    // the next update.
    EXPECT_NEAR(turnedAbout(o, rest, c.axis), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(curDisOf(tip), 0);
    steps(45);
    EXPECT_NEAR(turnedAbout(o, rest, c.axis), 45.0f, 0.05f) << "a whole sweep again";
  }
}

TEST_P(CircleTipTest, WithLoopItTurnsOnForeverAndIsNotResetWhenShownAgain) {
  const CircleCase& c = GetParam();
  eng::SceneObject* o = pointer();
  eng::Component* tip = c.add(o);
  setLoop(tip, true);
  steps(1);
  const eng::Quat rest = restOf(tip);
  // The angle stays below 180 on purpose: beyond that, turnedAbout would report the shorter way
  // round with a negative sign.
  steps(149);  // 150 degrees: past the sweep of 90
  EXPECT_NEAR(turnedAbout(o, rest, c.axis), 150.0f, 0.1f);
  // Without loop this pair of calls would put the pointer back at rest, as the test above shows.
  tip->setEnabled(false);
  tip->setEnabled(true);
  EXPECT_NEAR(turnedAbout(o, rest, c.axis), 150.0f, 0.1f);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(HintAnimations, CircleTipTest,
                         ::testing::ValuesIn(std::vector<CircleCase>{
                             {"DragCircleAboutItsBackwardAxis",
                              [](eng::SceneObject* o) -> eng::Component* { return o->addComponent<DragCircleTip>(); },
                              {0.0f, 0.0f, -1.0f}},
                             {"SliderCircleAboutItsUpAxis",
                              [](eng::SceneObject* o) -> eng::Component* { return o->addComponent<SliderCircleTip>(); },
                              {0.0f, 1.0f, 0.0f}},
                             {"SliderCircleTheOtherWay",
                              [](eng::SceneObject* o) -> eng::Component* {
                                auto* s = o->addComponent<SliderCircleTip>();
                                s->dir = -1;
                                return s;
                              },
                              {0.0f, -1.0f, 0.0f}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintAnimationTest, ASliderDirectionThatIsNeitherOneNorMinusOneIsTakenAsItsSign) {
  eng::SceneObject* o = world.createObject("Pointer");
  // The object is inactive while the component is added, so the component wakes only after dir is
  // set. On waking, -3 becomes -1; otherwise the value would also scale the speed.
  o->setActive(false);
  auto* s = o->addComponent<SliderCircleTip>();
  s->dir = -3;
  o->setActive(true);
  EXPECT_FLOAT_EQ(s->dir, -1);
}

// ---- the line hint ----

struct LineCase {
  const char* name;
  float fps;
  // The length follows from 90 frames divided by the frame rate: 90 / 30 is 3 s and 90 / 60 is 1.5
  // s.
  float sweepSeconds;
};

class LineTipTest : public HintAnimationTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTipTest, ASweepIsNinetyFramesAlongItsOwnZ) {
  const LineCase& c = GetParam();
  eng::SceneObject* o = pointer();
  const eng::Vec3 start = o->position();
  // The direction is taken from the tilted start, so a move along the world's z would fail the
  // check below.
  const eng::Vec3 forward = o->rotation() * eng::Vec3(0, 0, 1);
  auto* tip = o->addComponent<DragLineTip>();

  int frames = 0;
  // The loop ends on the frame where the sweep reaches its full length, before the jump back. The
  // limit of 1000 keeps a hint that never advances from hanging the test.
  while (tip->curDis < tip->tarDis && frames < 1000) {
    world.step(1.0f / c.fps);
    ++frames;
  }
  EXPECT_FLOAT_EQ(frames / c.fps, c.sweepSeconds);
  const eng::Vec3 far = o->position() - start;
  // 90 frames of 0.01 units each make 0.9, whatever the frame rate.
  EXPECT_NEAR(glm::length(far), 0.9f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(far), forward), 1.0f, 1e-4f) << "forward along its own z";

  world.step(1.0f / c.fps);
  EXPECT_NEAR(glm::length(o->position() - start), 0.0f, 1e-4f) << "then it jumps back";
  EXPECT_EQ(tip->curDis, 0);
}

INSTANTIATE_TEST_SUITE_P(HintAnimations, LineTipTest,
                         ::testing::ValuesIn(std::vector<LineCase>{
                             {"ThirtyFramesASecond", 30, 3.0f},
                             {"SixtyFramesASecond", 60, 1.5f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintAnimationTest, ALineHintShownAgainHalfwayGoesBackToItsStart) {
  eng::SceneObject* o = pointer();
  const eng::Vec3 start = o->position();
  auto* tip = o->addComponent<DragLineTip>();
  steps(40);
  // 40 frames of 0.01 units put the pointer 0.4 from its start.
  ASSERT_NEAR(glm::length(o->position() - start), 0.4f, 1e-4f);
  o->setActive(false);
  steps(5);
  o->setActive(true);
  // The position is checked before another frame runs, so the return happens on activation itself.
  EXPECT_NEAR(glm::length(o->position() - start), 0.0f, 1e-4f);
  EXPECT_EQ(tip->curDis, 0);
}

}  // namespace
