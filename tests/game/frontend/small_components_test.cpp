// The small pieces of the options: the play-time text of the end panel, the text gradient,
// the turning image and the rate window's answers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/auto_rot_img.h"
#include "game/frontend/kest_ui_game_end.h"
#include "game/frontend/rate_us_win.h"
#include "game/frontend/text_gradient.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"

namespace {

// Hours are neither wrapped at 24 nor cut to two digits, so 442861 s reads 123:01:01 (123 * 3600 =
// 442800, and 61 s are left). 3725 s is 3600 + 2 * 60 + 5, hence 01:02:05. A negative time reads
// as zero.
TEST(KestUIGameEnd, ThePlayTimeReadsColonSpaceHoursMinutesSeconds) {
  const struct {
    long long seconds;
    const char* text;
  } cases[] = {
      {0, ": 00:00:00"},      {3725, ": 01:02:05"},        {59, ": 00:00:59"},         {60, ": 00:01:00"},
      {3599, ": 00:59:59"},   {86399, ": 23:59:59"},       {359999, ": 99:59:59"},     {360000, ": 100:00:00"},
      {442861, ": 123:01:01"}, {-5, ": 00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(KestUIGameEnd::formatPlayTime(c.seconds), c.text);
  }
}

using C32 = TextGradient::Color32;
const C32 kTop{255, 199, 55, 255};
const C32 kBottom{255, 184, 65, 255};

TEST(TextGradient, EachVertexBlendsBottomToTopByItsHeight) {
  const struct {
    const char* name;
    std::vector<float> ys;
    std::vector<C32> colors;
  } cases[] = {
      {"BottomAndTop", {0, 10}, {kBottom, kTop}},
      // 184 + 15 * 0.5 = 191.5 and 65 - 10 * 0.5 = 60: truncated.
      {"HalfwayTruncates", {0, 5, 10}, {kBottom, C32{255, 191, 60, 255}, kTop}},
      {"OffsetHeights", {-20, -10, 0}, {kBottom, C32{255, 191, 60, 255}, kTop}},
      // No height range: every vertex counts as the bottom (no division by zero).
      {"FlatTextIsBottomColour", {7, 7, 7, 7}, {kBottom, kBottom, kBottom, kBottom}},
      {"OneVertex", {3}, {kBottom}},
      {"NoVertices", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TextGradient::Vertex> v;
    // Each vertex starts in a colour that no case expects, so a vertex left unwritten fails the
    // comparison.
    for (float y : c.ys) v.push_back({y, C32{1, 2, 3, 4}});
    TextGradient::modifyVertices(v, kTop, kBottom);
    // The sizes must match before the loop, which indexes both lists with the same `i`.
    ASSERT_EQ(v.size(), c.colors.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].color, c.colors[i]) << "vertex " << i << ": " << int(v[i].color.r) << " " << int(v[i].color.g)
                                         << " " << int(v[i].color.b) << " " << int(v[i].color.a);
    }
  }
}

// t runs from bottom (0) to top (1). At 0.25 red falls from 255 to 191.25, green rises to 63.75,
// blue falls to 17.5 and alpha to 175, each cut to a whole number. A t outside 0..1 gives the
// nearer end colour.
TEST(TextGradient, ChannelsBlendBothWaysAndClampT) {
  const C32 top{0, 255, 10, 100}, bottom{255, 0, 20, 200};
  EXPECT_EQ(TextGradient::blend(top, bottom, 0.25f), (C32{191, 63, 17, 175}));
  EXPECT_EQ(TextGradient::blend(top, bottom, -1.0f), bottom);
  EXPECT_EQ(TextGradient::blend(top, bottom, 2.0f), top);
}

class SmallComponentsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<eng::World>(platform_, nullptr);
    registerGameTypes();
  }
  void steps(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world_->step(dt);
  }
  vtest::LogCapture log_;
  eng::HeadlessPlatform platform_;
  // Declared last, so it is destroyed first, while the platform it was built on and the log
  // capture still exist.
  std::unique_ptr<eng::World> world_;
};

TEST_F(SmallComponentsWorld, TheGradientColoursTheTextAndLeavesItWhenSwitchedOff) {
  eng::SceneObject* canvas = world_->createObject("UI");
  canvas->addComponent<eng::UiRect>();
  canvas->addComponent<eng::Canvas>();
  eng::SceneObject* o = world_->createObject("Label", canvas);
  auto* rect = o->addComponent<eng::UiRect>();
  auto* text = o->addComponent<eng::UiText>();
  text->text = "Vellamar";
  auto* g = o->addComponent<TextGradient>();
  // The component hands its colours to the text during a frame, so one step is needed before they
  // can be read. They arrive as 0..1 values, hence the division by 255.
  steps(1);
  EXPECT_TRUE(text->gradient);
  EXPECT_EQ(text->gradientTop, glm::vec4(255, 199, 55, 255) / 255.0f);
  EXPECT_EQ(text->gradientBottom, glm::vec4(255, 184, 65, 255) / 255.0f);

  // A rect without height: the whole text takes the bottom colour.
  rect->sizeDelta = eng::Vec2(100, 0);
  // Same rule as for vertices of equal height: without a height range both ends take the bottom
  // colour.
  steps(1);
  EXPECT_EQ(text->gradientTop, text->gradientBottom);
  EXPECT_EQ(text->gradientTop, glm::vec4(255, 184, 65, 255) / 255.0f);

  // No step follows: switching the component off must clear the text's flag within the call
  // itself.
  g->setEnabled(false);
  EXPECT_FALSE(text->gradient);
}

TEST_F(SmallComponentsWorld, TheImageTurnsOneDegreeAFrameWhateverTheFrameTime) {
  eng::SceneObject* o = world_->createObject("Spinner");
  o->addComponent<AutoRotImg>();
  steps(1, 1.0f / 60);
  steps(1, 1.0f / 10);
  steps(1, 1.0f / 240);
  // Three frames make three degrees, clockwise about z, although they last 1/60, 1/10 and 1/240 s.
  // The dot product is taken without its sign because a quaternion and its negative are the same
  // rotation.
  const eng::Quat expected = glm::angleAxis(glm::radians(-3.0f), eng::Vec3(0, 0, 1));
  EXPECT_NEAR(std::abs(glm::dot(o->localRotation(), expected)), 1.0f, 1e-5f);
}

// The no button is pressed three times, but the first two presses come before its action is set,
// so it counts one. Setting one answer must not make the other run.
TEST(RateUsWin, EachAnswerRunsItsActionOnlyWhenSet) {
  RateUsWin w;
  w.onOkBtnDown();  // nothing set: nothing happens
  w.onNoBtnDown();
  int ok = 0, no = 0;
  w.okAction = [&] { ++ok; };
  w.onOkBtnDown();
  w.onNoBtnDown();
  w.noAction = [&] { ++no; };
  w.onNoBtnDown();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(no, 1);
}

}  // namespace
