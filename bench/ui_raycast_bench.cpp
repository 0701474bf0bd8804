// An interface ray cast (and the canvas draw order it starts from) in a headless world of
// about a thousand ordinary objects, a few levels deep, with one canvas of 30 elements: the
// cost a finger pays every frame it is down, and the renderer every drawn frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/physics/layers.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

struct UiWorld {
  eng::HeadlessPlatform platform;
  eng::World world{platform};

  UiWorld() {
    // 100 rooms of 6 props, every other one with a part: 1000 objects.
    for (int r = 0; r < 100; ++r) {
      eng::SceneObject* room = world.createObject("Room" + std::to_string(r));
      for (int p = 0; p < 6; ++p) {
        eng::SceneObject* prop = world.createObject("Prop" + std::to_string(p), room);
        prop->addComponent<eng::MeshRenderer>();
        if (p % 2 == 0) world.createObject("Part", prop)->addComponent<eng::MeshRenderer>();
      }
    }
    eng::SceneObject* c = world.createObject("Canvas");
    c->setLayer(eng::kUILayer);
    c->addComponent<eng::UiRect>();
    c->addComponent<eng::Canvas>();
    // 6 panels of 4 buttons: 30 elements, laid out over the whole screen.
    for (int i = 0; i < 6; ++i) {
      eng::UiRect* panel = eng::createUiElement(world, "Panel" + std::to_string(i), c);
      panel->anchorMin = panel->anchorMax = panel->pivot = eng::Vec2(0.0f);
      panel->anchoredPosition = eng::Vec2(float(i) * 200.0f, 100.0f);
      panel->sizeDelta = eng::Vec2(190.0f, 400.0f);
      panel->object()->addComponent<eng::UiImage>();
      for (int b = 0; b < 4; ++b) {
        eng::UiRect* button = eng::createUiElement(world, "Button" + std::to_string(b), panel->object());
        button->anchorMin = button->anchorMax = button->pivot = eng::Vec2(0.0f);
        button->anchoredPosition = eng::Vec2(10.0f, 10.0f + float(b) * 95.0f);
        button->sizeDelta = eng::Vec2(170.0f, 90.0f);
        button->object()->addComponent<eng::UiImage>();
      }
    }
  }
};

void BM_UiRaycast(benchmark::State& state) {
  UiWorld w;
  const eng::Vec2 finger = w.platform.screenSize() * 0.5f;
  for (auto _ : state) benchmark::DoNotOptimize(eng::raycastFirst(w.world, finger));
}
BENCHMARK(BM_UiRaycast);

void BM_UiCanvasesInDrawOrder(benchmark::State& state) {
  UiWorld w;
  for (auto _ : state) benchmark::DoNotOptimize(eng::canvasesInDrawOrder(w.world));
}
BENCHMARK(BM_UiCanvasesInDrawOrder);

}  // namespace
