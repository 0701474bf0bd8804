/*
 * Checks clip names, maps them to files and works out a clip's length without decoding its sound.
 * A name passes isValidClipName() before it is joined to a folder, and findClipFile() then makes
 * sure that the resolved file still lies inside. readClipInfo() reads a piece of the file's start,
 * picks a parser by the first four bytes, and for Ogg also reads a piece of the end, where the
 * length is found. Failures travel back as an empty result with the reason in the optional why.
 */
#include "engine/audio/clip_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/files/assets.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxLevelLength = 64;
// A WAV's chunk headers, up to and including that of "data", must lie within this much of the
// file's start, or parseWav() reports no data chunk.
constexpr std::size_t kHeadBytes = 64 * 1024;
constexpr std::size_t kTailBytes = 70 * 1024;  // more than the largest Ogg page (65307 bytes)

// Returns false so that a refusal and its reason fit in one return statement; a null why is
// accepted.
bool fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// These readers build little-endian values byte by byte, whatever the host's byte order: the bytes
// 0x44 0xAC give 0xAC44, which is 44100. They check no bounds, so the caller must know that the
// bytes lie within b.
std::uint32_t u16(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
std::uint32_t u32(std::string_view b, std::size_t at) {
  return u16(b, at) | u16(b, at + 2) << 16;
}
std::uint64_t u64(std::string_view b, std::size_t at) {
  return static_cast<std::uint64_t>(u32(b, at)) | static_cast<std::uint64_t>(u32(b, at + 4)) << 32;
}

bool allowedChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

// An Ogg page header at `at`: "OggS", stream structure version 0, and a segment table that
// fits in `b`.
bool oggPageAt(std::string_view b, std::size_t at) {
  // A page header has 27 fixed bytes, the last of which counts the entries of the segment table
  // that follows.
  if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return false;
  const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
  return at + 27 + segments <= b.size();
}

}  // namespace

bool isValidClipName(std::string_view name, std::string* why) {
  if (name.empty()) return fail(why, "the name is empty");
  if (name.size() > kMaxClipNameLength)
    return fail(why, "the name is longer than " + std::to_string(kMaxClipNameLength) + " characters");
  std::size_t start = 0;
  while (true) {
    // For "l16/lightOn" the passes see "l16" and then "lightOn". After a trailing '/' the last
    // pass sees an empty level, which is refused.
    const std::size_t slash = name.find('/', start);
    const std::string_view level = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (level.empty()) return fail(why, "a folder level is empty (a leading, trailing or doubled '/')");
    if (level.size() > kMaxLevelLength)
      return fail(why, "a folder level is longer than " + std::to_string(kMaxLevelLength) + " characters");
    // This also refuses "..", which would otherwise climb out of the sound folder.
    if (level.front() == '.') return fail(why, "a folder level starts with '.'");
    if (level.front() == ' ' || level.back() == ' ') return fail(why, "a folder level starts or ends with a space");
    for (char c : level)
      if (!allowedChar(c))
        return fail(why, "the character code " + std::to_string(static_cast<unsigned char>(c)) +
                             " is not allowed (letters, digits, space, '_', '-', '.' and '/' only)");
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string defaultSoundsFolder() { return (fs::path(assets::root()) / "Sounds").string(); }

std::string findClipFile(const std::string& folder, std::string_view name) {
  if (!isValidClipName(name)) return {};
  const fs::path dir = folder.empty() ? fs::path(defaultSoundsFolder()) : fs::path(folder);
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    const fs::path file = dir / (std::string(name) + ext);
    if (!fs::is_regular_file(file, ec)) continue;
    // A link inside the folder may point anywhere; only files that really lie inside count.
    const fs::path real = fs::canonical(file, ec);
    if (ec) continue;
    // The folder is resolved as well, because it may itself be reached through a link; comparing a
    // resolved file with an unresolved folder would then reject good clips.
    const fs::path realDir = fs::canonical(dir, ec);
    if (ec) continue;
    const fs::path rel = real.lexically_relative(realDir);
    // A file outside the folder gives a relative path that begins with "..", and an empty one
    // means that no relative path exists.
    if (rel.empty() || *rel.begin() == "..") continue;
    return file.string();
  }
  return {};
}

std::optional<ClipInfo> parseWav(std::string_view b, std::uint64_t fileSize, std::string* why) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    fail(why, "not a RIFF/WAVE file");
    return std::nullopt;
  }
  ClipInfo info;
  int blockAlign = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = u32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) {
        fail(why, "the fmt chunk is shorter than 16 bytes");
        return std::nullopt;
      }
      const std::uint32_t format = u16(b, body);
      // 1 is integer PCM, 3 is floating point and 0xFFFE is the extensible form, whose inner
      // format is not looked at here.
      if (format != 1 && format != 3 && format != 0xFFFE) {
        fail(why, "sample format " + std::to_string(format) + " is not PCM or float");
        return std::nullopt;
      }
      info.channels = static_cast<int>(u16(b, body + 2));
      info.sampleRate = static_cast<int>(u32(b, body + 4));
      // The bytes of one sample frame over all channels, 4 for 16-bit stereo. It divides the data
      // size below, so zero is refused.
      blockAlign = static_cast<int>(u16(b, body + 12));
      if (info.channels < 1 || info.sampleRate < 1 || info.sampleRate > 768000 || blockAlign < 1) {
        fail(why, "the fmt chunk has no channels, rate or frame size");
        return std::nullopt;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        fail(why, "the data chunk comes before the fmt chunk");
        return std::nullopt;
      }
      // A data chunk may claim more than the file holds. With the data at byte 44 of a 1044-byte
      // file, at most 1000 bytes count, which is 250 frames of 4 bytes.
      const std::uint64_t present = fileSize > body ? fileSize - body : 0;
      info.frames = static_cast<std::int64_t>(std::min(size, present) / static_cast<std::uint64_t>(blockAlign));
      return info;
    }
    // A chunk of 5 bytes takes up 6; without the extra byte the next chunk id would be read one
    // byte too early.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  fail(why, "no data chunk");
  return std::nullopt;
}

std::optional<ClipInfo> parseOgg(std::string_view head, std::string_view tail, std::string* why) {
  if (!oggPageAt(head, 0)) {
    fail(why, "not an Ogg file");
    return std::nullopt;
  }
  // The serial number names one logical stream, and is used below to pass over pages of other
  // streams.
  const std::uint32_t serial = u32(head, 14);
  // The packet data follows the segment table: with one segment it starts at byte 28.
  const std::size_t payload = 27 + static_cast<unsigned char>(head[26]);
  const std::string_view id = head.substr(std::min(payload, head.size()));
  ClipInfo info;
  std::uint64_t preSkip = 0;
  if (id.size() >= 16 && id[0] == 1 && id.substr(1, 6) == "vorbis") {
    info.channels = static_cast<unsigned char>(id[11]);
    info.sampleRate = static_cast<int>(u32(id, 12));
  } else if (id.size() >= 19 && id.substr(0, 8) == "OpusHead") {
    info.channels = static_cast<unsigned char>(id[9]);
    info.sampleRate = 48000;  // Opus always decodes at 48 kHz
    // Opus counts these leading samples in its granule positions although a decoder drops them, so
    // they are taken off the length.
    preSkip = u16(id, 10);
  } else {
    fail(why, "the Ogg stream is neither Vorbis nor Opus");
    return std::nullopt;
  }
  if (info.channels < 1 || info.sampleRate < 1 || info.sampleRate > 768000) {
    fail(why, "the Ogg stream has no channels or rate");
    return std::nullopt;
  }
  // The last page of the stream carries the granule position of its last sample.
  for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 : std::string_view::npos; at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : at - 1) {
    // The search runs backwards one byte at a time from the last place where a header could fit,
    // so the first match is the latest page. The serial number also helps to reject an "OggS" that
    // merely occurs inside packet data.
    if (!oggPageAt(tail, at) || u32(tail, at + 14) != serial) continue;
    const std::uint64_t granule = u64(tail, at + 6);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    // With a preSkip of 312, a granule position of 48312 gives 48000 frames, one second of Opus.
    info.frames = static_cast<std::int64_t>(granule > preSkip ? granule - preSkip : 0);
    return info;
  }
  fail(why, "no last Ogg page with a granule position");
  return std::nullopt;
}

std::optional<ClipInfo> readClipInfo(const std::string& path, std::string* why) {
  std::error_code ec;
  const std::uint64_t size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    fail(why, "the file cannot be read");
    return std::nullopt;
  }
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadBytes)), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A read can come up short; cutting the buffer keeps the parsers from taking the zero filling
  // for file content.
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (head.rfind("RIFF", 0) == 0) return parseWav(head, size, why);
  if (head.rfind("OggS", 0) == 0) {
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, kTailBytes);
    std::string tail(static_cast<std::size_t>(tailSize), '\0');
    // A short first read leaves the stream in a failed state, in which seekg() would do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(size - tailSize));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<std::size_t>(in.gcount()));
    return parseOgg(head, tail, why);
  }
  fail(why, "not a WAV or Ogg file");
  return std::nullopt;
}

}  // namespace eng
