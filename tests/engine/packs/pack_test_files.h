#pragma once
// Pack archives for the pack tests, written with libzip in the layout the pack tool produces:
// NAME.zip holding NAME/bundle.json and the given files under NAME/.
//
//   vtest::TestPack p = vtest::writeTestPack(dir.path(), "pack1", {{"scenes/lvl2.json", "{}"}});
//   dir.write("packs.json", vtest::manifestJson({p}));
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/packs/sha256.h"

namespace vtest {

struct TestPack {
  std::string name, file, path;  // "pack1", "pack1.zip", DIR/pack1.zip
  std::int64_t size = 0;
  std::string sha256;
  std::string bytes;  // the archive itself
};

struct TestZipEntry {
  std::string name;     // the name inside the archive, taken as given (hostile names too)
  std::string content;
  bool symlink = false;  // marked as a Unix symbolic link
  bool deflate = false;  // compressed (else stored as it is)
};

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `n` bytes that do not compress (a fixed sequence, the same for the same seed).
inline std::string fillerBytes(size_t n, std::uint32_t seed = 1) {
  std::string out(n, '\0');
  std::uint32_t x = seed * 2654435761u + 1;
  for (char& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char(x & 0xff);
  }
  return out;
}

// Writes `path` as a zip of exactly these entries (stored, not compressed); false when libzip
// refused it.
inline bool writeZip(const std::string& path, const std::vector<TestZipEntry>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  std::deque<std::string> keep;  // libzip reads the buffers at zip_close
  for (const TestZipEntry& e : entries) {
    keep.push_back(e.content);
    zip_source_t* src = zip_source_buffer(za, keep.back().data(), keep.back().size(), 0);
    if (!src) {
      zip_discard(za);
      return false;
    }
    const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
    zip_set_file_compression(za, zip_uint64_t(idx), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    zip_file_set_mtime(za, zip_uint64_t(idx), 1700000000, 0);
    if (e.symlink)
      zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
  }
  return zip_close(za) == 0;
}

// DIR/NAME.zip with NAME/bundle.json (naming the bundle and its scenes), `files` under NAME/
// and `extra` entries named as given. The result's size and sha256 describe the file written.
inline TestPack writeTestPack(const std::string& dir, const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& files,
                              const std::vector<TestZipEntry>& extra = {}) {
  std::string scenes, listed;
  for (const auto& [entry, content] : files) {
    listed += (listed.empty() ? "\"" : ",\"") + entry + "\"";
    const std::string prefix = "scenes/", suffix = ".json";
    if (entry.rfind(prefix, 0) == 0 && entry.size() > prefix.size() + suffix.size() &&
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
      scenes += (scenes.empty() ? "\"" : ",\"") +
                entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size()) + "\"";
  }
  std::vector<TestZipEntry> entries;
  entries.push_back({name + "/bundle.json", "{\"name\":\"" + name + "\",\"scenes\":[" + scenes + "],\"files\":[" + listed + "]}"});
  for (const auto& [entry, content] : files) entries.push_back({name + "/" + entry, content});
  for (const TestZipEntry& e : extra) entries.push_back(e);

  TestPack p;
  p.name = name;
  p.file = name + ".zip";
  p.path = dir + "/" + p.file;
  if (!writeZip(p.path, entries)) return p;
  p.bytes = readWholeFile(p.path);
  p.size = std::int64_t(p.bytes.size());
  p.sha256 = eng::sha256Hex(p.bytes);
  return p;
}

// {"packs":[{"name":..,"file":..,"size":..,"sha256":..}, ...]}
inline std::string manifestJson(const std::vector<TestPack>& packs) {
  std::string out = "{\"packs\":[";
  for (size_t i = 0; i < packs.size(); ++i) {
    const TestPack& p = packs[i];
    if (i) out += ",";
    out += "{\"name\":\"" + p.name + "\",\"file\":\"" + p.file + "\",\"size\":" + std::to_string(p.size) +
           ",\"sha256\":\"" + p.sha256 + "\"}";
  }
  return out + "]}";
}

}  // namespace vtest
