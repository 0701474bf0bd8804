#pragma once
// Where the game's packaged files live: assets/ beside the build (build/../assets), or the
// folder named by VELLAMAR_ASSETS, or the source tree the game was built from.
#include <string>
#include <string_view>

namespace eng::assets {

const std::string& root();
void setRoot(std::string dir);
// assets/scenes/NAME.json
std::string scenePath(std::string_view sceneName);
bool exists(const std::string& path);
// Reads a whole file; false (and `out` untouched) when it cannot be read.
bool readText(const std::string& path, std::string& out);

}  // namespace eng::assets
