#pragma once
// The template files a scene includes: its top-level "include" names them, each one holds
// "templates" (and may include others in turn):
//
//   chapter14.json             { "include": ["shared/chapter.json"], "templates": {...}, "objects": [...] }
//   shared/chapter.json        { "include": ["shared/interface.json"], "templates": { "ItemSlot": {...} } }
//
// A name is a path below the scenes, in a folder ("shared/interface.json"): letters, digits,
// '_', '-' and '.', no part starting with '.', ending in ".json". Scene files themselves lie
// directly in the scene folder, so no scene can be included, and no template file taken for a
// scene. Where a name leads:
//   "shared/..."   always the game's shared files, in the game's scene folder (assets/scenes),
//                  for the game's scenes and a content pack's scenes alike;
//   other names    a file beside the including scene: in the game's scene folder for the
//                  game's scenes, among the pack's own entries (scenes/...) for a pack's.
// So a pack can add template files of its own but never replace the game's shared ones.
//
// The files are read depth first, each once (a file included twice is read the first time);
// a file's templates come after those of the files it includes, and the scene's own last. A
// file that includes itself again through others is a cycle: that include is left out, as are
// includes nested deeper than kMaxDepth files and files past kMaxFiles. Every problem names
// the including file and the included one, and the rest of the scene loads.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class SceneSource;
struct SceneLoadContext;

// Where the include names of one scene lead.
class SceneIncludeFiles {
 public:
  // `sceneFolder`: the game's scene folder; `pack`: the content bundle of a pack's scene (its
  // own template files), or null for the game's scenes.
  explicit SceneIncludeFiles(std::string sceneFolder, std::shared_ptr<const SceneSource> pack = nullptr);
  // For the game's scenes, from the packaged files (assets/scenes).
  static SceneIncludeFiles game();
  // For a scene of `pack`, with the game's shared files from the packaged files.
  static SceneIncludeFiles ofPack(std::shared_ptr<const SceneSource> pack);

  // The text of the file `name` and where it was read (a path or a pack entry); false with
  // why it cannot be.
  bool read(const std::string& name, std::string& text, std::string& where, std::string& why) const;
  const std::string& sceneFolder() const { return folder_; }
  // The pack of a pack's scene (where its models are looked for first), or null.
  const std::shared_ptr<const SceneSource>& pack() const { return pack_; }

  // Empty when `name` is a usable include name, else why not.
  static std::string nameProblem(const std::string& name);

 private:
  std::string folder_;
  std::shared_ptr<const SceneSource> pack_;
};

class SceneIncludes {
 public:
  // Files including files: the scene's own includes are at depth 1.
  static constexpr int kMaxDepth = 8;
  // Different files one scene may include in all.
  static constexpr std::size_t kMaxFiles = 64;
  static constexpr std::size_t kMaxNameLength = 200;

  struct File {
    std::string where;          // the path or pack entry it was read from
    nlohmann::json templates;   // its "templates" (an object; empty when it has none)
  };

  // The files `doc` includes and they include, in the order their templates are added; the
  // problems go to `ctx` (its file is the scene's name in them).
  static std::vector<File> read(const nlohmann::json& doc, const SceneIncludeFiles& files, SceneLoadContext& ctx);
  // The scene with every included template in its own "templates" (included first, its own
  // last, a later one of a name replacing an earlier one) and no "include": a scene that needs
  // no file besides itself. Problems go to `ctx` as in read().
  static nlohmann::json flatten(const nlohmann::json& doc, const SceneIncludeFiles& files, SceneLoadContext& ctx);
  // The same from the files read() gave.
  static nlohmann::json flatten(const nlohmann::json& doc, std::vector<File> included);
};

}  // namespace eng
