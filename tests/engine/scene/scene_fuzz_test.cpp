// Mutants of the real scene files (assets/scenes, and the pack scenes under assets/packs), from a
// fixed seed, through the game's load (a scene source, as a content pack serves its scenes, then
// a few frames) and the scene checker's pass (parse, check, chapter rules). None may crash, throw
// or hang; every broken one must be reported in the log, naming the mutant. Each kind of
// mutation is a test of its own, so that they run side by side; each prints its counts.
// VEL_FUZZ_DUMP=DIR writes every mutant to DIR/KIND_INDEX.json, to look at one that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_source.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "tests/engine/scene/scene_mutator.h"
#include "tests/support/log_capture.h"
#include "tools/scene_check/chapter_rules.h"

namespace {

namespace fs = std::filesystem;
using vtest::Mutation;
using Level = eng::log::Level;

constexpr std::uint32_t kSeed = 0x5CE7E5;
// Mutants of each kind, spread over the real scenes in turn.
constexpr int kMutantsPerKind = 30;
constexpr int kFramesAfterLoad = 3;

struct RealScene {
  std::string name;  // "chapter14.json", "pack1/scenes/lvl2.json"
  std::string text;
};

const std::vector<RealScene>& realScenes() {
  static const std::vector<RealScene> scenes = [] {
    std::vector<RealScene> out;
    const fs::path assets = fs::path(VELLAMAR_SOURCE_DIR) / "assets";
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(assets, ec))
      if (e.is_regular_file() && e.path().extension() == ".json" && e.path().parent_path().filename() == "scenes")
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      RealScene s{fs::relative(f, assets / "scenes", ec).string(), {}};
      if (s.name.rfind("..", 0) == 0) s.name = fs::relative(f, assets / "packs", ec).string();
      if (eng::assets::readText(f.string(), s.text)) out.push_back(std::move(s));
    }
    return out;
  }();
  return scenes;
}

// Serves one text as the scene "mutant", the way a content bundle serves its scenes.
class OneScene final : public eng::SceneSource {
 public:
  OneScene(std::string text, std::string where) : text_(std::move(text)), where_(std::move(where)) {}
  bool hasScene(std::string_view name) const override { return name == "mutant"; }
  bool readScene(std::string_view name, std::string& text, std::string& where) const override {
    if (name != "mutant") return false;
    text = text_;
    where = where_;
    return true;
  }

 private:
  std::string text_, where_;
};

struct Outcome {
  bool parsed = false;
  std::size_t problems = 0;         // the loader's (parse, build, templates); each one logged
  std::size_t chapterProblems = 0;  // the chapter rules' (the checker prints them)
};

// The game's load of the mutant, then a few frames.
void loadAsTheGame(const std::string& text, const std::string& where) {
  eng::MemoryStore store;
  SaveLocalData::setStore(&store);
  {
    eng::HeadlessPlatform platform;
    eng::World world(platform, &store);
    registerGameTypes();
    world.addSceneSource(std::make_shared<OneScene>(text, where));
    world.loadScene("mutant");
    for (int i = 0; i < kFramesAfterLoad; ++i) world.step(1.0f / 60.0f);
  }
  SaveLocalData::setStore(nullptr);
}

// The scene checker's pass, as tools/scene_check runs it.
Outcome checkAsTheChecker(const std::string& text, const std::string& where) {
  Outcome out;
  std::optional<nlohmann::json> doc;
  {
    eng::HeadlessPlatform platform;
    eng::World world(platform);
    registerGameTypes();
    doc = world.loader().parse(text, where);
    out.problems = doc ? world.loader().check(*doc, where).size() : world.loader().problems().size();
  }
  out.parsed = doc.has_value();
  if (doc) out.chapterProblems = scene_check::checkChapter(*doc, where).problems.size();
  return out;
}

struct Counts {
  int mutants = 0, notJson = 0, withProblems = 0, chapterOnly = 0, clean = 0;
  double slowestMs = 0;
  std::string slowest;
};

class SceneFuzzTest : public ::testing::TestWithParam<Mutation> {};

TEST_P(SceneFuzzTest, MutantsOfTheRealScenesAreReportedNeverCrashOrHang) {
  const auto& scenes = realScenes();
  ASSERT_FALSE(scenes.empty()) << "no scene files under assets";
  const Mutation kind = GetParam();
  vtest::SceneMutator mutator(kSeed + std::uint32_t(kind) * 7919u);
  struct KeepLevel {
    Level was = eng::log::minLevel();
    ~KeepLevel() { eng::log::setMinLevel(was); }
  } keep;
  eng::log::setMinLevel(Level::Warning);
  Counts counts;
  for (int i = 0; i < kMutantsPerKind; ++i) {
    const RealScene& source = scenes[std::size_t(i) % scenes.size()];
    const std::string where = source.name + "#" + std::to_string(i);
    SCOPED_TRACE(std::string(vtest::mutationName(kind)) + " " + where);
    const std::string text = mutator.mutate(kind, source.text);
    if (const char* dir = std::getenv("VEL_FUZZ_DUMP"))
      std::ofstream(std::string(dir) + "/" + std::to_string(int(kind)) + "_" + std::to_string(i) + ".json") << text;
    vtest::LogCapture log;
    const auto began = std::chrono::steady_clock::now();
    Outcome outcome;
    try {
      loadAsTheGame(text, where);
      outcome = checkAsTheChecker(text, where);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "an exception escaped: " << e.what();
      continue;
    } catch (...) {
      ADD_FAILURE() << "an exception escaped";
      continue;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (ms > counts.slowestMs) {
      counts.slowestMs = ms;
      counts.slowest = where;
    }
    ++counts.mutants;
    const bool broken = !outcome.parsed || outcome.problems > 0;
    if (!outcome.parsed) ++counts.notJson;
    else if (outcome.problems > 0) ++counts.withProblems;
    else if (outcome.chapterProblems > 0) ++counts.chapterOnly;
    else ++counts.clean;
    if (vtest::alwaysBroken(kind)) {
      EXPECT_TRUE(broken) << "no problem found in a mutant that is broken";
    }
    if (broken) {
      EXPECT_TRUE(log.hasAt(Level::Error, where)) << "no error names the mutant\n" << log.joined(Level::Error);
    }
  }
  std::printf("scene fuzz, %s: %d mutants: %d not read (not JSON, too deep, a number too large), %d read with "
              "problems, %d breaking only the chapter rules, %d clean; slowest %.0f ms (%s)\n",
              vtest::mutationName(kind), counts.mutants, counts.notJson, counts.withProblems, counts.chapterOnly,
              counts.clean, counts.slowestMs, counts.slowest.c_str());
  RecordProperty("mutants", counts.mutants);
  RecordProperty("errors_found", counts.notJson + counts.withProblems + counts.chapterOnly);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneFuzzTest,
                         ::testing::Values(Mutation::ByteFlips, Mutation::Truncation, Mutation::HugeNumber,
                                           Mutation::DeepArrays, Mutation::DeepChildren, Mutation::DuplicateKey,
                                           Mutation::WrongType, Mutation::LongString, Mutation::TemplateCycle,
                                           Mutation::TemplateChain, Mutation::Structure, Mutation::Mixed),
                         [](const ::testing::TestParamInfo<Mutation>& info) {
                           std::string name = vtest::mutationName(info.param);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
