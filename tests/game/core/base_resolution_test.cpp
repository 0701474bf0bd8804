// The interface-scale measure and the pad layout fix-up, over screens of several shapes.
#include "game/core/base_resolution.h"

#include <gtest/gtest.h>

#include "game/core/set_ui_pad.h"
#include "tests/game/core/runtime_helpers_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using helpers_test::HelpersWorld;

struct ScreenCase {
  const char* name;
  Vec2 screen;
  bool pad;
  float scaleX;  // width / (height / 684) / 1224
};

// A screen counts as a pad when its width is at most 1.6 times its height: 1600 x 1000 is one,
// 1602 x 1000 is not, and a portrait screen always is. For 2048 x 1536 the scale is 2048 / (1536 /
// 684) = 912, and 912 / 1224 = 0.745098.
const ScreenCase kScreens[] = {
    {"reference 1224 x 684", {1224, 684}, false, 1},
    {"wide phone 2340 x 1080 is not a pad", {2340, 1080}, false, 1.21078f},
    {"tablet 2048 x 1536", {2048, 1536}, true, 0.745098f},
    {"exactly 1.6 : 1 is a pad", {1600, 1000}, true, 0.894118f},
    {"just over 1.6 : 1 is not", {1602, 1000}, false, 0.895235f},
    {"portrait 1080 x 1920", {1080, 1920}, true, 0.314338f},
};

class BaseResolutionTest : public HelpersWorld {};

TEST_F(BaseResolutionTest, InitMeasuresTheInterfaceRoot) {
  eng::Canvas* c = canvas();
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    platform_.setScreenSize(s.screen);
    BaseResolution* res = BaseResolution::Instance();
    ASSERT_NE(res, nullptr);
    // Called on each pass without destroying the measure first, so init has to measure again for
    // the new screen size.
    res->init();
    EXPECT_TRUE(res->hasInit());
    EXPECT_EQ(res->isPad, s.pad);
    EXPECT_NEAR(res->scaleX, s.scaleX, 1e-4f);
    // On a pad scaleall follows scaleX; on other screens it stays 1 even where scaleX does not, as
    // with 1.21078 on the wide phone.
    EXPECT_NEAR(res->scaleall, s.pad ? s.scaleX : 1.0f, 1e-4f);
    EXPECT_EQ(res->uiRoot.get(), c->object());
    EXPECT_EQ(res->root.get(), c->object()->getComponent<eng::UiRect>());

    eng::SceneObject* bar = object("Bar");
    res->setUIScaleFullScreen(bar);
    EXPECT_EQ(bar->localScale(), Vec3(res->scaleX, 1, 1));
    // Replaces the scale set just before and does not multiply it: on the wide phone x goes from
    // 1.21078 back to 1.
    res->setScaleSame(bar);
    EXPECT_EQ(bar->localScale(), Vec3(res->scaleall, res->scaleall, 1));
    world_->destroy(bar);
  }
}

TEST_F(BaseResolutionTest, WithoutACanvasTheScreenIsMeasuredAndThatIsLogged) {
  platform_.setScreenSize({2048, 1536});
  vtest::LogCapture log;
  BaseResolution* res = BaseResolution::Instance();
  // With no canvas in the world the screen size stands in, and gives the same 0.745098 as the
  // tablet row above.
  res->init();
  EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "BaseResolution.init: no interface root")) << log.joined();
  EXPECT_TRUE(res->isPad);
  EXPECT_NEAR(res->scaleall, 0.745098f, 1e-4f);
  EXPECT_EQ(res->uiRoot.get(), nullptr);
}

class SetUIPadTest : public HelpersWorld {};

TEST_F(SetUIPadTest, OnAPadTheElementIsScaledEvenlyAndItsCornersMoved) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    platform_.setScreenSize(s.screen);
    if (BaseResolution* old = BaseResolution::existing()) world_->destroy(old->object());  // measured afresh
    eng::Canvas* c = canvas();
    eng::SceneObject* panel = object("Panel", c->object());
    eng::UiRect* rect = panel->addComponent<eng::UiRect>();
    rect->anchorMin = Vec2(0, 0);
    rect->anchorMax = Vec2(1, 1);
    rect->sizeDelta = Vec2(0, 0);
    // Kept from before SetUIPad is added, to show that off a pad the element's layout is left
    // alone.
    const Vec2 pos = rect->anchoredPosition, size = rect->sizeDelta;
    panel->addComponent<SetUIPad>();
    steps(1);

    ASSERT_NE(BaseResolution::existing(), nullptr);
    // The test does not call init itself, so adding SetUIPad and stepping once must have led to
    // it.
    EXPECT_TRUE(BaseResolution::existing()->hasInit()) << "measured on the way";
    if (s.pad) {
      EXPECT_NEAR(panel->localScale().x, s.scaleX, 1e-4f);
      EXPECT_NEAR(panel->localScale().y, s.scaleX, 1e-4f);
      EXPECT_EQ(panel->localScale().z, 1);
      EXPECT_EQ(rect->offsetMin(), SetUIPad::kOffsetMin);
      EXPECT_EQ(rect->offsetMax(), SetUIPad::kOffsetMax);
      // Repeats the two constants as numbers, so a change to either of them fails the test as
      // well.
      EXPECT_EQ(rect->offsetMin(), Vec2(-128, 0));
      EXPECT_EQ(rect->offsetMax(), Vec2(0, -256));
      EXPECT_EQ(rect->anchorMin, Vec2(0, 0)) << "the anchors stay";
      EXPECT_EQ(rect->anchorMax, Vec2(1, 1));
    } else {
      EXPECT_EQ(panel->localScale(), Vec3(1.0f));
      EXPECT_EQ(rect->anchoredPosition, pos);
      EXPECT_EQ(rect->sizeDelta, size);
    }
    world_->destroy(c->object());
  }
}

}  // namespace
