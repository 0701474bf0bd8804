// The one-shot animation components: where doPlay ends and when its callback runs, what
// doEnd and init do, the order of the two-part animations, and the scene-authored
// callback.
#include "game/core/base_an_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "game/core/base_move_an_item.h"
#include "game/core/base_move_and_rot_an_item.h"
#include "game/core/base_rot_an_item.h"
#include "game/core/base_show_an2d_item.h"
#include "game/core/base_show_an3d_item.h"
#include "game/register_game.h"
#include "tests/game/core/runtime_helpers_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::MeshRenderer;
using eng::SceneObject;
using eng::Vec3;
using eng::Vec4;
using helpers_test::HelpersWorld;

constexpr Vec3 kStartPos{0, 0, 0};
constexpr Vec3 kEndPos{1, -2, 3};
constexpr Vec3 kEndRot{0, 90, 30};
// Three unequal channels, so a fade that disturbed or swapped them would show in the exact colour
// checks.
constexpr Vec3 kTint{0.3f, 0.5f, 0.7f};

bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }
// Measures the angle between the two rotations instead of comparing Euler angles, as different
// triples can give the same rotation.
bool rotatedTo(const SceneObject* o, Vec3 euler) { return eng::quatAngle(o->localRotation(), eng::eulerToQuat(euler)) < 0.05f; }
bool unturned(const SceneObject* o) { return eng::quatAngle(o->localRotation(), eng::Quat(1, 0, 0, 0)) < 0.05f; }

// The helpers are public because the builders in itemCases are lambdas outside the class and reach
// them through a fixture reference.
class BaseAnItemTest : public HelpersWorld {
 public:
  // A picture tinted kTint at opacity `alpha`.
  MeshRenderer* tinted(const std::string& name, float alpha) { return picture(name, Vec4(kTint, alpha)); }
  bool tintKept(const MeshRenderer* m) const { return Vec3(m->color) == kTint; }
};

// One animation component with what the shared tests need to know of it. Both functions go through
// BaseAnItem, so one test body serves all the types.
struct ItemCase {
  const char* name;
  // Builds the item on `o` (its pictures too), in its start pose.
  std::function<BaseAnItem*(BaseAnItemTest&, SceneObject* o)> make;
  // Covers all parts of the animation: 0.6 for a move and a turn of 0.3 each, 2 for two fades of 1
  // each.
  float seconds;        // doPlay's length
  // Whether the object (and its pictures) are in the end pose.
  std::function<bool(BaseAnItem*)> atEnd;
  // False for the item that moves and then turns: its doEnd leaves it short of the end pose.
  bool doEndReachesEnd;  // doEnd puts the end pose at once
};

std::vector<ItemCase> itemCases() {
  return {
      {"BaseMoveAnItem",
       [](BaseAnItemTest&, SceneObject* o) {
         auto* it = o->addComponent<BaseMoveAnItem>();
         it->endValue = kEndPos;
         it->time = 0.5f;
         return it;
       },
       0.5f, [](BaseAnItem* it) { return near(it->object()->localPosition(), kEndPos); }, true},
      {"BaseRotAnItem",
       [](BaseAnItemTest&, SceneObject* o) {
         auto* it = o->addComponent<BaseRotAnItem>();
         it->endValue = kEndRot;
         it->time = 0.4f;
         return it;
       },
       0.4f, [](BaseAnItem* it) { return rotatedTo(it->object(), kEndRot); }, true},
      {"BaseMoveAndRotAnItem",
       [](BaseAnItemTest&, SceneObject* o) {
         auto* it = o->addComponent<BaseMoveAndRotAnItem>();
         it->endMoveValue = kEndPos;
         it->endRotValue = kEndRot;
         it->time = 0.3f;
         return it;
       },
       0.6f,
       [](BaseAnItem* it) {
         return near(it->object()->localPosition(), kEndPos) && rotatedTo(it->object(), kEndRot);
       },
       false},
      {"BaseShowAn2dItem with both pictures",
       [](BaseAnItemTest& t, SceneObject* o) {
         auto* it = o->addComponent<BaseShowAn2dItem>();
         it->sr = t.tinted("Sr", 1);
         it->connSr = t.tinted("ConnSr", 1);
         // The pictures are made opaque, which is the end pose, so init has to turn them
         // transparent before a play can be seen to do anything.
         it->init();
         return it;
       },
       2.0f,
       [](BaseAnItem* it) {
         auto* s = static_cast<BaseShowAn2dItem*>(it);
         return s->sr->color == Vec4(kTint, 1) && s->connSr->color == Vec4(kTint, 1);
       },
       true},
      {"BaseShowAn2dItem with one picture",
       [](BaseAnItemTest& t, SceneObject* o) {
         // connSr stays unset, so the second fade falls away and the play takes 1 s instead of 2.
         auto* it = o->addComponent<BaseShowAn2dItem>();
         it->sr = t.tinted("Sr", 1);
         it->init();
         return it;
       },
       1.0f, [](BaseAnItem* it) { return static_cast<BaseShowAn2dItem*>(it)->sr->color == Vec4(kTint, 1); }, true},
      {"BaseShowAn3dItem",
       [](BaseAnItemTest& t, SceneObject* o) {
         auto* it = o->addComponent<BaseShowAn3dItem>();
         it->mr = t.tinted("Mesh", 1);
         it->init();
         return it;
       },
       1.0f, [](BaseAnItem* it) { return static_cast<BaseShowAn3dItem*>(it)->mr->color == Vec4(kTint, 1); }, true},
  };
}

TEST_F(BaseAnItemTest, DoPlayEndsInTheEndPoseAndCallsBackOnceAtTheEnd) {
  for (const ItemCase& c : itemCases()) {
    SCOPED_TRACE(c.name);
    SceneObject* o = object(c.name);
    BaseAnItem* it = c.make(*this, o);
    int calls = 0;
    // Refers to the local count, so the item must be gone before the pass ends; destroying the
    // object below sees to that.
    it->callBackFun = [&] { ++calls; };
    EXPECT_FALSE(c.atEnd(it)) << "starts away from the end";
    it->doPlay();
    EXPECT_TRUE(it->isPlaying());
    // Truncating to whole steps keeps the time at or just below 90% of the length, so neither the
    // end pose nor the callback may be there yet.
    steps(static_cast<int>(c.seconds * 0.9f / helpers_test::kDt));
    EXPECT_FALSE(c.atEnd(it)) << "still on the way at 90%";
    EXPECT_EQ(calls, 0);
    stepPast(c.seconds * 0.1f);
    EXPECT_TRUE(c.atEnd(it));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(it->isPlaying());
    stepPast(c.seconds);
    EXPECT_EQ(calls, 1) << "once";
    world_->destroy(o);
  }
}

TEST_F(BaseAnItemTest, DoEndJumpsAtOnceWithoutTheCallbackAndStopsARunningPlay) {
  for (const ItemCase& c : itemCases()) {
    SCOPED_TRACE(c.name);
    SceneObject* o = object(c.name);
    BaseAnItem* it = c.make(*this, o);
    int calls = 0;
    it->callBackFun = [&] { ++calls; };
    it->doEnd();
    EXPECT_EQ(c.atEnd(it), c.doEndReachesEnd);
    EXPECT_EQ(calls, 0);

    // Cut short halfway.
    SceneObject* o2 = object(std::string(c.name) + "2");
    BaseAnItem* it2 = c.make(*this, o2);
    it2->callBackFun = [&] { ++calls; };
    it2->doPlay();
    steps(static_cast<int>(c.seconds / 2 / helpers_test::kDt));
    it2->doEnd();
    EXPECT_FALSE(it2->isPlaying());
    // Taken after doEnd, so it is where the item was left, which need not be the end position.
    const Vec3 pos = o2->localPosition();
    // A full length on from the halfway point, a play still running would have finished and called
    // back.
    stepPast(c.seconds);
    EXPECT_EQ(calls, 0) << "a stopped play does not call back";
    if (c.doEndReachesEnd)
      EXPECT_TRUE(c.atEnd(it2));
    else
      EXPECT_EQ(o2->localPosition(), pos) << "nothing moves after doEnd";
    world_->destroy(o);
    world_->destroy(o2);
  }
}

TEST_F(BaseAnItemTest, MoveAndRotMovesFirstThenTurns) {
  SceneObject* o = object("Lid");
  auto* it = o->addComponent<BaseMoveAndRotAnItem>();
  it->endMoveValue = kEndPos;
  it->endRotValue = kEndRot;
  // The time applies to each part, so the move runs from 0 to 0.5 s and the turn from 0.5 to 1 s.
  // The checks fall at about 0.25, 0.75 and 1.25 s: inside the move, inside the turn and after
  // both.
  it->time = 0.5f;
  it->doPlay();
  steps(static_cast<int>(0.25f / helpers_test::kDt));
  EXPECT_FALSE(near(o->localPosition(), kStartPos));
  EXPECT_TRUE(unturned(o)) << "no turn while moving";
  stepPast(0.5f);
  EXPECT_TRUE(near(o->localPosition(), kEndPos));
  EXPECT_FALSE(rotatedTo(o, kEndRot)) << "the turn has only begun";
  stepPast(0.5f);
  EXPECT_TRUE(rotatedTo(o, kEndRot));
}

TEST_F(BaseAnItemTest, ShowAn2dFadesTheSecondPictureAfterTheFirstAndKeepsTints) {
  SceneObject* o = object("Sign");
  auto* it = o->addComponent<BaseShowAn2dItem>();
  it->sr = tinted("Sr", 1);
  // Starts at 0.6 to show that the fade goes to full opacity and not back to the alpha the picture
  // had.
  it->connSr = tinted("ConnSr", 0.6f);
  it->init();
  EXPECT_EQ(it->sr->color, Vec4(kTint, 0)) << "init: fully transparent at once";
  EXPECT_EQ(it->connSr->color, Vec4(kTint, 0));
  it->doPlay();
  // Halfway through the first fade. The next stretch ends just after that fade, when the second
  // has barely begun and is still below 0.5.
  steps(static_cast<int>(0.5f / helpers_test::kDt));
  EXPECT_GT(it->sr->color.a, 0);
  EXPECT_EQ(it->connSr->color.a, 0) << "waits for the first";
  stepPast(BaseShowAn2dItem::kFadeSeconds - 0.5f);
  EXPECT_EQ(it->sr->color.a, 1);
  EXPECT_LT(it->connSr->color.a, 0.5f);
  stepPast(BaseShowAn2dItem::kFadeSeconds);
  EXPECT_EQ(it->connSr->color.a, 1);
  EXPECT_TRUE(tintKept(it->sr.get()));
  EXPECT_TRUE(tintKept(it->connSr.get()));
}

TEST_F(BaseAnItemTest, TheShowItemsFadeForOneSecondWhateverTheTime) {
  SceneObject* o = object("Glow");
  auto* it = o->addComponent<BaseShowAn3dItem>();
  it->mr = tinted("Mesh", 0);
  // Has no effect on the fade: the play is over after kFadeSeconds, not after 5 s.
  it->time = 5;
  int calls = 0;
  it->callBackFun = [&] { ++calls; };
  it->doPlay();
  stepPast(BaseShowAn3dItem::kFadeSeconds);
  EXPECT_EQ(it->mr->color.a, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseAnItemTest, TheBaseAnimatesNothingAndPlayOverCallsBack) {
  SceneObject* o = object("Plain");
  o->setLocalPosition(kEndPos);
  auto* it = o->addComponent<BaseAnItem>();
  EXPECT_EQ(it->time, 1);
  int calls = 0;
  it->callBackFun = [&] { ++calls; };
  it->doPlay();
  it->init();
  it->doEnd();
  // As long as the default time of 1, so a delayed callback from doPlay would have run by now. The
  // base starts none.
  stepPast(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(o->localPosition(), kEndPos);
  it->playOver();
  EXPECT_EQ(calls, 1);
  it->callBackFun = nullptr;
  it->playOver();  // nothing set: nothing runs
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseAnItemTest, APictureMissingFromAShowItemIsLoggedAndThePlayStillEnds) {
  SceneObject* o = object("Empty");
  auto* it = o->addComponent<BaseShowAn2dItem>();
  int calls = 0;
  it->callBackFun = [&] { ++calls; };
  vtest::LogCapture log;
  it->doPlay();
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "BaseShowAn2dItem on Empty: no picture sr")) << log.joined();
  // No step has run since doPlay: with neither picture set there is nothing to fade, so the
  // callback came during the call.
  EXPECT_EQ(calls, 1);
}

// ---- authored in a scene ----

// Counts the operation a scene's callback names.
class AnItemReceiver : public eng::Component {
  VEL_TYPE(AnItemReceiver)
  VEL_INVOKABLE(AnItemReceiver)

 public:
  int opened = 0;
  void onOpened() { ++opened; }
};

// Makes onOpened callable by its name, which is how the scene's callBackFun refers to it. The name
// noSuchThing is not listed, so a callback using it fails.
VEL_INVOKES(AnItemReceiver, eng::Component, VEL_CALL(onOpened))

TEST_F(BaseAnItemTest, ASceneCallbackRunsTheNamedOperationBeforeTheCodeCallback) {
  // Both registrations have to come before the load, since the scene names component types as
  // text. The receiver belongs to this test, so it is registered separately.
  registerGameTypes();
  VEL_REGISTER_COMPONENT(AnItemReceiver);
  vtest::TempFolder dir("an_item_test");
  ASSERT_TRUE(dir.ok());
  const std::string scene = dir.write("anim.json", R"({ "name": "Anim", "objects": [
      { "name": "Receiver", "components": [ { "type": "AnItemReceiver" } ] },
      { "name": "Door", "components": [ { "type": "BaseMoveAnItem", "fields": {
          "endValue": [0, 2, 0], "time": 0.25,
          "callBackFun": { "target": "Receiver", "method": "onOpened" } } } ] },
      { "name": "Wrong", "components": [ { "type": "BaseRotAnItem", "fields": {
          "endValue": [0, 45, 0], "time": 0.1,
          "callBackFun": { "target": "Receiver", "method": "noSuchThing" } } } ] } ] })");
  vtest::LogCapture log;
  ASSERT_TRUE(world_->loadSceneFile(scene));
  // The unknown method name on Wrong is not reported at load time; its error comes when that
  // callback runs, near the end of the test.
  EXPECT_TRUE(log.errors().empty()) << log.joined();
  auto* door = world_->find("Door")->getComponent<BaseMoveAnItem>();
  auto* receiver = world_->find("Receiver")->getComponent<AnItemReceiver>();
  ASSERT_NE(door, nullptr);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(door->time, 0.25f);
  EXPECT_EQ(door->endValue, Vec3(0, 2, 0));

  // -1 means the code callback never ran, 0 that it ran before the scene's call and 1 that it ran
  // after it.
  int openedSeenByCode = -1;
  // Adds to the callback from the scene and does not replace it: both run when the play ends.
  door->callBackFun = [&] { openedSeenByCode = receiver->opened; };
  eng::Component* byName = door;
  EXPECT_TRUE(byName->invokeNow("doPlay")) << "doPlay can be invoked by name";
  stepPast(0.25f);
  EXPECT_EQ(receiver->opened, 1);
  EXPECT_EQ(openedSeenByCode, 1) << "the scene call runs first";
  EXPECT_TRUE(near(door->object()->localPosition(), Vec3(0, 2, 0)));

  auto* wrong = world_->find("Wrong")->getComponent<BaseRotAnItem>();
  wrong->doPlay();
  stepPast(0.1f);
  EXPECT_TRUE(log.hasAt(eng::log::Level::Error, "has the operation \"noSuchThing\"")) << log.joined();
  // Still 1 from the door: a wrong name runs nothing in its place.
  EXPECT_EQ(receiver->opened, 1);
}

}  // namespace
