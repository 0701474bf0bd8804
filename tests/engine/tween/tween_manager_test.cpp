/*
 * Drives a tween manager with hand-picked frame times and checks the values it writes, the state
 * of its handles and the moment its callbacks run. A tween is created for an owner object,
 * adjusted through the returned handle, and then moved on by ticks. Within a tick the tweens
 * advance first and completion callbacks follow, so a callback sees the results of the whole
 * frame. The manager does not keep owners alive: a tween whose owner is gone ends without its
 * completion callback. Waits on groups of tweens are served by ticks too, and count a finished,
 * killed or orphaned tween as over.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

// A bare owner for the generic tweens, which reach the animated value through lambdas and need the
// object just for its lifetime.
struct Target : Object {
  float v = 0;
  Vec3 p{0.0f};
};

// Same rotation (either sign) within `tol` per component.
::testing::AssertionResult sameRotation(const Quat& a, const Quat& b, float tol) {
  // A quaternion and its negation describe the same rotation, so b is flipped when the two point
  // to opposite halves; without this, equal rotations could fail the component test.
  const float s = glm::dot(a, b) < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - s * b[i]) > tol)
      return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z
                                           << ") vs (" << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
  return ::testing::AssertionSuccess();
}

class TweenTest : public ::testing::Test {
 protected:
  // Ticks `frames` frames of `dt`.
  void run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) tm.tick(dt);
  }
  // Ticks frames of `dt` until the tween ends (at most `limit` frames); returns the count.
  int runUntilDone(TweenId id, float dt, int limit = 10000) {
    // The limit makes a tween that fails to end show up as a wrong count instead of hanging the
    // test.
    int n = 0;
    while (tm.isActive(id) && n < limit) {
      tm.tick(dt);
      ++n;
    }
    return n;
  }

  // Members are destroyed in reverse order, so the manager outlives the fixture's own references
  // to obj and target.
  TweenManager tm;
  std::shared_ptr<SceneObject> obj = std::make_shared<SceneObject>("moved");
  std::shared_ptr<Target> target = std::make_shared<Target>();
};

// ---- generic tweens ----

TEST_F(TweenTest, ValueTweenGetsEasedProgressAndCompletesOnce) {
  std::vector<float> seen;
  int done = 0;
  auto h = tm.value(target.get(), 1.0f, [&](float e) { seen.push_back(e); })
               .ease(Ease::InQuad)
               .onComplete([&] { ++done; });
  ASSERT_TRUE(h.valid());
  EXPECT_TRUE(seen.empty());  // nothing happens before the first tick
  tm.tick(0.5f);
  tm.tick(0.25f);
  tm.tick(0.25f);
  ASSERT_EQ(seen.size(), 3u);
  // After 0.5 s and 0.75 s of a 1 s tween, InQuad squares the progress: 0.25 and 0.5625. The last
  // value is compared exactly, because the end must not carry rounding.
  EXPECT_FLOAT_EQ(seen[0], 0.25f);
  EXPECT_FLOAT_EQ(seen[1], 0.5625f);
  EXPECT_EQ(seen[2], 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(h.isActive());
  // Extra ticks show that a finished tween neither steps nor completes again.
  run(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(tm.count(), 0u);
}

TEST_F(TweenTest, ToTweensReadTheirStartWhenTheyStartNotWhenMade) {
  target->v = 1.0f;
  auto h = tm.to<float>(
                 target.get(), [&] { return target->v; }, [&](const float& v) { target->v = v; }, 5.0f, 1.0f)
               .ease(Ease::Linear)
               .delay(0.5f);
  target->v = 3.0f;  // changed after creation, before the start
  tm.tick(0.25f);
  EXPECT_EQ(target->v, 3.0f);  // still in the delay
  target->v = 2.0f;
  tm.tick(0.5f);               // delay ends 0.25 s into this frame: progress 0.25 from 2
  // 2 + 0.25 * (5 - 2) = 2.75. A start read at creation would give 1 + 0.25 * (5 - 1) = 2 instead.
  // The 0.25 s left over after the delay counts toward the tween and is not lost.
  EXPECT_FLOAT_EQ(target->v, 2.75f);
  tm.tick(0.75f);
  EXPECT_EQ(target->v, 5.0f);
  EXPECT_FALSE(h.isActive());

  // The other value types, with the type taken from the end value.
  Vec4 colour(1, 0, 0, 1);
  tm.to(target.get(), [&] { return colour; }, [&](const Vec4& c) { colour = c; }, Vec4(0, 0, 1, 0), 1.0f)
      .ease(Ease::Linear);
  Vec2 anchor(10, 10);
  tm.to(target.get(), [&] { return anchor; }, [&](const Vec2& a) { anchor = a; }, Vec2(20, -10), 2.0f)
      .ease(Ease::Linear);
  tm.tick(0.5f);
  EXPECT_EQ(colour, Vec4(0.5f, 0, 0.5f, 0.5f));
  // Half a second is a quarter of this 2 s tween: 10 + 0.25 * 10 = 12.5 and 10 - 0.25 * 20 = 5.
  EXPECT_EQ(anchor, Vec2(12.5f, 5.0f));
}

TEST_F(TweenTest, DelaysAndDurationsTakeTheirFrameCountDespiteFloatFrameTimes) {
  // The field frames is the number of the tick, counted from 1, in which the completion callback
  // has to run.
  struct Case {
    float delay, duration, dt;
    int frames;
  };
  // Summed without rounding, 25 frames of 0.02f reach about 0.49999999 s, so a strict comparison
  // with 0.5 would take a 26th frame. The rows with a delay check the same for the wait, and for
  // wait and play together: 0.3 s and 0.2 s take 15 and 10 frames.
  const Case cases[] = {
      {0.0f, 0.5f, 0.02f, 25},  // 25 * 0.02f falls a hair short of 0.5
      {0.0f, 1.0f, 1.0f / 60.0f, 60},
      {0.5f, 0.0f, 0.02f, 25},
      {0.3f, 0.2f, 0.02f, 25},
      {0.0f, 0.25f, 0.1f, 3},  // ends inside the third frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + ", duration " + std::to_string(c.duration));
    TweenManager m;
    int frames = 0, doneAt = -1;
    // The callback reads frames by reference, and the loop raises it before each tick, so doneAt
    // holds the number of the tick that is running.
    m.value(target.get(), c.duration, [](float) {}).delay(c.delay).onComplete([&] { doneAt = frames; });
    while (doneAt < 0 && frames < 1000) {
      ++frames;
      m.tick(c.dt);
    }
    EXPECT_EQ(doneAt, c.frames);
  }
}

TEST_F(TweenTest, SettersMadeAfterCreationTakeEffect) {
  float last = -1;
  int done = 0;
  auto h = tm.value(target.get(), 0.5f, [&](float e) { last = e; });
  h.ease(Ease::Linear);
  h.loops(3, LoopType::Restart);
  h.onComplete([&] { ++done; });
  tm.tick(0.25f);
  EXPECT_FLOAT_EQ(last, 0.5f);
  // A play lasts 0.5 s, so the total times 0.75 s and 1.25 s both lie 0.25 s into a play and give
  // progress 0.5 again. The third play ends at 1.5 s, and completion waits for it.
  tm.tick(0.5f);  // second play, halfway
  EXPECT_FLOAT_EQ(last, 0.5f);
  tm.tick(0.5f);  // third play, halfway
  EXPECT_EQ(done, 0);
  tm.tick(0.25f);
  EXPECT_EQ(last, 1.0f);
  EXPECT_EQ(done, 1);

  // Ease changed while running: the next step uses the new curve.
  auto h2 = tm.value(target.get(), 1.0f, [&](float e) { last = e; }).ease(Ease::Linear);
  tm.tick(0.5f);
  EXPECT_FLOAT_EQ(last, 0.5f);
  // A new curve does not restart the tween. It is applied to the time already elapsed, so 0.75 s
  // gives 0.75 * 0.75 = 0.5625.
  h2.ease(Ease::InQuad);
  tm.tick(0.25f);
  EXPECT_FLOAT_EQ(last, 0.5625f);
}

TEST_F(TweenTest, LoopsPlayTheCurveForwardOrBackAndEndlessLoopsNeverComplete) {
  struct Case {
    const char* name;
    int count;
    LoopType type;
    Ease ease;
    float at;          // time probed
    float expectedAt;  // progress there
    float end;         // progress at the end (or after kill with complete)
  };
  // Plays last 1 s. At 1.25 s a yoyo is 0.25 into its way back, which reads the curve at 1 - 0.25
  // = 0.75. At 7.25 s seven plays are over, so the eighth is also a way back. An even number of
  // yoyo plays ends at 0, an odd number at 1.
  const Case cases[] = {
      {"restart twice", 2, LoopType::Restart, Ease::Linear, 1.25f, 0.25f, 1.0f},
      {"yoyo twice", 2, LoopType::Yoyo, Ease::Linear, 1.25f, 0.75f, 0.0f},
      // The way back replays the curve in reverse: InQuad(0.75), not 1 - InQuad(0.25).
      {"yoyo back is the curve reversed", 2, LoopType::Yoyo, Ease::InQuad, 1.25f, 0.5625f, 0.0f},
      {"yoyo three times", 3, LoopType::Yoyo, Ease::Linear, 2.25f, 0.25f, 1.0f},
      {"endless restart", -1, LoopType::Restart, Ease::Linear, 7.25f, 0.25f, 1.0f},
      {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, 7.25f, 0.75f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    float e = -1;
    int done = 0;
    auto h = m.value(target.get(), 1.0f, [&](float v) { e = v; })
                 .ease(c.ease)
                 .loops(c.count, c.type)
                 .onComplete([&] { ++done; });
    for (float t = 0; t < c.at - 1e-4f; t += 0.25f) m.tick(0.25f);
    EXPECT_NEAR(e, c.expectedAt, 1e-5f);
    EXPECT_EQ(done, 0);
    if (c.count < 0) {
      // These ticks add 100 s and take the endless rows to 107.25 s, inside the 108th play. For
      // the yoyo that is a way back, so completing it by force gives 0.
      for (int i = 0; i < 400; ++i) m.tick(0.25f);
      EXPECT_TRUE(h.isActive());
      EXPECT_TRUE(h.kill(true));
    } else {
      for (int i = 0; i < 400; ++i) m.tick(0.25f);
    }
    EXPECT_EQ(e, c.end);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndHandledWithDefaults) {
  vtest::LogCapture logs;
  // Axis indexes run from 0 to 2. A refused request gives back an invalid handle, so callers can
  // chain setters on it without checking first.
  auto bad = tm.localMoveAxis(obj.get(), 3, 1.0f, 1.0f);
  EXPECT_FALSE(bad.valid());
  EXPECT_TRUE(logs.has("axis 3", log::Level::Warning));
  bad.ease(Ease::Linear).delay(1).loops(2).onComplete([] {});  // a dead handle does nothing
  EXPECT_FALSE(bad.isActive());
  EXPECT_FALSE(bad.kill());

  EXPECT_FALSE(tm.localMove(nullptr, Vec3(1), 1.0f).valid());
  EXPECT_TRUE(logs.has("localMove: no target", log::Level::Warning));

  SceneObject unowned("loose");  // not held by a shared pointer: Refs to it never work
  EXPECT_FALSE(tm.localScaleTo(&unowned, Vec3(2), 1.0f).valid());
  EXPECT_TRUE(logs.has("not held by a shared pointer", log::Level::Warning));

  float last = -1;
  // The callback runs inside this call, before any tick, which is how zero-length tweens behave.
  auto neg = tm.value(target.get(), -2.0f, [&](float e) { last = e; });
  EXPECT_TRUE(logs.has("bad duration", log::Level::Warning));
  EXPECT_EQ(last, 1.0f);  // treated as zero length
  neg.loops(0);
  EXPECT_TRUE(logs.has("bad loop count 0", log::Level::Warning));
  // The three refused requests left nothing behind. The negative-duration tween still counts,
  // because it completes at the next tick and not at creation.
  EXPECT_EQ(tm.count(), 1u);

  auto late = tm.value(target.get(), 1.0f, [](float) {});
  // This tick starts the tween, after which there is no wait left to change and a new delay is
  // reported.
  tm.tick(0.1f);
  late.delay(1.0f);
  EXPECT_TRUE(logs.has("delay set after it started", log::Level::Warning));

  tm.tick(-1.0f);
  EXPECT_TRUE(logs.has("bad frame time", log::Level::Warning));
}

// ---- transform tweens ----

TEST_F(TweenTest, DelayedMoveWaitsReadsItsStartThenEndsExactlyOnTarget) {
  obj->setLocalPosition(Vec3(1, 2, 3));
  // Fractions such as 0.1 and 0.7 have no exact float form, so start + (end - start) could miss
  // them by a rounding step. The exact comparison below needs the end value itself to be written.
  const Vec3 to(0.1f, 0.7f, -3.3f);
  int done = 0;
  auto h = tm.localMove(obj.get(), to, 0.5f).ease(Ease::InOutCubic).delay(0.3f).onComplete([&] { ++done; });
  run(10);  // 0.167 s: still waiting
  EXPECT_EQ(obj->localPosition(), Vec3(1, 2, 3));
  obj->setLocalPosition(Vec3(4, 4, 4));  // someone moves it before the start
  run(9);  // 0.317 s: started, just barely
  // About 0.0167 s of 0.5 s has been played, progress 0.033, and InOutCubic turns that into 4 *
  // 0.033^3 = 0.00015. The object is therefore still almost at 4, the position it had when the
  // delay ended, and far from the earlier 1.
  const Vec3 p = obj->localPosition();
  EXPECT_NEAR(p.x, 4.0f, 0.01f);
  EXPECT_TRUE(tm.isTweening(obj.get()));
  const int frames = runUntilDone(h.id(), 1.0f / 60.0f);
  EXPECT_EQ(obj->localPosition(), to);  // exactly
  EXPECT_EQ(done, 1);
  // 0.8 s at 60 frames a second: 48 frames, 19 of them already run (float time may add one).
  EXPECT_GE(frames + 19, 48);
  EXPECT_LE(frames + 19, 49);
  EXPECT_FALSE(tm.isTweening(obj.get()));
}

TEST_F(TweenTest, EveryTransformKindReachesItsEnd) {
  // Each row pairs a function that starts one kind of tween with a check of the final pose. The
  // object starts at (5, 0, 0), so relative and single-axis kinds have to keep what they do not
  // set.
  struct Case {
    const char* name;
    std::function<TweenHandle(TweenManager&, SceneObject*)> make;
    std::function<void(const SceneObject&)> check;
  };
  const Case cases[] = {
      {"localMove", [](TweenManager& m, SceneObject* o) { return m.localMove(o, Vec3(1, -2, 3), 0.4f); },
       [](const SceneObject& o) { EXPECT_EQ(o.localPosition(), Vec3(1, -2, 3)); }},
      {"localMoveBy", [](TweenManager& m, SceneObject* o) { return m.localMoveBy(o, Vec3(1, 1, -1), 0.4f); },
       [](const SceneObject& o) {
         // This kind adds an increment each frame, so rounding builds up and the result gets a
         // tolerance, unlike the absolute moves that are compared exactly.
         const Vec3 p = o.localPosition();
         EXPECT_NEAR(p.x, 6, 1e-5f);
         EXPECT_NEAR(p.y, 1, 1e-5f);
         EXPECT_NEAR(p.z, -1, 1e-5f);
       }},
      {"localMoveAxis", [](TweenManager& m, SceneObject* o) { return m.localMoveAxis(o, 2, 9.0f, 0.4f); },
       [](const SceneObject& o) { EXPECT_EQ(o.localPosition(), Vec3(5, 0, 9)); }},
      {"move", [](TweenManager& m, SceneObject* o) { return m.move(o, Vec3(0, 3, 0), 0.4f); },
       [](const SceneObject& o) { EXPECT_EQ(o.position(), Vec3(0, 3, 0)); }},
      {"rotateTo",
       [](TweenManager& m, SceneObject* o) { return m.rotateTo(o, eulerToQuat(Vec3(0, 120, 0)), 0.4f); },
       [](const SceneObject& o) { EXPECT_TRUE(sameRotation(o.rotation(), eulerToQuat(Vec3(0, 120, 0)), 1e-6f)); }},
      {"localRotateTo",
       [](TweenManager& m, SceneObject* o) { return m.localRotateTo(o, Vec3(30, 0, 45), 0.4f); },
       [](const SceneObject& o) {
         EXPECT_TRUE(sameRotation(o.localRotation(), eulerToQuat(Vec3(30, 0, 45)), 1e-6f));
       }},
      {"localRotateAdd",
       [](TweenManager& m, SceneObject* o) { return m.localRotateAdd(o, Vec3(0, 0, 90), 0.4f); },
       [](const SceneObject& o) {
         EXPECT_TRUE(sameRotation(o.localRotation(), eulerToQuat(Vec3(0, 0, 90)), 1e-5f));
       }},
      {"localScaleTo", [](TweenManager& m, SceneObject* o) { return m.localScaleTo(o, Vec3(2, 0.5f, 1), 0.4f); },
       [](const SceneObject& o) { EXPECT_EQ(o.localScale(), Vec3(2, 0.5f, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    auto o = std::make_shared<SceneObject>(c.name);
    o->setLocalPosition(Vec3(5, 0, 0));
    auto h = c.make(m, o.get());
    ASSERT_TRUE(h.valid());
    h.ease(Ease::OutBack);  // overshoots on the way; must still land
    // 0.4 s takes 24 frames at this rate, so 30 leaves room and still ends the loop if the tween
    // gets stuck.
    for (int i = 0; i < 30 && h.isActive(); ++i) m.tick(1.0f / 60.0f);
    EXPECT_FALSE(h.isActive());
    c.check(*o);
  }
}

TEST_F(TweenTest, RotationsTakeTheShorterWayAndBackCurvesOvershoot) {
  obj->setLocalRotation(eulerToQuat(Vec3(0, 350, 0)));
  // From 350 to 10 degrees the short way is 20 degrees, and its middle is 0, the identity. Going
  // the long way would put the middle at 180.
  tm.localRotateTo(obj.get(), Vec3(0, 10, 0), 1.0f).ease(Ease::Linear);
  tm.tick(0.5f);
  EXPECT_TRUE(sameRotation(obj->localRotation(), Quat(1, 0, 0, 0), 1e-5f));  // through 0, not 180
  tm.tick(0.5f);

  // OutBack passes the end by about 10 % before settling.
  auto o = std::make_shared<SceneObject>("overshoot");
  tm.rotateTo(o.get(), eulerToQuat(Vec3(0, 90, 0)), 1.0f).ease(Ease::OutBack);
  float maxYaw = 0;
  for (int i = 0; i < 60; ++i) {
    tm.tick(1.0f / 60.0f);
    // The peak is sampled every frame because the overshoot is gone again by the end.
    maxYaw = std::max(maxYaw, quatAngle(Quat(1, 0, 0, 0), o->rotation()));
  }
  // A 10 % overshoot of 90 degrees is 99, and the bound of 95 leaves room for peaks between
  // frames. An interpolation that clamps progress at 1 would stop at 90 and fail.
  EXPECT_GT(maxYaw, 95.0f);
  EXPECT_TRUE(sameRotation(o->rotation(), eulerToQuat(Vec3(0, 90, 0)), 1e-6f));
}

TEST_F(TweenTest, WorldTweensWorkUnderAMovedParent) {
  auto parent = std::make_shared<SceneObject>("parent");
  parent->setLocalPosition(Vec3(10, 0, 0));
  parent->setLocalRotation(eulerToQuat(Vec3(0, 90, 0)));
  parent->setLocalScale(Vec3(2));
  auto child = std::make_shared<SceneObject>("child");
  child->setParent(parent.get(), false);
  ASSERT_EQ(child->parent(), parent.get());

  // The goals are in world space, so each step has to be carried through the parent's offset, turn
  // and scale. Written as a local position, (0, 4, 0) would put the child at (10, 8, 0).
  tm.move(child.get(), Vec3(0, 4, 0), 0.5f);
  tm.rotateTo(child.get(), eulerToQuat(Vec3(0, 0, 30)), 0.5f);
  // 40 frames are about 0.67 s, enough for both 0.5 s tweens to finish.
  run(40);
  const Vec3 p = child->position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 4, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  EXPECT_TRUE(sameRotation(child->rotation(), eulerToQuat(Vec3(0, 0, 30)), 1e-5f));
  child->setParent(nullptr, false);  // the child goes back to being its own root
}

TEST_F(TweenTest, LocalMoveAxisLeavesTheOtherAxesToOthers) {
  tm.localMoveAxis(obj.get(), 1, 2.0f, 1.0f).ease(Ease::Linear);
  tm.tick(0.5f);
  EXPECT_EQ(obj->localPosition(), Vec3(0, 1, 0));
  // Y keeps the value the tween gave it while x and z change. The next step must take x and z from
  // the object as it is now; a position remembered from the start would pull them back to 0.
  obj->setLocalPosition(Vec3(7, 1, -7));
  tm.tick(0.5f);
  EXPECT_EQ(obj->localPosition(), Vec3(7, 2, -7));
}

// A door handle bounces: 7 degrees about one axis and back, on top of a resting pose.
TEST_F(TweenTest, YoyoOfAddedRotationReturnsExactlyToRestAndCompletesOnce) {
  // A play lasts 0.24 s, and several of these steps do not divide it. With 0.07 the turn falls
  // inside the fourth frame, which then has to apply the net of the way out and the way back.
  const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.07f, 0.1f, 0.011f};
  for (float dt : steps) {
    SCOPED_TRACE("dt " + std::to_string(dt));
    TweenManager m;
    auto o = std::make_shared<SceneObject>("handle");
    const Quat rest = eulerToQuat(Vec3(10, 200, 30));
    o->setLocalRotation(rest);
    int done = 0;
    float peak = 0;
    auto h = m.localRotateAdd(o.get(), Vec3(0, 0, 7), 0.24f)
                 .ease(Ease::OutCirc)
                 .loops(2, LoopType::Yoyo)
                 .onComplete([&] { ++done; });
    for (int i = 0; i < 200 && h.isActive(); ++i) {
      m.tick(dt);
      peak = std::max(peak, quatAngle(rest, o->localRotation()));
    }
    EXPECT_FALSE(h.isActive());
    // The rotation is built from many small products, so coming back to rest is checked with a
    // tolerance and not bit for bit.
    EXPECT_TRUE(sameRotation(o->localRotation(), rest, 1e-4f));
    // Frames can miss the peak. With steps of 0.1 the highest sample is at 0.2 s, where
    // OutCirc(0.833) = 0.986 gives 6.9 degrees, so the lower bound stays under 7.
    EXPECT_GT(peak, 6.0f);  // it did swing out
    EXPECT_LT(peak, 7.01f);
    for (int i = 0; i < 5; ++i) m.tick(dt);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, AddedRotationComposesWithAnotherActorsRotationInTheSameFrame) {
  tm.localRotateAdd(obj.get(), Vec3(0, 90, 0), 1.0f).ease(Ease::Linear);
  tm.tick(0.5f);
  EXPECT_TRUE(sameRotation(obj->localRotation(), eulerToQuat(Vec3(0, 45, 0)), 1e-6f));
  // Another actor sets the rotation outright during the frame; the tween then adds only the
  // increment of its next step.
  const Quat other = eulerToQuat(Vec3(30, 0, 0));
  obj->setLocalRotation(other);
  tm.tick(0.25f);
  // Progress goes from 0.5 to 0.75, so this step adds a quarter of 90 degrees. It is multiplied on
  // the right, which turns about the object's own axes on top of the pose it was given.
  EXPECT_TRUE(sameRotation(obj->localRotation(), other * eulerToQuat(Vec3(0, 22.5f, 0)), 1e-6f));
  obj->rotate(Vec3(0, 0, 10));  // turned by yet another actor
  tm.tick(0.25f);
  // The factors stand in the order in which the turns were made; rotations about different axes do
  // not commute, so this order is part of what is checked.
  EXPECT_TRUE(sameRotation(obj->localRotation(),
                           other * eulerToQuat(Vec3(0, 22.5f, 0)) * eulerToQuat(Vec3(0, 0, 10)) *
                               eulerToQuat(Vec3(0, 22.5f, 0)),
                           1e-6f));
}

TEST_F(TweenTest, MoveByAddsUpWithOtherMovesAndYoyoReturns) {
  tm.localMoveBy(obj.get(), Vec3(2, 0, 0), 1.0f).ease(Ease::Linear);
  tm.localMoveBy(obj.get(), Vec3(0, 0, 4), 1.0f).ease(Ease::InQuad).loops(2, LoopType::Yoyo);
  tm.tick(0.5f);
  // Both tweens are halfway, with x at 1 and z at 4 * 0.25 = 1. The jump in y has to survive,
  // because each tween adds its own increment to the current position and does not write a full
  // one.
  obj->setLocalPosition(obj->localPosition() + Vec3(0, 10, 0));
  tm.tick(0.5f);
  Vec3 p = obj->localPosition();
  EXPECT_NEAR(p.x, 2, 1e-6f);
  EXPECT_NEAR(p.y, 10, 1e-6f);
  EXPECT_NEAR(p.z, 4, 1e-6f);
  // This tick spans the whole way back of the yoyo, so its increments sum to zero. The other tween
  // has already ended and no longer adds to x.
  tm.tick(1.0f);
  p = obj->localPosition();
  EXPECT_NEAR(p.z, 0, 1e-6f);
}

// ---- ending tweens ----

TEST_F(TweenTest, KillAllByTargetEndsItsTweensWithoutCallbacks) {
  int done = 0;
  auto other = std::make_shared<SceneObject>("other");
  tm.localMove(obj.get(), Vec3(1), 1.0f).onComplete([&] { ++done; });
  tm.localScaleTo(obj.get(), Vec3(3), 1.0f).delay(0.5f).onComplete([&] { ++done; });
  // Adding 100 instead of 1 tells this completion apart from those of the killed tweens in the
  // shared counter.
  auto keep = tm.localMove(other.get(), Vec3(1), 0.2f).onComplete([&] { done += 100; });
  tm.tick(0.1f);
  const Vec3 stopped = obj->localPosition();
  // The scale tween is still in its delay and counts as well: killing by target covers tweens that
  // have not started.
  EXPECT_EQ(tm.killAll(obj.get()), 2);
  EXPECT_FALSE(tm.isTweening(obj.get()));
  EXPECT_TRUE(tm.isTweening(other.get()));
  // 2 s is longer than either killed tween with its delay would have needed, so a survivor would
  // have moved obj or raised the counter.
  run(120);
  EXPECT_EQ(done, 100);  // only the other object's tween completed
  EXPECT_EQ(obj->localPosition(), stopped);
  EXPECT_EQ(obj->localScale(), Vec3(1));
  EXPECT_EQ(tm.killAll(obj.get()), 0);
  EXPECT_EQ(tm.killAll(nullptr), 0);
  EXPECT_FALSE(keep.isActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallbackNow) {
  struct Case {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    float ranFor;
    Vec3 expected;
  };
  // Completing by force skips what is left of the delay and the loops and goes to the value the
  // tween would have ended on. The move runs from x = 1 to x = 4, so two yoyo plays finish back at
  // 1. A ranFor of 0 means no tick at all before the kill.
  const Case cases[] = {
      {"halfway", 0.0f, 1, LoopType::Restart, 0.5f, Vec3(4, 0, 0)},
      {"still in its delay", 2.0f, 1, LoopType::Restart, 0.5f, Vec3(4, 0, 0)},
      {"even yoyo ends at the start", 0.0f, 2, LoopType::Yoyo, 0.5f, Vec3(1, 0, 0)},
      {"never ticked", 0.0f, 1, LoopType::Restart, 0.0f, Vec3(4, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenManager m;
    auto o = std::make_shared<SceneObject>("o");
    o->setLocalPosition(Vec3(1, 0, 0));
    int done = 0;
    auto h = m.localMove(o.get(), Vec3(4, 0, 0), 1.0f)
                 .delay(c.delay)
                 .loops(c.loops, c.type)
                 .onComplete([&] { ++done; });
    if (c.ranFor > 0) m.tick(c.ranFor);
    EXPECT_TRUE(m.kill(h.id(), true));
    EXPECT_EQ(done, 1);  // at once, not at the next tick
    EXPECT_EQ(o->localPosition(), c.expected);
    EXPECT_FALSE(m.isActive(h.id()));
    // The id is spent after the first kill, so a second one reports false and must not run the
    // callback again.
    EXPECT_FALSE(m.kill(h.id(), true));
    m.tick(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o->localPosition(), c.expected);
  }

  // killAll with complete does the same for each tween of the owner.
  int done = 0;
  tm.localMove(obj.get(), Vec3(1, 2, 3), 1.0f).onComplete([&] { ++done; });
  tm.localScaleTo(obj.get(), Vec3(2), 1.0f).onComplete([&] { ++done; });
  EXPECT_EQ(tm.killAll(obj.get(), true), 2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(obj->localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(obj->localScale(), Vec3(2));
}

TEST_F(TweenTest, ZeroDurationAppliesAtCreationAndCompletesAtTheNextTick) {
  int done = 0;
  auto h = tm.localMove(obj.get(), Vec3(3, 2, 1), 0.0f).onComplete([&] { ++done; });
  EXPECT_EQ(obj->localPosition(), Vec3(3, 2, 1));  // no frame needed
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(h.isActive());
  obj->setLocalPosition(Vec3(0, 0, 9));  // moved again before the tick: not undone
  // A tick of zero length is enough to complete it. The value was applied at creation, so the tick
  // runs just the callback and leaves the newer position alone.
  tm.tick(0.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(obj->localPosition(), Vec3(0, 0, 9));
  EXPECT_FALSE(h.isActive());

  // With a delay it waits instead: nothing shows before the delay is over.
  obj->setLocalPosition(Vec3(0));
  int delayedDone = 0;
  // The delay is set after localMove has returned. By the end of the chain the object must show
  // what the final settings ask for, which here is still its start position.
  tm.localMove(obj.get(), Vec3(5), 0.0f).delay(0.5f).onComplete([&] { ++delayedDone; });
  EXPECT_EQ(obj->localPosition(), Vec3(0));
  tm.tick(0.25f);
  EXPECT_EQ(obj->localPosition(), Vec3(0));
  // This brings the wait to 0.5 s, and with no duration to play, the value and the callback both
  // come in this same tick.
  tm.tick(0.25f);
  EXPECT_EQ(obj->localPosition(), Vec3(5));
  EXPECT_EQ(delayedDone, 1);

  // A zero-length even yoyo ends where it began; the add kinds apply their whole amount.
  obj->setLocalPosition(Vec3(1));
  // The loop setting also comes after creation, so the 8 must not be left on the object: out and
  // back in no time gives 1 again.
  tm.localMove(obj.get(), Vec3(8), 0.0f).loops(2, LoopType::Yoyo);
  EXPECT_EQ(obj->localPosition(), Vec3(1));
  tm.localRotateAdd(obj.get(), Vec3(0, 90, 0), 0.0f);
  EXPECT_TRUE(sameRotation(obj->localRotation(), eulerToQuat(Vec3(0, 90, 0)), 1e-6f));
  tm.tick(0.0f);
  EXPECT_EQ(tm.count(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  int applied = 0, done = 0;
  auto h = tm.value(target.get(), 1.0f, [&](float) { ++applied; }).onComplete([&] { ++done; });
  auto moved = tm.localMove(obj.get(), Vec3(1), 1.0f).onComplete([&] { ++done; });
  std::vector<TweenId> ids{h.id(), moved.id()};
  int allDone = 0;
  tm.whenAll(ids, [&] { ++allDone; });
  tm.tick(0.1f);
  EXPECT_EQ(applied, 1);

  // These are the last owning references. The handles and the count follow at once, with no tick
  // between, since they depend on whether the owner still exists.
  target.reset();  // the owners go away between frames
  obj.reset();
  EXPECT_FALSE(h.isActive());
  EXPECT_FALSE(moved.isActive());
  EXPECT_EQ(tm.count(), 0u);
  EXPECT_FALSE(tm.kill(h.id(), true));  // nothing left to complete
  run(120);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(done, 0);
  // The wait still fires although neither tween completed, because it asks whether its tweens are
  // over and not how they ended.
  EXPECT_EQ(allDone, 1);  // the wait is over: its tweens are gone
}

TEST_F(TweenTest, OwnerDestroyedByAnotherTweenDuringTheTickGetsNoCallback) {
  // Both tweens finish in the same tick; the first one's callback destroys the second's owner.
  auto victim = std::make_shared<Target>();
  int victimDone = 0;
  // Callbacks run in creation order, so victim is already gone when its own turn comes. Its owner
  // has to be looked up again right before the call; a check made while the tweens advanced would
  // still have found it.
  tm.value(target.get(), 0.1f, [](float) {}).onComplete([&] { victim.reset(); });
  tm.value(victim.get(), 0.1f, [](float) {}).onComplete([&] { ++victimDone; });
  tm.tick(0.2f);
  EXPECT_EQ(victimDone, 0);
  EXPECT_FALSE(victim);
}

TEST_F(TweenTest, FreeStandingValueTweensNeedNoOwner) {
  float last = 0;
  // A null owner is accepted here, while localMove refuses one. Such a tween cannot be found
  // through isTweening or killAll, so its handle is the way to stop it.
  auto h = tm.value(nullptr, 1.0f, [&](float e) { last = e; }).ease(Ease::Linear);
  tm.tick(0.5f);
  EXPECT_FLOAT_EQ(last, 0.5f);
  EXPECT_FALSE(tm.isTweening(nullptr));
  EXPECT_EQ(tm.killAll(nullptr), 0);
  EXPECT_TRUE(h.kill());
}

// ---- callbacks ----

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  std::vector<std::string> events;
  // The callback below captures this by reference. It gets its real value after the chain is set
  // up and before the first tick, so the callback reads the final id.
  TweenId blocker = 0;
  // A chain: each step starts the next from its callback; new tweens start at the next tick.
  tm.localMoveAxis(obj.get(), 0, 1.0f, 0.1f).ease(Ease::Linear).onComplete([&] {
    events.push_back("first");
    tm.localMoveAxis(obj.get(), 0, 2.0f, 0.1f).ease(Ease::Linear).onComplete([&] {
      events.push_back("second");
      EXPECT_TRUE(tm.kill(blocker));
      // Many new tweens at once: the vector grows while the tick walks it.
      for (int i = 0; i < 64; ++i) tm.value(target.get(), 0.05f, [](float) {});
    });
    EXPECT_EQ(obj->localPosition().x, 1.0f);
  });
  // Its callback must stay silent, because it is killed without asking for completion; an extra
  // event would show in the list checked below.
  blocker = tm.value(target.get(), 100.0f, [](float) {}).onComplete([&] { events.push_back("blocker"); }).id();

  tm.tick(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"first"});
  EXPECT_EQ(obj->localPosition().x, 1.0f);  // the second tween has not moved yet
  // Half of the second tween's 0.1 s, going from 1 to 2. Had it taken part in the tick that
  // created it, it would be at its end by now.
  tm.tick(0.05f);
  EXPECT_FLOAT_EQ(obj->localPosition().x, 1.5f);
  tm.tick(0.05f);
  EXPECT_EQ((std::vector<std::string>{"first", "second"}), events);
  EXPECT_FALSE(tm.isActive(blocker));
  // The blocker is gone and the chain has finished, so just the 64 new tweens are counted, none of
  // them advanced yet.
  EXPECT_EQ(tm.count(), 64u);
  tm.tick(0.05f);
  EXPECT_EQ(tm.count(), 0u);

  // A step function that starts another tween: the new one waits for the next tick too.
  float spawnedE = -1;
  bool spawned = false;
  tm.value(target.get(), 1.0f, [&](float) {
    // The step function runs in every tick, so without this flag each tick would start another
    // tween.
    if (spawned) return;
    spawned = true;
    tm.value(target.get(), 1.0f, [&](float e) { spawnedE = e; }).ease(Ease::Linear);
  });
  tm.tick(0.25f);
  EXPECT_EQ(spawnedE, -1.0f);
  tm.tick(0.25f);
  EXPECT_FLOAT_EQ(spawnedE, 0.25f);
}

TEST_F(TweenTest, CompletionCallbacksRunAfterEveryTweenOfTheTickAdvanced) {
  float later = 0;
  float seenByCallback = -1;
  tm.value(target.get(), 0.1f, [](float) {}).onComplete([&] { seenByCallback = later; });
  tm.value(target.get(), 1.0f, [&](float e) { later = e; }).ease(Ease::Linear);  // made after
  tm.tick(0.1f);
  // The second tween is created later but has already moved to 0.1 when the callback reads it. A
  // callback run as soon as its own tween finished would read 0.
  EXPECT_FLOAT_EQ(seenByCallback, 0.1f);
}

TEST_F(TweenTest, ACallbackKillingAnotherTweenOrClearingIsSafe) {
  int bDone = 0;
  TweenId b = 0;
  // a finishes first and kills b, which is still running.
  tm.value(target.get(), 0.1f, [](float) {}).onComplete([&] { EXPECT_TRUE(tm.kill(b, true)); });
  b = tm.value(target.get(), 1.0f, [](float) {}).onComplete([&] { ++bDone; }).id();
  tm.tick(0.1f);
  EXPECT_EQ(bDone, 1);

  // Clearing from a callback drops the callbacks still due in the same tick.
  int later = 0;
  tm.value(target.get(), 0.1f, [](float) {}).onComplete([&] { tm.clear(); });
  tm.value(target.get(), 0.1f, [](float) {}).onComplete([&] { ++later; });
  // A wait on no tweens is already fulfilled, so it is due in the coming tick, where clear() has
  // to drop it as well.
  tm.whenAll({}, [&] { ++later; });
  tm.tick(0.1f);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(tm.count(), 0u);
  // One more tick shows that the dropped callbacks were discarded and not put off.
  tm.tick(0.1f);
  EXPECT_EQ(later, 0);
}

TEST_F(TweenTest, WhenAllRunsOnceAfterTheLongestTween) {
  int fired = 0;
  float firedAt = -1;
  float now = 0;
  auto shortOne = tm.localMove(obj.get(), Vec3(1), 0.2f);
  auto longOne = tm.localScaleTo(obj.get(), Vec3(2), 0.5f);
  tm.whenAll({shortOne.id(), longOne.id()}, [&] {
    ++fired;
    firedAt = now;
    // By the time the wait fires, both tweens must already read as inactive.
    EXPECT_FALSE(tm.isTweening(obj.get()));
  });
  for (int i = 0; i < 60; ++i) {
    now += 0.05f;  // the time this tick reaches
    tm.tick(0.05f);
    // In this window the 0.2 s tween is over and the 0.5 s one still runs, so firing here would
    // mean the wait was content with the first to finish.
    if (now > 0.3f && now < 0.45f) {
      EXPECT_EQ(fired, 0) << "at " << now;
    }
  }
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(firedAt, 0.5f, 1e-4f);

  // Tweens already over (finished or killed): the callback waits for the next tick.
  auto killed = tm.localMove(obj.get(), Vec3(0), 1.0f);
  killed.kill();
  int late = 0;
  // One tween finished long ago and the other was just killed; both ids still count as over.
  tm.whenAll({shortOne.id(), killed.id()}, [&] { ++late; });
  EXPECT_EQ(late, 0);
  tm.tick(0.0f);
  EXPECT_EQ(late, 1);
  tm.tick(0.0f);
  EXPECT_EQ(late, 1);

  // Made from a callback during a tick: still waits for the following tick.
  int nested = 0;
  // The zero-length tween completes in the next tick, and its callback adds the wait while that
  // tick is still running.
  tm.value(target.get(), 0.0f, [](float) {}).onComplete([&] { tm.whenAll({}, [&] { ++nested; }); });
  tm.tick(0.0f);
  EXPECT_EQ(nested, 0);
  tm.tick(0.0f);
  EXPECT_EQ(nested, 1);
}

TEST_F(TweenTest, ClearDropsEverythingWithoutCallbacks) {
  int calls = 0;
  auto h = tm.localMove(obj.get(), Vec3(1), 1.0f).onComplete([&] { ++calls; });
  // The wait is dropped together with its tween. This differs from a destroyed owner or a kill,
  // after which a wait still fires.
  tm.whenAll({h.id()}, [&] { ++calls; });
  tm.tick(0.1f);
  tm.clear();
  EXPECT_EQ(tm.count(), 0u);
  EXPECT_FALSE(h.isActive());
  // 100 frames are about 1.67 s, past the 1 s the move would have taken.
  run(100);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace eng
