// The signed angle of the dials (both copies) and the one-axis position setters.
#include "game/core/kest_tool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "game/core/kest_master.h"

namespace {

using eng::Vec3;

struct AngleCase {
  const char* name;
  Vec3 v1, v2;
  float degrees;
};

TEST(KestToolMath, AngleSignedIsPositiveFromRightTowardUpAboutTheWorldForward) {
  // The tilted case traced: the cross product of (1, 0, 5) and (0, 1, 5) is (-5, -5, 1) and the
  // dot product is 25. The angle is atan2 of the cross product's z and the dot product, atan2(1,
  // 25), about 2.29 degrees. A zero vector makes both arguments 0, which gives 0.
  const AngleCase cases[] = {
      {"right to up", {1, 0, 0}, {0, 1, 0}, 90},
      {"up to right", {0, 1, 0}, {1, 0, 0}, -90},
      {"right to down", {1, 0, 0}, {0, -1, 0}, -90},
      {"eighth turn", {1, 0, 0}, {1, 1, 0}, 45},
      {"lengths do not matter", {3, 0, 0}, {0, 0.5f, 0}, 90},
      {"three eighths back", {0, 1, 0}, {1, -1, 0}, -135},
      {"same direction", {0.3f, -0.7f, 0}, {0.6f, -1.4f, 0}, 0},
      {"a zero vector", {0, 0, 0}, {1, 0, 0}, 0},
      {"along the forward axis only", {1, 0, 0}, {0, 0, 1}, 0},
      // Out of the plane it is the formula, not the angle of the projections (that is 90).
      {"tilted toward forward", {1, 0, 5}, {0, 1, 5}, std::atan2(1.0f, 25.0f) * eng::kRad2Deg},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both copies run through the same table, so a change to only one of them is noticed.
    EXPECT_NEAR(KestTool::Math::AngleSigned(c.v1, c.v2), c.degrees, 1e-3f);
    EXPECT_NEAR(KestMaster::AngleSigned(c.v1, c.v2), c.degrees, 1e-3f);
  }
  // Only the size is compared: at half a turn the cross product is zero, and the sign of that zero
  // decides between 180 and -180.
  EXPECT_NEAR(std::abs(KestTool::Math::AngleSigned({1, 0, 0}, {-1, 0, 0})), 180, 1e-3f) << "half a turn";
}

TEST(KestToolU3d, EachSetterChangesOneComponentOfTheLocalPosition) {
  const auto o = std::make_shared<eng::SceneObject>("Thing");
  // The setters build on one another, and comparing the whole vector each time shows that the
  // other two axes were kept.
  o->setLocalPosition(Vec3(1, 2, 3));
  KestTool::U3d::updateTransformPosX(o.get(), -4);
  EXPECT_EQ(o->localPosition(), Vec3(-4, 2, 3));
  KestTool::U3d::updateTransformPosY(o.get(), 5);
  EXPECT_EQ(o->localPosition(), Vec3(-4, 5, 3));
  KestTool::U3d::updateTransformPosZ(o.get(), 0.5f);
  EXPECT_EQ(o->localPosition(), Vec3(-4, 5, 0.5f));
  KestTool::U3d::updateTransformPosX(nullptr, 1);  // logged, nothing else
}

}  // namespace
