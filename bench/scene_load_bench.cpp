// Scene loading at scale: the time to read, parse and build a scene file into a fresh world
// (the game's load), and the scene checker's pass over the same text (parse, build, resolve,
// every template made once, everything removed again). The sizes grow by about 2.5x per step;
// a load that stays linear in the file's size keeps its bytes per second from one size to the
// next, and the fitted complexity (BigO) reads N.
//
//   template chains   N templates, each built on the one before it (the first with a child and
//                     a reference to it), and one object per template
//   root objects      N objects at the scene root, each with a position and a reference to the
//                     root before it
//   colliders         N root objects with a box collider each
//   chapter 14        the real chapter scene
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/assets.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/register_game.h"

namespace {

namespace fs = std::filesystem;

// A component with one reference, resolved in the loader's second pass.
class BenchLink : public eng::Component {
  VEL_TYPE(BenchLink)
 public:
  eng::Ref<eng::SceneObject> next;
  void fields(eng::FieldVisitor& v) override { v.field("next", next); }
};

void registerBenchTypes() {
  static const bool once = [] {
    VEL_REGISTER_COMPONENT(BenchLink);
    return true;
  }();
  (void)once;
}

std::string templateChain(int n) {
  std::string s = R"({ "templates": { "T0": { "name": "T0", "transform": { "position": [0, 1, 0] },
      "components": [ { "type": "BenchLink", "fields": { "next": "./Knob" } } ], "children": [ { "name": "Knob" } ] })";
  for (int i = 1; i < n; ++i)
    s += ",\n  \"T" + std::to_string(i) + "\": { \"template\": \"T" + std::to_string(i - 1) + "\", \"name\": \"T" +
         std::to_string(i) + "\", \"transform\": { \"scale\": 1 } }";
  s += " },\n\"objects\": [";
  for (int i = 0; i < n; ++i)
    s += std::string(i ? ",\n" : "\n") + "  { \"template\": \"T" + std::to_string(i) + "\", \"name\": \"O" +
         std::to_string(i) + "\" }";
  return s + " ] }";
}

std::string rootObjects(int n) {
  std::string s = "{ \"objects\": [";
  for (int i = 0; i < n; ++i) {
    s += std::string(i ? ",\n" : "\n") + "  { \"name\": \"O" + std::to_string(i) +
         "\", \"transform\": { \"position\": [" + std::to_string(i) + ", 0, 0] }";
    if (i > 0)
      s += ", \"components\": [ { \"type\": \"BenchLink\", \"fields\": { \"next\": \"O" +
           std::to_string(i - 1) + "\" } } ]";
    s += " }";
  }
  return s + " ] }";
}

// A scene text written once per process to a temporary file, as the game reads its scenes.
struct SceneFile {
  explicit SceneFile(const std::string& name, const std::string& text)
      : path((fs::temp_directory_path() / ("vel_bench_" + std::to_string(::getpid()) + "_" + name)).string()),
        bytes(text.size()) {
    std::ofstream(path, std::ios::binary) << text;
  }
  ~SceneFile() {
    std::error_code ec;
    fs::remove(path, ec);
  }
  std::string path;
  std::size_t bytes;
};

void loadInto(benchmark::State& state, const SceneFile& file) {
  eng::log::setMinLevel(eng::log::Level::Error);
  for (auto _ : state) {
    state.PauseTiming();
    {
      eng::HeadlessPlatform platform;
      auto world = std::make_unique<eng::World>(platform);
      registerGameTypes();
      registerBenchTypes();
      state.ResumeTiming();
      if (!world->loadSceneFile(file.path)) state.SkipWithError("the scene did not load");
      world.reset();  // the scene's end belongs to its cost
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.bytes));
}

void checkText(benchmark::State& state, const SceneFile& file) {
  eng::log::setMinLevel(eng::log::Level::Error);
  std::string text;
  eng::assets::readText(file.path, text);
  eng::HeadlessPlatform platform;
  eng::World world(platform);
  registerGameTypes();
  registerBenchTypes();
  for (auto _ : state) {
    auto doc = world.loader().parse(text, file.path);
    if (!doc) state.SkipWithError("not a scene");
    else benchmark::DoNotOptimize(world.loader().check(*doc, file.path));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.bytes));
}

void BM_SceneLoad_TemplateChain(benchmark::State& state) {
  const SceneFile file("chain.json", templateChain(int(state.range(0))));
  loadInto(state, file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneLoad_TemplateChain)->Arg(1600)->Arg(4000)->Arg(10000)->Arg(25000)->Arg(62500)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SceneCheck_TemplateChain(benchmark::State& state) {
  const SceneFile file("chain_check.json", templateChain(int(state.range(0))));
  checkText(state, file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneCheck_TemplateChain)->Arg(1600)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SceneLoad_RootObjects(benchmark::State& state) {
  const SceneFile file("roots.json", rootObjects(int(state.range(0))));
  loadInto(state, file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneLoad_RootObjects)->Arg(16000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SceneCheck_RootObjects(benchmark::State& state) {
  const SceneFile file("roots_check.json", rootObjects(int(state.range(0))));
  checkText(state, file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneCheck_RootObjects)->Arg(16000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Root objects with a box collider each: the physics world's collider list takes them one by one.
void BM_SceneLoad_Colliders(benchmark::State& state) {
  std::string text = "{ \"objects\": [";
  for (int i = 0; i < int(state.range(0)); ++i)
    text += std::string(i ? ",\n" : "\n") + "  { \"name\": \"C" + std::to_string(i) +
            "\", \"collider\": { \"type\": \"box\", \"size\": [1, 1, 1] } }";
  const SceneFile file("colliders.json", text + " ] }");
  loadInto(state, file);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneLoad_Colliders)->Arg(4000)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SceneLoad_Chapter14(benchmark::State& state) {
  std::string text;
  if (!eng::assets::readText(eng::assets::scenePath("chapter14"), text)) {
    state.SkipWithError("no assets/scenes/chapter14.json");
    return;
  }
  const SceneFile file("chapter14.json", text);
  loadInto(state, file);
}
BENCHMARK(BM_SceneLoad_Chapter14)->Unit(benchmark::kMillisecond);

}  // namespace
