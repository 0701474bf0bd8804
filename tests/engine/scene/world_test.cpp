/*
 * Steps a World on a headless platform and checks the order and number of hook calls, destruction,
 * scene changes, lookups and transforms. Recorder components append to one list shared by the
 * fixture, and take() hands that list over and empties it, so an expectation covers just the calls
 * since the last take(). Many tests therefore step and take once to get past awake and start
 * before the action they are about. The scene tests add a temporary asset folder on top of the
 * same fixture.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/input/finger_input.h"
#include "engine/input/scripted_fingers.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_load_op.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_source.h"
#include "engine/time/routine.h"
#include "engine/util/log.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// Writes "tag:hook" for every lifecycle call; optional per-frame actions run inside update.
class Recorder : public Component {
  VEL_TYPE(Recorder)
 public:
  // The default mask leaves out fixedUpdate, so the exact event lists need not account for how
  // many fixed steps fall into a frame.
  Recorder(Events* events, std::string tag, unsigned process = kUpdate | kLateUpdate)
      : events_(events), tag_(std::move(tag)) {
    setProcess(process);
  }
  std::function<void(Recorder&)> onUpdate;

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  // The event is noted before the action runs, so whatever the action causes comes after "update"
  // in the list.
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { note("lateUpdate"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  // Counts over the shared list, so a take() in between starts the count again from zero. The
  // whole entry is compared, which keeps tag "a" from matching "ab:update".
  int count(const std::string& hook) const {
    int n = 0;
    for (auto& e : *events_)
      if (e == tag_ + ":" + hook) ++n;
    return n;
  }

 private:
  void note(const char* hook) { events_->push_back(tag_ + ":" + hook); }
  Events* events_;
  std::string tag_;
};

class BasePart : public Component {
  VEL_TYPE(BasePart)
};
// A lookup for BasePart has to find this one too, while a lookup for DerivedPart must not find a
// plain BasePart.
class DerivedPart : public BasePart {
  VEL_TYPE(DerivedPart)
};
class OtherPart : public Component {
  VEL_TYPE(OtherPart)
};

// Looks for the root "A" when destroyed.
class BatchLooker : public Component {
  VEL_TYPE(BatchLooker)
 public:
  // Where onDestroy writes the result of its lookup. It is written through without a check, so it
  // must be set before the object is destroyed.
  SceneObject** seen = nullptr;
  void onDestroy() override { *seen = world().find("A"); }
};

class WorldTest : public ::testing::Test {
 protected:
  // Frames are a sixtieth of a second, so step(30) is half a second of world time. Delays in the
  // tests are chosen against this.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(1.0f / 60);
  }
  Recorder* record(SceneObject* o, const std::string& tag, unsigned process = Component::kUpdate | Component::kLateUpdate) {
    return o->addComponent<Recorder>(&events, tag, process);
  }
  // The events since the last call.
  Events take() { return std::exchange(events, {}); }

  Events events;  // before the world: its teardown still writes onDestroy here
  // World is built on the platform, so the platform has to be declared first; members are
  // destroyed in reverse order, which ends the world before it.
  HeadlessPlatform platform;
  World world{platform};
};

// ---- lifecycle ----

TEST_F(WorldTest, AwakeAndEnableAtOnceStartDeferredToTheNextFrame) {
  SceneObject* a = world.createObject("A");
  record(a, "a");
  // Both hooks ran inside addComponent, before any frame. The outer parentheses are needed because
  // the macro would otherwise split its arguments at the commas between the braces.
  EXPECT_EQ(take(), (Events{"a:awake", "a:onEnable"}));
  step();
  EXPECT_EQ(take(), (Events{"a:start", "a:update", "a:lateUpdate"}));
  step();
  EXPECT_EQ(take(), (Events{"a:update", "a:lateUpdate"}));
}

TEST_F(WorldTest, WithinAFrameEveryUpdateRunsBeforeAnyLateUpdate) {
  record(world.createObject("A"), "a");
  record(world.createObject("B"), "b");
  step();
  // The hooks of adding run per object as it is made, but in the frame each phase finishes for all
  // components before the next begins: both starts, both updates, then both late updates.
  EXPECT_EQ(take(), (Events{"a:awake", "a:onEnable", "b:awake", "b:onEnable", "a:start", "b:start", "a:update",
                            "b:update", "a:lateUpdate", "b:lateUpdate"}));
}

TEST_F(WorldTest, AComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
  SceneObject* a = world.createObject("A");
  Recorder* ra = record(a, "a");
  step();
  take();
  ra->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    record(self.object(), "late");
  };
  step();
  // In the frame it is added, the new component gets awake and onEnable at once but no start,
  // update or lateUpdate, even though the late phase had not begun when it was added.
  EXPECT_EQ(take(), (Events{"a:update", "late:awake", "late:onEnable", "a:lateUpdate"}));
  step();
  // Pending starts run ahead of all updates, so "late:start" comes before the update of the older
  // component.
  EXPECT_EQ(take(), (Events{"late:start", "a:update", "late:update", "a:lateUpdate", "late:lateUpdate"}));
}

TEST_F(WorldTest, HiddenObjectGetsNoAwakeUntilShown) {
  SceneObject* a = world.createObject("A");
  a->setActive(false);
  Recorder* r = record(a, "a");
  step(3);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(r->hasAwoken());
  a->setActive(true);
  // Showing the object catches up on awake and onEnable inside setActive; start still waits for
  // the next frame, as it does for a component added to a visible object.
  EXPECT_EQ(take(), (Events{"a:awake", "a:onEnable"}));
  step();
  EXPECT_EQ(take(), (Events{"a:start", "a:update", "a:lateUpdate"}));
}

// The middle object has no recorder, so the test shows the change passing through it to the
// grandchild. The grandchild's own flag stays set; only the flag that takes its parents into
// account turns false, which is why showing the parent again is enough to restore it.
TEST_F(WorldTest, HidingAParentDisablesTheChildrensComponents) {
  SceneObject* parent = world.createObject("P");
  SceneObject* child = world.createObject("C", parent);
  SceneObject* grandchild = world.createObject("G", child);
  record(parent, "p");
  record(grandchild, "g");
  step();
  take();
  parent->setActive(false);
  EXPECT_EQ(take(), (Events{"p:onDisable", "g:onDisable"}));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_TRUE(grandchild->activeSelf());
  step(3);
  EXPECT_TRUE(take().empty());
  parent->setActive(true);
  EXPECT_EQ(take(), (Events{"p:onEnable", "g:onEnable"}));  // no second awake
  step();
  EXPECT_EQ(take(), (Events{"p:update", "g:update", "p:lateUpdate", "g:lateUpdate"}));  // no second start
}

// A panel that hides itself when it wakes stays hidden: its other components and its
// children are not turned on behind its back.
TEST_F(WorldTest, AnObjectThatHidesItselfInAwakeStaysHidden) {
  SceneObject* panel = world.createObject("Panel");
  panel->setActive(false);
  record(panel, "panel");
  record(panel, "other");
  Recorder* child = record(world.createObject("Child", panel), "child");
  // Hides the object from inside the very loop that is waking its components, so that loop has to
  // notice the change before it goes on to the children.
  struct Hider : Component {
    void awake() override { object()->setActive(false); }
  };
  panel->addComponent<Hider>();
  // The hider is last on the object: the two before it wake and turn on, then it hides
  // the panel, which turns them off again; the child never turns on.
  panel->setActive(true);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(take(), (Events{"panel:awake", "panel:onEnable", "other:awake", "other:onEnable", "panel:onDisable",
                            "other:onDisable"}));
  EXPECT_FALSE(child->hasAwoken());
  // The first two components woke but were turned off before a frame ran, so they must not get
  // their start while hidden.
  step(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, ShowingAChildUnderAHiddenParentDoesNothing) {
  SceneObject* parent = world.createObject("P");
  parent->setActive(false);
  SceneObject* child = world.createObject("C", parent);
  Recorder* r = record(child, "c");
  // Turning the child's own flag off and on changes nothing that can be seen, because the parent
  // still hides it. No onDisable is due either, as the component was never enabled.
  child->setActive(false);
  child->setActive(true);
  EXPECT_FALSE(r->hasAwoken());
  EXPECT_TRUE(take().empty());
  // Moving it under an active root wakes it.
  child->setParent(nullptr);
  // The move itself makes the child visible, so setParent has to run the overdue hooks before it
  // returns.
  EXPECT_EQ(take(), (Events{"c:awake", "c:onEnable"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoUpdateButStillAnswersCalls) {
  SceneObject* a = world.createObject("A");
  Recorder* r = record(a, "a");
  step();
  take();
  r->setEnabled(false);
  EXPECT_EQ(take(), (Events{"a:onDisable"}));
  EXPECT_FALSE(r->isActiveAndEnabled());
  bool called = false;
  // The call is owned by the disabled component and due after 0.05 seconds; the ten frames below
  // cover about 0.17. Being disabled stops per-frame hooks, not scheduled calls. Only destroying
  // the owner drops them.
  world.scheduler().callLater(r, "later", 0.05f, [&] { called = true; });
  step(10);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(called);
  r->setEnabled(true);
  EXPECT_EQ(take(), (Events{"a:onEnable"}));
  step();
  EXPECT_EQ(take(), (Events{"a:update", "a:lateUpdate"}));
}

TEST_F(WorldTest, DisabledBeforeTheFirstFrameStartsWhenEnabled) {
  Recorder* r = record(world.createObject("A"), "a");
  r->setEnabled(false);
  step(2);
  EXPECT_FALSE(r->hasStarted());
  // Drops awake, onEnable and onDisable, which all ran before the first frame.
  take();
  r->setEnabled(true);
  step();
  // The start missed in the two frames while disabled is still owed, and it comes ahead of the
  // first update.
  EXPECT_EQ(take(), (Events{"a:onEnable", "a:start", "a:update", "a:lateUpdate"}));
}

TEST_F(WorldTest, OnlyRequestedPerFrameCallsRun) {
  struct Case {
    const char* name;
    unsigned process;
    bool update, late, fixed;
  };
  const Case cases[] = {
      {"none", Component::kNone, false, false, false},
      {"update", Component::kUpdate, true, false, false},
      {"late", Component::kLateUpdate, false, true, false},
      {"fixed", Component::kFixedUpdate, false, false, true},
      {"all", Component::kUpdate | Component::kLateUpdate | Component::kFixedUpdate, true, true, true},
  };
  std::vector<Recorder*> recs;
  // The events are not taken in this test, so the counts below cover the whole run.
  for (const Case& c : cases) recs.push_back(record(world.createObject(c.name), c.name, c.process));
  step(30);  // half a second: many fixed steps
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Start does not depend on the mask: the component that asked for no per-frame calls gets it
    // as well.
    EXPECT_EQ(recs[i]->count("start"), 1);
    EXPECT_EQ(recs[i]->count("update") > 0, cases[i].update);
    EXPECT_EQ(recs[i]->count("lateUpdate") > 0, cases[i].late);
    // Only whether fixedUpdate ran is checked, because its number depends on the length of the
    // fixed step and not on the 30 frames.
    EXPECT_EQ(recs[i]->count("fixedUpdate") > 0, cases[i].fixed);
    if (cases[i].update) {
      EXPECT_EQ(recs[i]->count("update"), 30);
    }
  }
}

// ---- destroy ----

TEST_F(WorldTest, DestroyRunsHooksOnceAndRefsReadNullAtOnce) {
  SceneObject* parent = world.createObject("P");
  SceneObject* child = world.createObject("C", parent);
  Recorder* rp = record(parent, "p");
  Recorder* rc = record(child, "c");
  step();
  take();
  Ref<SceneObject> refParent(parent), refChild(child);
  Ref<Recorder> refRp(rp), refRc(rc);
  world.destroy(parent);
  // The whole subtree is disabled before anything in it is destroyed, so an onDestroy hook does
  // not meet a relative that is still enabled. Parents come before children in both passes.
  EXPECT_EQ(take(), (Events{"p:onDisable", "c:onDisable", "p:onDestroy", "c:onDestroy"}));
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refRp);
  EXPECT_FALSE(refRc);
  EXPECT_EQ(world.find("P"), nullptr);
  EXPECT_EQ(world.find("C"), nullptr);
  EXPECT_TRUE(world.roots().empty());
  world.destroy(parent);  // again: nothing
  world.destroy(rc);
  // The repeated calls must not add a second onDisable or onDestroy, either at once or in later
  // frames.
  step(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, RootsDestroyedInABatchLeaveTheRootListTogetherWhenItCloses) {
  for (const char* name : {"A", "B", "C", "D"}) record(world.createObject(name), name);
  step();
  // It starts as a real object, not null, so the null found at the end proves that the hook ran
  // and that its lookup failed.
  take();
  // A hook that looks for a root destroyed earlier in the batch finds nothing.
  SceneObject* seenFromHook = world.find("D");
  world.find("D")->addComponent<BatchLooker>()->seen = &seenFromHook;
  {
    World::DestroyBatch outer(world);
    {
      World::DestroyBatch inner(world);
      world.destroy(world.find("A"));
    }
    // The inner batch has closed, but the outer one is still open, and only the outermost close
    // takes destroyed roots out of the list. Code that walks roots() during a batch can thus meet
    // destroyed ones.
    EXPECT_EQ(world.roots().size(), 4u);  // still there until the last batch closes, but gone to find
    EXPECT_EQ(world.find("A"), nullptr);
    world.destroy(world.find("D"));
    world.createObject("E");
    // A and D are destroyed but still listed, and E is added at the end: 4 + 1 = 5. After the
    // close the survivors keep their order.
    EXPECT_EQ(world.roots().size(), 5u);
  }
  EXPECT_EQ(seenFromHook, nullptr);
  std::vector<std::string> names;
  for (auto& r : world.roots()) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "E"}));
  EXPECT_EQ(take(), (Events{"A:onDisable", "A:onDestroy", "D:onDisable", "D:onDestroy"}));
}

TEST_F(WorldTest, DestroyingAComponentLeavesItsObject) {
  SceneObject* a = world.createObject("A");
  Recorder* r = record(a, "a");
  a->addComponent<OtherPart>();
  step();
  take();
  world.destroy(r);
  EXPECT_EQ(take(), (Events{"a:onDisable", "a:onDestroy"}));
  // The component is gone from lookups at once, before a frame has run.
  EXPECT_EQ(a->getComponent<Recorder>(), nullptr);
  EXPECT_NE(a->getComponent<OtherPart>(), nullptr);
  EXPECT_EQ(world.find("A"), a);
  step();
  EXPECT_TRUE(take().empty());
}

TEST_F(WorldTest, DestroyOfANeverAwokenComponentRunsNoHooks) {
  SceneObject* a = world.createObject("A");
  a->setActive(false);
  record(a, "a");
  world.destroy(a);
  // Hooks come in pairs: without an awake there is no onDestroy, and without an onEnable there is
  // no onDisable.
  EXPECT_TRUE(take().empty());
}

// Has no end of its own, so it stops only when the scheduler drops it. The counter must outlive
// the routine.
Routine tickForever(int* n) {
  for (;;) {
    ++*n;
    co_await nextFrame();
  }
}

TEST_F(WorldTest, DestroyedOwnersDelayedCallsAndRoutinesNeverRun) {
  SceneObject* a = world.createObject("A");
  Recorder* r = record(a, "a");
  bool objectCall = false, componentCall = false;
  int objectTicks = 0, componentTicks = 0;
  world.scheduler().callLater(a, "obj", 0.1f, [&] { objectCall = true; });
  world.scheduler().callLater(r, "comp", 0.1f, [&] { componentCall = true; });
  world.scheduler().start(a, tickForever(&objectTicks));
  world.scheduler().start(r, tickForever(&componentTicks));
  step();
  // One tick comes from running up to the first co_await when the routine is started, the other
  // from being resumed in the frame.
  EXPECT_EQ(objectTicks, 2);
  EXPECT_EQ(componentTicks, 2);
  // Only the object is destroyed; its component goes with it, so calls and routines owned by
  // either must be dropped.
  world.destroy(a);
  // One frame of the 0.1 second delay had passed before the destroy. Twenty more are a third of a
  // second, well past the time both calls were due.
  step(20);
  EXPECT_FALSE(objectCall);
  EXPECT_FALSE(componentCall);
  EXPECT_EQ(objectTicks, 2);
  EXPECT_EQ(componentTicks, 2);
  EXPECT_EQ(world.scheduler().pendingCalls(), 0u);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

// As a local of a routine it is destroyed together with the routine's frame, so the flag tells
// when that frame was freed.
struct FrameGuard {
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

Routine destroysItsObject(World* world, SceneObject* object, bool* freed, bool* freedEarly, int* resumes) {
  FrameGuard guard{freed};
  co_await nextFrame();
  ++*resumes;
  // This destroys the routine's owner while the routine is running. Its frame must not be freed
  // yet, since the next lines still read from it; the flag is copied right after to prove that.
  world->destroy(object);
  *freedEarly = *freed;
  // Once suspended here the routine is no longer running, so its frame can be freed and the guard
  // sets its flag.
  co_await nextFrame();
  ++*resumes;  // never: the owner is gone
}

TEST_F(WorldTest, ARoutineMayDestroyItsOwnObject) {
  SceneObject* a = world.createObject("A");
  Recorder* r = record(a, "a");
  bool freed = false, freedEarly = false;
  int resumes = 0;
  world.scheduler().start(r, destroysItsObject(&world, a, &freed, &freedEarly, &resumes));
  step(3);
  // Only the first resume counts; three frames would have been enough for the second as well.
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(freedEarly);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(world.roots().empty());
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST_F(WorldTest, DestroyingInsideUpdateIsSafe) {
  // a destroys b (updated after it) and c (updated before it), then itself; d lives on.
  SceneObject* c = world.createObject("C");
  SceneObject* a = world.createObject("A");
  SceneObject* b = world.createObject("B");
  SceneObject* d = world.createObject("D");
  Recorder* rc = record(c, "c");
  Recorder* ra = record(a, "a");
  Recorder* rb = record(b, "b");
  record(d, "d");
  world.createObject("Kid", b);
  step();
  take();
  ra->onUpdate = [&](Recorder& self) {
    world.destroy(b);
    world.destroy(c);
    world.destroy(self.object());
    // The child of a destroyed object is out of reach of find within the same update, not just
    // after the frame.
    EXPECT_EQ(world.find("Kid"), nullptr);
  };
  (void)rc;
  (void)rb;
  step();
  // c had its update before a ran, b was still waiting for its own and must be skipped. None of
  // the three gets a lateUpdate, while d, which comes after the gap, must not be missed.
  EXPECT_EQ(take(), (Events{"c:update", "a:update", "b:onDisable", "b:onDestroy", "c:onDisable", "c:onDestroy",
                            "a:onDisable", "a:onDestroy", "d:update", "d:lateUpdate"}));
  step();
  EXPECT_EQ(take(), (Events{"d:update", "d:lateUpdate"}));
  EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(WorldTest, DestroyFromOnDestroyOfAnotherIsSafe) {
  SceneObject* a = world.createObject("A");
  SceneObject* b = world.createObject("B");
  struct Chain : Component {
    SceneObject* other = nullptr;
    int destroyed = 0;
    // Destroying a calls this on a, which destroys b, whose hook asks to destroy a again. That
    // inner request has to do nothing, or the two would call each other without end and the
    // counters would pass 1.
    void onDestroy() override {
      ++destroyed;
      world().destroy(other);
    }
  };
  auto* ca = a->addComponent<Chain>();
  auto* cb = b->addComponent<Chain>();
  ca->other = b;
  cb->other = a;
  world.destroy(a);
  EXPECT_EQ(ca->destroyed, 1);
  EXPECT_EQ(cb->destroyed, 1);
  EXPECT_TRUE(world.roots().empty());
  step();
}

// ---- scenes and persistent objects ----

class WorldSceneTest : public WorldTest {
 protected:
  // The process id in the folder name keeps test processes that run side by side apart. The asset
  // root is shared by the whole process, so the old one is saved here and put back in TearDown.
  // The world already exists when this runs, so it must look the root up when it loads.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vel_world_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "next.json") << R"({ "name": "Next", "objects": [ { "name": "Fresh" } ] })";
    oldRoot = assets::root();
    assets::setRoot(dir.string());
  }
  // The root is put back before its folder goes away. The error code form of remove_all keeps a
  // failed clean-up from throwing.
  void TearDown() override {
    assets::setRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string oldRoot;
};

TEST_F(WorldSceneTest, PersistentObjectsSurviveASceneChange) {
  SceneObject* keeper = world.createObject("Keeper");
  world.createObject("KeeperChild", keeper);
  SceneObject* temp = world.createObject("Temp");
  SceneObject* holder = world.createObject("Holder", temp);
  SceneObject* kept = world.createObject("Kept", holder);  // persistent from below: becomes a root
  record(keeper, "keeper");
  record(temp, "temp");
  record(kept, "kept");
  world.dontDestroyOnLoad(keeper);
  // Its ancestors are about to be destroyed with the scene, so it can only survive by leaving
  // them. keeper was a root already and takes its child along without a call for the child.
  world.dontDestroyOnLoad(kept);
  EXPECT_TRUE(keeper->persistent());
  EXPECT_EQ(kept->parent(), nullptr);
  step();
  take();
  Ref<SceneObject> tempRef(temp), holderRef(holder);

  ASSERT_TRUE(world.loadSceneFile(assets::scenePath("next")));
  // Loading by path takes the name written in the file, "Next"; loading by name gives "next"
  // instead.
  EXPECT_EQ(world.sceneName(), "Next");
  EXPECT_EQ(take(), (Events{"temp:onDisable", "temp:onDestroy"}));
  EXPECT_FALSE(tempRef);
  EXPECT_FALSE(holderRef);
  EXPECT_EQ(world.find("Temp"), nullptr);
  EXPECT_EQ(world.find("Keeper"), keeper);
  EXPECT_EQ(world.find("Keeper/KeeperChild"), keeper->child(0));
  EXPECT_EQ(world.find("Kept"), kept);
  EXPECT_NE(world.find("Fresh"), nullptr);
  step();
  // Objects that survive go on with their updates: no second awake or start, and no onDisable from
  // the change.
  EXPECT_EQ(take(), (Events{"keeper:update", "kept:update", "keeper:lateUpdate", "kept:lateUpdate"}));
}

TEST_F(WorldSceneTest, LoadSceneByNameHappensAtTheEndOfTheFrame) {
  Recorder* r = record(world.createObject("Old"), "old");
  step();
  // The call returns true although the change is still to come. The old object has to finish its
  // frame, including lateUpdate, before it is destroyed.
  r->onUpdate = [&](Recorder&) { EXPECT_TRUE(world.loadScene("next")); };
  take();
  step();
  // The frame ran to its end before the change.
  EXPECT_EQ(take(), (Events{"old:update", "old:lateUpdate", "old:onDisable", "old:onDestroy"}));
  // A scene loaded by name goes by that name (the one it is loaded again by).
  EXPECT_EQ(world.sceneName(), "next");
  EXPECT_NE(world.find("Fresh"), nullptr);
}

// A scene that switched finger input off for a move whose end never comes (the change kills
// it) must not leave the next scene deaf; a finger held across the change cannot tap there.
TEST_F(WorldSceneTest, TheNextSceneStartsWithFingerInputOn) {
  ScriptedFingers& fingers = platform.fingers();
  int downs = 0;
  world.input().addOnFingerDown([&](const Finger&) { ++downs; });
  fingers.press(1, Vec2(10, 10));
  // Finger events are handed out in a frame, so the press counts only after this step.
  step();
  ASSERT_EQ(downs, 1);
  world.input().setOff();
  ASSERT_TRUE(world.loadSceneFile(assets::scenePath("next")));
  EXPECT_TRUE(world.input().isOn());
  // The finger went down in the old scene and goes up in the new one. It is still listed for the
  // frame of its release, with an age of at least kHeldAge, which is what keeps it from counting
  // as a tap.
  fingers.release(1);
  step();
  ASSERT_EQ(world.input().fingers().size(), 1u);
  EXPECT_TRUE(world.input().fingers().front().up);
  EXPECT_GE(world.input().fingers().front().age, FingerInput::kHeldAge) << "a finger from the old scene is no tap";
}

TEST_F(WorldSceneTest, SceneNamesThatLeaveTheFolderAreRefused) {
  // A file that a path trick would reach.
  std::ofstream(dir / "outside.json") << R"({ "objects": [ { "name": "Outside" } ] })";
  fs::create_directories(dir / "scenes" / "sub");
  std::ofstream(dir / "scenes" / "sub" / "inner.json") << R"({ "objects": [ { "name": "Inner" } ] })";
  world.createObject("Current");
  // The names differ in why they must fail: some climb out, "sub/inner" goes down to a file that
  // exists, "a/../next" would lead back to a real scene, and "missing" is well formed but has no
  // file. The existing targets matter, because otherwise a plain failed lookup would pass the
  // test.
  const char* names[] = {"../outside", "sub/inner", "..", "a/../next", "next/", "", "/etc/passwd", "next.json",
                         "missing"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // A new capture for each name, so a warning about an earlier name cannot satisfy the check.
    vtest::LogCapture logged;
    EXPECT_FALSE(world.loadScene(name));
    EXPECT_TRUE(logged.has(std::string("\"") + name + "\"", log::Level::Warning))
        << logged.joined(log::Level::Warning);
    EXPECT_NE(world.find("Current"), nullptr);
  }
  // Called between frames, the change is done when the call returns, unlike a call made during an
  // update.
  EXPECT_TRUE(world.loadScene("next"));
  EXPECT_EQ(world.find("Current"), nullptr);
}

// A scene source holding scenes in memory, as a content bundle does.
class MemorySource : public SceneSource {
 public:
  // The std::less<> comparison lets find take a string_view without building a string from it.
  std::map<std::string, std::string, std::less<>> scenes;
  bool hasScene(std::string_view name) const override { return scenes.find(name) != scenes.end(); }
  // On a miss it returns false and leaves both outputs as they were; on a hit, text gets the scene
  // and where a label of its origin.
  bool readScene(std::string_view name, std::string& text, std::string& where) const override {
    auto it = scenes.find(name);
    if (it == scenes.end()) return false;
    text = it->second;
    where = "memory:" + it->first;
    return true;
  }
};

TEST_F(WorldSceneTest, ScenesComeFromTheAssetsFirstThenFromTheSourcesInOrder) {
  auto first = std::make_shared<MemorySource>();
  auto second = std::make_shared<MemorySource>();
  first->scenes["packed"] = R"({ "objects": [ { "name": "FromFirst" } ] })";
  second->scenes["packed"] = R"({ "objects": [ { "name": "FromSecond" } ] })";
  // Takes the name of a scene that the asset folder also has, to show that a source cannot replace
  // it.
  second->scenes["next"] = R"({ "objects": [ { "name": "Shadowed" } ] })";
  EXPECT_FALSE(world.hasScene("packed"));
  world.addSceneSource(first);
  world.addSceneSource(second);
  EXPECT_TRUE(world.hasScene("packed"));
  EXPECT_TRUE(world.hasScene("next"));
  // The name is checked before the sources are asked, so a path is refused here as it is in
  // loadScene.
  EXPECT_FALSE(world.hasScene("../next"));

  ASSERT_TRUE(world.loadScene("packed"));
  EXPECT_NE(world.find("FromFirst"), nullptr);
  EXPECT_EQ(world.sceneName(), "packed");
  ASSERT_TRUE(world.loadScene("next"));
  EXPECT_NE(world.find("Fresh"), nullptr);  // the base game's own scene wins

  // With the first source gone, the same name falls through to the second. Sources are removed by
  // address, so the test keeps its own pointers to them.
  world.removeSceneSource(first.get());
  ASSERT_TRUE(world.loadScene("packed"));
  EXPECT_NE(world.find("FromSecond"), nullptr);
  world.removeSceneSource(second.get());
  vtest::LogCapture logged;
  EXPECT_FALSE(world.hasScene("packed"));
  EXPECT_FALSE(world.loadScene("packed"));
  EXPECT_NE(world.find("FromSecond"), nullptr);  // nothing changed
}

TEST_F(WorldSceneTest, ABackgroundLoadHoldsAtNineTenthsUntilAllowedThenChangesAtTheFrameEnd) {
  world.createObject("Old");
  auto op = world.loadSceneAsync("next");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 0.0f);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    step();
    progress.push_back(op->progress());
  }
  // Read, parsed, then held: the old scene still runs.
  EXPECT_GT(progress[0], 0.0f);
  EXPECT_LT(progress[0], 0.9f);
  for (int i = 1; i < 5; ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(world.find("Old"), nullptr);

  Recorder* r = record(world.createObject("Asker"), "asker");
  // Set during update, the flag is seen at the end of the same frame, so a single step completes
  // the change.
  r->onUpdate = [&](Recorder&) { op->allowSceneActivation = true; };
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.find("Old"), nullptr);
  EXPECT_NE(world.find("Fresh"), nullptr);
  EXPECT_EQ(world.sceneName(), "next");
}

TEST_F(WorldSceneTest, BackgroundLoadFailuresAndADirectLoadThatOvertakesIt) {
  std::ofstream(dir / "scenes" / "broken.json") << "{ not json";
  std::ofstream(dir / "scenes" / "other.json") << R"({ "objects": [ { "name": "Other" } ] })";
  world.createObject("Old");
  {
    vtest::LogCapture logged;
    auto missing = world.loadSceneAsync("missing");
    EXPECT_TRUE(missing->failed());
    // A name with no scene behind it fails inside the call, before any frame. A failed operation
    // also counts as done, so waiting on isDone() ends, and failed() has to be asked as well.
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(logged.has("missing", log::Level::Error));
  }
  {
    vtest::LogCapture logged;
    auto broken = world.loadSceneAsync("broken");
    // Activation is allowed from the start, so nothing but the parse failure can keep the old
    // scene in place.
    broken->allowSceneActivation = true;
    step(3);
    EXPECT_TRUE(broken->failed());
    EXPECT_NE(world.find("Old"), nullptr);
  }
  auto slow = world.loadSceneAsync("next");
  // Two frames bring the load to the point where it is read, parsed and waiting for permission.
  step(2);
  ASSERT_TRUE(world.loadScene("other"));
  // The direct load ends the waiting one for good. Allowing it afterwards must not bring its scene
  // in over the newer one.
  EXPECT_TRUE(slow->failed());
  slow->allowSceneActivation = true;
  step(2);
  EXPECT_NE(world.find("Other"), nullptr);
  EXPECT_EQ(world.find("Fresh"), nullptr);
}

// ---- finding ----

TEST_F(WorldTest, FindByNameAndPathSeesActiveObjectsOnly) {
  SceneObject* room = world.createObject("Room");
  SceneObject* desk = world.createObject("Desk", room);
  SceneObject* drawer = world.createObject("Drawer", desk);
  SceneObject* shut = world.createObject("Shut", room);
  world.createObject("Key", shut);
  SceneObject* hiddenRoot = world.createObject("Attic");
  world.createObject("Box", hiddenRoot);
  // "Desk" still finds the one inside Room, because the tree below one root is searched before the
  // next root is looked at.
  SceneObject* second = world.createObject("Desk");  // a root of the same name, after Room
  shut->setActive(false);
  hiddenRoot->setActive(false);

  struct Case {
    const char* query;
    SceneObject* expected;
  };
  const Case cases[] = {
      {"Room", room},       {"Desk", desk},         {"Drawer", drawer},         {"Room/Desk", desk},
      {"Room/Desk/Drawer", drawer},                 {"Shut", nullptr},          {"Key", nullptr},
      {"Room/Shut", nullptr},                       {"Room/Shut/Key", nullptr}, {"Attic", nullptr},
      {"Attic/Box", nullptr},                       {"Room/Nope", nullptr},     {"Nope", nullptr},
      {"Desk/Drawer", nullptr},  // the root "Desk" has no drawer
      {"Room/", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // A query with a slash starts at a root, so "Desk/Drawer" fails although a desk with a drawer
    // exists below Room. One hidden object anywhere on the path is enough to give null, and so is
    // an empty last part, as in "Room/".
    EXPECT_EQ(world.find(c.query), c.expected);
  }
  // Hidden objects are still reachable from their parent.
  EXPECT_EQ(room->find("Shut/Key"), shut->child(0));
  // From Drawer, two steps up lead through Desk to Room, and Shut is found there although it is
  // hidden. Lookups from an object do not filter by visibility as the world's do.
  EXPECT_EQ(drawer->find("../../Shut"), shut);
  EXPECT_EQ(room->find("Desk/./Drawer"), drawer);
  desk->setActive(false);
  EXPECT_EQ(world.find("Desk"), second);
}

TEST_F(WorldTest, GetComponentFindsDerivedAsBase) {
  SceneObject* a = world.createObject("A");
  auto* other = a->addComponent<OtherPart>();
  auto* derived = a->addComponent<DerivedPart>();
  auto* base = a->addComponent<BasePart>();
  // The order of adding decides, not the closeness of the type: derived was added before base, so
  // it wins even for BasePart. Once it is destroyed below, the lookup moves on to base.
  EXPECT_EQ(a->getComponent<BasePart>(), derived);  // first in order, found through its base
  EXPECT_EQ(a->getComponent<DerivedPart>(), derived);
  EXPECT_EQ(a->getComponent<OtherPart>(), other);
  EXPECT_EQ(a->getComponents<BasePart>(), (std::vector<BasePart*>{derived, base}));
  EXPECT_EQ(a->getComponents<Component>().size(), 3u);

  SceneObject* b = world.createObject("B");
  b->addComponent<BasePart>();
  EXPECT_EQ(b->getComponent<DerivedPart>(), nullptr);  // a base is not its derived

  world.destroy(derived);
  EXPECT_EQ(a->getComponent<BasePart>(), base);
  SceneObject* kid = world.createObject("Kid", a);
  // The child has no components of its own, so the search has to go up to its parent.
  EXPECT_EQ(kid->getComponentInParent<OtherPart>(), other);
  EXPECT_EQ(world.findComponent<DerivedPart>(), nullptr);
}

TEST_F(WorldTest, GetComponentsInChildrenWithAndWithoutHidden) {
  SceneObject* root = world.createObject("Root");
  SceneObject* a = world.createObject("A", root);
  SceneObject* a1 = world.createObject("A1", a);
  SceneObject* hidden = world.createObject("H", root);
  SceneObject* underHidden = world.createObject("H1", hidden);
  SceneObject* b = world.createObject("B", root);
  auto* pRoot = root->addComponent<BasePart>();
  auto* pA1 = a1->addComponent<DerivedPart>();
  auto* pH = hidden->addComponent<BasePart>();
  auto* pH1 = underHidden->addComponent<DerivedPart>();
  auto* pB = b->addComponent<BasePart>();
  a->addComponent<OtherPart>();
  hidden->setActive(false);

  // The order is depth first: Root, A, A1, H, H1, B. Without the flag, a hidden object is left out
  // together with all that lies below it.
  EXPECT_EQ(root->getComponentsInChildren<BasePart>(), (std::vector<BasePart*>{pRoot, pA1, pB}));
  EXPECT_EQ(root->getComponentsInChildren<BasePart>(true), (std::vector<BasePart*>{pRoot, pA1, pH, pH1, pB}));
  EXPECT_EQ(root->getComponentsInChildren<DerivedPart>(), (std::vector<DerivedPart*>{pA1}));
  EXPECT_EQ(root->getComponentsInChildren<DerivedPart>(true), (std::vector<DerivedPart*>{pA1, pH1}));
  // The object the search starts from is held to the same rule: being hidden, it does not offer
  // even its own BasePart.
  EXPECT_EQ(hidden->getComponentInChildren<BasePart>(), nullptr);
  EXPECT_EQ(hidden->getComponentInChildren<DerivedPart>(true), pH1);
  EXPECT_EQ(a->getComponentInChildren<BasePart>(), pA1);
  EXPECT_EQ(world.findComponent<DerivedPart>(), pA1);
  a1->setActive(false);
  EXPECT_EQ(world.findComponent<DerivedPart>(), nullptr);
  EXPECT_EQ(world.findComponent<DerivedPart>(true), pA1);
}

// ---- transforms ----

::testing::AssertionResult near(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  // A NaN in either vector makes the comparison false, so it counts as a failure and not as a
  // match.
  if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

::testing::AssertionResult sameRotation(const Quat& a, const Quat& b, float tol = 1e-4f) {
  // q and -q are the same rotation, so the dot product may be 1 or -1. Both must be of unit
  // length. The tolerance is on the cosine of half the angle: 1e-4 lets through about 1.6 degrees.
  if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.w << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F(WorldTest, ChildOfARotatedScaledParentComposesItsPose) {
  SceneObject* parent = world.createObject("P");
  parent->setLocalPosition(Vec3(1, 2, 3));
  parent->setLocalEulerAngles(Vec3(0, 90, 0));  // yaw right: +Z turns to +X, +X to -Z
  parent->setLocalScale(Vec3(2.0f));
  SceneObject* child = world.createObject("C", parent);
  child->setLocalPosition(Vec3(1, 0, 0));
  child->setLocalEulerAngles(Vec3(0, 90, 0));
  // Scale, then turn, then shift: (1, 0, 0) doubles to (2, 0, 0), the yaw takes it to (0, 0, -2),
  // and adding (1, 2, 3) gives (1, 2, 1).
  EXPECT_TRUE(near(child->position(), Vec3(1, 2, 1)));
  EXPECT_TRUE(near(child->forward(), Vec3(0, 0, -1)));  // two right turns
  EXPECT_TRUE(near(child->lossyScale(), Vec3(2.0f)));
  EXPECT_TRUE(near(child->eulerAngles(), Vec3(0, 180, 0)));
  EXPECT_TRUE(near(parent->transformPoint(Vec3(0, 0, 1)), Vec3(3, 2, 3)));
  // A direction takes only the turn. With the scale it would have length 2, and with the position
  // it would be a point like the one above.
  EXPECT_TRUE(near(parent->transformDirection(Vec3(0, 0, 1)), Vec3(1, 0, 0)));
}

TEST_F(WorldTest, WorldAndLocalRoundTrips) {
  struct Parent {
    const char* name;
    Vec3 pos, euler, scale;
  };
  const Parent parents[] = {
      {"rotated and scaled", Vec3(1, 2, 3), Vec3(30, 45, 10), Vec3(2.0f)},
      {"non-uniform, no turn", Vec3(-4, 0, 1), Vec3(0.0f), Vec3(1, 3, 0.5f)},
      {"upside down", Vec3(0, 5, 0), Vec3(180, 0, 0), Vec3(0.5f)},
  };
  const Vec3 worldPos(3, -1, 7);
  const Quat worldRot = eulerToQuat(Vec3(10, 200, 30));
  for (const Parent& p : parents) {
    SCOPED_TRACE(p.name);
    SceneObject* grand = world.createObject("G");
    // A turned and shifted grandparent makes the setters go through two levels, so working from
    // the parent's local values alone would give a wrong pose.
    grand->setLocalEulerAngles(Vec3(0, -30, 0));
    grand->setLocalPosition(Vec3(0, 1, 0));
    SceneObject* parent = world.createObject("P", grand);
    parent->setLocalPosition(p.pos);
    parent->setLocalEulerAngles(p.euler);
    parent->setLocalScale(p.scale);
    SceneObject* child = world.createObject("C", parent);

    child->setPosition(worldPos);
    child->setRotation(worldRot);
    // Checked after the rotation was set as well: turning an object about its own origin must not
    // move it.
    EXPECT_TRUE(near(child->position(), worldPos));
    EXPECT_TRUE(sameRotation(child->rotation(), worldRot));
    EXPECT_TRUE(near(parent->transformPoint(child->localPosition()), worldPos));
    EXPECT_TRUE(near(parent->inverseTransformPoint(worldPos), child->localPosition()));
    const Vec3 v(0.3f, -2, 5);
    EXPECT_TRUE(near(child->inverseTransformPoint(child->transformPoint(v)), v));
    EXPECT_TRUE(near(child->inverseTransformDirection(child->transformDirection(v)), v));
    const Mat4 id = child->localToWorld() * child->worldToLocal();
    // The columns of the product are compared with those of the identity matrix. Vec3 keeps the
    // first three numbers of each, so the last column checks that the shift cancels out.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(Vec3(id[i]), Vec3(Mat4(1.0f)[i]))) << "column " << i;
    // Takes the parent and child with it, so each case starts without objects from the one before.
    world.destroy(grand);
  }
}

TEST_F(WorldTest, SetParentKeepsTheWorldPoseUnlessAskedNot) {
  SceneObject* parent = world.createObject("P");
  parent->setLocalPosition(Vec3(5, 0, -2));
  parent->setLocalEulerAngles(Vec3(0, 90, 20));
  parent->setLocalScale(Vec3(4.0f));
  SceneObject* a = world.createObject("A");
  a->setLocalPosition(Vec3(1, 2, 3));
  a->setLocalEulerAngles(Vec3(10, 20, 30));
  a->setLocalScale(Vec3(2.0f));
  const Vec3 pos = a->position();
  const Quat rot = a->rotation();

  // The world pose is kept by default, so the local values have to change: a world scale of 2
  // under a parent scaled by 4 becomes a local scale of 0.5.
  a->setParent(parent);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_TRUE(near(a->position(), pos));
  EXPECT_TRUE(sameRotation(a->rotation(), rot));
  EXPECT_TRUE(near(a->lossyScale(), Vec3(2.0f)));
  EXPECT_TRUE(near(a->localScale(), Vec3(0.5f)));

  a->setParent(nullptr);
  EXPECT_EQ(world.roots().size(), 2u);
  // A root has no parent to account for, so its local pose is its world pose, and the values from
  // before both moves must come back.
  EXPECT_TRUE(near(a->localPosition(), pos));
  EXPECT_TRUE(sameRotation(a->localRotation(), rot));
  EXPECT_TRUE(near(a->localScale(), Vec3(2.0f)));

  a->setParent(parent, false);  // keeps the local pose instead
  EXPECT_TRUE(near(a->localPosition(), pos));
  EXPECT_TRUE(near(a->localScale(), Vec3(2.0f)));
  // With the local pose kept, the object jumps: its old position is now read in the parent's
  // space.
  EXPECT_TRUE(near(a->position(), parent->transformPoint(pos)));

  // A parent cannot go under its own child.
  parent->setParent(a);
  // The refused call leaves both links as they were. Carrying it out would make a loop with no
  // root, which a walk up the parents could not leave.
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_EQ(a->parent(), parent);
}

TEST_F(WorldTest, RotateInOwnAxesOrWorldAxes) {
  struct Case {
    const char* name;
    Space space;
    Vec3 forward, up;
  };
  // Yawed right by 90 (forward +X), then pitched 90 about X.
  const Case cases[] = {
      {"self: about its own right axis", Space::Self, Vec3(0, -1, 0), Vec3(1, 0, 0)},
      {"world: about the world X axis", Space::World, Vec3(1, 0, 0), Vec3(0, 0, 1)},
  };
  // After the yaw, the object's own X axis points along world -Z. Pitching about that axis turns
  // forward from +X down to -Y and brings up to +X. About the world X axis, forward lies on the
  // axis and stays, while up goes from +Y to +Z.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(form == 0 ? "euler" : "axis and angle");
      SceneObject* o = world.createObject("O");
      o->setLocalEulerAngles(Vec3(0, 90, 0));
      if (form == 0)
        o->rotate(Vec3(90, 0, 0), c.space);
      else
        o->rotate(Vec3(1, 0, 0), 90, c.space);
      EXPECT_TRUE(near(o->forward(), c.forward));
      EXPECT_TRUE(near(o->up(), c.up));
      world.destroy(o);
    }
  }
  // Under a turned parent, a world-axes turn is still about the world axis.
  SceneObject* parent = world.createObject("P");
  parent->setLocalEulerAngles(Vec3(0, 0, 90));
  SceneObject* child = world.createObject("C", parent);
  const Vec3 before = child->forward();
  child->rotate(Vec3(0, 1, 0), 90, Space::World);
  // The parent's roll about Z leaves the child's forward at +Z, and 90 degrees about world Y takes
  // it to +X. The child's own Y axis lies along world -X, so a turn about that axis would give
  // another result.
  EXPECT_TRUE(near(child->forward(), angleAxis(90, Vec3(0, 1, 0)) * before));
  child->rotate(Vec3(0, 1, 0), -90, Space::World);
  EXPECT_TRUE(near(child->forward(), before));
}

}  // namespace
}  // namespace eng
