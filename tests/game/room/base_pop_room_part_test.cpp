// The close-up turned by a finger, through the real finger path on the workshop's pop0: the
// drag marks the close-up as dragged, and after the finger lifts the smoothing runs on until
// both the yaw and the pitch have settled on their targets, so a vertical drag is not left
// short once the unchanged yaw has settled.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/room/base_pop_room_part.h"
#include "tests/game/room/workshop_world.h"

namespace {

// The signed angle (degrees) a rotation turns about a unit axis.
float angleAbout(const eng::Quat& d, const eng::Vec3& axis) {
  return eng::wrap180(2.0f * std::atan2(glm::dot(eng::Vec3(d.x, d.y, d.z), axis), d.w) * eng::kRad2Deg);
}

class BasePopRoomPartTest : public workshop::WorkshopTest {};

TEST_F(BasePopRoomPartTest, AfterTheFingerLiftsTheTurnSettlesOnBothAxes) {
  struct Case {
    const char* what;
    eng::Vec2 drag;  // one move of the finger, in pixels
  };
  const Case cases[] = {{"up", {0, 24}}, {"down", {0, -30}}, {"across", {24, 0}}, {"both ways", {18, -18}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    load();
    startChapter();
    rm()->ShowToolWin("pop0");
    steps(1);
    auto* pop = dynamic_cast<BasePopRoomPart*>(part("pop_0"));
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->children.get(), nullptr);
    const float x0 = pop->x, y0 = pop->y;
    const eng::Quat partRest = pop->object()->rotation();
    const eng::Quat innerRest = pop->children->localRotation();

    const eng::Vec2 from = emptyPoint();
    press(from);
    EXPECT_FALSE(pop->isDrag);
    moveTo(from + c.drag);
    EXPECT_TRUE(pop->isDrag) << "the drag marks the close-up as dragged";
    EXPECT_NEAR(pop->y - y0, -c.drag.y * 17 * vtest::kDt, 1e-3);
    EXPECT_NEAR(pop->x - x0, -c.drag.x * 17 * vtest::kDt, 1e-3);
    release();
    EXPECT_FALSE(pop->isDrag);
    EXPECT_TRUE(pop->isRot) << "the smoothing has not caught up yet";

    int frames = 0;
    while (pop->isRot && frames < 600) {
      steps(1);
      ++frames;
    }
    EXPECT_FALSE(pop->isRot);
    EXPECT_GT(frames, 3);
    EXPECT_LT(std::abs(pop->y - pop->ySmooth), 0.1f);
    EXPECT_LT(std::abs(pop->x - pop->xSmooth), 0.1f);
    // The part pitched about the world left axis, its inner object yawed about its own up.
    const float pitched = angleAbout(pop->object()->rotation() * glm::inverse(partRest), eng::Vec3(-1, 0, 0));
    const float yawed = angleAbout(glm::inverse(innerRest) * pop->children->localRotation(), eng::Vec3(0, 1, 0));
    EXPECT_NEAR(pitched, pop->y - y0, 0.1);
    EXPECT_NEAR(yawed, pop->x - x0, 0.1);
    rm()->backToMain();
  }
}

}  // namespace
