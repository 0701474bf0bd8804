#include "engine/scene/ref.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

class Lamp : public Component {
  VEL_TYPE(Lamp)
 public:
  int watts = 40;
};
class Plain : public Object {};

TEST(RefTest, ReadsNullOnceTheTargetIsDestroyedOrReleased) {
  HeadlessPlatform platform;
  World world(platform);
  SceneObject* o = world.createObject("O");
  Lamp* lamp = o->addComponent<Lamp>();
  Ref<SceneObject> ro(o);
  Ref<Lamp> rl(lamp);
  Ref<Component> rc(rl);  // derived to base
  EXPECT_EQ(ro.get(), o);
  EXPECT_EQ(rl->watts, 40);
  EXPECT_EQ(rc.get(), lamp);
  EXPECT_TRUE(rc == rl.get());
  world.destroy(lamp);
  // At once, before the frame ends and the memory goes.
  EXPECT_FALSE(rl);
  EXPECT_FALSE(rc);
  EXPECT_EQ(rl.get(), nullptr);
  EXPECT_TRUE(ro);

  // Released memory: the weak part keeps the Ref safe.
  auto shared = std::make_shared<Plain>();
  Ref<Object> rp(shared.get());
  EXPECT_TRUE(rp);
  shared.reset();
  EXPECT_FALSE(rp);
}

TEST(RefTest, TargetsNotOwnedBySharedPointersNeverRead) {
  Plain onStack;
  Ref<Object> r(&onStack);
  EXPECT_FALSE(r);
  EXPECT_EQ(r, Ref<Object>());
}

TEST(RefTest, NullRefsCompareEqualAndResetForgets) {
  auto a = std::make_shared<Plain>();
  auto b = std::make_shared<Plain>();
  Ref<Object> ra(a.get()), ra2(a.get()), rb(b.get()), none;
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  EXPECT_TRUE(none == Ref<Object>(nullptr));
  ra.reset();
  EXPECT_FALSE(ra);
  EXPECT_TRUE(ra == none);
  EXPECT_TRUE(ra2);  // other Refs to the same target are untouched
}

}  // namespace
}  // namespace eng
