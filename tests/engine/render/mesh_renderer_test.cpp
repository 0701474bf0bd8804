/*
 * Checks the data side of MeshRenderer: which shape names it accepts, its default values, its
 * named float and colour properties, and what becomes of an unknown shape when a scene loads. The
 * scene tests need a world, so a fixture builds a small hierarchy between beginLoad and endLoad
 * and hands back the renderer. The others work on a renderer that belongs to no world.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

TEST(MeshRenderer, KnownShapes) {
  for (const char* s : {"box", "cylinder", "sphere", "plane", "quad", "torus", "frame", "ring", "handle"}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(MeshRenderer::isKnownShape(s));
  }
  // The match is exact: neither another case nor a trailing space is forgiven.
  for (const char* s : {"", "Box", "cube", "box ", "capsule"}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(MeshRenderer::isKnownShape(s));
  }
}

class MeshRendererScene : public ::testing::Test {
 protected:
  // A renderer whose shape is in place before it awakes, as when a scene is loaded.
  MeshRenderer* loaded(const std::string& shape) {
    world.beginLoad();
    SceneObject* room = world.createObject("Study");
    SceneObject* lamp = world.createObject("Lamp", room);
    auto* r = lamp->addComponent<MeshRenderer>();
    // Has to be set before endLoad; after it the renderer would already have been checked with its
    // default shape.
    r->shape = shape;
    world.endLoad();
    return r;
  }

  // Declared before the world, which is constructed from it; members are built in this order and
  // destroyed in reverse.
  HeadlessPlatform platform;
  World world{platform};
};

TEST_F(MeshRendererScene, UnknownShapeIsLoggedWithThePathAndDrawnAsABox) {
  // Capturing starts before the load, because the warning is given during it.
  vtest::LogCapture logs;
  MeshRenderer* r = loaded("pyramid");
  // The field itself is rewritten, so later readers of shape see a valid name.
  EXPECT_EQ(r->shape, "box");
  const std::vector<std::string> warnings = logs.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Study/Lamp"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("pyramid"), std::string::npos) << warnings[0];
}

TEST_F(MeshRendererScene, KnownShapeIsKeptQuietly) {
  vtest::LogCapture logs;
  EXPECT_EQ(loaded("torus")->shape, "torus");
  EXPECT_TRUE(logs.warnings().empty());
}

TEST(MeshRenderer, Defaults) {
  MeshRenderer r;
  EXPECT_EQ(r.shape, "box");
  EXPECT_EQ(r.size, Vec3(1.0f));
  EXPECT_EQ(r.color, Vec4(1.0f));
  EXPECT_EQ(r.emission, Vec4(0.0f));
  EXPECT_EQ(r.opacity, 1.0f);
  EXPECT_TRUE(r.visible);
  EXPECT_TRUE(r.texture.empty());
}

TEST(MeshRenderer, NamedProperties) {
  MeshRenderer r;
  EXPECT_EQ(r.getFloat("_Glow", 0.25f), 0.25f);
  // Reading with a fallback did not store the fallback.
  EXPECT_FALSE(r.hasFloat("_Glow"));
  r.setFloat("_Glow", 0.8f);
  r.setFloat("_Glow", 0.6f);
  EXPECT_EQ(r.getFloat("_Glow", 0.25f), 0.6f);
  EXPECT_TRUE(r.hasFloat("_Glow"));
  // The second setFloat replaced the first value instead of adding an entry.
  EXPECT_EQ(r.floats().size(), 1u);

  const Vec4 red(1, 0, 0, 1);
  EXPECT_EQ(r.getColor("_Tint", red), red);
  r.setColor("_Tint", Vec4(0, 0.5f, 1, 0.5f));
  EXPECT_EQ(r.getColor("_Tint", red), Vec4(0, 0.5f, 1, 0.5f));
  // Floats and colours are separate tables.
  EXPECT_FALSE(r.hasColor("_Glow"));
  EXPECT_FALSE(r.hasFloat("_Tint"));
}

}  // namespace
}  // namespace eng
