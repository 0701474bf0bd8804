/*
 * Turns a pack's chapter list from JSON text into checked PackChapter entries. The folder reader
 * loads the file and hands its text to the parser, which checks the outer object first and then
 * each entry in list order. The first fault ends the parse with nullopt and a message naming the
 * place, so a caller gets the whole list or nothing.
 */
#include "tools/packtool/pack_chapters.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/packs/zip_bundle.h"

namespace packtool {
namespace {

using nlohmann::json;

bool wholeAboveZero(const json& v, int& out) {
  if (!v.is_number_integer() || v.get<long long>() <= 0 || v.get<long long>() > 1000000) return false;
  out = v.get<int>();
  return true;
}

bool isComment(const std::string& key) { return key.rfind("//", 0) == 0; }

}  // namespace

std::optional<std::vector<PackChapter>> parsePackChapters(const std::string& text, const std::string& where,
                                                          std::string& problem) {
  // With exceptions off, a syntax error comes back as a discarded value, so it shares the message
  // for a non-object.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded() || !doc.is_object()) {
    problem = where + ": not a JSON object";
    return std::nullopt;
  }
  for (auto& [k, v] : doc.items())
    if (k != "chapters" && !isComment(k)) {
      problem = where + ": " + k + ": unknown key (pack.json holds \"chapters\")";
      return std::nullopt;
    }
  auto list = doc.find("chapters");
  if (list == doc.end() || !list->is_array()) {
    problem = where + ": chapters: expected a list of { \"chapter\", \"level\", \"scene\" }";
    return std::nullopt;
  }
  std::vector<PackChapter> out;
  std::set<int> chapters;
  std::set<std::string> scenes;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    const std::string at = where + ": chapters[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      problem = at + ": expected { \"chapter\", \"level\", \"scene\" }";
      return std::nullopt;
    }
    PackChapter c;
    for (auto& [k, v] : e.items()) {
      // Stays true for a comment key, which is skipped.
      bool ok = true;
      if (k == "chapter") ok = wholeAboveZero(v, c.chapter);
      else if (k == "level") ok = wholeAboveZero(v, c.level);
      else if (k == "scene") ok = v.is_string() && eng::isBundleSceneName(c.scene = v.get<std::string>());
      else if (!isComment(k)) {
        problem = at + ": " + k + ": unknown key";
        return std::nullopt;
      }
      if (!ok) {
        problem = at + ": " + k + ": " +
                  (k == "scene" ? "not a scene name the game can use (letters, digits, '_', '-', '.')"
                                : "expected a whole number above 0");
        return std::nullopt;
      }
    }
    // Zero and the empty string mark a key that was not given; wholeAboveZero never lets a 0
    // through.
    if (c.chapter == 0 || c.level == 0 || c.scene.empty()) {
      problem = at + ": needs \"chapter\", \"level\" and \"scene\"";
      return std::nullopt;
    }
    // Either repeat is enough: after chapter 15 with scene "a", chapter 16 with scene "a" is
    // refused too. Levels may repeat.
    if (!chapters.insert(c.chapter).second || !scenes.insert(c.scene).second) {
      problem = at + ": chapter " + std::to_string(c.chapter) + " (" + c.scene + ") is listed twice";
      return std::nullopt;
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<std::vector<PackChapter>> readPackChapters(const std::string& packDir, std::string& problem) {
  const std::filesystem::path path = std::filesystem::path(packDir) / kPackChaptersFile;
  std::error_code ec;
  // No file gives an empty list, the same as "chapters": []; nullopt is kept for failures.
  if (!std::filesystem::exists(path, ec)) return std::vector<PackChapter>{};
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Catches a file that could not be opened, which sets the fail bit without the end-of-file bit.
  // An empty file goes on to the parser and fails there.
  if (!in && !in.eof()) {
    problem = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return parsePackChapters(text, path.string(), problem);
}

}  // namespace packtool
