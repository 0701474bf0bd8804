// scene_check: loads every scene file under the given folders (or single files), and every
// scene inside the content packs (packN.zip) among them, and fails on any problem:
// unreadable JSON, unknown component types or fields, wrong value types, references that
// lead nowhere, a pack that cannot be opened, an include that cannot be read, a model or a
// node of it that is not there (or what a model file holds that cannot be drawn). A scene that
// holds a chapter is then started headless and checked against the chapter rules
// (chapter_rules.h): the step order, the tools taken before they are used, the chapter's end,
// the tools' close-ups and the camera paths' hand-backs.
//
// Scenes are the .json files directly in a folder named "scenes" (and a pack's scenes/NAME.json);
// the .json files in its subfolders are template files, checked through the scenes that include
// them (every template of them is made once, as the game makes them at run time), and a template
// file that no checked scene includes is a problem too. A scene includes from its own scene
// folder; a pack's scenes include the game's shared files from the first scene folder given
// (else the packaged files) and their own from the pack.
//
// The sources of the packs (a folder packN below a folder "packs", as assets/packs/pack1) are
// not scenes of the game: their scenes are checked as the game reads them, through the built
// pack (packN.zip) given with them; a pack source whose built pack is not given is a problem.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/assets.h"
#include "engine/packs/pack_service.h"
#include "engine/packs/zip_bundle.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene_includes.h"
#include "engine/scene/scene_load_context.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/register_game.h"
#include "tools/scene_check/chapter_rules.h"

namespace fs = std::filesystem;

namespace {

// One scene to check: where it is named from, its text (or why there is none), and where its
// includes lead.
struct SceneText {
  std::string where;
  std::string text;
  std::string problem;
  std::string folder;                    // its scene folder ("" for a pack's scene)
  std::shared_ptr<eng::Bundle> bundle;   // its pack's bundle, for a pack's scene
};

bool isPack(const fs::path& p) { return p.extension() == ".zip" && eng::isPackName(p.stem().string()); }

// The pack whose source folder holds `p` ("pack1" for .../packs/pack1/scenes/x.json), or "".
std::string packSourceOf(const fs::path& p) {
  for (fs::path up = p.parent_path(); up.has_filename(); up = up.parent_path())
    if (eng::isPackName(up.filename().string()) && up.parent_path().filename() == "packs")
      return up.filename().string();
  return {};
}

std::string normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// Every scene of a pack archive, read by entry name; its other files below scenes/ go to
// `templateFiles` (named as the game's includes name them).
void addPackScenes(const fs::path& zip, std::vector<SceneText>& out, std::vector<std::string>& templateFiles) {
  const std::string name = zip.stem().string();
  auto bundle = eng::openZipBundle(zip.string(), name);
  if (!bundle) {
    out.push_back({zip.string(), {}, zip.string() + ": the pack cannot be opened", {}, nullptr});
    return;
  }
  const std::vector<std::string> scenes = eng::bundleScenes(*bundle);
  for (const std::string& entry : bundle->entries()) {
    constexpr std::string_view kScenes = "scenes/";
    if (entry.rfind(kScenes, 0) != 0 || fs::path(entry).extension() != ".json") continue;
    const std::string below = entry.substr(kScenes.size());
    if (std::find(scenes.begin(), scenes.end(), fs::path(below).stem().string()) == scenes.end() ||
        below.find('/') != std::string::npos) {
      std::string text, where;
      if (bundle->readSceneFile(below, text, where)) templateFiles.push_back(where);
      continue;
    }
    SceneText t{zip.string() + ":" + name + "/" + entry, {}, {}, {}, bundle};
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
  std::vector<std::string> templateFiles;
  std::vector<std::pair<std::string, fs::path>> packSources;  // (pack, one of its scene files)
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      for (auto& e : fs::recursive_directory_iterator(p, ec)) {
        if (!e.is_regular_file()) continue;
        if (const std::string pack = packSourceOf(e.path()); !pack.empty()) {
          if (e.path().extension() == ".json" && e.path().parent_path().filename() == "scenes")
            packSources.emplace_back(pack, e.path());
          continue;
        }
        bool inScenes = false;
        for (fs::path up = e.path().parent_path(); !inScenes && up.has_filename(); up = up.parent_path())
          inScenes = up.filename() == "scenes";
        if (e.path().extension() == ".json" && e.path().parent_path().filename() == "scenes")
          files.push_back(e.path());
        else if (e.path().extension() == ".json" && inScenes)
          templateFiles.push_back(normal(e.path().string()));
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

  // The game's scene folder: where a pack's scenes find the game's shared files.
  auto inSceneFolder = [](const fs::path& f) { return f.parent_path().filename() == "scenes"; };
  std::string gameScenes = (fs::path(eng::assets::root()) / "scenes").string();
  if (auto first = std::find_if(files.begin(), files.end(), inSceneFolder); first != files.end()) {
    gameScenes = first->parent_path().string();
    // The chapter rules start the chapters in worlds of their own: the same packaged files.
    eng::assets::setRoot(first->parent_path().parent_path().string());
  }

  std::vector<SceneText> scenes;
  for (const fs::path& f : files) {
    // A scene file given on its own, outside a scene folder, includes as the game's scenes do.
    SceneText t{f.string(), {}, {}, inSceneFolder(f) ? f.parent_path().string() : gameScenes, nullptr};
    if (!eng::assets::readText(f.string(), t.text)) t.problem = f.string() + ": cannot read";
    scenes.push_back(std::move(t));
  }
  for (const fs::path& p : packs) addPackScenes(p, scenes, templateFiles);
  for (const auto& [pack, source] : packSources) {
    const bool built = std::any_of(packs.begin(), packs.end(), [&](const fs::path& z) { return z.stem() == pack; });
    if (!built)
      scenes.push_back({source.string(), {}, source.string() + ": a scene of the source of " + pack +
                                                 ", checked only through its built pack (" + pack +
                                                 ".zip, build/packs): give it too", {}, nullptr});
  }

  std::set<std::string> included;
  int bad = 0, chapters = 0;
  for (const SceneText& scene : scenes) {
    std::vector<std::string> problems;
    std::optional<nlohmann::json> doc;
    const eng::SceneIncludeFiles includes(scene.bundle ? gameScenes : scene.folder, scene.bundle);
    {
      eng::HeadlessPlatform platform;
      eng::World world(platform);
      registerGameTypes();
      if (!scene.problem.empty()) {
        problems.push_back(scene.problem);
      } else {
        // A key given twice still gives a document; the check keeps such problems first.
        doc = world.loader().parse(scene.text, scene.where);
        problems = doc ? world.loader().check(*doc, scene.where, &includes) : world.loader().problems();
      }
    }
    bool chapter = false;
    if (doc) {
      // The chapter rules get the scene with its includes in it (its problems are told above).
      std::vector<std::string> toldAbove;
      eng::SceneLoadContext quiet(scene.where, toldAbove, 0);
      quiet.logs = false;
      std::vector<eng::SceneIncludes::File> read = eng::SceneIncludes::read(*doc, includes, quiet);
      for (const eng::SceneIncludes::File& f : read) included.insert(normal(f.where));
      const nlohmann::json whole = eng::SceneIncludes::flatten(*doc, std::move(read));
      const scene_check::ChapterReport report = scene_check::checkChapter(whole, scene.where);
      chapter = report.hasChapter;
      chapters += chapter ? 1 : 0;
      for (std::string& line : report.lines()) problems.push_back(std::move(line));
    }
    std::printf("%s %s (%zu problem%s%s)\n", problems.empty() ? "ok  " : "FAIL", scene.where.c_str(), problems.size(),
                problems.size() == 1 ? "" : "s", chapter ? ", chapter rules checked" : "");
    for (auto& p : problems) std::printf("    %s\n", p.c_str());
    if (!problems.empty()) ++bad;
  }
  std::sort(templateFiles.begin(), templateFiles.end());
  for (const std::string& t : templateFiles) {
    if (included.count(normal(t))) continue;
    std::printf("FAIL %s (1 problem)\n    %s: a template file that no scene includes\n", t.c_str(), t.c_str());
    ++bad;
  }
  std::printf("scene_check: chapter rules on %d chapter%s\n", chapters, chapters == 1 ? "" : "s");
  std::printf("scene_check: %zu scene%s (%zu in %zu pack%s), %zu template file%s, %d with problems\n", scenes.size(),
              scenes.size() == 1 ? "" : "s", scenes.size() - files.size(), packs.size(), packs.size() == 1 ? "" : "s",
              templateFiles.size(), templateFiles.size() == 1 ? "" : "s", bad);
  return bad ? 1 : 0;
}
