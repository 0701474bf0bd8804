// The banner and the guide panel on a small interface: the banner's slide in, stay and slide
// out with either message, a second message while it moves, and the guide panel's fades,
// texts and hidden start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/interaction/show_text_info.h"
#include "game/interaction/tutorial_info.h"
#include "tests/support/log_capture.h"

namespace {

// Every test here advances the world in frames of this fixed length, so durations in seconds
// become exact frame counts and the animations give the same values on each run.
constexpr float kDt = 1.0f / 60;

// Holds a headless world with one canvas. The banner and guide panel fixtures build their elements
// under it and then move time forward by hand.
class HintPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = world.createObject("UI");
    canvas_->addComponent<eng::Canvas>();
  }
  // The guide texts are static and outlive the world, so they are emptied here to keep one test's
  // texts out of the next.
  void TearDown() override { TutorialInfo::setInfoArr({}); }
  // An interface element under `parent`.
  eng::SceneObject* element(const std::string& name, eng::SceneObject* parent) {
    eng::SceneObject* o = world.createObject(name, parent);
    o->addComponent<eng::UiRect>();
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
  // Rounds to the nearest frame. Plain truncation could turn 0.5 s into 29 frames instead of 30
  // when the division comes out just under a whole number.
  void stepSeconds(float s) { steps(static_cast<int>(s / kDt + 0.5f)); }

  vtest::LogCapture log_;
  eng::HeadlessPlatform platform;
  eng::World world{platform};
  eng::SceneObject* canvas_ = nullptr;
};

// ---- the banner ----

class BannerTest : public HintPanelTest {
 protected:
  void SetUp() override {
    HintPanelTest::SetUp();
    eng::SceneObject* b = element("Banner", canvas_);
    rect = b->getComponent<eng::UiRect>();
    // Starts the banner at its hidden place, so the first message has the whole way down to slide.
    rect->anchoredPosition = ShowTextInfo::kHiddenPosition;
    label = element("Info", b)->addComponent<eng::UiText>();
    banner = b->addComponent<ShowTextInfo>();
    // Only the label is wired. `self` is left unset on purpose, since a test checks that it falls
    // back to the banner's own rectangle.
    banner->info = label;
  }
  float y() const { return rect->anchoredPosition.y; }

  eng::UiRect* rect = nullptr;
  eng::UiText* label = nullptr;
  ShowTextInfo* banner = nullptr;
};

// One message takes 2.5 s: one second down from 396 to 318, half a second of rest, one second back
// up. The second case runs on the same banner, so it also shows that a finished motion leaves it
// ready for another message.
TEST_F(BannerTest, EitherMessageSlidesInStaysHalfASecondAndSlidesOut) {
  struct Case {
    const char* op;
    std::string text;
  };
  const Case cases[] = {{"showPlayGame", "开始玩小游戏！"}, {"showCanotDo", "我不能这样做！"}};
  EXPECT_EQ(ShowTextInfo::instance(), banner);
  EXPECT_EQ(banner->self.get(), rect) << "its own rectangle by default";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    ASSERT_TRUE(banner->invokeNow(c.op)) << "the buttons call it by name";
    EXPECT_EQ(label->text, c.text);
    EXPECT_TRUE(banner->isMove);
    float last = y();
    // 60 frames are the full second of the slide in. Checking each frame catches a bounce or jump
    // that the end position alone would hide; the small slack is for float rounding.
    for (int i = 0; i < 60; ++i) {
      steps(1);
      EXPECT_LE(y(), last + 1e-4f) << "down all the way, frame " << i;
      last = y();
    }
    EXPECT_NEAR(y(), 318, 0.01f) << "in after one second";
    stepSeconds(0.5f);
    EXPECT_NEAR(y(), 318, 0.01f) << "it stays half a second";
    // The rest counts as moving too: `isMove` drops only once the banner is out again.
    EXPECT_TRUE(banner->isMove);
    stepSeconds(1);
    EXPECT_NEAR(y(), 396, 0.01f) << "out a second later";
    EXPECT_FALSE(banner->isMove);
    EXPECT_EQ(rect->anchoredPosition.x, 0);
  }
}

TEST_F(BannerTest, ASecondMessageWhileMovingRestartsTheMotionFromWhereTheBannerIs) {
  banner->showCanotDo();
  stepSeconds(0.5f);
  const float halfway = y();
  ASSERT_LT(halfway, 396);
  ASSERT_GT(halfway, 318);

  banner->showPlayGame();
  EXPECT_EQ(label->text, banner->playGameCn);
  EXPECT_TRUE(banner->isMove);
  // The highest tween count over the whole slide is kept, because an old motion left running
  // beside the new one might be over by the last frame.
  std::size_t most = 0;
  for (int i = 0; i < 60; ++i) {
    steps(1);
    most = std::max(most, world.tweens().count());
  }
  EXPECT_LE(most, 1u) << "one motion at a time";
  // The slide in takes its full second again from the halfway point, not just the half second that
  // was left.
  EXPECT_NEAR(y(), 318, 0.01f) << "in a second after the second message";
  stepSeconds(1.5f);
  EXPECT_NEAR(y(), 396, 0.01f);
  EXPECT_FALSE(banner->isMove);
}

// The object has no UiRect, so `self` has nothing to fall back on. Two requests must give one
// error line between them, and `isMove` must stay false, or the banner would count as moving for
// good.
TEST_F(BannerTest, WithoutItsRectangleTheBannerSaysSoOnceAndStaysStill) {
  eng::SceneObject* bare = world.createObject("Bare", canvas_);
  auto* b = bare->addComponent<ShowTextInfo>();
  b->showPlayGame();
  b->showCanotDo();
  steps(3);
  EXPECT_EQ(log_.count("ShowTextInfo: no banner rectangle (self)", eng::log::Level::Error), 1);
  EXPECT_FALSE(b->isMove);
}

// ---- the guide panel ----

class GuidePanelTest : public HintPanelTest {
 protected:
  void SetUp() override {
    HintPanelTest::SetUp();
    TutorialInfo::setInfoArr({"zero", "one", "two"});
    panelObj = element("Tutorial", canvas_);
    auto* bg0 = element("Bg0", panelObj)->addComponent<eng::UiImage>();
    auto* bg1 = element("Bg1", panelObj)->addComponent<eng::UiImage>();
    auto* title = element("Title", panelObj)->addComponent<eng::UiText>();
    auto* info = element("Info", panelObj)->addComponent<eng::UiText>();
    // A text that is none of the guide texts, so a test can tell a label that was never written
    // from one that was.
    info->text = "placeholder";
    // The info text must come first: `text()` casts the first part to UiText.
    parts = {info, title, bg0, bg1};
    // Made inactive, set up, then shown: as a scene wakes it.
    panelObj->setActive(false);
    // Adding the component to an inactive object leaves time to set its parts before it wakes. The
    // step after the activation lets it make them transparent and hide the panel.
    panel = panelObj->addComponent<TutorialInfo>();
    panel->info = info;
    panel->title = title;
    panel->bg0 = bg0;
    panel->bg1 = bg1;
    panelObj->setActive(true);
    steps(1);
  }
  std::string text() const { return static_cast<eng::UiText*>(parts[0])->text; }
  // Every part at opacity `a`.
  void expectAlpha(float a) const {
    for (eng::UiGraphic* g : parts) EXPECT_NEAR(g->color.a, a, 1e-4f) << g->object()->name();
  }

  eng::SceneObject* panelObj = nullptr;
  TutorialInfo* panel = nullptr;
  std::vector<eng::UiGraphic*> parts;
};

TEST_F(GuidePanelTest, HiddenAtStartThenAStepFadesInAndOutOverOneSecond) {
  EXPECT_EQ(TutorialInfo::instance(), panel);
  EXPECT_FALSE(panelObj->activeSelf()) << "hidden when created";
  expectAlpha(0);

  panel->showStep(2);
  EXPECT_TRUE(panelObj->activeSelf());
  EXPECT_EQ(text(), "two");
  stepSeconds(0.5f);
  // The bounds are wide because only a fade in progress is checked at the half, not the shape of
  // its curve.
  for (eng::UiGraphic* g : parts) EXPECT_GT(g->color.a, 0.2f);
  for (eng::UiGraphic* g : parts) EXPECT_LT(g->color.a, 0.8f);
  stepSeconds(0.5f);
  expectAlpha(1);

  panel->hideStep();
  stepSeconds(1);
  expectAlpha(0);
  // Hiding a step only fades the parts out; unlike at the start, the object is not switched off
  // and the old text remains.
  EXPECT_TRUE(panelObj->activeSelf()) << "the panel stays active";
  EXPECT_EQ(text(), "two");
}

TEST_F(GuidePanelTest, AStepShownWhileFadingOutFadesBackInWithItsText) {
  panel->showStep(0);
  stepSeconds(1);
  panel->hideStep();
  stepSeconds(0.5f);
  panel->showStep(1);
  EXPECT_EQ(text(), "one");
  stepSeconds(1);
  expectAlpha(1);
  // Half a second more, so that a fade out left over from `hideStep` would show by pulling the
  // opacity down again.
  steps(30);
  expectAlpha(1);
}

TEST_F(GuidePanelTest, AStepWithoutTextIsLoggedAndTheTextLeftAsItWas) {
  struct Case {
    int step;
  };
  // The two numbers just outside the three loaded texts, 0 to 2.
  for (const Case c : {Case{3}, Case{-1}}) {
    SCOPED_TRACE(c.step);
    log_.clear();
    panel->showStep(c.step);
    EXPECT_EQ(log_.count("TutorialInfo.showStep: no guide text " + std::to_string(c.step) + " (3 loaded)",
                         eng::log::Level::Error),
              1);
    EXPECT_EQ(text(), "placeholder");
    // The panel is still switched on for a step without text; only the label is left alone.
    EXPECT_TRUE(panelObj->activeSelf());
  }
}

TEST_F(GuidePanelTest, TheTextsComeFromOutsideAndAreReplacedWhole) {
  TutorialInfo::setInfoArr({"eins", "zwei"});
  panel->showStep(1);
  EXPECT_EQ(text(), "zwei");
  log_.clear();
  // Step 2 was valid with the fixture's three texts. With two loaded it is past the end, so the
  // request logs an error instead of showing the earlier text.
  panel->showStep(2);
  EXPECT_EQ(log_.errors().size(), 1u) << "the old third text is gone";
}

// New texts (another language) reach the panel while it shows one, not once it is hidden.
TEST_F(GuidePanelTest, NewTextsReplaceTheTextOnThePanelAtOnce) {
  panel->showStep(1);
  EXPECT_EQ(panel->shownStep(), 1);
  TutorialInfo::setInfoArr({"null", "eins", "zwei"});
  EXPECT_EQ(text(), "eins");
  steps(90);  // faded in meanwhile
  TutorialInfo::setInfoArr({"zero", "un", "deux"});
  EXPECT_EQ(text(), "un");
  TutorialInfo::setInfoArr({"only"});
  EXPECT_EQ(text(), "un") << "no text 1 among the new ones: the shown one stays";
  panel->hideStep();
  // The step is forgotten as soon as hiding begins, before the fade ends, so texts set from then
  // on have no shown step to refresh.
  EXPECT_EQ(panel->shownStep(), -1);
  TutorialInfo::setInfoArr({"0", "1", "2"});
  panel->showStep(2);
  EXPECT_EQ(text(), "2");
}

}  // namespace
