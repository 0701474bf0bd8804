// The first chapter, headless. Entry: the scene loaded, its room-part tree built and every
// step restored from a store that has all but the last saved, until the chapter controller and the
// room manager have started (target at most 50 ms). Frames: the chapter played by the
// autoplayer from a fresh store, guide and all, each frame (the player's decision and the
// world's step) timed; counters give the median and the 99th percentile in milliseconds
// (target p99 at most 0.5 ms). Both skip with a message while the scene is not there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/percentile.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"
#include "game/room/kest_room_manager.h"
#include "tools/autoplay/autoplay.h"

namespace {

const std::string kChapter14 = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
constexpr int kSteps = 37;
constexpr int kPearl = 5;

using Clock = std::chrono::steady_clock;

bool sceneMissing(benchmark::State& state) {
  if (std::filesystem::exists(kChapter14)) return false;
  state.SkipWithError("assets/scenes/chapter14.json is not there yet; skipped");
  return true;
}

// One start of the game on a store of its own; its end takes the world down and leaves no
// store, hooks or tools behind for the next run, also when a run stops early.
struct HeadlessRun {
  eng::MemoryStore store;
  eng::HeadlessPlatform platform;
  std::unique_ptr<eng::World> world;
  HeadlessRun() { SaveLocalData::setStore(&store); }
  eng::World& newWorld() {
    world = std::make_unique<eng::World>(platform, &store);
    return *world;
  }
  bool load() { return (world ? *world : newWorld()).loadSceneFile(kChapter14); }
  ~HeadlessRun() {
    world.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    ToolData::curToolArr = {};
  }
};

bool chapterStarted() { return chapterHasStarted(GameManager::instance(), KestRoomManager::instance()); }

void BM_Chapter14Entry(benchmark::State& state) {
  if (sceneMissing(state)) return;
  eng::log::setMinLevel(eng::log::Level::Error);
  registerGameTypes();
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<HeadlessRun>();
    SaveLocalData::SetInt("Init", 1);
    SaveLocalData::SetInt("isTStep", 10);
    // Every step but the end, which the chapter never restores (it ends the chapter), and
    // the one tool still held then: the dragon pearl for the end.
    std::vector<int> done(kSteps, 1);
    done.back() = 0;
    SaveLocalData::SetIntArray(KestData::stepKey(14), done);
    SaveLocalData::SetIntArray(KestData::toolKey(14), {kPearl});
    state.ResumeTiming();

    const Clock::time_point t0 = Clock::now();
    if (!run->load()) {
      state.SkipWithError("chapter14.json does not load");
      break;
    }
    for (int frames = 0; frames < 600 && !chapterStarted(); ++frames) run->world->step(1.0f / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());

    state.PauseTiming();
    if (!chapterStarted()) {
      state.SkipWithError("the chapter did not start within 600 frames");
      break;
    }
    run.reset();
    state.ResumeTiming();
  }
  state.counters["entry_median_ms"] = percentile(ms, 0.5);
  state.counters["entry_max_ms"] = percentile(ms, 1.0);
  eng::log::setMinLevel(eng::log::Level::Info);
}
BENCHMARK(BM_Chapter14Entry)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_Chapter14Frame(benchmark::State& state) {
  if (sceneMissing(state)) return;
  eng::log::setMinLevel(eng::log::Level::Error);
  registerGameTypes();
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<HeadlessRun>();
    run->newWorld();
    KestLocalization::Instance();  // the guide's texts, as the game has them
    if (!run->load()) {
      state.SkipWithError("chapter14.json does not load");
      break;
    }
    state.ResumeTiming();

    autoplay::Options o;
    Clock::time_point last = Clock::now();
    o.onFrame = [&] {
      const Clock::time_point now = Clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    autoplay::Autoplayer player(*run->world, run->platform.fingers(), o);
    const autoplay::Result r = player.run();

    state.PauseTiming();
    if (!r.ok()) {
      state.SkipWithError(autoplay::formatResult(r).c_str());
      break;
    }
    run.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = double(ms.size());
  state.counters["frame_median_ms"] = percentile(ms, 0.5);
  state.counters["frame_p99_ms"] = percentile(ms, 0.99);
  state.counters["frame_max_ms"] = percentile(ms, 1.0);
  eng::log::setMinLevel(eng::log::Level::Info);
}
BENCHMARK(BM_Chapter14Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
