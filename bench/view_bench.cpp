// Every view of a scene in a real window at 1224 x 684 (under Xvfb with Mesa's software
// renderer when there is no display: `make bench`): chapter 14 with all its steps but the end
// restored (the tower raised, every drawer and door open), the hall, and chapter 15 from its
// pack (the pack built beside the benchmark) with all its steps but the end restored (the
// thunder god's box open, the panels up, the lotus open with its seed pod risen). The camera rig flies
// at once to each room part in turn, and each close-up is opened over its room; after the
// view has settled its frames are timed (the world's step, showing the frame and waiting for
// the GPU). Counters: the median and 99th percentile over every timed frame of every view, the
// worst view's 99th percentile (named in the label) and the meshes it drew, and the resident
// memory once every view is drawn. Each view's own figures go to stderr, one line a view:
// median and 99th percentile of the frame and of the step alone, the meshes and triangles
// drawn and the halos. The argument is the render scale in percent (0:
// the renderer's choice, as the game runs), then the window's width. VELLAMAR_VIEW=14_0_4
// times that view alone.
//
//   LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 xvfb-run -a -s "-screen 0 1920x1080x24"
//       build/vel_bench --benchmark_filter='BM_Views.*/0/1224'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/percentile.h"
#include "bench/resident_memory.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/world.h"
#include "engine/packs/zip_bundle.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

namespace {

constexpr int kSettleFrames = 12;
constexpr int kTimedFrames = 48;

struct ViewFigures {
  std::string name;
  double median = 0, p99 = 0;
  double stepMedian = 0, stepP99 = 0;  // the world's step alone (logic and GL calls)
  int draws = 0;
  int triangles = 0;
  int glows = 0;
};

// The chapter's store: every step but the end finished, the pearl still held.
void seedFinishedChapter14(eng::MemoryStore& store) {
  store.setInt("isTStep", 10);
  std::vector<int> done(37, 1);
  done.back() = 0;
  SaveLocalData::SetIntArray(KestData::stepKey(14), done);
  SaveLocalData::SetIntArray(KestData::toolKey(14), {5});
}

// The chapter's store: every step but the end finished, the bell hammer still held.
void seedFinishedChapter15(eng::MemoryStore&) {
  std::vector<int> done(18, 1);
  done.back() = 0;
  SaveLocalData::SetIntArray(KestData::stepKey(15), done);
  SaveLocalData::SetIntArray(KestData::toolKey(15), {4});
}

// A scene of the game's files, or a pack's chapter from the packs built beside the benchmark.
bool loadViewScene(eng::World& world, const std::string& scene) {
  const std::string file = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/" + scene + ".json";
  if (std::filesystem::exists(file)) return world.loadSceneFile(file);
  std::error_code ec;
  const std::filesystem::path packs = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "packs";
  for (const char* pack : {"pack1", "pack2", "pack3", "pack4"})
    if (auto bundle = eng::openZipBundle((packs / (std::string(pack) + ".zip")).string(), pack); bundle &&
        bundle->hasEntry("scenes/" + scene + ".json")) {
      world.addSceneSource(bundle);
      return world.loadScene(scene);
    }
  return false;
}

// `finishedChapter`: 14 or 15, that chapter's store with all but its end done; 0, a fresh one.
void views(benchmark::State& state, const std::string& scene, int finishedChapter) {
  eng::log::setMinLevel(eng::log::Level::Error);
  eng::SdlPlatformOptions o;
  o.unlimited = true;
  o.sound = false;
  o.renderScale = float(state.range(0)) / 100.0f;
  o.width = int(state.range(1));
  o.height = o.width == 1920 ? 1080 : 684;
  std::string problem;
  auto platform = eng::SdlPlatform::create(o, problem);
  if (!platform) {
    state.SkipWithError(("no window: " + problem).c_str());
    return;
  }
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  store.setInt("Init", 1);
  store.setString("nowLan", "English");
  store.setInt("lanIndex", 1);
  if (finishedChapter == 14) seedFinishedChapter14(store);
  if (finishedChapter == 15) seedFinishedChapter15(store);
  {
    eng::World world(*platform, &store);
    registerGameTypes();
    KestLocalization::Instance();
    if (!loadViewScene(world, scene)) {
      state.SkipWithError(("cannot load " + scene).c_str());
    } else {
      for (int i = 0; i < 60; ++i) world.step(1.0f / 60);  // started, progress replayed
      KestRoomManager* rooms = KestRoomManager::instance();
      KestCamerManager* rig = KestCamerManager::instance();
      std::vector<double> all;
      std::vector<ViewFigures> figures;
      const auto timeView = [&](const std::string& name) {
        if (const char* only = std::getenv("VELLAMAR_VIEW"); only && *only && name != only) return;
        for (int i = 0; i < kSettleFrames; ++i) world.step(1.0f / 60);
        std::vector<double> ms, steps;
        for (int i = 0; i < kTimedFrames; ++i) {
          const double t0 = eng::SdlPlatform::clockSeconds();
          world.step(1.0f / 60);
          const double t1 = eng::SdlPlatform::clockSeconds();
          platform->present();
          platform->renderer().finish();
          ms.push_back((eng::SdlPlatform::clockSeconds() - t0) * 1e3);
          steps.push_back((t1 - t0) * 1e3);
        }
        all.insert(all.end(), ms.begin(), ms.end());
        figures.push_back({name, percentile(ms, 0.5), percentile(ms, 0.99), percentile(steps, 0.5),
                           percentile(steps, 0.99), platform->renderer().stats().meshDraws,
                           platform->renderer().stats().triangles,
                           platform->renderer().stats().glows});
      };
      for (auto _ : state) {
        all.clear();
        figures.clear();
        if (!rooms || !rig) {
          state.SkipWithError("the scene has no room manager or camera rig");
          break;
        }
        std::vector<BaseRoomPart*> parts;
        for (auto& p : rooms->allRoomPart)
          if (p && !p->isPop) parts.push_back(p.get());
        for (BaseRoomPart* p : parts) {
          rig->gotoRoomOnNow(p);
          timeView(p->id);
        }
        std::vector<std::string> pops;
        for (auto& p : rooms->allPopRoom)
          if (p) pops.push_back(p->object()->name());
        for (const std::string& name : pops) {
          rooms->ShowToolWin(name);
          timeView(name);
          rooms->backToMain();
        }
        state.SetIterationTime(1);
      }
      if (!figures.empty()) {
        const auto worst = std::max_element(figures.begin(), figures.end(),
                                            [](const ViewFigures& a, const ViewFigures& b) { return a.p99 < b.p99; });
        for (const ViewFigures& f : figures)
          std::fprintf(stderr, "  %-10s %-3d %-4d %-12s median %6.2f ms  p99 %6.2f ms  (step %5.2f / %5.2f)  meshes %d  triangles %d  glows %d\n",
                       scene.c_str(), int(state.range(0)), int(state.range(1)), f.name.c_str(), f.median, f.p99, f.stepMedian, f.stepP99,
                       f.draws, f.triangles, f.glows);
        state.counters["median_ms"] = percentile(all, 0.5);
        state.counters["p99_ms"] = percentile(all, 0.99);
        state.counters["worst_view_p99_ms"] = worst->p99;
        state.counters["worst_view_meshes"] = worst->draws;
        state.counters["views"] = double(figures.size());
        state.counters["rss_MiB"] = residentMiB();  // every view drawn, the chapter's models loaded
        state.SetLabel("worst view " + worst->name);
      }
    }
  }
  SaveLocalData::setStore(nullptr);
  GameHooks::reset();
  ToolData::curToolArr = {};
}

void BM_ViewsChapter14(benchmark::State& state) { views(state, "chapter14", 14); }
void BM_ViewsHall(benchmark::State& state) { views(state, "SelectScene", 0); }
void BM_ViewsChapter15(benchmark::State& state) { views(state, "chapter15", 15); }
BENCHMARK(BM_ViewsChapter15)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
    ->Args({0, 1224})->Args({100, 1224})->Args({75, 1224});

}  // namespace

// Arguments: the render scale in percent (0: the renderer's choice; 25: a sixteenth of the
// pixels, what a frame costs without most of its rasterising) and the window's width (1224:
// 1224 x 684; 1920: 1920 x 1080, which needs a screen that large).
BENCHMARK(BM_ViewsChapter14)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
    ->Args({0, 1224})->Args({100, 1224})->Args({75, 1224})->Args({25, 1224})->Args({0, 1920})->Args({100, 1920});
BENCHMARK(BM_ViewsHall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
    ->Args({0, 1224})->Args({100, 1224})->Args({75, 1224});
