#pragma once
// A bare headless world for the runtime helpers' tests (fades, screen fit, one-shot
// animations): no scene, 60 Hz frames, builders for pictures and interface elements, and
// the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/physics/layers.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "tests/support/log_capture.h"

namespace helpers_test {

inline constexpr float kDt = 1.0f / 60;

class HelpersWorld : public ::testing::Test {
 protected:
  void SetUp() override { world_ = std::make_unique<eng::World>(platform_); }
  void TearDown() override {
    world_.reset();
    GameHooks::reset();
  }

  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }
  // Enough frames for `s` seconds of tweens to have run out, and their callbacks.
  void stepPast(float s) { steps(static_cast<int>(s / kDt + 0.5f) + 3); }

  eng::SceneObject* object(const std::string& name, eng::SceneObject* parent = nullptr) {
    return world_->createObject(name, parent);
  }
  // A picture: a textured quad with a colour.
  eng::MeshRenderer* picture(const std::string& name, eng::Vec4 color = eng::Vec4(1.0f),
                             eng::SceneObject* parent = nullptr) {
    eng::MeshRenderer* m = object(name, parent)->addComponent<eng::MeshRenderer>();
    m->shape = "quad";
    m->texture = "Tool/pic.png";
    m->color = color;
    return m;
  }
  // A root canvas object (UI layer) with its rectangle.
  eng::Canvas* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    eng::SceneObject* o = object(name);
    o->setLayer(eng::kUILayer);
    o->addComponent<eng::UiRect>();
    eng::Canvas* c = o->addComponent<eng::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  eng::UiImage* uiImage(const std::string& name, eng::SceneObject* parent, eng::Vec4 color = eng::Vec4(1.0f)) {
    eng::SceneObject* o = object(name, parent);
    o->setLayer(eng::kUILayer);
    o->addComponent<eng::UiRect>();
    eng::UiImage* img = o->addComponent<eng::UiImage>();
    img->color = color;
    return img;
  }

  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace helpers_test
