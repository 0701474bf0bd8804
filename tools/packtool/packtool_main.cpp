// packtool SRC_ROOT OUT_DIR: builds OUT_DIR/pack1.zip .. pack4.zip from SRC_ROOT/pack1 ..
// pack4 and the manifest OUT_DIR/packs.json. Exit 0 when all were written, 1 otherwise
// (with the reason on standard error; nothing in OUT_DIR changes then).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/packtool/pack_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: packtool SRC_ROOT OUT_DIR\n");
    return 1;
  }
  const std::string srcRoot = argv[1], outDir = argv[2];
  std::string problem;
  if (!packtool::buildAll(srcRoot, outDir, problem)) {
    std::fprintf(stderr, "packtool: %s\n", problem.c_str());
    return 1;
  }
  // One line a pack, read back from the manifest just written.
  std::ifstream in(std::filesystem::path(outDir) / "packs.json");
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  if (manifest.is_object() && manifest["packs"].is_array()) {
    for (const nlohmann::json& p : manifest["packs"]) {
      std::string scenes;
      for (const nlohmann::json& s : p.value("scenes", nlohmann::json::array())) scenes += " " + s.get<std::string>();
      std::printf("packtool: %s %lld bytes sha256 %s scenes:%s\n", p.value("file", "").c_str(),
                  static_cast<long long>(p.value("size", 0LL)), p.value("sha256", "").c_str(),
                  scenes.empty() ? " (none)" : scenes.c_str());
    }
  }
  std::printf("packtool: wrote %s/packs.json\n", outDir.c_str());
  return 0;
}
