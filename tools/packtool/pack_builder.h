#pragma once
// Builds the content packs: packN.zip holds packN/bundle.json and every file of SRC/packN/
// under packN/. The archives are deterministic (entries sorted by name, one fixed
// modification time, fixed attributes), so a pack's hash changes only with its content.
//
//   std::string problem;
//   if (!packtool::buildAll("assets/packs", "build/packs", problem)) std::cerr << problem;
//
// bundle.json: {"name":"packN","scenes":["lvl2", ...],"files":["scenes/lvl2.json", ...]}
// where the scenes are the files scenes/NAME.json directly in scenes/, and the files every
// packed source file, both sorted; with "chapters" when the source folder has a pack.json
// (pack_chapters.h: what the pack is to hold; that file is read, not packed). A missing
// source folder gives a pack with only its bundle.json. Source names with "..", backslashes
// or control characters, a bundle.json of the source's own, a pack.json that is not a list
// of chapters, files under scenes/shared/ (the game's shared template files, which a pack's
// scenes include from the game and never from the pack), links leading out of the pack
// folder, links to folders or to nothing and anything that is not a plain file are refused
// (the build fails naming the entry); hidden files and folders (a name starting with ".")
// are left out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/packtool/pack_chapters.h"

namespace packtool {

struct BuiltPack {
  std::string name, file;  // "pack1", "pack1.zip"
  std::int64_t size = 0;   // bytes of the finished archive file
  std::string sha256;      // lower-case hex of the finished archive file
  std::vector<std::string> scenes;
  std::optional<std::vector<PackChapter>> chapters;  // from the source's pack.json, when it has one
};

// Builds srcRoot/name into outDir/name.zip (written to a temporary file, then renamed over
// the old one). `name` is a plain name ([A-Za-z0-9_-]). On failure nothing in outDir changes
// and `problem` says why.
std::optional<BuiltPack> buildPack(const std::string& srcRoot, const std::string& name, const std::string& outDir,
                                   std::string& problem);
// pack1..pack4 from srcRoot into outDir, plus outDir/packs.json (the manifest, with "scenes"
// too). The four archives are built first and only then moved into place, the manifest
// last; when any pack fails nothing in outDir changes.
bool buildAll(const std::string& srcRoot, const std::string& outDir, std::string& problem);
// {"packs":[{"name":"pack1","file":"pack1.zip","size":N,"sha256":"hex","scenes":[...]}, ...]}, each
// with "chapters" too when its pack.json gave them.
std::string manifestJson(const std::vector<BuiltPack>& packs);

}  // namespace packtool
