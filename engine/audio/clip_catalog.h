#pragma once
// The clips a backend has loaded: name -> clip id, the file and its length. A name that is
// refused, has no file or whose file cannot be read gives kNoClip and one error line, the
// first time it is asked for; later asks for it are answered quietly.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_files.h"

namespace eng {

class ClipCatalog {
 public:
  struct Entry {
    std::string name;
    std::string path;
    ClipInfo info;
  };

  // An empty folder means the packaged one (assets/Sounds), looked up at each load.
  explicit ClipCatalog(std::string folder = {}) : folder_(std::move(folder)) {}

  // Changes the folder and forgets every clip and failure.
  void setFolder(std::string folder);
  std::string folder() const;

  AudioClip load(std::string_view name);
  const Entry* get(AudioClip clip) const;
  // A loaded clip's length in seconds and in sample frames, and its sample rate; 0 for
  // kNoClip and for a clip this catalog does not have.
  double seconds(AudioClip clip) const;
  std::int64_t frames(AudioClip clip) const;
  int sampleRate(AudioClip clip) const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::string folder_;
  std::vector<Entry> clips_;  // clip id = index + 1
  std::unordered_map<std::string, AudioClip> byName_;
  std::unordered_set<std::string> failed_;
};

}  // namespace eng
