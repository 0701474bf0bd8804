#pragma once
// A headless world with a canvas, and small builders for the interface tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"

namespace eng::uitest {

// Collects warning and error lines while alive.
struct LogCapture {
  LogCapture() {
    log::setSink([this](log::Level level, std::string_view, const std::string& text) {
      if (level != log::Level::Info) lines.push_back(text);
    });
  }
  ~LogCapture() { log::setSink({}); }
  bool has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Screen pixels per canvas unit in a window of `screen` pixels: the reference canvas fits.
inline float fitScale(Vec2 screen) { return std::min(screen.x / 1224.0f, screen.y / 684.0f); }

inline void expectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

inline void expectRect(const Rect& actual, const Rect& expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tol) << "min.x";
  EXPECT_NEAR(actual.min.y, expected.min.y, tol) << "min.y";
  EXPECT_NEAR(actual.max.x, expected.max.x, tol) << "max.x";
  EXPECT_NEAR(actual.max.y, expected.max.y, tol) << "max.y";
}

class UiFixture : public ::testing::Test {
 protected:
  // A root object on the UI layer with a Canvas and a UiRect.
  Canvas* makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    SceneObject* o = world.createObject(name);
    o->setLayer(kUILayer);
    o->addComponent<UiRect>();
    Canvas* c = o->addComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // An element anchored at its parent's bottom-left corner, its lower-left corner at `min`
  // of the parent's rect, of size `size`.
  UiRect* box(SceneObject* parent, const std::string& name, Vec2 min, Vec2 size) {
    UiRect* r = createUiElement(world, name, parent);
    r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
    r->anchoredPosition = min;
    r->sizeDelta = size;
    return r;
  }
  UiImage* image(SceneObject* parent, const std::string& name, Vec2 min, Vec2 size) {
    return box(parent, name, min, size)->object()->addComponent<UiImage>();
  }

  HeadlessPlatform platform;
  World world{platform};
};

}  // namespace eng::uitest
