// The autoplayer on the workshop, headless: the chapter played by the hint from a fresh
// settings store to its end, as fast as the machine allows. The counter is simulated
// seconds per wall-clock second of the play itself (the world's set-up and the scene's
// load are outside the timing); the target is at least 500.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "tools/autoplay/autoplay.h"

namespace {

const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";

void BM_AutoplayWorkshop(benchmark::State& state) {
  eng::log::setMinLevel(eng::log::Level::Error);
  registerGameTypes();
  double simulated = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<eng::MemoryStore>();
    SaveLocalData::setStore(store.get());
    eng::HeadlessPlatform platform;
    auto world = std::make_unique<eng::World>(platform, store.get());
    if (!world->loadSceneFile(kWorkshop)) {
      state.SkipWithError("the workshop does not load");
      break;
    }
    state.ResumeTiming();

    autoplay::Autoplayer player(*world, platform.fingers());
    const autoplay::Result r = player.run();

    state.PauseTiming();
    if (!r.ok()) {
      state.SkipWithError(autoplay::formatResult(r).c_str());
      break;
    }
    simulated += r.seconds;
    frames += r.frames;
    world.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  eng::log::setMinLevel(eng::log::Level::Info);
}
BENCHMARK(BM_AutoplayWorkshop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
