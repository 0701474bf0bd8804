#pragma once
// A real window with the renderer for the renderer's tests: a world with a main camera at the
// origin looking along +Z, scenes built in code, drawn and read back pixel by pixel. Needs a
// display and skips without one; CTest runs these again under Xvfb with Mesa.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/display.h"
#include "tests/support/exact_window.h"

namespace eng {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int sum() const { return r + g + b; }
};

inline bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// A display colour (0..1) as 8-bit pixel values.
inline Rgb toRgb(Vec3 c) {
  const auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Rgb{byte(c.r), byte(c.g), byte(c.b)};
}

class GlWindowTest : public ::testing::Test {
 protected:
  static constexpr int kW = 612, kH = 342;

  void SetUp() override { open(vtest::exactWindow(kW, kH)); }
  void open(SdlPlatformOptions o) {
    if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs these under Xvfb)";
    world.reset();
    platform.reset();
    o.width = kW;
    o.height = kH;
    o.unlimited = true;
    o.sound = false;
    std::string problem;
    platform = SdlPlatform::create(o, problem);
    ASSERT_TRUE(platform) << problem;
    ASSERT_EQ(platform->screenSize(), Vec2(kW, kH));
    world = std::make_unique<World>(*platform);
    SceneObject* camObject = world->createObject("MainCamera");
    camera = camObject->addComponent<Camera>();
    camera->isMain = true;
  }
  void TearDown() override {
    world.reset();
    platform.reset();
  }

  GlRenderer& renderer() { return platform->renderer(); }

  SceneObject* shape(const char* name, const char* shapeName, Vec3 position, Vec4 color = {1, 1, 1, 1},
                     SceneObject* parent = nullptr) {
    SceneObject* o = world->createObject(name, parent);
    o->setPosition(position);
    auto* r = o->addComponent<MeshRenderer>();
    r->shape = shapeName;
    r->color = color;
    return o;
  }

  // A plain image of the interface on a canvas of its own, from its bottom-left corner at
  // `position` (canvas units).
  SceneObject* badge(Vec2 position, Vec2 size, Vec4 colour) {
    SceneObject* ui = world->createObject("UI");
    ui->addComponent<Canvas>();
    SceneObject* o = world->createObject("Badge", ui);
    auto* r = o->addComponent<UiRect>();
    r->anchorMin = r->anchorMax = Vec2(0, 0);
    r->pivot = Vec2(0, 0);
    r->anchoredPosition = position;
    r->sizeDelta = size;
    o->addComponent<UiImage>()->color = colour;
    return o;
  }

  // Draws one frame and keeps its pixels.
  void draw() {
    world->step(1.0f / 60.0f);
    ASSERT_TRUE(renderer().readPixels(kW, kH, pixels_));
  }
  // A pixel by screen position (origin bottom-left, y up).
  Rgb at(Vec2 px) const {
    const int x = std::clamp(int(px.x), 0, kW - 1), yUp = std::clamp(int(px.y), 0, kH - 1);
    const std::size_t i = (std::size_t(kH - 1 - yUp) * kW + x) * 4;
    return Rgb{pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  Rgb at(const Camera& cam, Vec3 world) const { return at(Vec2(cam.worldToScreenPoint(world, Vec2(kW, kH)))); }
  Rgb at(Vec3 world) const { return at(*camera, world); }
  Rgb centre() const { return at(Vec2(kW / 2, kH / 2)); }
  Rgb background() { return toRgb(Vec3(renderer().background())); }
  bool isBackground(Rgb c) { return near(c, background(), 3); }

  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace eng
