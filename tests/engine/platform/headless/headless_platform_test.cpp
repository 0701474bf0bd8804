// The headless platform's window: a window size becomes its screen size, through the
// Platform interface the options use, and the interface scale follows.
#include "engine/platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

TEST(HeadlessPlatformWindow, AWindowSizeBecomesTheScreenSizeAndKeepsFullScreen) {
  // One object seen through two types: the setters go through the interface, while windowSize() is
  // read from the concrete class.
  HeadlessPlatform headless;
  Platform& platform = headless;
  World world(headless);
  SceneObject* root = world.createObject("Canvas");
  root->addComponent<UiRect>();
  Canvas* canvas = root->addComponent<Canvas>();
  EXPECT_EQ(headless.windowSize(), Vec2(0.0f)) << "no size asked for yet";

  platform.setFullScreen(true);
  platform.setWindowSize(800, 450);
  EXPECT_EQ(platform.screenSize(), Vec2(800, 450));
  EXPECT_EQ(headless.windowSize(), Vec2(800, 450));
  EXPECT_TRUE(platform.isFullScreen()) << "a resolution does not leave full screen";
  // The width ratio decides here, about 0.654, and the canvas has it without any update call in
  // between.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 800.0f / 1224.0f) << "the whole reference canvas fits";

  struct Bad {
    int w, h;
  };
  // Each pair breaks the limit in one dimension and keeps the other usable, so both are checked
  // separately. 16385 is one past the largest accepted size.
  for (const Bad b : {Bad{0, 300}, Bad{300, 0}, Bad{-5, 300}, Bad{16385, 300}, Bad{300, 20000}}) {
    SCOPED_TRACE(testing::Message() << b.w << " x " << b.h);
    platform.setWindowSize(b.w, b.h);
    EXPECT_EQ(platform.screenSize(), Vec2(800, 450)) << "a size that cannot be used is ignored";
    EXPECT_EQ(headless.windowSize(), Vec2(800, 450));
  }
  // Takes the lowest width and the greatest height in one call: both ends of 1 to 16384 are
  // included.
  platform.setWindowSize(1, 16384);
  EXPECT_EQ(platform.screenSize(), Vec2(1, 16384)) << "the limits themselves are usable";
}

}  // namespace
}  // namespace eng
