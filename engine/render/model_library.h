#pragma once
// The models the scenes name, each file read once and shared by every renderer that draws
// it (CPU data: model.h).
//
// A name is a path of letters, digits, '_', '-' and '.' (no part starting with '.') ending in
// ".glb": "models/ch14/clock.glb". For a content pack's scene it leads to the pack's own entry
// of that path first, then to the game's file; for the game's scenes to the game's file,
// assets/NAME.
//
// A model stays while some renderer holds it; releaseUnused() (after each scene is built)
// forgets the rest, and a game file that changed on disk since it was read is read again.
// Main thread only.
#include <cstddef>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/model.h"

namespace eng {

class SceneSource;

class ModelLibrary {
 public:
  static constexpr std::size_t kMaxNameLength = 200;

  struct Found {
    std::shared_ptr<const Model> model;  // null when there is none
    std::string where;                   // where it was read, or looked for
    std::string failure;                 // why there is none
  };

  // The one the game uses.
  static ModelLibrary& shared();

  Found get(const std::string& name, const std::shared_ptr<const SceneSource>& pack = nullptr);
  void releaseUnused();
  // Forgets every model (renderers keep theirs) and the count of reads.
  void clear();

  std::size_t size() const;         // models held
  std::size_t memoryBytes() const;  // their CPU data
  std::size_t reads() const { return reads_; }  // files read and parsed so far

  // Empty when `name` is a usable model name, else why not.
  static std::string nameProblem(const std::string& name);

 private:
  struct Held {
    std::shared_ptr<const Model> model;
    std::string where;
    std::string failure;
  };
  struct GameFile : Held {
    std::uintmax_t size = 0;
    std::time_t changed = 0;
  };
  struct PackFile : Held {
    std::weak_ptr<const SceneSource> pack;
    std::string name;
  };

  Found fromPack(const std::string& name, const std::shared_ptr<const SceneSource>& pack);
  Found fromGame(const std::string& name);
  Held read(const std::string& bytes, const std::string& name, const std::string& where);

  std::map<std::string, GameFile> game_;  // by path
  std::vector<PackFile> packs_;
  std::size_t reads_ = 0;
};

}  // namespace eng
