/*
 * Turns a clip name into a small integer id by checking the name, finding its file and reading the
 * file's headers. Successes are remembered in clips_ and byName_ and failures in failed_, so a
 * repeated name never touches the disk again until setFolder() empties them all.
 */
#include "engine/audio/clip_catalog.h"

#include "engine/util/log.h"

namespace eng {

void ClipCatalog::setFolder(std::string folder) {
  folder_ = std::move(folder);
  // Ids start again at 1 after this, so an id from the old folder must not be kept: it may come to
  // name another clip.
  clips_.clear();
  byName_.clear();
  failed_.clear();
}

std::string ClipCatalog::folder() const { return folder_.empty() ? defaultSoundsFolder() : folder_; }

AudioClip ClipCatalog::load(std::string_view name) {
  const std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  if (failed_.count(key)) return kNoClip;

  std::string why;
  if (!isValidClipName(name, &why)) {
    failed_.insert(key);
    log::errorIn("audio", "refused sound clip name \"", key, "\": ", why);
    return kNoClip;
  }
  const std::string dir = folder();
  const std::string path = findClipFile(dir, name);
  if (path.empty()) {
    failed_.insert(key);
    log::errorIn("audio", "no sound clip \"Sounds/", key, "\" (", dir, "/", key,
                 ".wav or .ogg): a clip must lie in the packaged Sounds folder; it plays as silence");
    return kNoClip;
  }
  const auto info = readClipInfo(path, &why);
  if (!info) {
    failed_.insert(key);
    log::errorIn("audio", "sound clip \"Sounds/", key, "\" (", path, ") is unreadable: ", why,
                 "; it plays as silence");
    return kNoClip;
  }
  clips_.push_back(Entry{key, path, *info});
  // Taken after the push, so the first clip gets 1 and 0 stays free for kNoClip.
  const AudioClip id = static_cast<AudioClip>(clips_.size());
  byName_.emplace(key, id);
  return id;
}

// The pointer leads into a vector, so a later load() or setFolder() can invalidate it.
const ClipCatalog::Entry* ClipCatalog::get(AudioClip clip) const {
  if (clip < 1 || static_cast<std::size_t>(clip) > clips_.size()) return nullptr;
  return &clips_[static_cast<std::size_t>(clip) - 1];
}

double ClipCatalog::seconds(AudioClip clip) const {
  const Entry* e = get(clip);
  return e ? e->info.seconds() : 0.0;
}

std::int64_t ClipCatalog::frames(AudioClip clip) const {
  const Entry* e = get(clip);
  return e ? e->info.frames : 0;
}

int ClipCatalog::sampleRate(AudioClip clip) const {
  const Entry* e = get(clip);
  return e ? e->info.sampleRate : 0;
}

}  // namespace eng
