// The cost of saving one finished step of a 40-step chapter on the real settings store
// (SQLite in WAL mode on a temporary folder). Reports the median and the 99th percentile
// of single calls as counters (microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/files/data_folder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"

namespace {

void BM_SaveFinishStep40(benchmark::State& state) {
  eng::log::setMinLevel(eng::log::Level::Error);
  const auto dir = std::filesystem::temp_directory_path() / "vellamar-bench-store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto store = eng::SqliteStore::open((dir / "settings.db").string());
  SaveLocalData::setStore(store.get());
  {
    eng::HeadlessPlatform platform;
    eng::World world(platform, store.get());
    KestData* data = KestData::Instance();
    data->init();
    data->getCurLevelData(14, 40);

    std::vector<double> us;
    us.reserve(100000);
    int i = 0;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      data->saveFinishStep(i % 40);
      const auto t1 = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
      state.counters["median_us"] = us[us.size() / 2];
      state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
  }
  SaveLocalData::setStore(nullptr);
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFinishStep40)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
