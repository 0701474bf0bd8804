/*
 * Reads model files and keeps the results, failed loads included, to hand out again. get() checks
 * the name, then asks fromPack() if the pack has the file and fromGame() if not; both look in
 * their cache first and call read() on a miss. Pack entries are matched by pack and name, game
 * files by path, size and change time. Entries go away through releaseUnused() or clear(), and a
 * pack's entries also after the pack is gone.
 */
#include "engine/render/model_library.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

#include "engine/files/assets.h"
#include "engine/render/model_loader.h"
#include "engine/scene/scene_source.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// The test for a leading '.' rules out ".." as a part, and a leading, doubled or trailing slash
// leaves an empty part, refused here too.
bool namePartOk(std::string_view part) {
  if (part.empty() || part.front() == '.') return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

}  // namespace

ModelLibrary& ModelLibrary::shared() {
  static ModelLibrary library;
  return library;
}

std::string ModelLibrary::nameProblem(const std::string& name) {
  if (name.size() > kMaxNameLength) return "a model name longer than " + std::to_string(kMaxNameLength) + " characters";
  std::string_view rest = name;
  while (true) {
    const std::size_t slash = rest.find('/');
    // For the last part slash is npos, and substr() takes all that is left.
    if (!namePartOk(rest.substr(0, slash)))
      return "a model is named by its path, such as \"models/ch14/clock.glb\" (letters, digits, '_', '-' and '.', "
             "no part starting with '.')";
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (!name.ends_with(".glb")) return "a model is a glTF binary, its name ending in \".glb\"";
  return {};
}

ModelLibrary::Held ModelLibrary::read(const std::string& bytes, const std::string& name, const std::string& where) {
  ++reads_;
  ModelLoad load = ModelLoader::load(bytes, name, where);
  return Held{std::move(load.model), where, std::move(load.failure)};
}

ModelLibrary::Found ModelLibrary::fromPack(const std::string& name, const std::shared_ptr<const SceneSource>& pack) {
  // An expired pack can match no request any more, so its models are let go here.
  std::erase_if(packs_, [](const PackFile& f) { return f.pack.expired(); });
  for (const PackFile& f : packs_)
    if (f.name == name && f.pack.lock() == pack) return Found{f.model, f.where, f.failure};
  PackFile f;
  f.pack = pack;
  f.name = name;
  std::string bytes, where;
  // Only the Held part is assigned; the pack and name set above stay.
  if (pack->readFile(name, bytes, where)) static_cast<Held&>(f) = read(bytes, name, where);
  else f.where = where, f.failure = "the pack's entry cannot be read";
  packs_.push_back(f);
  return Found{f.model, f.where, f.failure};
}

ModelLibrary::Found ModelLibrary::fromGame(const std::string& name) {
  const std::string path = (fs::path(assets::root()) / name).string();
  struct stat st {};
  // get() tests for the start of this message, so the two must change together.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Found{nullptr, path, "no such file (" + path + ")"};
  auto it = game_.find(path);
  if (it != game_.end() && it->second.size == std::uintmax_t(st.st_size) && it->second.changed == st.st_mtime)
    return Found{it->second.model, path, it->second.failure};
  GameFile f;
  f.size = std::uintmax_t(st.st_size);
  f.changed = st.st_mtime;
  std::string bytes;
  // The size is tested before the file is read into memory; the refusal is kept in the cache like
  // a loaded model.
  if (f.size > ModelLoader::kMaxFileBytes) {
    f.where = path;
    f.failure = "a file of " + std::to_string(f.size) + " bytes, more than a model may have (" +
                std::to_string(ModelLoader::kMaxFileBytes >> 20) + " MB)";
  } else if (!assets::readText(path, bytes)) {
    f.where = path;
    f.failure = "cannot read " + path;
  } else {
    static_cast<Held&>(f) = read(bytes, name, path);
  }
  // Replaces an outdated entry; renderers that hold the old model keep it.
  game_[path] = f;
  return Found{f.model, f.where, f.failure};
}

ModelLibrary::Found ModelLibrary::get(const std::string& name, const std::shared_ptr<const SceneSource>& pack) {
  if (std::string why = nameProblem(name); !why.empty()) return Found{nullptr, name, std::move(why)};
  if (pack && pack->hasFile(name)) return fromPack(name, pack);
  Found found = fromGame(name);
  if (pack && !found.model && found.failure.starts_with("no such file"))
    found.failure = "neither the pack nor the game holds it (" + found.where + ")";
  return found;
}

void ModelLibrary::releaseUnused() {
  // A count of 1 means that only the cache holds the model. Entries without a model go as well, so
  // a failed file is tried again after this.
  auto unused = [](const Held& h) { return !h.model || h.model.use_count() == 1; };
  std::erase_if(game_, [&](const auto& kv) { return unused(kv.second); });
  std::erase_if(packs_, [&](const PackFile& f) { return f.pack.expired() || unused(f); });
}

void ModelLibrary::clear() {
  game_.clear();
  packs_.clear();
  reads_ = 0;
}

std::size_t ModelLibrary::size() const {
  std::size_t n = 0;
  for (const auto& [path, f] : game_) n += f.model ? 1 : 0;
  for (const PackFile& f : packs_) n += f.model ? 1 : 0;
  return n;
}

std::size_t ModelLibrary::memoryBytes() const {
  std::size_t n = 0;
  for (const auto& [path, f] : game_) n += f.model ? f.model->memoryBytes() : 0;
  for (const PackFile& f : packs_) n += f.model ? f.model->memoryBytes() : 0;
  return n;
}

}  // namespace eng
