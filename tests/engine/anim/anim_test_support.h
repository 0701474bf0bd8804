#pragma once
// A headless world that loads small scene texts, for the animator and timeline tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/math.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

namespace eng::animtest {

class AnimWorld : public ::testing::Test {
 protected:
  // Builds a scene text into the (empty) world and starts its lifecycle.
  void load(const std::string& text) {
    auto doc = world.loader().parse(text, "anim_test.json");
    ASSERT_TRUE(doc.has_value()) << text;
    ASSERT_TRUE(world.loader().build(*doc, "anim_test.json"));
  }
  SceneObject* obj(const std::string& path) {
    SceneObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  template <class T>
  T* comp(const std::string& path) {
    SceneObject* o = world.find(path);
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }

  vtest::LogCapture log;  // before the world, so it outlives what the world logs
  HeadlessPlatform platform;
  World world{platform};
};

inline void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
inline void expectVec(const Vec4& a, const Vec4& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
  EXPECT_NEAR(a.w, b.w, tol);
}

}  // namespace eng::animtest
