#pragma once
// Clip names and clip files: which names are acceptable, where a name's file lies in a sound
// folder, and the length of a WAV or Ogg (Vorbis or Opus) file read from its headers alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct ClipInfo {
  int sampleRate = 0;
  int channels = 0;
  std::int64_t frames = 0;  // sample frames at sampleRate
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Longest accepted clip name.
inline constexpr std::size_t kMaxClipNameLength = 128;

// A clip name is one or more folder levels joined by '/'. Each level is 1 to 64 characters
// of ASCII letters, digits, spaces, '_', '-' and '.', neither starting with '.' or a space
// nor ending with a space. So no name reaches outside its sound folder. On refusal `why`
// (when given) says what is wrong.
bool isValidClipName(std::string_view name, std::string* why = nullptr);

// The sound folder of the packaged assets: assets/Sounds.
std::string defaultSoundsFolder();

// The file of a valid clip name in `folder`: NAME.wav, else NAME.ogg. Empty when there is
// none, when the name is refused, or when the file (through a link) lies outside the folder.
std::string findClipFile(const std::string& folder, std::string_view name);

// Rate, channels and length from a clip file's headers; nothing (and `why`) when the file
// cannot be read or is not a WAV or Ogg Vorbis/Opus file.
std::optional<ClipInfo> readClipInfo(const std::string& path, std::string* why = nullptr);
// `head` is the start of the file (its chunk headers up to "data"), `fileSize` its size: a
// data chunk cut short by the end of the file counts only the frames present.
std::optional<ClipInfo> parseWav(std::string_view head, std::uint64_t fileSize, std::string* why = nullptr);
// `head` is the start of the file (its first page at least), `tail` its end (its last page).
std::optional<ClipInfo> parseOgg(std::string_view head, std::string_view tail, std::string* why = nullptr);

}  // namespace eng
