// The shared tints and fades: shown / hidden and opacity once a fade has run, callbacks
// once and only at the end, tints kept, the pop-up fade back to the recorded opacities, the
// container fades, and bad input.
#include "game/core/kest_master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_image.h"
#include "tests/game/core/runtime_helpers_fixture.h"

namespace {

using eng::MeshRenderer;
using eng::SceneObject;
using eng::Vec3;
using eng::Vec4;
using helpers_test::HelpersWorld;

// Length of one fade in seconds. The there-and-back operations take it once per direction, so
// their cases wait 2 * kTime = 1 s.
constexpr float kTime = 0.5f;
// A tinted picture: the fades must leave red, green and blue alone.
constexpr Vec3 kTint{0.2f, 0.6f, 0.9f};

// Leaves alpha out on purpose, so it can be called midway through a fade as well as at its end.
void expectTint(const MeshRenderer* m, Vec3 tint = kTint) {
  EXPECT_FLOAT_EQ(m->color.r, tint.r);
  EXPECT_FLOAT_EQ(m->color.g, tint.g);
  EXPECT_FLOAT_EQ(m->color.b, tint.b);
}

// Builds pictures with a known tint in a world that moves only when it is stepped: a test starts a
// fade, advances the frames with steps or stepPast, then reads the colour and the active flag.
class KestMasterTest : public HelpersWorld {
 protected:
  // The active flag is set last, on the picture's own object, so a case can begin with a hidden
  // object that already has its parent and colour.
  MeshRenderer* tinted(const std::string& name, float alpha, bool active = true, SceneObject* parent = nullptr) {
    MeshRenderer* m = picture(name, Vec4(kTint, alpha), parent);
    m->object()->setActive(active);
    return m;
  }
};

// ---- one picture ----

struct FadeCase {
  const char* name;
  bool startActive;
  float startAlpha;
  // Starts the operation on the picture; `call` counts the callback.
  std::function<void(MeshRenderer*, KestMaster::Call call)> run;
  float seconds;      // until the operation has ended (0: at once)
  bool endActive;
  float endAlpha;
  int calls;          // times the callback runs
};

// One table for all the overloads, because they differ mainly in how they end. A timed hide2DItem
// without a callback deactivates the object, while the one given a callback leaves it shown at
// opacity 0. show2DItemNeedHide activates a hidden object, show2DItem does not.
TEST_F(KestMasterTest, EachFadeEndsShownOrHiddenAtItsOpacityWithItsCallbackOnceAndTheTintKept) {
  const FadeCase cases[] = {
      {"hide2DItem(object) hides at once", true, 1,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::hide2DItem(m->object()); }, 0, false, 0, 0},
      {"hide2DItem(object, time) fades out, then hides", true, 1,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::hide2DItem(m->object(), kTime); }, kTime, false, 0, 0},
      {"hide2DItem(object, time, call) fades out and stays shown", true, 1,
       [](MeshRenderer* m, KestMaster::Call c) { KestMaster::hide2DItem(m->object(), kTime, c); }, kTime, true, 0, 1},
      {"hide2DItem(picture, time) fades out, then hides", true, 0.8f,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::hide2DItem(m, kTime); }, kTime, false, 0, 0},
      {"show2DItemNeedHide(object, time, call) shows and fades in from 0", false, 0.7f,
       [](MeshRenderer* m, KestMaster::Call c) { KestMaster::show2DItemNeedHide(m->object(), kTime, c); }, kTime,
       true, 1, 1},
      {"show2DItemNeedHide(picture, time) shows and fades in from 0", false, 0.7f,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::show2DItemNeedHide(m, kTime); }, kTime, true, 1, 0},
      {"show2DItem(object, time) fades in", true, 0,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::show2DItem(m->object(), kTime); }, kTime, true, 1, 0},
      {"show2DItem(object, 0) shows at once", true, 0,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::show2DItem(m->object(), 0.0f); }, 0, true, 1, 0},
      {"show2DItem(object, time) leaves a hidden object hidden", false, 0,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::show2DItem(m->object(), kTime); }, kTime, false, 1, 0},
      {"show2DItem(picture, time, call) fades in", true, 0.1f,
       [](MeshRenderer* m, KestMaster::Call c) { KestMaster::show2DItem(m, kTime, c); }, kTime, true, 1, 1},
      {"show2DItem(picture, value, time) fades to the value", true, 1,
       [](MeshRenderer* m, KestMaster::Call) { KestMaster::show2DItem(m, 0.22f, kTime); }, kTime, true, 0.22f, 0},
      {"showAndHide2DItem on a hidden object: in, out, hidden again", false, 0,
       [](MeshRenderer* m, KestMaster::Call c) { KestMaster::showAndHide2DItem(m->object(), kTime, c); }, 2 * kTime,
       false, 0, 1},
      {"showAndHide2DItem on a shown object: in, out, still shown", true, 0.5f,
       [](MeshRenderer* m, KestMaster::Call c) { KestMaster::showAndHide2DItem(m->object(), kTime, c); }, 2 * kTime,
       true, 0, 1},
      {"HideAndShow2DItem: out, then in", true, 1,
       [](MeshRenderer* m, KestMaster::Call c) { KestMaster::HideAndShow2DItem(m->object(), kTime, c); }, 2 * kTime,
       true, 1, 1},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a picture of its own and destroys it at the end, so no opacity or running
    // fade carries over to the next.
    MeshRenderer* m = tinted(c.name, c.startAlpha, c.startActive);
    int calls = 0;
    // The counter is captured by reference and outlives the last step of this pass, so a late
    // second callback would still be counted.
    c.run(m, [&calls] { ++calls; });
    // Cases with 0 seconds skip this block: their result must be there when the call returns,
    // before a single step.
    if (c.seconds > 0) {
      // A quarter of the way in: a fade under way, no callback yet.
      steps(static_cast<int>(c.seconds / 4 / helpers_test::kDt));
      // For the 1 s operations a quarter is 0.25 s, halfway through their first fade. The strict
      // bounds catch a fade that jumps straight to 0 or 1.
      EXPECT_GT(m->color.a, 0.0f);
      EXPECT_LT(m->color.a, 1.0f);
      EXPECT_EQ(calls, 0) << "the callback waits for the end";
      expectTint(m);
      // The whole length is waited again on top of the quarter already stepped, which leaves a
      // margin for the ending.
      stepPast(c.seconds);
    }
    EXPECT_EQ(m->object()->activeSelf(), c.endActive);
    EXPECT_NEAR(m->color.a, c.endAlpha, 1e-5f);
    expectTint(m);
    EXPECT_EQ(calls, c.calls);
    // Another 2 * kTime is as long as the longest operation, so a repeated callback or a restarted
    // fade would show here.
    stepPast(2 * kTime);
    EXPECT_EQ(calls, c.calls) << "callbacks run once";
    EXPECT_NEAR(m->color.a, c.endAlpha, 1e-5f) << "nothing moves afterwards";
    world_->destroy(m->object());
  }
}

// One frame of a there-and-back fade.
struct Frame {
  bool shown;
  float alpha;
  // Running total up to this frame, not the calls made within it.
  int calls;
};

// Every frame is recorded because the end state, hidden at opacity 0, equals the start state and
// would also be seen if nothing had happened.
TEST_F(KestMasterTest, ShowAndHidePeaksFullyShownAndIsSeenFadingOut) {
  MeshRenderer* m = tinted("Flash", 0, false);
  int calls = 0;
  KestMaster::showAndHide2DItem(m->object(), kTime, [&] { ++calls; });
  // Read before any step, so the object has to be activated inside the call itself.
  EXPECT_TRUE(m->object()->activeSelf()) << "a hidden object is shown first";
  std::vector<Frame> frames;
  // Both fades together take 2 * kTime; six more frames let the final hide and the callback fall
  // inside the recording.
  for (int i = 0; i < static_cast<int>(2 * kTime / helpers_test::kDt) + 6; ++i) {
    steps(1);
    frames.push_back({m->object()->activeSelf(), m->color.a, calls});
  }
  // The strict comparison keeps the first of equal values, so peak is the earliest frame with the
  // highest opacity.
  std::size_t peak = 0;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].alpha > frames[peak].alpha) peak = i;
  EXPECT_FLOAT_EQ(frames[peak].alpha, 1) << "fully in between the two fades";
  // The first fade should end at about kTime. Entry 0 is taken after one step, so index times
  // frame length is one frame short, which the tolerance of three frames covers.
  EXPECT_NEAR(static_cast<float>(peak) * helpers_test::kDt, kTime, 3 * helpers_test::kDt);
  int fadingOutShown = 0;
  // Only opacities strictly between 0 and 1 count as fading out; a frame at exactly 0 may already
  // be hidden and have run the callback.
  for (std::size_t i = peak; i < frames.size(); ++i) {
    if (frames[i].alpha > 0 && frames[i].alpha < 1) {
      EXPECT_TRUE(frames[i].shown) << "frame " << i << ": hidden while still fading out";
      EXPECT_EQ(frames[i].calls, 0) << "frame " << i;
      ++fadingOutShown;
    }
  }
  // Without this the loop above would pass with nothing checked, for example if the opacity fell
  // from 1 to 0 in one frame.
  EXPECT_GT(fadingOutShown, 20);
  EXPECT_FALSE(frames.back().shown) << "hidden again at the end, as before the call";
  EXPECT_EQ(frames.back().alpha, 0);
  EXPECT_EQ(calls, 1);
  expectTint(m);
}

TEST_F(KestMasterTest, HideAndShowIsFullyOutBetweenTheTwoFades) {
  MeshRenderer* m = tinted("Blink", 1);
  // The fade starts and ends at opacity 1, so only the lowest value seen on the way proves that
  // the picture went out.
  float lowest = 1;
  for (int i = 0; i < static_cast<int>(2 * kTime / helpers_test::kDt) + 6; ++i) {
    // The callback is null here, so the operation must also finish without one.
    if (i == 0) KestMaster::HideAndShow2DItem(m->object(), kTime, nullptr);
    steps(1);
    lowest = std::min(lowest, m->color.a);
    // Checked after each step: this operation works through opacity alone and keeps the object
    // active even when it is fully transparent.
    EXPECT_TRUE(m->object()->activeSelf());
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_FLOAT_EQ(m->color.a, 1);
  expectTint(m);
}

TEST_F(KestMasterTest, APictureDestroyedDuringItsFadeEndsItWithoutTheCallback) {
  MeshRenderer* m = tinted("Gone", 1);
  int calls = 0;
  KestMaster::hide2DItem(m->object(), kTime, [&] { ++calls; });
  steps(5);
  // Five steps are well inside the fade. From here on m is not read again, since its object is
  // gone; only the counter is.
  world_->destroy(m->object());
  stepPast(kTime);
  EXPECT_EQ(calls, 0);
}

// ---- containers ----

TEST_F(KestMasterTest, ShowPopAnFadesEveryPictureBackToTheOpacityItHad) {
  // The tree puts pictures on the container itself, on children and on a grandchild (B under A),
  // with one hidden child beside them.
  SceneObject* pop = object("Pop");
  MeshRenderer* own = tinted("PopFrame", 0.22f, true);
  own->object()->setParent(pop);
  MeshRenderer* a = tinted("A", 1, true, pop);
  MeshRenderer* b = tinted("B", 0.5f, true, a->object());
  MeshRenderer* hidden = tinted("Hidden", 0.3f, false, pop);
  MeshRenderer* onPop = pop->addComponent<MeshRenderer>();
  onPop->color = Vec4(kTint, 0.8f);
  pop->setActive(false);  // the container itself counts even while hidden
  pop->setActive(true);

  KestMaster::showPopAn(pop, kTime);
  // Still no step taken: showPopAn has to note each opacity before it writes 0, because afterwards
  // the picture no longer holds the value to return to.
  for (MeshRenderer* m : {own, a, b, onPop}) {
    SCOPED_TRACE(m->object()->name());
    EXPECT_EQ(m->color.a, 0.0f) << "starts from transparent";
  }
  EXPECT_FLOAT_EQ(hidden->color.a, 0.3f) << "a hidden picture is passed over";
  steps(static_cast<int>(kTime / 2 / helpers_test::kDt));
  EXPECT_GT(a->color.a, 0.0f);
  EXPECT_LT(a->color.a, 1.0f);
  stepPast(kTime);
  // The targets differ, so fading everything to 1 would fail for own, b and onPop. The hidden
  // picture keeps its 0.3 because it never joined the fade.
  const std::pair<MeshRenderer*, float> expected[] = {{own, 0.22f}, {a, 1}, {b, 0.5f}, {onPop, 0.8f}, {hidden, 0.3f}};
  for (auto [m, alpha] : expected) {
    SCOPED_TRACE(m->object()->name());
    EXPECT_NEAR(m->color.a, alpha, 1e-5f);
    expectTint(m);
    EXPECT_TRUE(m->object()->activeSelf() || m == hidden);
  }
}

// Pictures and interface images have separate expected values because each container function
// changes one kind and leaves the other at startAlpha.
struct ContainerCase {
  const char* name;
  std::function<void(SceneObject*)> run;
  bool containerStartsShown;
  float startAlpha;       // of every picture and interface image
  float pictureAlpha;     // of the pictures after the fade
  bool picturesShown;     // the pictures' objects after the fade
  float uiAlpha;          // of the interface images after the fade
};

TEST_F(KestMasterTest, ContainerFadesReachEveryPictureOrInterfaceImageBelow) {
  // showObj shows the split: from 0.6 the pictures go to 1 while the interface image stays at 0.6.
  // hideCont and hideObj reach the same opacities and differ in whether the pictures' objects are
  // deactivated.
  const ContainerCase cases[] = {
      {"hideCont fades out and hides each picture", [](SceneObject* c) { KestMaster::hideCont(c, kTime); }, true, 1, 0,
       false, 1},
      {"hideObj fades out and hides nothing", [](SceneObject* c) { KestMaster::hideObj(c, kTime); }, true, 1, 0, true,
       1},
      {"showObj shows and fades in from 0", [](SceneObject* c) { KestMaster::showObj(c, kTime); }, false, 0.6f, 1, true,
       0.6f},
      {"hideContUI fades the interface images out", [](SceneObject* c) { KestMaster::hideContUI(c, kTime); }, true, 1,
       1, true, 0},
      {"showContUI fades the interface images in", [](SceneObject* c) { KestMaster::showContUI(c, kTime); }, true, 0,
       0, true, 1},
  };
  for (const ContainerCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* cont = object("Cont");
    MeshRenderer* p1 = tinted("P1", c.startAlpha, true, cont);
    // P2 hangs below P1, so a fade that looked only at direct children would miss it.
    MeshRenderer* p2 = tinted("P2", c.startAlpha, true, p1->object());
    eng::UiImage* img = uiImage("Img", cont, Vec4(kTint, c.startAlpha));
    cont->setActive(c.containerStartsShown);

    c.run(cont);
    stepPast(kTime);
    // The container is shown after every case, even hideCont, which deactivates the objects of the
    // pictures instead.
    EXPECT_TRUE(cont->activeSelf());
    for (MeshRenderer* m : {p1, p2}) {
      SCOPED_TRACE(m->object()->name());
      EXPECT_NEAR(m->color.a, c.pictureAlpha, 1e-5f);
      EXPECT_EQ(m->object()->activeSelf(), c.picturesShown);
      expectTint(m);
    }
    EXPECT_NEAR(img->color.a, c.uiAlpha, 1e-5f);
    EXPECT_FLOAT_EQ(img->color.r, kTint.r);
    EXPECT_FLOAT_EQ(img->color.b, kTint.b);
    world_->destroy(cont);
  }
}

// ---- tints and transforms ----

TEST_F(KestMasterTest, TintHelpersSetOnlyTheOpacity) {
  // ChangeAlpha returns a changed copy, while SetColorAlpha on a colour writes into its argument
  // and so needs the variable c.
  EXPECT_EQ(KestMaster::ChangeAlpha(Vec4(kTint, 1), 0.22f), Vec4(kTint, 0.22f));
  Vec4 c(kTint, 1);
  KestMaster::SetColorAlpha(c, 0);
  EXPECT_EQ(c, Vec4(kTint, 0));
  // These constants are white, so assigning one to a picture replaces its tint, unlike the
  // helpers, which touch only alpha.
  EXPECT_EQ(KestMaster::hideCol, Vec4(1, 1, 1, 0));
  EXPECT_EQ(KestMaster::halfCol, Vec4(1, 1, 1, 0.22f));
  EXPECT_EQ(KestMaster::showCol, Vec4(1, 1, 1, 1));

  MeshRenderer* m = tinted("Pic", 1);
  // The same object overload serves both kinds: here it finds a picture, below an interface image.
  KestMaster::SetColorAlpha(m->object(), 0.4f);
  EXPECT_EQ(m->color, Vec4(kTint, 0.4f));
  eng::UiImage* img = uiImage("Img", canvas()->object(), Vec4(kTint, 1));
  KestMaster::SetColorAlpha(img->object(), 0.3f);
  EXPECT_EQ(img->color, Vec4(kTint, 0.3f));
}

TEST_F(KestMasterTest, ResetTransformPutsTheIdentityPose) {
  // Position, rotation and scale all start away from their defaults on every axis, so any part
  // left out of the reset shows.
  SceneObject* o = object("Moved");
  o->setLocalPosition(Vec3(1, 2, 3));
  o->setLocalEulerAngles(Vec3(10, 20, 30));
  o->setLocalScale(Vec3(2, 3, 4));
  KestMaster::ResetTransform(o);
  EXPECT_EQ(o->localPosition(), Vec3(0.0f));
  EXPECT_EQ(o->localScale(), Vec3(1.0f));
  EXPECT_EQ(o->localRotation(), eng::Quat(1, 0, 0, 0));
}

// ---- bad input ----

TEST_F(KestMasterTest, NothingToFadeIsLoggedAndTheCallbackStillRunsAfterTheTime) {
  struct Case {
    // Also forms part of the expected warning, "KestMaster." plus this name, so it must match the
    // function's name exactly.
    const char* name;
    std::function<void(SceneObject*, KestMaster::Call)> run;
    // The there-and-back operations wait for both directions even with nothing to fade, hence 2 *
    // kTime for them.
    float seconds;
  };
  const Case cases[] = {
      {"hide2DItem", [](SceneObject* o, KestMaster::Call c) { KestMaster::hide2DItem(o, kTime, c); }, kTime},
      {"show2DItemNeedHide", [](SceneObject* o, KestMaster::Call c) { KestMaster::show2DItemNeedHide(o, kTime, c); },
       kTime},
      {"showAndHide2DItem", [](SceneObject* o, KestMaster::Call c) { KestMaster::showAndHide2DItem(o, kTime, c); },
       2 * kTime},
      {"HideAndShow2DItem", [](SceneObject* o, KestMaster::Call c) { KestMaster::HideAndShow2DItem(o, kTime, c); },
       2 * kTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* bare = object("Bare");
    vtest::LogCapture log;
    int calls = 0;
    c.run(bare, [&] { ++calls; });
    EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, std::string("KestMaster.") + c.name + ": Bare has no picture"))
        << log.joined();
    // Half the time has passed and the callback must still be waiting: a missing picture does not
    // make it run at once, so a sequence built on it keeps its timing.
    steps(static_cast<int>(c.seconds / 2 / helpers_test::kDt));
    EXPECT_EQ(calls, 0);
    stepPast(c.seconds);
    EXPECT_EQ(calls, 1);
    world_->destroy(bare);
  }
  vtest::LogCapture log;
  // The casts choose the overload, since these names take either an object or a picture and a bare
  // nullptr does not say which.
  KestMaster::hide2DItem(static_cast<SceneObject*>(nullptr));
  KestMaster::showPopAn(nullptr, kTime);
  KestMaster::show2DItem(static_cast<MeshRenderer*>(nullptr), 1.0f, kTime);
  EXPECT_TRUE(log.has("KestMaster.hide2DItem: no object"));
  EXPECT_TRUE(log.has("KestMaster.showPopAn: no container"));
  EXPECT_TRUE(log.has("KestMaster.show2DItem: no picture"));
}

}  // namespace
