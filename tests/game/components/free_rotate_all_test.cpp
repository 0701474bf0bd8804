// Free rotation by the input axes while the pointer is held: per frame speed * -axis * dt
// about the world up axis and about (-1, 0, 0), the press frame included and the release
// frame not; only a hold begun while it is on; turnOn / turnOff.
#include <gtest/gtest.h>

#include <string_view>

#include "game/components/free_rotate_all.h"
#include "tests/game/components/slide_rotate_world.h"

namespace {

using slide_rotate_test::SlideRotateWorld;

class FreeRotateAllTest : public SlideRotateWorld {
 protected:
  void SetUp() override {
    SlideRotateWorld::SetUp();
    FreeRotateAll::axisSource = [this](std::string_view name) {
      return name == "Horizontal" ? horizontal_ : name == "Vertical" ? vertical_ : 0.0f;
    };
  }
  void TearDown() override {
    FreeRotateAll::axisSource = {};
    SlideRotateWorld::TearDown();
  }
  void loadSpinner() {
    loadInHall("DownItem", nlohmann::json::object(), nlohmann::json::array(), [](nlohmann::json& doc) {
      doc["objects"].push_back({{"name", "Spinner"}, {"components", {{{"type", "FreeRotateAll"}}}}});
    });
  }
  FreeRotateAll* spinner() const { return find("Spinner")->getComponent<FreeRotateAll>(); }
  eng::Quat rotation() const { return find("Spinner")->rotation(); }
  // A hold of `frames` frames (the press frame among them) on an empty point, then the release.
  void hold(int frames) {
    press(emptyPoint());
    for (int k = 1; k < frames; ++k) steps(1);
    release();
  }

  float horizontal_ = 0, vertical_ = 0;
};

struct AxisCase {
  float horizontal, vertical;
  eng::Quat want;  // after 30 held frames (0.5 s) at 150 degrees per second
};

TEST_F(FreeRotateAllTest, HeldItTurnsAgainstTheAxesAtItsSpeed) {
  const AxisCase cases[] = {
      {1, 0, eng::angleAxis(-75, eng::Vec3(0, 1, 0))},
      {-0.5f, 0, eng::angleAxis(37.5f, eng::Vec3(0, 1, 0))},
      {0, 1, eng::angleAxis(-75, eng::Vec3(-1, 0, 0))},
      {0, 0, eng::Quat(1, 0, 0, 0)},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
    ASSERT_NO_FATAL_FAILURE(loadSpinner());
    horizontal_ = c.horizontal;
    vertical_ = c.vertical;
    steps(10);
    EXPECT_LT(eng::quatAngle(rotation(), eng::Quat(1, 0, 0, 0)), 0.01f) << "not without a hold";
    hold(30);
    EXPECT_LT(eng::quatAngle(rotation(), c.want), 0.05f);
    EXPECT_FALSE(spinner()->_mouseDown);
    steps(10);
    EXPECT_LT(eng::quatAngle(rotation(), c.want), 0.05f) << "nothing after the release";
  }
}

TEST_F(FreeRotateAllTest, OnlyAHoldBegunWhileOnTurnsIt) {
  ASSERT_NO_FATAL_FAILURE(loadSpinner());
  horizontal_ = 1;
  spinner()->turnOff();
  press(emptyPoint());
  steps(10);
  spinner()->turnOn();
  steps(10);
  release();
  EXPECT_LT(eng::quatAngle(rotation(), eng::Quat(1, 0, 0, 0)), 0.01f);

  hold(12);
  EXPECT_LT(eng::quatAngle(rotation(), eng::angleAxis(-30, eng::Vec3(0, 1, 0))), 0.05f);
}

TEST_F(FreeRotateAllTest, WithoutAxisSourceTheAxesReadZero) {
  FreeRotateAll::axisSource = {};
  EXPECT_EQ(FreeRotateAll::axis("Horizontal"), 0);
  ASSERT_NO_FATAL_FAILURE(loadSpinner());
  hold(20);
  EXPECT_LT(eng::quatAngle(rotation(), eng::Quat(1, 0, 0, 0)), 0.01f);
}

}  // namespace
