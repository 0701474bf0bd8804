/*
 * Finds the assets folder on first use and keeps it in one shared string, from which scene paths
 * are built and which setRoot replaces for later calls.
 */
#include "engine/files/assets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::assets {
namespace fs = std::filesystem;

namespace {
std::string findRoot() {
  if (const char* env = std::getenv("VELLAMAR_ASSETS"); env && *env) return env;
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    // readlink writes no terminator, which is why one byte of the buffer was held back for it.
    buf[n] = 0;
    std::error_code ec;
    // Dropping two components turns /game/build/app into /game/assets; it counts only if it holds
    // a scenes folder.
    const fs::path beside = fs::path(buf).parent_path().parent_path() / "assets";
    if (fs::is_directory(beside / "scenes", ec)) return beside.string();
  }
#ifdef VELLAMAR_SOURCE_DIR
  return (fs::path(VELLAMAR_SOURCE_DIR) / "assets").string();
#else
  return "assets";
#endif
}

std::string& rootRef() {
  static std::string r = findRoot();
  return r;
}
}  // namespace

const std::string& root() { return rootRef(); }
void setRoot(std::string dir) { rootRef() = std::move(dir); }

std::string scenePath(std::string_view sceneName) {
  return (fs::path(root()) / "scenes" / (std::string(sceneName) + ".json")).string();
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it still reads as success with empty
  // text.
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace eng::assets
