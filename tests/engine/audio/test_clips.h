#pragma once
// Small clip files for the sound tests: WAV bytes of a given format and length, Ogg pages,
// and a temporary sound folder that removes itself.
#include <cstdint>
#include <string>

#include "tests/support/temp_folder.h"

namespace test_clips {

inline void putU16(std::string& b, std::uint32_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void putU32(std::string& b, std::uint32_t v) {
  putU16(b, v & 0xffff);
  putU16(b, v >> 16);
}
inline void putU64(std::string& b, std::uint64_t v) {
  putU32(b, static_cast<std::uint32_t>(v));
  putU32(b, static_cast<std::uint32_t>(v >> 32));
}

// A WAV file of silence. `extra` is put between the fmt and data chunks.
inline std::string wav(int rate, int channels, int bits, std::uint32_t frames, int format = 1,
                       const std::string& extra = {}) {
  const std::uint32_t align = static_cast<std::uint32_t>(channels * bits / 8);
  const std::uint32_t data = frames * align;
  std::string b = "RIFF";
  putU32(b, static_cast<std::uint32_t>(4 + 24 + extra.size() + 8 + data));
  b += "WAVEfmt ";
  putU32(b, 16);
  putU16(b, static_cast<std::uint32_t>(format));
  putU16(b, static_cast<std::uint32_t>(channels));
  putU32(b, static_cast<std::uint32_t>(rate));
  putU32(b, static_cast<std::uint32_t>(rate) * align);
  putU16(b, align);
  putU16(b, static_cast<std::uint32_t>(bits));
  b += extra;
  b += "data";
  putU32(b, data);
  b.append(data, '\0');
  return b;
}

// One Ogg page (no checksum: nothing here verifies it).
inline std::string oggPage(std::uint32_t serial, std::uint64_t granule, const std::string& payload,
                           unsigned char type = 0) {
  std::string b = "OggS";
  b.push_back(0);
  b.push_back(static_cast<char>(type));
  putU64(b, granule);
  putU32(b, serial);
  putU32(b, 0);  // sequence
  putU32(b, 0);  // checksum
  std::string lacing;
  std::size_t left = payload.size();
  while (left >= 255) {
    lacing.push_back(static_cast<char>(255));
    left -= 255;
  }
  lacing.push_back(static_cast<char>(left));
  b.push_back(static_cast<char>(lacing.size()));
  return b + lacing + payload;
}

inline std::string vorbisId(int rate, int channels) {
  std::string p = "\x01vorbis";
  putU32(p, 0);
  p.push_back(static_cast<char>(channels));
  putU32(p, static_cast<std::uint32_t>(rate));
  p.append(16, '\0');
  return p;
}

inline std::string opusHead(int channels, int preSkip) {
  std::string p = "OpusHead";
  p.push_back(1);
  p.push_back(static_cast<char>(channels));
  putU16(p, static_cast<std::uint32_t>(preSkip));
  putU32(p, 48000);
  p.append(3, '\0');
  return p;
}

// A sound folder that removes itself, with clip files written into it.
class TempFolder : public vtest::TempFolder {
 public:
  TempFolder() : vtest::TempFolder("vel_audio_test") {}

  // A mono 16-bit clip of `frames` frames at `rate`, as NAME.wav.
  std::string clip(const std::string& name, std::uint32_t frames, int rate = 1000) const {
    return write(name + ".wav", wav(rate, 1, 16, frames));
  }
};

}  // namespace test_clips
