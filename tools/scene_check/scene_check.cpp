// scene_check: loads every scene file under the given folders (or single files), and every
// scene inside the content packs (packN.zip) among them, and fails on any problem:
// unreadable JSON, unknown component types or fields, wrong value types, references that
// lead nowhere, a pack that cannot be opened. A scene that holds a chapter is then started
// headless and checked against the chapter rules (chapter_rules.h): the step order, the
// tools taken before they are used, the chapter's end, the tools' close-ups and the camera
// paths' hand-backs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/packs/pack_service.h"
#include "engine/packs/zip_bundle.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/register_game.h"
#include "tools/scene_check/chapter_rules.h"

namespace fs = std::filesystem;

namespace {

// One scene to check: where it is named from, and its text (or why there is none).
struct SceneText {
  std::string where;
  std::string text;
  std::string problem;
};

bool isPack(const fs::path& p) { return p.extension() == ".zip" && eng::isPackName(p.stem().string()); }

// Every scene of a pack archive, read by entry name.
void addPackScenes(const fs::path& zip, std::vector<SceneText>& out) {
  const std::string name = zip.stem().string();
  auto bundle = eng::openZipBundle(zip.string(), name);
  if (!bundle) {
    out.push_back({zip.string(), {}, zip.string() + ": the pack cannot be opened"});
    return;
  }
  for (const std::string& entry : bundle->entries()) {
    if (entry.rfind("scenes/", 0) != 0 || fs::path(entry).extension() != ".json") continue;
    SceneText t{zip.string() + ":" + name + "/" + entry, {}, {}};
    if (!bundle->read(entry, t.text)) t.problem = t.where + ": cannot read";
    out.push_back(std::move(t));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr,
                 "usage: scene_check DIR|FILE...  (checks every scene .json below each DIR and the scenes\n"
                 "       of every content pack, packN.zip, given or below a DIR)\n");
    return argc < 2 ? 2 : 0;
  }
  eng::log::setMinLevel(eng::log::Level::Error);
  std::vector<fs::path> files, packs;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      for (auto& e : fs::recursive_directory_iterator(p, ec)) {
        if (!e.is_regular_file()) continue;
        if (e.path().extension() == ".json" && e.path().parent_path().filename() == "scenes")
          files.push_back(e.path());
        else if (isPack(e.path()))
          packs.push_back(e.path());
      }
    } else if (fs::is_regular_file(p, ec)) {
      (isPack(p) ? packs : files).push_back(p);
    } else {
      std::fprintf(stderr, "scene_check: no such file or folder: %s\n", argv[i]);
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(packs.begin(), packs.end());

  std::vector<SceneText> scenes;
  for (const fs::path& f : files) {
    SceneText t{f.string(), {}, {}};
    if (!eng::assets::readText(f.string(), t.text)) t.problem = f.string() + ": cannot read";
    scenes.push_back(std::move(t));
  }
  for (const fs::path& p : packs) addPackScenes(p, scenes);

  int bad = 0, chapters = 0;
  for (const SceneText& scene : scenes) {
    std::vector<std::string> problems;
    std::optional<nlohmann::json> doc;
    {
      eng::HeadlessPlatform platform;
      eng::World world(platform);
      registerGameTypes();
      if (!scene.problem.empty()) {
        problems.push_back(scene.problem);
      } else {
        // A key given twice still gives a document; the check keeps such problems first.
        doc = world.loader().parse(scene.text, scene.where);
        problems = doc ? world.loader().check(*doc, scene.where) : world.loader().problems();
      }
    }
    bool chapter = false;
    if (doc) {
      const scene_check::ChapterReport report = scene_check::checkChapter(*doc, scene.where);
      chapter = report.hasChapter;
      chapters += chapter ? 1 : 0;
      for (std::string& line : report.lines()) problems.push_back(std::move(line));
    }
    std::printf("%s %s (%zu problem%s%s)\n", problems.empty() ? "ok  " : "FAIL", scene.where.c_str(), problems.size(),
                problems.size() == 1 ? "" : "s", chapter ? ", chapter rules checked" : "");
    for (auto& p : problems) std::printf("    %s\n", p.c_str());
    if (!problems.empty()) ++bad;
  }
  std::printf("scene_check: chapter rules on %d chapter%s\n", chapters, chapters == 1 ? "" : "s");
  std::printf("scene_check: %zu scene%s (%zu in %zu pack%s), %d with problems\n", scenes.size(),
              scenes.size() == 1 ? "" : "s", scenes.size() - files.size(), packs.size(), packs.size() == 1 ? "" : "s",
              bad);
  return bad ? 1 : 0;
}
