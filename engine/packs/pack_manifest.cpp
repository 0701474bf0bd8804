/*
 * Turns the text of a pack list into checked entries. parsePackManifest() tests the outer shape
 * first, then walks the array and stops at the first fault, giving its index and, once the name
 * has passed, the pack name. Each type test comes before the matching get<>(), which would throw
 * on another JSON type. Nothing is logged here; the reason reaches the caller through `problem`
 * alone.
 */
#include "engine/packs/pack_manifest.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <set>

#include "engine/packs/pack_service.h"

namespace eng {
namespace {

using nlohmann::json;

bool isHexDigest(const std::string& s) {
  if (s.size() != 64) return false;
  // The cast matters: a negative char passed to isxdigit() is undefined behaviour.
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Sha256::finishHex() writes lower case, so lowered digests can be compared with its result as
// plain strings.
std::string lowered(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::optional<std::vector<PackManifestEntry>> parsePackManifest(const std::string& text, std::string& problem) {
  problem.clear();
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problem = "pack list is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problem = "pack list is not a JSON object";
    return std::nullopt;
  }
  const auto packs = doc.find("packs");
  if (packs == doc.end() || !packs->is_array()) {
    problem = "pack list has no \"packs\" array";
    return std::nullopt;
  }

  std::vector<PackManifestEntry> out;
  std::set<std::string> seen;
  for (size_t i = 0; i < packs->size(); ++i) {
    const json& e = (*packs)[i];
    const std::string at = "packs[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      problem = at + " is not an object";
      return std::nullopt;
    }
    // Gives null for an absent member. The pointers refer into doc, which outlives the loop.
    auto member = [&](const char* key) -> const json* {
      auto it = e.find(key);
      return it == e.end() ? nullptr : &*it;
    };
    const json* name = member("name");
    const json* file = member("file");
    const json* size = member("size");
    const json* sha = member("sha256");

    PackManifestEntry entry;
    if (!name || !name->is_string()) {
      problem = at + ": \"name\" is missing or not a string";
      return std::nullopt;
    }
    entry.name = name->get<std::string>();
    if (!isPackName(entry.name)) {
      problem = at + ": \"" + entry.name + "\" is not a pack name (pack1 .. pack4)";
      return std::nullopt;
    }
    // With isPackName() passing four names, a list that gets through has at most four entries.
    if (!seen.insert(entry.name).second) {
      problem = at + ": " + entry.name + " is listed twice";
      return std::nullopt;
    }
    if (!file || !file->is_string()) {
      problem = at + " (" + entry.name + "): \"file\" is missing or not a string";
      return std::nullopt;
    }
    entry.file = file->get<std::string>();
    // The exact match also keeps folders out of the file name: "pack1.zip" passes for pack1,
    // "x/pack1.zip" does not.
    if (entry.file != entry.name + ".zip") {
      problem = at + " (" + entry.name + "): file \"" + entry.file + "\" is not \"" + entry.name + ".zip\"";
      return std::nullopt;
    }
    // Numbers written with a fraction, such as 5.0, are floats to the parser and are refused, as
    // are integers too big for 64 bits.
    if (!size || !(size->is_number_integer() || size->is_number_unsigned())) {
      problem = at + " (" + entry.name + "): \"size\" is missing or not a whole number";
      return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned, so they need a range test before the
    // cast: 9223372036854775808 is one too many. A value such as -1 takes the signed branch and
    // fails the negative test below.
    if (size->is_number_unsigned()) {
      const auto u = size->get<std::uint64_t>();
      if (u > std::uint64_t(INT64_MAX)) {
        problem = at + " (" + entry.name + "): \"size\" is too large";
        return std::nullopt;
      }
      entry.size = std::int64_t(u);
    } else {
      entry.size = size->get<std::int64_t>();
    }
    if (entry.size < 0) {
      problem = at + " (" + entry.name + "): \"size\" is negative";
      return std::nullopt;
    }
    if (!sha || !sha->is_string() || !isHexDigest(sha->get<std::string>())) {
      problem = at + " (" + entry.name + "): \"sha256\" is not 64 hex digits";
      return std::nullopt;
    }
    entry.sha256 = lowered(sha->get<std::string>());
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace eng
