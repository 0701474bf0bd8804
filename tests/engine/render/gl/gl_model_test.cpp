// Models drawn in a real window: a scene naming a glTF file, drawn and read back pixel by
// pixel. Needs a display and skips without one; CTest runs these again under Xvfb with Mesa.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/scene/world.h"
#include "tests/support/display.h"
#include "tests/support/exact_window.h"
#include "tests/support/glb_file.h"
#include "tests/support/temp_folder.h"

namespace eng {
namespace {

using vtest::GlbFile;
using vtest::GlbRgba;

struct Rgb {
  int r = 0, g = 0, b = 0;
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
bool reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool bluish(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; }
bool greenish(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }

// A picture whose top half is red and bottom half blue with a green top-left corner, or with
// its left quarter see-through.
std::string twoColourPng(bool holeOnTheLeft = false) {
  return vtest::pngBytes(16, 16, [holeOnTheLeft](int x, int y) {
    if (holeOnTheLeft && x < 4) return GlbRgba{255, 255, 255, 0};
    if (!holeOnTheLeft && x < 4 && y < 4) return GlbRgba{0, 255, 0, 255};
    return y < 8 ? GlbRgba{255, 0, 0, 255} : GlbRgba{0, 0, 255, 255};
  });
}

// A 2 x 2 picture square facing the camera, and a small hand in front of it.
std::string signGlb(const std::string& alphaMode = "OPAQUE", bool doubleSided = false) {
  GlbFile f;
  GlbFile::Mesh sign = GlbFile::quad("SignMesh", 2);
  sign.material = f.addMaterial({.name = "Paint",
                                 .baseColorTexture = f.addImage("Paint", twoColourPng(alphaMode == "MASK")),
                                 .alphaMode = alphaMode,
                                 .doubleSided = doubleSided});
  f.addNode({.name = "Sign", .mesh = f.addMesh(sign)});
  return f.bytes();
}

class GlRendererModels : public ::testing::Test {
 protected:
  static constexpr int kW = 400, kH = 300;

  void SetUp() override {
    if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs these under Xvfb)";
    ASSERT_TRUE(dir.ok());
    oldRoot_ = assets::root();
    assets::setRoot(dir.path());
    ModelLibrary::shared().clear();
    std::string problem;
    platform = SdlPlatform::create(vtest::exactWindow(kW, kH), problem);
    ASSERT_TRUE(platform) << problem;
    world = std::make_unique<World>(*platform);
  }
  void TearDown() override {
    world.reset();
    platform.reset();
    ModelLibrary::shared().clear();
    assets::setRoot(oldRoot_);
  }

  // Loads a scene of a camera at the origin (looking along +Z) and these objects.
  void load(const std::string& objects) {
    const std::string file = dir.write(
        "scenes/signs.json",
        R"({ "objects": [ { "name": "Camera", "components": [ { "type": "Camera", "fields": { "isMain": true } } ] }, )" +
            objects + " ] }");
    ASSERT_TRUE(world->loadSceneFile(file));
    camera = world->find("Camera")->getComponent<Camera>();
    ASSERT_TRUE(camera);
  }
  void draw() {
    world->step(1.0f / 60.0f);
    ASSERT_TRUE(platform->renderer().readPixels(kW, kH, pixels_));
  }
  Rgb at(Vec3 worldPoint) const {
    const Vec3 s = camera->worldToScreenPoint(worldPoint, Vec2(kW, kH));
    const int x = std::clamp(int(s.x), 0, kW - 1), y = std::clamp(int(s.y), 0, kH - 1);
    const std::size_t i = (std::size_t(kH - 1 - y) * kW + std::size_t(x)) * 4;
    return Rgb{pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  bool isBackground(Rgb c) const {
    const Vec4 b = platform->renderer().background() * 255.0f;
    return std::abs(c.r - int(b.r + 0.5f)) <= 3 && std::abs(c.g - int(b.g + 0.5f)) <= 3 && std::abs(c.b - int(b.b + 0.5f)) <= 3;
  }
  MeshRenderer* renderer(const char* path) { return world->find(path)->getComponent<MeshRenderer>(); }

  vtest::TempFolder dir{"vel_gl_models"};
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  std::vector<std::uint8_t> pixels_;
  std::string oldRoot_;
};

TEST_F(GlRendererModels, ATexturedModelIsDrawnWhereTheCameraPutsItWithItsPictureUpright) {
  dir.write("models/sign.glb", signGlb());
  load(R"({ "name": "Left", "model": "models/sign.glb", "node": "Sign", "transform": { "position": [-1.3, 0, 5] } },
          { "name": "Right", "model": "models/sign.glb", "transform": { "position": [1.3, 0.5, 5], "rotation": [0, 0, 90] } })");
  draw();
  // Left stands upright and unmirrored: red above, blue below, the green corner top left (as
  // the picture's top-left corner stands top left of the file's front view); nothing beside it.
  EXPECT_TRUE(reddish(at({-1.3f, 0.6f, 5}))) << at({-1.3f, 0.6f, 5});
  EXPECT_TRUE(greenish(at({-1.3f - 0.8f, 0.8f, 5}))) << at({-2.1f, 0.8f, 5});
  EXPECT_TRUE(reddish(at({-1.3f + 0.8f, 0.8f, 5}))) << at({-0.5f, 0.8f, 5});
  EXPECT_TRUE(bluish(at({-1.3f, -0.6f, 5}))) << at({-1.3f, -0.6f, 5});
  EXPECT_TRUE(isBackground(at({-1.3f, 1.3f, 5}))) << at({-1.3f, 1.3f, 5});
  // Right is rolled a quarter turn: its picture turns with it.
  SceneObject* right = world->find("Right");
  EXPECT_TRUE(reddish(at(right->transformPoint({0, 0.6f, 0})))) << at(right->transformPoint({0, 0.6f, 0}));
  EXPECT_TRUE(bluish(at(right->transformPoint({0, -0.6f, 0})))) << at(right->transformPoint({0, -0.6f, 0}));

  // One mesh and one picture on the GPU for both, made once.
  draw();
  const GlModelCache::Stats s = platform->renderer().models().stats();
  EXPECT_EQ(s.models, 1u);
  EXPECT_EQ(s.meshes, 1u);
  EXPECT_EQ(s.textures, 1u);
  EXPECT_GT(s.gpuBytes, 16u * 16u * 4u);
  EXPECT_EQ(platform->renderer().stats().meshDraws, 2);

  // Another model carrying the same picture file shares its texture; once the first model
  // is gone the picture stays for the other.
  dir.write("models/sign_copy.glb", signGlb());
  load(R"({ "name": "Left", "model": "models/sign.glb", "transform": { "position": [-1.3, 0, 5] } },
          { "name": "Copy", "model": "models/sign_copy.glb", "transform": { "position": [1.3, 0, 5] } })");
  draw();
  EXPECT_EQ(platform->renderer().models().stats().models, 2u);
  EXPECT_EQ(platform->renderer().models().stats().textures, 1u);
  load(R"({ "name": "Copy", "model": "models/sign_copy.glb", "transform": { "position": [1.3, 0, 5] } })");
  draw();
  EXPECT_EQ(platform->renderer().models().stats().models, 1u);
  EXPECT_EQ(platform->renderer().models().stats().textures, 1u);
  EXPECT_TRUE(reddish(at({1.3f, 0.6f, 5}))) << at({1.3f, 0.6f, 5});

  // Once no scene holds the model, its GPU data goes too.
  load(R"({ "name": "Plain", "shape": "box", "transform": { "position": [0, 0, 5] } })");
  draw();
  EXPECT_EQ(platform->renderer().models().stats().models, 0u);
  EXPECT_EQ(platform->renderer().models().stats().textures, 0u);
}

// Lit at the vertices (a software renderer), a model's normal map is never read: it is not
// uploaded, and the picture still shows; lit at every pixel both are on the GPU.
TEST_F(GlRendererModels, NormalMapsAreUploadedOnlyWhereEveryPixelIsLit) {
  GlbFile f;
  GlbFile::Mesh sign = GlbFile::quad("SignMesh", 2, true);
  sign.material = f.addMaterial({.name = "Paint",
                                 .baseColorTexture = f.addImage("Paint", twoColourPng()),
                                 .normalTexture = f.addImage("Bumps", vtest::pngBytes(4, 4, [](int, int) {
                                   return GlbRgba{128, 128, 255, 255};
                                 }))});
  f.addNode({.name = "Sign", .mesh = f.addMesh(sign)});
  dir.write("models/bumpy.glb", f.bytes());
  for (const bool pixelLight : {false, true}) {
    SCOPED_TRACE(pixelLight ? "every pixel lit" : "lit at the vertices");
    RenderQuality q = platform->renderer().quality();
    q.pixelLight = pixelLight;
    platform->renderer().setQuality(q);
    load(R"({ "name": "Sign", "model": "models/bumpy.glb", "transform": { "position": [0, 0, 5] } })");
    draw();
    EXPECT_EQ(platform->renderer().models().stats().textures, pixelLight ? 2u : 1u);
    EXPECT_TRUE(reddish(at({0, 0.6f, 5}))) << at({0, 0.6f, 5});
    load(R"({ "name": "Plain", "shape": "box", "transform": { "position": [0, 0, 5] } })");
    draw();
  }
}

TEST_F(GlRendererModels, TheGamesMaterialPropertiesWorkOnModels) {
  dir.write("models/sign.glb", signGlb());
  dir.write("green.png", vtest::pngBytes(4, 4, [](int, int) { return GlbRgba{0, 255, 0, 255}; }));
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> set;
    std::function<bool(Rgb)> centre;
  } cases[] = {
      {"as authored", [](MeshRenderer&) {}, reddish},
      {"eyeImage replaces its picture", [&](MeshRenderer& r) { r.setTexture("eyeImage", dir.path() + "/green.png"); }, greenish},
      {"eyecol tints it", [](MeshRenderer& r) { r.setColor("eyecol", {0, 0, 0, 1}); },
       [](Rgb c) { return c.r < 10 && c.g < 10 && c.b < 10; }},
      {"_EmissionColor makes it glow", [](MeshRenderer& r) { r.setColor("_EmissionColor", {0, 1, 0, 1}); },
       [](Rgb c) { return c.g == 255 && c.r > 150; }},
      {"qiangdu puts the glow out",
       [](MeshRenderer& r) {
         r.setColor("_EmissionColor", {0, 1, 0, 1});
         r.setFloat("qiangdu", 0);
       },
       reddish},
      {"opacity 0 hides it", [](MeshRenderer& r) { r.opacity = 0; }, [this](Rgb c) { return isBackground(c); }},
      {"dissolved away", [](MeshRenderer& r) { r.setFloat("dis", 1); }, [this](Rgb c) { return isBackground(c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(R"({ "name": "Eye", "model": "models/sign.glb", "transform": { "position": [0, 0.5, 4] } })");
    c.set(*renderer("Eye"));
    draw();
    EXPECT_TRUE(c.centre(at({0, 1, 4}))) << at({0, 1, 4});
  }
}

TEST_F(GlRendererModels, CutOutAndDoubleSidedMaterials) {
  dir.write("models/mask.glb", signGlb("MASK"));
  dir.write("models/both.glb", signGlb("OPAQUE", true));
  dir.write("models/one.glb", signGlb("OPAQUE", false));
  load(R"({ "name": "Mask", "model": "models/mask.glb", "transform": { "position": [-2.2, 0, 6] } },
          { "name": "Both", "model": "models/both.glb", "transform": { "position": [0, 0, 6], "rotation": [0, 180, 0] } },
          { "name": "One", "model": "models/one.glb", "transform": { "position": [2.2, 0, 6], "rotation": [0, 180, 0] } })");
  draw();
  EXPECT_TRUE(isBackground(at({-2.2f - 0.8f, 0.5f, 6}))) << "the cut-out quarter: " << at({-3.0f, 0.5f, 6});
  EXPECT_TRUE(reddish(at({-2.2f + 0.5f, 0.5f, 6}))) << at({-1.7f, 0.5f, 6});
  EXPECT_FALSE(isBackground(at({0, 0.5f, 6}))) << "a double-sided back: " << at({0, 0.5f, 6});
  EXPECT_TRUE(isBackground(at({2.2f, 0.5f, 6}))) << "a one-sided back: " << at({2.2f, 0.5f, 6});
}

}  // namespace
}  // namespace eng
