#pragma once
// What a pack is to hold: the file pack.json of a pack's source folder (comments allowed),
//
//   { "chapters": [ { "chapter": 15, "level": 2, "scene": "chapter15" }, ... ] }
//
// one entry per chapter whose door in the menu room names the pack: the chapter's number, the
// door's level and the chapter's scene (the pack's scenes/<scene>.json). packtool checks it,
// says which of its chapters are not in the pack yet, and writes the list into the pack's
// bundle.json and the manifest ("chapters"); the file itself is not packed.
#include <optional>
#include <string>
#include <vector>

namespace packtool {

struct PackChapter {
  int chapter = 0;
  int level = 0;
  std::string scene;
  bool operator==(const PackChapter&) const = default;
};

inline constexpr const char* kPackChaptersFile = "pack.json";

// The chapters in the text of a pack.json; nullopt with `problem` (naming `where`) when it is
// not such a list: a chapter or level that is not a whole number above 0, a scene name the
// game cannot use, a chapter or scene listed twice, or an unknown key.
std::optional<std::vector<PackChapter>> parsePackChapters(const std::string& text, const std::string& where,
                                                          std::string& problem);
// The same for the folder `packDir`: none when it has no pack.json.
std::optional<std::vector<PackChapter>> readPackChapters(const std::string& packDir, std::string& problem);

}  // namespace packtool
