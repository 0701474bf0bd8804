// The animation watcher on the workshop: the end of a state frozen and reported once, the
// chapter's clickable gate around the default animation, and a new call replacing the watch.
#include "game/core/kest_play_an.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "tests/support/workshop_fixture.h"

namespace {

// Runs in a started chapter because the player opens and closes that chapter's allCanClick, which
// the tests read through gm(). The animators are made by the tests, so their lengths are known.
class KestPlayAnTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    load();
    startChapter();
    // A failed assertion here skips the test body, which uses gm() without checking it.
    ASSERT_NE(gm(), nullptr);
  }
  // An object whose animator has one state `state`, sliding it to x = 10 over `seconds`.
  eng::Animator* makeAnimator(const std::string& name, const std::string& state, float seconds) {
    auto an = std::make_shared<eng::Animator>();
    eng::AnimState s;
    s.name = state;
    s.clip.length = seconds;
    eng::AnimCurve curve;
    curve.property = "localPosition";
    // The second key lies exactly at the clip's length, so x = 10 is reached only when the end of
    // the state has been applied.
    curve.keys = {{0, eng::Vec4(0.0f)}, {seconds, eng::Vec4(10, 0, 0, 0)}};
    s.clip.curves = {curve};
    an->states = {s};
    eng::SceneObject* o = world_->createObject(name);
    return static_cast<eng::Animator*>(o->addComponent(an));
  }
  KestPlayAn* player() const { return KestPlayAn::Instance(); }
};

TEST_F(KestPlayAnTest, DefaultAnimationClosesTheGateUntilItsEnd) {
  eng::Animator* an = makeAnimator("Lid", "open", 0.5f);
  an->setSpeed(0);  // held, as a scrubbed animator is
  int calls = 0, callFrame = -1, frame = 0;
  bool gateAtCall = true;
  player()->PlayDefaultAni(an, [&] {
    ++calls;
    callFrame = frame;
    // Read inside the callback, because after the loop the gate is open in either order.
    gateAtCall = gm()->allCanClick;
  });
  // The call has to restore the speed, or the held animator would never reach its end.
  EXPECT_EQ(an->speed(), 1);
  EXPECT_FALSE(gm()->allCanClick);
  while (frame < 90) {
    ++frame;
    steps(1);
    if (frame == 20) {
      EXPECT_FALSE(gm()->allCanClick) << "closed while it runs";
    }
  }
  EXPECT_EQ(calls, 1);
  // 0.5 s at 60 steps a second is 30 frames, with one frame of play for when the end is noticed.
  EXPECT_NEAR(callFrame, 30, 1);
  EXPECT_TRUE(gateAtCall) << "the gate opens before the callback";
  EXPECT_TRUE(gm()->allCanClick);
  EXPECT_EQ(an->speed(), 0) << "frozen on its last frame";
  EXPECT_FLOAT_EQ(an->object()->localPosition().x, 10);
  EXPECT_FALSE(player()->isWatching());
}

TEST_F(KestPlayAnTest, ASecondCallReplacesTheWatch) {
  struct Case {
    const char* name;
    bool sameAnimator;
    int expectFrame;  // of the second callback, counted from the first call
  };
  // The second call comes at frame 10. The 0.5 s state then ends at 10 + 30 = 40 and the 1 s state
  // at 10 + 60 = 70, while a surviving first watch would report near frame 30.
  const Case cases[] = {
      {"the same animator again", true, 10 + 30},
      {"another animator", false, 10 + 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Animator* first = makeAnimator("First", "open", 0.5f);
    eng::Animator* second = c.sameAnimator ? first : makeAnimator("Second", "shut", 1.0f);
    const std::string secondState = c.sameAnimator ? "open" : "shut";
    // Closed by hand, so an open gate at the end must be the work of the watch.
    gm()->setAllCanNotClick();
    log_.clear();
    int firstCalls = 0, secondCalls = 0, secondFrame = -1, frame = 0;
    player()->playAn(first, "open", [&] { ++firstCalls; });
    steps(10);
    frame = 10;
    player()->playAn(second, secondState, [&] {
      ++secondCalls;
      secondFrame = frame;
    });
    // This matters for the same animator, which is already 10 frames into the state and must go
    // back instead of carrying on.
    EXPECT_EQ(second->currentStateInfo().normalizedTime, 0) << "played from its start";
    while (frame < 150) {
      ++frame;
      steps(1);
    }
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_NEAR(secondFrame, c.expectFrame, 1);
    EXPECT_TRUE(gm()->allCanClick) << "the end opens the gate";
    EXPECT_EQ(second->speed(), 0);
    // Each playAn call logs one line ending in the state's name, so replaying the same state gives
    // two for "open".
    EXPECT_EQ(countLines("ssdfsdfsdfs>>>>>>>>>>>>open"), c.sameAnimator ? 2 : 1);
    EXPECT_EQ(countLines("ssdfsdfsdfs>>>>>>>>>>>>shut"), c.sameAnimator ? 0 : 1);
    // In the first case both pointers are the same object, which may be destroyed only once.
    world_->destroy(first->object());
    if (!c.sameAnimator) world_->destroy(second->object());
    steps(1);
  }
}

TEST_F(KestPlayAnTest, NoAnimatorIsLoggedAndNothingIsWatched) {
  int calls = 0;
  player()->PlayDefaultAni(nullptr, [&] { ++calls; });
  player()->playAn(nullptr, "open", [&] { ++calls; });
  steps(30);
  EXPECT_EQ(calls, 0);
  // A call with no animator must not close the gate, as no end would follow to open it again.
  EXPECT_TRUE(gm()->allCanClick) << "the gate is left as it was";
  EXPECT_FALSE(player()->isWatching());
  EXPECT_EQ(log_.countAt(eng::log::Level::Error, "KestPlayAn."), 2);
}

}  // namespace
