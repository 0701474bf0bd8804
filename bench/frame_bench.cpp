// Frames in a real window at 1224 x 684 (under Xvfb with Mesa's software renderer when
// there is no display: `make bench`): the workshop and a crowded synthetic room with an
// interface, each with the anti-aliasing the renderer chooses and with 4x multisampling
// forced. Each frame is the world's step (logic and the renderer's GL calls), showing
// it, and waiting for the GPU; counters give the median and 99th percentile in
// milliseconds, and the step's own share. The start-up benchmark measures opening the
// window, loading the workshop and drawing its first frame, and the resident memory with
// the CJK font loaded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/percentile.h"
#include "bench/resident_memory.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";


std::unique_ptr<eng::SdlPlatform> openWindow(benchmark::State& state, bool forceMultisample = false) {
  eng::SdlPlatformOptions o;
  if (forceMultisample) o.antiAliasing = eng::AntiAliasing::Multisample;
  o.unlimited = true;
  o.sound = false;
  std::string problem;
  auto p = eng::SdlPlatform::create(o, problem);
  if (!p) state.SkipWithError(("no window: " + problem).c_str());
  return p;
}

// 480 objects of every shape in front of the camera (one in ten translucent), and an
// interface of 12 images and 12 texts in Chinese and English.
void buildCrowd(eng::World& world) {
  auto* cam = world.createObject("Camera")->addComponent<eng::Camera>();
  cam->isMain = true;
  static const char* kShapes[] = {"box", "cylinder", "sphere", "plane", "quad", "torus", "frame", "ring", "handle"};
  for (int i = 0; i < 480; ++i) {
    eng::SceneObject* o = world.createObject("Thing" + std::to_string(i));
    o->setPosition({float(i % 24) * 0.9f - 10.5f, float((i / 24) % 10) * 0.8f - 3.6f, 8.0f + float(i % 7)});
    o->setEulerAngles({float(i * 17 % 360), float(i * 31 % 360), 0});
    o->setLocalScale(eng::Vec3(0.6f));
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->shape = kShapes[i % 9];
    r->color = {0.3f + 0.7f * float(i % 5) / 4, 0.5f, 1.0f - 0.7f * float(i % 3) / 2, 1};
    if (i % 10 == 0) r->opacity = 0.5f;
  }
  eng::SceneObject* ui = world.createObject("UI");
  ui->setLayer(5);
  ui->addComponent<eng::Canvas>();
  for (int i = 0; i < 12; ++i) {
    eng::SceneObject* e = world.createObject("Slot" + std::to_string(i), ui);
    auto* rect = e->addComponent<eng::UiRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {20.0f + 100.0f * float(i), 20};
    rect->sizeDelta = {90, 90};
    e->addComponent<eng::UiImage>()->color = {1, 1, 1, 0.6f};
    eng::SceneObject* t = world.createObject("Label" + std::to_string(i), e);
    auto* tr = t->addComponent<eng::UiRect>();
    tr->anchorMin = {0, 0};
    tr->anchorMax = {1, 1};
    tr->sizeDelta = {0, 0};
    auto* text = t->addComponent<eng::UiText>();
    text->text = i % 2 ? "铃声响了三次" : "The bell rings";
    text->fontSize = 18;
    text->color = {0, 0, 0, 1};
  }
}

struct Session {
  eng::MemoryStore store;
  std::unique_ptr<eng::World> world;
  bool ok = false;

  Session(eng::Platform& platform, bool workshop) {
    SaveLocalData::setStore(&store);
    world = std::make_unique<eng::World>(platform, &store);
    if (workshop) {
      registerGameTypes();
      ok = world->loadSceneFile(kWorkshop);
    } else {
      buildCrowd(*world);
      ok = true;
    }
  }
  ~Session() {
    world.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
  }
};

void frames(benchmark::State& state, bool workshop) {
  eng::log::setMinLevel(eng::log::Level::Error);
  auto platform = openWindow(state, state.range(0) != 0);
  if (!platform) return;
  Session s(*platform, workshop);
  if (!s.ok) {
    state.SkipWithError("the scene did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) s.world->step(1.0f / 60);  // start-up and first uploads out of the way
  std::vector<double> total, step;
  total.reserve(std::size_t(state.max_iterations));
  step.reserve(std::size_t(state.max_iterations));
  for (auto _ : state) {
    const double t0 = eng::SdlPlatform::clockSeconds();
    s.world->step(1.0f / 60);
    const double t1 = eng::SdlPlatform::clockSeconds();
    platform->present();
    platform->renderer().finish();
    const double t2 = eng::SdlPlatform::clockSeconds();
    state.SetIterationTime(t2 - t0);
    total.push_back((t2 - t0) * 1e3);
    step.push_back((t1 - t0) * 1e3);
  }
  state.counters["median_ms"] = percentile(total, 0.5);
  state.counters["p99_ms"] = percentile(total, 0.99);
  state.counters["step_median_ms"] = percentile(step, 0.5);
  state.counters["draws"] = platform->renderer().stats().meshDraws + platform->renderer().stats().uiDraws;
}

void BM_FrameWorkshop(benchmark::State& state) { frames(state, true); }
void BM_FrameCrowd480(benchmark::State& state) { frames(state, false); }

void BM_StartToFirstFrame(benchmark::State& state) {
  eng::log::setMinLevel(eng::log::Level::Error);
  const double before = residentMiB();
  double after = 0;
  for (auto _ : state) {
    const double t0 = eng::SdlPlatform::clockSeconds();
    auto platform = openWindow(state);
    if (!platform) return;
    {
      Session s(*platform, true);
      s.world->step(1.0f / 60);
      platform->present();
      platform->renderer().finish();
      state.SetIterationTime(eng::SdlPlatform::clockSeconds() - t0);
      after = std::max(after, residentMiB());
    }
  }
  state.counters["rss_before_MiB"] = before;
  state.counters["rss_window_font_MiB"] = after;
}

}  // namespace

// Start-up first, while the process has loaded nothing of the window yet.
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
// Argument: the anti-aliasing the renderer chooses (0, as the game runs) or 4x multisampling (1).
BENCHMARK(BM_FrameWorkshop)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_FrameCrowd480)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
