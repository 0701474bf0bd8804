/*
 * Plays tweens on an image, its rect and a canvas group, and checks the value on the way, the
 * exact value at the end and what the handle reports. The fixture builds one canvas with one
 * image; a test starts a tween and then steps the world through run, which is what moves the tween
 * forward. A handle is valid once a tween was made, and active until the tween completes or its
 * target goes.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ui_canvas_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

class UiTweensTest : public UiFixture {
 protected:
  void SetUp() override {
    Canvas* c = makeCanvas();
    img = image(c->object(), "Image", Vec2(10, 10), Vec2(50, 50));
    group = c->object()->addComponent<UiCanvasGroup>();
  }
  // Rounds up to whole frames of 1/30 s, so run(0.25f) takes 8 steps, about 0.267 s.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) world.step(1.0f / 30);
  }
  UiImage* img = nullptr;
  UiCanvasGroup* group = nullptr;
};

TEST_F(UiTweensTest, EachKindEndsOnItsTarget) {
  struct Case {
    const char* name;
    std::function<TweenHandle()> start;
    std::function<bool()> midway;  // true while between start and end
    // Compares exactly, so a tween has to write its target value at the end, not a near result.
    std::function<void()> checkEnd;
  };
  const Case cases[] = {
      {"colour", [&] { return tweenColor(img, Vec4(0.2f, 0.4f, 0.6f, 0.8f), 0.5f); },
       [&] { return img->color.r < 1 && img->color.r > 0.2f; },
       [&] { EXPECT_EQ(img->color, Vec4(0.2f, 0.4f, 0.6f, 0.8f)); }},
      {"alpha", [&] { return tweenAlpha(img, 0.25f, 0.5f); },
       [&] { return img->color.a < 1 && img->color.a > 0.25f; },
       [&] { EXPECT_EQ(img->color, Vec4(1, 1, 1, 0.25f)); }},
      {"fill", [&] { return tweenFill(img, 0.3f, 0.5f); },
       [&] { return img->fillAmount < 1 && img->fillAmount > 0.3f; },
       [&] { EXPECT_EQ(img->fillAmount, 0.3f); }},
      {"anchored position", [&] { return tweenAnchoredPosition(img->rect(), Vec2(-40, 90), 0.5f); },
       [&] { return img->rect()->anchoredPosition.y > 10 && img->rect()->anchoredPosition.y < 90; },
       [&] { EXPECT_EQ(img->rect()->anchoredPosition, Vec2(-40, 90)); }},
      {"group alpha", [&] { return tweenGroupAlpha(group, 0, 0.5f); },
       [&] { return group->alpha > 0 && group->alpha < 1; }, [&] { EXPECT_EQ(group->alpha, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the image: without this reset the colour case would leave its own tint and
    // alpha 0.8 where the alpha case counts on opaque white.
    img->color = Vec4(1);
    img->fillAmount = 1;
    img->rect()->anchoredPosition = Vec2(10, 10);
    group->alpha = 1;
    bool done = false;
    const TweenHandle h = c.start();
    ASSERT_TRUE(h.valid());
    h.onComplete([&] { done = true; });
    run(0.25f);
    EXPECT_TRUE(c.midway());
    EXPECT_TRUE(h.isActive());
    run(0.4f);
    c.checkEnd();
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.isActive());
  }
}

TEST_F(UiTweensTest, AlphaLeavesTheColourToOthers) {
  img->color = Vec4(0.5f, 0.5f, 0.5f, 1);
  tweenAlpha(img, 0, 0.3f);
  img->color.r = 0.9f;  // someone else sets red meanwhile
  run(0.5f);
  // The tween writes alpha alone; writing back the whole starting colour would have undone the red
  // of 0.9.
  EXPECT_EQ(img->color, Vec4(0.9f, 0.5f, 0.5f, 0));
}

TEST_F(UiTweensTest, DestroyingTheTargetEndsTheTweenAndANullOneMakesNone) {
  const TweenHandle h = tweenFill(img, 0, 1);
  run(0.1f);
  // The tween lasts 1 s and only about 0.3 s are run in all, so it can be inactive only because
  // its target is gone.
  world.destroy(img);
  run(0.2f);
  EXPECT_FALSE(h.isActive());
  LogCapture logged;
  EXPECT_FALSE(tweenColor(nullptr, Vec4(0), 1).valid());
  EXPECT_FALSE(tweenAlpha(nullptr, 0, 1).valid());
  EXPECT_FALSE(tweenFill(nullptr, 0, 1).valid());
  EXPECT_FALSE(tweenAnchoredPosition(nullptr, Vec2(0), 1).valid());
  EXPECT_FALSE(tweenGroupAlpha(nullptr, 0, 1).valid());
  EXPECT_TRUE(logged.has("tweenAnchoredPosition: no target"));
  EXPECT_EQ(logged.lines.size(), 5u);
}

}  // namespace
}  // namespace eng
