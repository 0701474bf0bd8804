#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
//
//   vtest::TempFolder dir("vel-store");
//   ASSERT_TRUE(dir.ok());
//   const std::string file = dir.write("scenes/a.json", "{}");
//
// When no folder can be made, path() is empty and ok() false.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vtest {

class TempFolder {
 public:
  // `prefix` starts the folder's name; six random characters follow it.
  explicit TempFolder(const std::string& prefix = "vel_test") {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "_XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Writes `bytes` to a file under the folder, making its subfolders; the file's path.
  std::string write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

 private:
  std::string path_;
};

}  // namespace vtest
