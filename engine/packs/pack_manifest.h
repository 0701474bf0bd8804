#pragma once
// The list of packs a pack server offers ("packs.json"):
//   {"packs":[{"name":"pack1","file":"pack1.zip","size":89128960,"sha256":"<64 hex digits>"}]}
// Other members (e.g. "scenes") are allowed and ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct PackManifestEntry {
  std::string name, file;
  std::int64_t size = 0;
  std::string sha256;  // lower case
};

// The entries, or nullopt with `problem` saying what is wrong and where. The whole document is
// refused when any entry is bad: the name must be a pack name (isPackName), unique in the list;
// file must be name + ".zip"; size a whole number >= 0; sha256 exactly 64 hex digits (upper-case
// digits are accepted and lowered).
std::optional<std::vector<PackManifestEntry>> parsePackManifest(const std::string& json, std::string& problem);

}  // namespace eng
