/*
 * Builds small JSON scenes around an Animator on an object named Rig and checks what it writes to
 * that object's children. Tests move time either with whole world frames or with play followed by
 * evaluate, then read back the pose, the state info, the triggers or the log. Positions are keyed
 * so that a clip time maps to an easy number, which lets one coordinate show which time was
 * applied. Where rows of a table need different fields, each row gets its own World on the
 * fixture's platform. The last part puts a probe beside the Animator to record the methods that
 * clip events call.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/anim/anim_test_support.h"

namespace eng {
namespace {
using namespace animtest;

// "Rig" with an Animator of the given fields, and a child "Box".
std::string rigScene(const std::string& animatorFields) {
  // The argument is spliced between the braces of the Animator's fields, so it is a bare list of
  // members without braces of its own.
  return R"({ "objects": [ { "name": "Rig",
    "components": [ { "type": "Animator", "fields": {)" +
         animatorFields + R"(} } ],
    "children": [ { "name": "Box" } ] } ] })";
}

// One state "Move", 4 s long; Box's position has keys at 1, 2 and 3 s (written out of order).
const char* kMoveFields = R"(
  "playOnStart": false,
  "states": [ { "name": "Move", "clip": { "length": 4, "curves": [
    { "path": "Box", "property": "localPosition", "keys": [
      { "t": 3, "value": [10, 20, 0] }, { "t": 1, "value": [2, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] } ] } } ])";

// A 2 s state "Slide" moving Box.x from 0 to 10, looping or not.
std::string slideFields(bool loop, const std::string& more = "") {
  // `more` lands straight after the states array, so when it is not empty it has to begin with a
  // comma. Box.x moves 5 units a second and so tells the clip time: 1.25 s gives 6.25.
  return std::string(R"("states": [ { "name": "Slide", "clip": { "length": 2, "loop": )") + (loop ? "true" : "false") +
         R"(, "curves": [ { "path": "Box", "property": "localPosition",
            "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] } ] } } ])" + more;
}

class AnimatorTest : public AnimWorld {
 protected:
  Animator* rig() { return comp<Animator>("Rig"); }
  float boxX() { return obj("Rig/Box")->localPosition().x; }
};

// The normalized time is a fraction of the 4 s clip, so 0.375 means 1.5 s. That is halfway from
// (2, 0, 0) to (10, 0, 0), which gives x = 6.
TEST_F(AnimatorTest, KeysAreLinearBetweenAndHeldOutside) {
  load(rigScene(kMoveFields));
  ASSERT_TRUE(log.errors().empty()) << log.joined();
  struct Case {
    float normalized;
    Vec3 expected;
  };
  // The times rise until the last row steps back to 0.3125, or 1.25 s: a quarter of the way from 2
  // to 10, so x = 4. A key search that could only move forward would fail there.
  const Case cases[] = {
      {0.0f, {2, 0, 0}},      // before the first key: held
      {0.125f, {2, 0, 0}},
      {0.25f, {2, 0, 0}},     // on the first key
      {0.375f, {6, 0, 0}},    // halfway between 1 s and 2 s
      {0.5f, {10, 0, 0}},
      {0.625f, {10, 10, 0}},
      {0.75f, {10, 20, 0}},   // the last key
      {1.0f, {10, 20, 0}},    // after it: held
      {0.3125f, {4, 0, 0}},   // going back works too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normalized);
    rig()->play("Move", 0, c.normalized);
    // play only sets the state and the time. Evaluating with a step of 0 writes the pose there
    // without moving on, so the fraction stays exact.
    rig()->evaluate(0);
    expectVec(obj("Rig/Box")->localPosition(), c.expected);
  }
}

// One 1 s clip holds a curve for each property kind, so normalized 0.5 must give the midpoint of
// each pair of keys, such as (1, 2, 3) between (0, 0, 0) and (2, 4, 6). Kinds that need a single
// number, such as opacity and float:, take it from the x of the value.
TEST_F(AnimatorTest, EveryPropertyKindIsWritten) {
  load(R"({ "objects": [ { "name": "Rig",
    "components": [ { "type": "Animator", "fields": { "playOnStart": false, "states": [
      { "name": "All", "clip": { "length": 1, "curves": [
        { "path": "Pos", "property": "localPosition", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 1, "value": [2, 4, 6] } ] },
        { "path": "Rot", "property": "localEulerAngles", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 1, "value": [0, 90, 0] } ] },
        { "path": "Scl", "property": "localScale", "keys": [ { "t": 0, "value": [1, 1, 1] }, { "t": 1, "value": [3, 1, 5] } ] },
        { "path": "Mesh", "property": "color", "keys": [ { "t": 0, "value": [1, 0, 0, 1] }, { "t": 1, "value": [0, 0, 1, 0] } ] },
        { "path": "Mesh", "property": "opacity", "keys": [ { "t": 0, "value": [1, 0, 0] }, { "t": 1, "value": [0, 0, 0] } ] },
        { "path": "Mesh", "property": "float:_Glow", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 1, "value": [4, 0, 0] } ] },
        { "path": "Mesh", "property": "color:_Tint", "keys": [ { "t": 0, "value": [0, 0, 0, 0] }, { "t": 1, "value": [1, 1, 1, 1] } ] },
        { "path": "Ui", "property": "uiColor", "keys": [ { "t": 0, "value": [1, 1, 1, 1] }, { "t": 1, "value": [1, 0, 1, 0] } ] },
        { "path": "Lamp", "property": "active", "keys": [ { "t": 0, "value": [1, 0, 0] }, { "t": 1, "value": [0, 0, 0] } ] }
      ] } } ] } } ],
    "children": [ { "name": "Pos" }, { "name": "Rot" }, { "name": "Scl" }, { "name": "Lamp" },
      { "name": "Mesh", "components": [ { "type": "MeshRenderer" } ] },
      { "name": "Ui", "components": [ { "type": "UiRect" }, { "type": "UiImage" } ] } ] } ] })");
  ASSERT_TRUE(log.errors().empty()) << log.joined();
  rig()->play("All", 0, 0.5f);
  rig()->evaluate(0);

  MeshRenderer* mesh = comp<MeshRenderer>("Rig/Mesh");
  struct Case {
    const char* property;
    std::function<Vec4()> read;
    Vec4 expected;
  };
  // Each reader runs when its row is checked, after the evaluate above. The -1 passed to getFloat
  // and getColor lies outside the keyed ranges, so it cannot pass for an animated value.
  const Case cases[] = {
      {"localPosition", [&] { return Vec4(obj("Rig/Pos")->localPosition(), 0); }, {1, 2, 3, 0}},
      {"localEulerAngles", [&] { return Vec4(obj("Rig/Rot")->localEulerAngles(), 0); }, {0, 45, 0, 0}},
      {"localScale", [&] { return Vec4(obj("Rig/Scl")->localScale(), 0); }, {2, 1, 3, 0}},
      {"color", [&] { return mesh->color; }, {0.5f, 0, 0.5f, 0.5f}},
      {"opacity", [&] { return Vec4(mesh->opacity, 0, 0, 0); }, {0.5f, 0, 0, 0}},
      {"float:_Glow", [&] { return Vec4(mesh->getFloat("_Glow", -1), 0, 0, 0); }, {2, 0, 0, 0}},
      {"color:_Tint", [&] { return mesh->getColor("_Tint", Vec4(-1)); }, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"uiColor", [&] { return comp<UiImage>("Rig/Ui")->color; }, {1, 0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    expectVec(c.read(), c.expected);
  }

  // "active" shows the object while x > 0.5.
  SceneObject* lamp = obj("Rig")->find("Lamp");  // found while hidden too
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->activeSelf()) << "x = 0.5 is not above 0.5";
  // The curve falls from 1 to 0. At 0.25 x is 0.75, so a lamp that the curve itself has hidden
  // comes back; at 0.75 x is 0.25 and it hides again.
  rig()->play("All", 0, 0.25f);
  rig()->evaluate(0);
  EXPECT_TRUE(lamp->activeSelf());
  rig()->play("All", 0, 0.75f);
  rig()->evaluate(0);
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AnimatorTest, SpeedsMultiplyAndNormalizedTimeGrowsPastOneHoldingTheEnd) {
  struct Case {
    float animatorSpeed;
    float stateSpeed;
    float normalizedAfterOneSecond;
  };
  // One second of a 2 s clip is 0.5, multiplied by both speeds: 3 and 1 give 1.5. The count is not
  // clamped at 1, while the pose stops at the last key, so x is 10 there and not 15.
  const Case cases[] = {
      {1, 1, 0.5f}, {0.5f, 1, 0.25f}, {1, 2, 1.0f}, {2, 2, 2.0f}, {3, 1, 1.5f}, {0, 1, 0}, {1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "animator " << c.animatorSpeed << ", state " << c.stateSpeed);
    // A new World for each row lets the speeds come from the scene fields, with no state left over
    // from the row before.
    World w{platform};
    auto doc = w.loader().parse(rigScene(R"("speed": )" + std::to_string(c.animatorSpeed) +
                                         R"(, "states": [ { "name": "Slide", "speed": )" +
                                         std::to_string(c.stateSpeed) + R"(, "clip": { "length": 2, "curves": [
        { "path": "Box", "property": "localPosition",
          "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] } ] } } ])"),
                                "speeds.json");
    ASSERT_TRUE(doc && w.loader().build(*doc, "speeds.json"));
    Animator* a = w.find("Rig")->getComponent<Animator>();
    for (int i = 0; i < 4; ++i) w.step(0.25f);
    const Animator::StateInfo info = a->currentStateInfo();
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.name, "Slide");
    EXPECT_NEAR(info.normalizedTime, c.normalizedAfterOneSecond, 1e-5f);
    EXPECT_NEAR(a->currentNormalizedTime(), c.normalizedAfterOneSecond, 1e-5f);
    EXPECT_NEAR(w.find("Rig/Box")->localPosition().x, 10 * std::min(c.normalizedAfterOneSecond, 1.0f), 1e-4f);
  }
}

TEST_F(AnimatorTest, LoopingWrapsThePoseButNotTheNormalizedTime) {
  load(rigScene(slideFields(true)));
  frames(5, 0.25f);  // 1.25 s of a 2 s loop
  // The normalized time counts laps as well: 1.25 s / 2 s = 0.625 in the first lap and 2.5 s / 2 s
  // = 1.25 further down. Only the fraction picks the pose, so 1.25 shows x = 2.5.
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.625f, 1e-5f);
  EXPECT_NEAR(boxX(), 6.25f, 1e-4f);
  frames(5, 0.25f);  // 2.5 s
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 1.25f, 1e-5f);
  EXPECT_TRUE(rig()->currentStateInfo().loop);
  EXPECT_NEAR(boxX(), 2.5f, 1e-4f);
  frames(6, 0.25f);  // 4 s: two whole turns
  EXPECT_NEAR(boxX(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndHoldsWithoutRewritingThePose) {
  load(rigScene(slideFields(false)));
  frames(2, 0.25f);
  rig()->setSpeed(0);
  EXPECT_EQ(rig()->speed(), 0);
  frames(8, 0.25f);
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.25f, 1e-5f);
  EXPECT_NEAR(boxX(), 2.5f, 1e-4f);
  // A held pose is not written again, so other code may move the object.
  obj("Rig/Box")->setLocalPosition(Vec3(-7, 0, 0));
  frames(3, 0.25f);
  EXPECT_NEAR(boxX(), -7.0f, 1e-4f);
  // Speeding up again goes on from the frozen time.
  rig()->setSpeed(1);
  // The frame adds 0.25 s to the frozen 0.5 s: 0.75 / 2 = 0.375. The pose is written from the clip
  // again, so the -7 set by hand gives way to 3.75.
  frames(1, 0.25f);
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.375f, 1e-5f);
  EXPECT_NEAR(boxX(), 3.75f, 1e-4f);
}

TEST_F(AnimatorTest, AHiddenOrDisabledAnimatorDoesNotAdvance) {
  load(rigScene(slideFields(false)));
  // The pointer is kept because rig() searches with world.find, which does not see Rig while it is
  // inactive.
  Animator* a = rig();
  frames(1, 0.25f);
  a->setEnabled(false);
  frames(4, 0.25f);
  EXPECT_NEAR(a->currentStateInfo().normalizedTime, 0.125f, 1e-5f);
  a->setEnabled(true);
  a->object()->setActive(false);
  frames(4, 0.25f);
  EXPECT_NEAR(a->currentStateInfo().normalizedTime, 0.125f, 1e-5f);
  a->object()->setActive(true);
  // The two pauses took 2 s and none of it is made up: the clip has had two active frames, 0.5 s
  // in all, so it stands at 0.25.
  frames(1, 0.25f);
  EXPECT_NEAR(a->currentStateInfo().normalizedTime, 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, EvaluateAppliesThePoseAtTheTimePlayed) {
  load(rigScene(kMoveFields));
  EXPECT_FALSE(rig()->currentStateInfo().valid) << "playOnStart is off";
  frames(2, 0.25f);
  expectVec(obj("Rig/Box")->localPosition(), Vec3(0.0f));

  rig()->play("Move", 0, 0.375f);
  expectVec(obj("Rig/Box")->localPosition(), Vec3(0.0f));  // play alone writes nothing yet
  // With speed 0 later frames cannot advance the state, so the pose at 1.5 s can be checked both
  // now and three frames on.
  rig()->setSpeed(0);
  rig()->evaluate(0);
  expectVec(obj("Rig/Box")->localPosition(), Vec3(6, 0, 0));
  Animator::StateInfo info = rig()->currentStateInfo();
  EXPECT_TRUE(info.valid);
  EXPECT_EQ(info.name, "Move");
  EXPECT_NEAR(info.normalizedTime, 0.375f, 1e-6f);
  EXPECT_FLOAT_EQ(info.length, 4);
  EXPECT_FALSE(info.loop);
  frames(3, 0.25f);  // frozen: the frames keep it there
  expectVec(obj("Rig/Box")->localPosition(), Vec3(6, 0, 0));

  // evaluate(dt) advances dt * speed first.
  rig()->setSpeed(2);
  // 0.25 s at speed 2 adds 0.5 s, or 0.125 of the 4 s clip. 0.375 becomes 0.5, which is exactly
  // the key at 2 s.
  rig()->evaluate(0.25f);
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.5f, 1e-6f);
  expectVec(obj("Rig/Box")->localPosition(), Vec3(10, 0, 0));

  EXPECT_EQ(rig()->currentStateInfo(1).valid, false) << "only layer 0 exists";
}

// Rest (the default) and Slide; Open and Shut reached by triggers.
const char* kTriggerFields = R"(
  "defaultState": "Rest",
  "states": [
    { "name": "Slide", "clip": { "length": 2 } },
    { "name": "Rest", "clip": { "length": 2 } },
    { "name": "Open", "clip": { "length": 2 } },
    { "name": "Shut", "clip": { "length": 2 } } ],
  "transitions": [
    { "from": "Rest", "to": "Open", "trigger": "go" },
    { "from": "", "to": "Shut", "trigger": "go" },
    { "from": "Shut", "to": "Rest", "trigger": "back" } ])";

TEST_F(AnimatorTest, PlayStartsNamedStatesAndRefusesUnknownOnes) {
  load(rigScene(kTriggerFields));
  // Rest is the second state listed, so finding it here shows that defaultState outranks list
  // order. It is current as soon as the scene is built, before any frame.
  EXPECT_EQ(rig()->currentStateInfo().name, "Rest") << "defaultState";
  EXPECT_TRUE(rig()->hasState("Open"));
  EXPECT_FALSE(rig()->hasState("Nowhere"));
  EXPECT_FALSE(rig()->hasState(""));

  rig()->play("Open", 0, 0.5f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Open");
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.5f, 1e-6f);
  // Both refused calls must leave Open as it was: one names an unknown state, the other a real
  // state on a layer that does not exist.
  rig()->play("Nowhere");
  rig()->play("Slide", 2);
  EXPECT_EQ(rig()->currentStateInfo().name, "Open");
  EXPECT_TRUE(log.hasAt(vtest::LogCapture::Level::Warning, "Animator on Rig: play(\"Nowhere\"): no such state"))
      << log.joined();
  EXPECT_TRUE(log.hasAt(vtest::LogCapture::Level::Warning, "no layer 2")) << log.joined();
  rig()->play("Slide", -1);  // -1 reads as layer 0
  EXPECT_EQ(rig()->currentStateInfo().name, "Slide");
}

// Each clip here lasts 2 s, so one 0.25 s frame adds 0.125 to the normalized time. A reading of
// 0.125 therefore means that the state was entered in that same frame.
TEST_F(AnimatorTest, TriggersFireTheFirstMatchingTransitionOnceAtTheNextFrame) {
  load(rigScene(kTriggerFields));
  frames(2, 0.25f);
  ASSERT_EQ(rig()->currentStateInfo().name, "Rest");

  // "back" only leaves Shut: it stays set while nothing matches.
  rig()->setTrigger("back");
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Rest");
  EXPECT_TRUE(rig()->isTriggerSet("back"));
  rig()->resetTrigger("back");
  EXPECT_FALSE(rig()->isTriggerSet("back"));

  // From Rest the first listed "go" transition wins; it fires at the next frame, not at once.
  rig()->setTrigger("go");
  EXPECT_EQ(rig()->currentStateInfo().name, "Rest");
  // Both the Rest transition and the any-state one listen to go. The Rest one stands first in the
  // list, so the state becomes Open and not Shut.
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Open");
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.125f, 1e-6f) << "played from 0, then this frame";
  EXPECT_FALSE(rig()->isTriggerSet("go")) << "consumed";
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Open") << "a consumed trigger fires nothing more";

  // From Open only the any-state "go" matches; it restarts even a state that is playing.
  rig()->setTrigger("go");
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Shut");
  // Shut has now played four frames and stands at 0.5. Without a restart the next frame would give
  // 0.625, so the 0.125 below shows that Shut was entered afresh.
  frames(3, 0.25f);
  rig()->setTrigger("go");
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Shut");
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0.125f, 1e-6f);

  // Two triggers: one transition a frame, in list order.
  rig()->setTrigger("back");
  rig()->setTrigger("go");
  // Both triggers could act on Shut, but go stands before back in the list and one transition runs
  // per frame. Shut restarts, back stays set, and the next frame takes it to Rest.
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Shut") << "the any-state go comes first in the list";
  EXPECT_TRUE(rig()->isTriggerSet("back"));
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Rest");

  rig()->setTrigger("jump");
  EXPECT_TRUE(log.hasAt(vtest::LogCapture::Level::Warning, "setTrigger(\"jump\"): no transition uses this trigger"));
}

TEST_F(AnimatorTest, TriggersWorkWhileFrozenAndBeforeAnyState) {
  load(rigScene(std::string(kTriggerFields) + R"(, "playOnStart": false, "speed": 0)"));
  frames(1, 0.25f);
  // Turning playOnStart off also keeps defaultState from being entered.
  EXPECT_FALSE(rig()->currentStateInfo().valid);
  rig()->setTrigger("go");  // only the any-state transition leaves "no state"
  // Transitions are checked even though the speed is 0. Shut is entered at time 0 and stays there,
  // because the frame adds 0.25 s * 0.
  frames(1, 0.25f);
  EXPECT_EQ(rig()->currentStateInfo().name, "Shut");
  EXPECT_NEAR(rig()->currentStateInfo().normalizedTime, 0, 1e-6f);
}

// A scene with one good curve and one bad thing each; the bad one is logged once, naming the
// animator, and the rest still works.
TEST_F(AnimatorTest, BadFieldsAreLoggedOnceAndIgnored) {
  // Ends with the curves array, the clip and the state still open. Each row closes them itself
  // with ] } }, so it can put a bad curve before the close, or a bad state or transition after it.
  const std::string good = R"({ "name": "Good", "clip": { "length": 2, "curves": [
      { "path": "Box", "property": "localPosition", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 2, "value": [10, 0, 0] } ] })";
  struct Case {
    const char* what;
    std::string fields;
    const char* logged;
  };
  // A bad curve comes second in its clip, hence curves[1] in the expected texts. In the last row
  // the second Good has no curves, so x reaching 5 shows that the first one plays.
  const Case cases[] = {
      {"unknown property",
       R"("states": [ )" + good + R"(, { "path": "Box", "property": "localSpin", "keys": [ { "t": 0 } ] } ] } } ])",
       "Animator on Rig: states[0] \"Good\": clip.curves[1] (\"Box\" localSpin): unknown property \"localSpin\""},
      {"unknown path",
       R"("states": [ )" + good + R"(, { "path": "Nope", "property": "localScale", "keys": [ { "t": 0 } ] } ] } } ])",
       "no object \"Nope\" below Rig; curve ignored"},
      {"no keys", R"("states": [ )" + good + R"(, { "path": "", "property": "localScale", "keys": [] } ] } } ])",
       "clip.curves[1] (\"\" localScale): no keys"},
      {"no mesh renderer",
       R"("states": [ )" + good + R"(, { "path": "Box", "property": "float:_Glow", "keys": [ { "t": 0 } ] } ] } } ])",
       "Rig/Box has no MeshRenderer; curve ignored"},
      {"no graphic",
       R"("states": [ )" + good + R"(, { "path": "Box", "property": "uiColor", "keys": [ { "t": 0 } ] } ] } } ])",
       "Rig/Box has no interface graphic"},
      {"empty float name",
       R"("states": [ )" + good + R"(, { "path": "Box", "property": "float:", "keys": [ { "t": 0 } ] } ] } } ])",
       "unknown property \"float:\""},
      {"zero length", R"("states": [ )" + good + R"( ] } }, { "name": "Flat", "clip": { "length": 0 } } ])",
       "states[1] \"Flat\": clip.length must be above 0, found 0; using 1"},
      {"transition to nowhere",
       R"("states": [ )" + good + R"( ] } } ], "transitions": [ { "to": "Nowhere", "trigger": "t" } ])",
       "transitions[0]: no state \"Nowhere\" to go to"},
      {"transition from nowhere",
       R"("states": [ )" + good + R"( ] } } ], "transitions": [ { "from": "Gone", "to": "Good", "trigger": "t" } ])",
       "transitions[0]: no state \"Gone\" to start from"},
      {"transition without trigger",
       R"("states": [ )" + good + R"( ] } } ], "transitions": [ { "to": "Good" } ])", "transitions[0]: no trigger"},
      {"unknown default state", R"("defaultState": "Later", "states": [ )" + good + R"( ] } } ])",
       "defaultState \"Later\" is not a state; playing \"Good\""},
      {"two states of one name",
       R"("states": [ )" + good + R"( ] } }, { "name": "Good", "clip": { "length": 1 } } ])",
       "states[1] \"Good\": a second state of this name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the World so that it outlives it. Being separate from the fixture's log, it
    // counts this row's messages only.
    vtest::LogCapture caseLog;
    World w{platform};
    auto doc = w.loader().parse(rigScene(c.fields), "bad.json");
    ASSERT_TRUE(doc && w.loader().build(*doc, "bad.json"));
    EXPECT_TRUE(w.loader().problems().empty()) << "the scene itself is well formed";
    // Four frames give 1 s of the 2 s clip, hence x = 5 below. They also give a repeated report
    // the chance to show, and the count must still be 1.
    for (int i = 0; i < 4; ++i) w.step(0.25f);
    EXPECT_EQ(caseLog.count(c.logged, vtest::LogCapture::Level::Error), 1) << caseLog.joined();
    Animator* a = w.find("Rig")->getComponent<Animator>();
    EXPECT_EQ(a->currentStateInfo().name, "Good");
    EXPECT_NEAR(w.find("Rig/Box")->localPosition().x, 5.0f, 1e-4f) << "the good curve still plays";
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Counts the animation events it receives, with the animator's time at each.
using namespace animtest;

class EventProbe : public Component {
  VEL_TYPE(EventProbe)
  VEL_INVOKABLE(EventProbe)
 public:
  // Method names in the order of the calls, without times. A test clears it to look at one stretch
  // of playing on its own.
  std::vector<std::string> calls;
  void done() { calls.push_back("done"); }
  void half() { calls.push_back("half"); }
};
VEL_INVOKES(EventProbe, ::eng::Component, VEL_CALL(done) VEL_CALL(half))

class AnimatorEventTest : public AnimWorld {
 protected:
  // "Rig" with the animator and a probe; `loop` picks a looping 2 s clip.
  void loadWithEvents(bool loop, const std::string& events) {
    load(R"({ "objects": [ { "name": "Rig", "components": [
      { "type": "Animator", "fields": { "states": [ { "name": "Slide", "clip": { "length": 2, "loop": )" +
         std::string(loop ? "true" : "false") + R"(, "events": )" + events + R"( } } ] } } ] } ] })");
    // The probe has to sit on Rig itself, because an event looks for its method among the
    // components of the animator's object. Adding it in code means the scene text need not name
    // its type.
    probe = obj("Rig")->addComponent<EventProbe>();
  }
  EventProbe* probe = nullptr;
};

TEST_F(AnimatorEventTest, EventsFireOnceWhenTheirTimeIsPassedAndEachLapOfALoop) {
  loadWithEvents(false, R"([ { "t": 1, "method": "half" }, { "t": 2, "method": "done" } ])");
  frames(3, 0.25f);  // the first frame starts it; 0.5 s played
  EXPECT_TRUE(probe->calls.empty());
  frames(2, 0.25f);  // 1.0 s: exactly on the event's time
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"half"}));
  // done lies exactly at the clip's length and still fires. The clip does not loop, so the frames
  // spent at the end repeat neither event.
  frames(8, 0.25f);  // past the end, held there
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"half", "done"}));

  // A big step passes both at once, in time order; evaluate fires them too.
  probe->calls.clear();
  // Playing from 0 makes both events due again. The 5 s step then overshoots the 2 s clip, yet
  // each fires once.
  comp<Animator>("Rig")->play("Slide", 0, 0);
  comp<Animator>("Rig")->evaluate(5);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"half", "done"}));
}

TEST_F(AnimatorEventTest, ALoopFiresEveryLapAndAnUnknownMethodIsLogged) {
  loadWithEvents(true, R"([ { "t": 0.5, "method": "done" }, { "t": 1, "method": "nobody" } ])");
  // The tiny first frame carries the total just past 6 s, clear of the lap boundary. done is due
  // at 0.5, 2.5 and 4.5 s, which makes three calls; the next would come at 6.5 s.
  frames(1, 0.01f);
  frames(24, 0.25f);  // 6 s: three laps
  EXPECT_EQ(probe->calls.size(), 3u);
  EXPECT_TRUE(log.hasAt(vtest::LogCapture::Level::Warning, "event \"nobody\": no component of the object has it"));
}

}  // namespace
}  // namespace eng
