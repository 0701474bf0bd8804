#pragma once
// Clip files: 16-bit PCM WAV and Ogg Vorbis, written from a rendered wave and read back for
// the checks and the pictures. The same samples and settings give the same bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/wave.h"

namespace soundgen {

// Rounds to 16 bits; anything beyond full scale is clipped (and counted when `clipped` is given).
std::vector<std::int16_t> toPcm16(const Samples& s, std::size_t* clipped = nullptr);

std::string encodeWav(const std::vector<std::int16_t>& pcm, int rate);
// Mono Ogg Vorbis at `quality` (−0.1 … 1), in a stream numbered `serial`, titled `title`.
// Empty when the encoder refuses the settings.
std::string encodeVorbis(const std::vector<std::int16_t>& pcm, int rate, float quality, std::uint32_t serial,
                         std::string_view title);

struct DecodedClip {
  int rate = 0;
  int channels = 0;
  Samples samples;  // mono (channels averaged), full scale 1
};
// Reads a WAV (16-bit PCM) or Ogg Vorbis file; nothing (and `why`) when it cannot.
std::optional<DecodedClip> decodeClip(const std::string& path, std::string* why = nullptr);

// Writes through a temporary file beside the target and renames it into place.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace soundgen
