// scene_check: loads every scene file under the given folders (or single files) and fails
// on any problem: unreadable JSON, unknown component types or fields, wrong value types,
// references that lead nowhere.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/register_game.h"

namespace fs = std::filesystem;

// Exits with 0 when no file has problems, 1 when at least one has, and 2 for missing arguments or
// a path that does not exist.
int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: scene_check DIR|FILE...  (checks every scene .json below each DIR)\n");
    return argc < 2 ? 2 : 0;
  }
  eng::log::setMinLevel(eng::log::Level::Error);
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    std::error_code ec;
    // With the error_code overloads a missing path gives false instead of throwing, so it reaches
    // the message below.
    if (fs::is_directory(p, ec)) {
      // Keeps only .json files lying directly in a folder named "scenes": a/scenes/x.json is
      // taken, a/scenes/old/x.json is not. A file named on the command line skips this filter.
      for (auto& e : fs::recursive_directory_iterator(p, ec))
        if (e.is_regular_file() && e.path().extension() == ".json" && e.path().parent_path().filename() == "scenes")
          files.push_back(e.path());
    } else if (fs::is_regular_file(p, ec)) {
      files.push_back(p);
    } else {
      std::fprintf(stderr, "scene_check: no such file or folder: %s\n", argv[i]);
      return 2;
    }
  }
  // Directory iteration has no specified order, so sorting keeps reports comparable between runs.
  // Duplicates stay and are checked twice.
  std::sort(files.begin(), files.end());

  int bad = 0;
  for (const fs::path& f : files) {
    // Each file gets its own platform and world, so objects from one scene cannot affect the next
    // check.
    eng::HeadlessPlatform platform;
    eng::World world(platform);
    registerGameTypes();
    std::string text;
    std::vector<std::string> problems;
    if (!eng::assets::readText(f.string(), text)) {
      problems.push_back(f.string() + ": cannot read");
    } else if (auto doc = world.loader().parse(text, f.string())) {
      problems = world.loader().check(*doc, f.string());
    } else {
      problems = world.loader().problems();
    }
    std::printf("%s %s (%zu problem%s)\n", problems.empty() ? "ok  " : "FAIL", f.string().c_str(), problems.size(),
                problems.size() == 1 ? "" : "s");
    for (auto& p : problems) std::printf("    %s\n", p.c_str());
    // Counts files, not problems: a scene with three problems adds one.
    if (!problems.empty()) ++bad;
  }
  std::printf("scene_check: %zu scene%s, %d with problems\n", files.size(), files.size() == 1 ? "" : "s", bad);
  return bad ? 1 : 0;
}
