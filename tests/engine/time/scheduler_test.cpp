/*
 * Checks the scheduler with a clock moved by hand, and then the calls that components make by
 * operation name. In the first part, delayed calls and coroutine routines are tied to an owner
 * object, and each tick leaves its effects in lists and counters that the tests compare. The
 * routines run up to their first wait when started and go on from there during ticks. The second
 * part steps a world on a headless platform in frames of 1/60 s, so the same scheduling is reached
 * through components and their lifetimes.
 */
#include "engine/time/scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/util/log.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

struct Owner : Object {};

class SchedulerTest : public ::testing::Test {
 protected:
  // One tick `dt` after the last.
  void tick(double dt) {
    // The clock moves before the scheduler runs, so a routine that reads it during a tick sees the
    // time of that tick.
    now += dt;
    s.setNow(now);
    s.tick(now, float(dt));
  }
  std::function<void()> note(const std::string& what) {
    // The text is captured by value, because the call runs long after the caller's string is gone.
    return [this, what] { ran.push_back(what); };
  }

  Scheduler s;
  double now = 0;
  std::vector<std::string> ran;
  // The fixture holds the only lasting references to the owners, so resetting one of these
  // pointers ends that owner's life.
  std::shared_ptr<Owner> a = std::make_shared<Owner>();
  std::shared_ptr<Owner> b = std::make_shared<Owner>();
};

// ---- delayed calls ----

TEST_F(SchedulerTest, CallsRunByDueTimeThenInOrderOfScheduling) {
  s.callLater(a.get(), "c", 0.3f, note("c"));
  s.callLater(a.get(), "a", 0.1f, note("a"));
  s.callLater(b.get(), "b1", 0.2f, note("b1"));
  s.callLater(a.get(), "b2", 0.2f, note("b2"));
  s.callLater(a.get(), "late", 0.5f, note("late"));
  tick(0.15);
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  tick(0.25);  // c, b1 and b2 all came due within this tick
  // The clock stands at 0.40. The two calls due at 0.2 run first, in the order they were scheduled
  // although their owners differ, and then the one due at 0.3.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b1", "b2", "c"}));
  EXPECT_EQ(s.pendingCalls(), 1u);
  tick(0.2);
  EXPECT_EQ(ran.back(), "late");
  EXPECT_EQ(s.pendingCalls(), 0u);
}

// Scheduling must not run the call on the spot. A negative delay counts as zero: it does not move
// ahead of the call scheduled before it.
TEST_F(SchedulerTest, ZeroAndNegativeDelaysRunInTheNextTick) {
  s.callLater(a.get(), "zero", 0, note("zero"));
  s.callLater(a.get(), "negative", -1, note("negative"));
  EXPECT_TRUE(ran.empty());
  tick(0);  // even a tick that advances no time
  EXPECT_EQ(ran, (std::vector<std::string>{"zero", "negative"}));
}

// The inner call is due at once but must wait. If it ran in the same tick, a call that schedules
// itself again with no delay would keep that tick from ending.
TEST_F(SchedulerTest, ACallScheduledWhileRunningWaitsForTheNextTick) {
  s.callLater(a.get(), "outer", 0, [&] {
    ran.push_back("outer");
    s.callLater(a.get(), "inner", 0, note("inner"));
  });
  tick(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
  tick(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

// Cancelling goes by owner and name together. It removes both "open" calls of the first owner, but
// neither its "close" nor the other owner's "open".
TEST_F(SchedulerTest, CancelDropsThatOwnersCallsOfThatName) {
  s.callLater(a.get(), "open", 0.1f, note("a.open"));
  s.callLater(a.get(), "open", 0.2f, note("a.open2"));
  s.callLater(a.get(), "close", 0.1f, note("a.close"));
  s.callLater(b.get(), "open", 0.1f, note("b.open"));
  EXPECT_TRUE(s.isPending(a.get(), "open"));
  s.cancel(a.get(), "open");
  EXPECT_FALSE(s.isPending(a.get(), "open"));
  EXPECT_TRUE(s.isPending(b.get(), "open"));
  tick(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a.close", "b.open"}));

  s.callLater(a.get(), "x", 0.1f, note("a.x"));
  s.callLater(a.get(), "y", 0.1f, note("a.y"));
  s.callLater(b.get(), "x", 0.1f, note("b.x"));
  s.cancelAll(a.get());
  tick(1);
  EXPECT_EQ(ran.back(), "b.x");
  // Two calls ran in the first half and only "b.x" in the second.
  EXPECT_EQ(ran.size(), 3u);
}

// One tick of a full second makes all three calls due together. The cancellation must still count
// for a call that is already due but has not had its turn.
TEST_F(SchedulerTest, ACallCancelledByAnotherDueInTheSameTickDoesNotRun) {
  s.callLater(a.get(), "first", 0.1f, [&] {
    ran.push_back("first");
    s.cancel(b.get(), "second");
  });
  s.callLater(b.get(), "second", 0.2f, note("second"));
  s.callLater(b.get(), "third", 0.3f, note("third"));
  tick(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
}

// A call with a null owner has no lifetime to follow and runs regardless. The owned call is
// dropped, without a cancel, once its owner is gone.
TEST_F(SchedulerTest, CallsOfAGoneOwnerNeverRunAndOwnerlessCallsDo) {
  s.callLater(a.get(), "gone", 0.1f, note("gone"));
  s.callLater(nullptr, "free", 0.1f, note("free"));
  a.reset();
  tick(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"free"}));
}

// ---- routines ----

Routine everyFrame(std::vector<int>* seen, int frames) {
  // Each number is noted before its wait and -1 after the last one, so the length of the list
  // shows how often the routine has run: once at the start and once for each resume.
  for (int i = 0; i < frames; ++i) {
    seen->push_back(i);
    co_await nextFrame();
  }
  seen->push_back(-1);
}

Routine afterSeconds(std::vector<double>* at, const double* clock, float wait) {
  // The clock is read through a pointer, so each entry holds the time of the resume, not the time
  // at the start.
  at->push_back(*clock);
  co_await waitSeconds(wait);
  at->push_back(*clock);
  co_await waitSeconds(wait);
  at->push_back(*clock);
}

Routine finishesAtOnce(int* n) {
  ++*n;
  co_return;
}

TEST_F(SchedulerTest, NextFrameResumesOncePerTick) {
  std::vector<int> seen;
  const RoutineId id = s.start(a.get(), everyFrame(&seen, 3));
  // A routine that is still waiting gets a nonzero id; 0 is returned for one that has already
  // finished.
  EXPECT_NE(id, 0u);
  EXPECT_EQ(seen, (std::vector<int>{0}));  // ran at once up to its first wait
  EXPECT_TRUE(s.isRunning(id));
  tick(0.01);
  tick(0.01);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  tick(0.01);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1}));
  EXPECT_FALSE(s.isRunning(id));
  EXPECT_EQ(s.runningRoutines(), 0u);
}

// The steps of 0.1 tell two ways of counting apart. Counted from the resume at 0.3 the second wait
// ends at 0.55, so the tick at 0.6 resumes it. Counted from the due time of 0.25 it would end at
// 0.5 and resume there.
TEST_F(SchedulerTest, WaitSecondsResumesOnceTheTimeHasPassed) {
  std::vector<double> at;
  s.start(a.get(), afterSeconds(&at, &now, 0.25f));
  for (int i = 0; i < 12; ++i) tick(0.1);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_DOUBLE_EQ(at[0], 0.0);
  EXPECT_NEAR(at[1], 0.3, 1e-9);  // first tick at or after 0.25
  EXPECT_NEAR(at[2], 0.6, 1e-9);  // counted from the resume at 0.3
}

TEST_F(SchedulerTest, ARoutineThatFinishesAtOnceIsNotKept) {
  int n = 0;
  EXPECT_EQ(s.start(a.get(), finishesAtOnce(&n)), 0u);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(s.runningRoutines(), 0u);
}

// Lives in a routine's frame and tells when the frame is freed.
struct FrameGuard {
  // Points to a flag outside the frame, since the flag is read after the frame is gone.
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

// Stopping itself must not free the frame it is still running in.
Routine stopsItself(Scheduler* s, RoutineId* self, int* steps, bool* freed, bool* freedDuringStop) {
  FrameGuard guard{freed};
  for (;;) {
    ++*steps;
    // The id is known only after start has returned, and the first step runs before that. Waiting
    // until step 3 makes sure that the id behind the pointer has been set.
    if (*steps == 3) {
      s->stop(*self);
      *freedDuringStop = *freed;
    }
    co_await nextFrame();
  }
}

// Acts in step 2, which is its first tick. The loop has no end of its own, so the guard is
// destroyed only when the scheduler frees the frame.
Routine stopsOthers(Scheduler* s, const Object* owner, int* steps, bool* freed, bool* freedDuringStop) {
  FrameGuard guard{freed};
  for (;;) {
    ++*steps;
    if (*steps == 2) {
      s->stopAll(owner);  // its own owner's routines, itself among them
      *freedDuringStop = *freed;
    }
    co_await nextFrame();
  }
}

// Covers three ways to stop: between ticks by id, from inside by its own id, and from inside
// through the owner. The flags taken right after the inner stops must still be false, because the
// frame that holds the running code has to outlive the call.
TEST_F(SchedulerTest, RoutinesStoppedFromOutsideOrInside) {
  std::vector<int> seen;
  const RoutineId outside = s.start(a.get(), everyFrame(&seen, 100));
  RoutineId self = 0;
  int selfSteps = 0;
  bool selfFreed = false, selfFreedEarly = false;
  self = s.start(a.get(), stopsItself(&s, &self, &selfSteps, &selfFreed, &selfFreedEarly));
  // b's first routine stops every routine of b in its first tick, itself and the one after it.
  int allSteps = 0;
  bool allFreed = false, allFreedEarly = false;
  std::vector<int> bSeen;
  s.start(b.get(), stopsOthers(&s, b.get(), &allSteps, &allFreed, &allFreedEarly));
  // Started after the routine that stops them all, so its turn in the first tick would come later.
  // It must lose that turn, which leaves only the entry from its start.
  const RoutineId bOther = s.start(b.get(), everyFrame(&bSeen, 100));
  tick(0.01);
  s.stop(outside);
  EXPECT_FALSE(s.isRunning(outside));
  EXPECT_FALSE(s.isRunning(bOther));
  // The self-stopping routine has done two steps by now. It reaches its third in the first of
  // these ticks, and the others show that it is not resumed again.
  for (int i = 0; i < 5; ++i) tick(0.01);
  EXPECT_EQ(seen.size(), 2u);  // the start and one tick
  EXPECT_EQ(selfSteps, 3);
  EXPECT_FALSE(s.isRunning(self));
  EXPECT_EQ(allSteps, 2);
  EXPECT_EQ(bSeen.size(), 1u);
  EXPECT_EQ(s.runningRoutines(), 0u);
  // Freed once they had suspended, not while they ran.
  EXPECT_FALSE(selfFreedEarly);
  EXPECT_FALSE(allFreedEarly);
  EXPECT_TRUE(selfFreed);
  EXPECT_TRUE(allFreed);
}

// The owner outlives the inner block, so it is the scheduler's destructor that frees the frame.
// The step count stays at 1: the routine is destroyed where it waits, not resumed to finish.
TEST_F(SchedulerTest, DestroyingTheSchedulerFreesRunningRoutines) {
  bool freed = false, early = false;
  int steps = 0;
  RoutineId id = 0;
  {
    Scheduler local;
    id = local.start(a.get(), stopsItself(&local, &id, &steps, &freed, &early));
    EXPECT_TRUE(local.isRunning(id));
  }
  EXPECT_TRUE(freed);
  EXPECT_EQ(steps, 1);
}

// The list holds the entry from the start and one from the tick before the owner went. The routine
// is also removed, not just passed over.
TEST_F(SchedulerTest, RoutinesOfAGoneOwnerEnd) {
  std::vector<int> seen;
  s.start(a.get(), everyFrame(&seen, 100));
  tick(0.01);
  a.reset();
  tick(0.01);
  tick(0.01);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(s.runningRoutines(), 0u);
}

Routine startsAnother(Scheduler* s, const std::shared_ptr<Owner>* owner, std::vector<int>* seen) {
  co_await nextFrame();
  // This start happens while the scheduler is resuming its routines, so the new one joins during
  // the tick.
  s->start(owner->get(), everyFrame(seen, 100));
  co_await nextFrame();
}

TEST_F(SchedulerTest, ARoutineStartedDuringATickWaitsForTheNext) {
  std::vector<int> seen;
  s.start(a.get(), startsAnother(&s, &a, &seen));
  tick(0.01);
  EXPECT_EQ(seen, (std::vector<int>{0}));  // its body ran up to the first wait, no more
  tick(0.01);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

// The call has no delay and the routine waits for one frame, so both would act in the next tick if
// anything were left.
TEST_F(SchedulerTest, ClearDropsEverything) {
  std::vector<int> seen;
  s.start(a.get(), everyFrame(&seen, 100));
  s.callLater(a.get(), "x", 0, note("x"));
  s.clear();
  tick(0.1);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(s.pendingCalls(), 0u);
  EXPECT_EQ(s.runningRoutines(), 0u);
}

// ---- operations invoked by name ----

class Bell : public Component {
  VEL_TYPE(Bell)
  VEL_INVOKABLE(Bell)
 public:
  int rings = 0;
  int hushes = 0;
  void ring() { ++rings; }
  void hush() { ++hushes; }
};
// Lists the operations that can be invoked by name, with the base class whose operations are
// offered too. A method that is not listed cannot be found by its name.
VEL_INVOKES(Bell, ::eng::Component, VEL_CALL(ring) VEL_CALL(hush))

class LoudBell : public Bell {
  VEL_TYPE(LoudBell)
  VEL_INVOKABLE(LoudBell)
 public:
  int booms = 0;
  void boom() { ++booms; }
};
// Only the new operation is listed; the inherited ones are reached through Bell, named here as the
// base.
VEL_INVOKES(LoudBell, Bell, VEL_CALL(boom))

class InvokeTest : public ::testing::Test {
 protected:
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(1.0f / 60);
  }
  HeadlessPlatform platform;
  // Built from the platform, so it has to be declared after it.
  World world{platform};
};

TEST_F(InvokeTest, InvokeCallsTheNamedOperationAfterTheDelay) {
  Bell* bell = world.createObject("Tower")->addComponent<Bell>();
  EXPECT_TRUE(bell->invoke("ring", 0.1f));
  EXPECT_TRUE(bell->isInvoking("ring"));
  EXPECT_FALSE(bell->isInvoking("hush"));
  step(4);  // ~0.067 s
  EXPECT_EQ(bell->rings, 0);
  // Eight frames make about 0.133 s, which is past the delay of 0.1 s.
  step(4);
  EXPECT_EQ(bell->rings, 1);
  EXPECT_FALSE(bell->isInvoking("ring"));
  // An invoke runs once. Twenty more frames must not repeat it.
  step(20);
  EXPECT_EQ(bell->rings, 1);
}

TEST_F(InvokeTest, CancelInvokeAndZeroDelay) {
  Bell* bell = world.createObject("Tower")->addComponent<Bell>();
  bell->invoke("ring", 0.05f);
  bell->invoke("hush", 0.05f);
  bell->cancelInvoke("ring");
  // Cancelling affects only what was pending at that moment, so the same operation can be invoked
  // again at once.
  bell->invoke("ring", 0);
  step();
  EXPECT_EQ(bell->rings, 1);  // only the zero-delay one, in the first frame
  EXPECT_EQ(bell->hushes, 0);
  // After six frames 0.1 s have passed. The "hush" due at 0.05 s has run, and the cancelled "ring"
  // has not come back.
  step(5);
  EXPECT_EQ(bell->rings, 1);
  EXPECT_EQ(bell->hushes, 1);
}

// Being disabled does not hold back a component's invokes. The lookup goes from the derived class
// to its base, but not the other way round.
TEST_F(InvokeTest, InheritedOperationsAreFoundAndDisabledComponentsStillRunThem) {
  LoudBell* bell = world.createObject("Tower")->addComponent<LoudBell>();
  bell->setEnabled(false);
  EXPECT_TRUE(bell->invoke("ring", 0));
  EXPECT_TRUE(bell->invoke("boom", 0));
  step();
  EXPECT_EQ(bell->rings, 1);
  EXPECT_EQ(bell->booms, 1);
  Bell* plain = world.createObject("Chapel")->addComponent<Bell>();
  vtest::LogCapture logged;
  EXPECT_FALSE(plain->invoke("boom", 0));  // the derived class's operation is not the base's
}

// An unknown name is reported by a return value of false and one warning that names the object and
// the operation. Nothing may be left in the scheduler.
TEST_F(InvokeTest, UnknownOperationIsLoggedAndNothingIsScheduled) {
  Bell* bell = world.createObject("Tower")->addComponent<Bell>();
  vtest::LogCapture logged;
  EXPECT_FALSE(bell->invoke("toll", 0.1f));
  ASSERT_EQ(logged.lines(log::Level::Warning).size(), 1u);
  EXPECT_EQ(logged.lines(log::Level::Warning)[0], "Tower invoke not find fun:toll");
  EXPECT_FALSE(bell->isInvoking("toll"));
  EXPECT_EQ(world.scheduler().pendingCalls(), 0u);
}

TEST_F(InvokeTest, InvokesOfADestroyedComponentNeverRun) {
  SceneObject* tower = world.createObject("Tower");
  Bell* bell = tower->addComponent<Bell>();
  Bell* other = world.createObject("Chapel")->addComponent<Bell>();
  const std::shared_ptr<Object> keep = bell->shared_from_this();  // to read it after the frame
  bell->invoke("ring", 0.05f);
  other->invoke("ring", 0.05f);
  world.destroy(tower);
  // The invoke is no longer pending as soon as the object is destroyed, before the next frame is
  // stepped.
  EXPECT_FALSE(bell->isInvoking("ring"));
  step(10);
  EXPECT_EQ(bell->rings, 0);
  // The other bell was given the same delay and did ring, so enough time has passed for the first
  // one to have run.
  EXPECT_EQ(other->rings, 1);
}

}  // namespace
}  // namespace eng
