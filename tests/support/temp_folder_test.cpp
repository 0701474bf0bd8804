/*
 * Checks a TempFolder's whole life on the real file system: a unique folder on construction, files
 * written below it, and removal of the tree on destruction.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vtest {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(TempFolderTest, IsAFreshFolderPerObjectNamedByItsPrefix) {
  // Both objects are alive together with the same prefix, so only the random suffix can keep their
  // paths apart.
  TempFolder a("vel_tf"), b("vel_tf");
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_NE(a.path(), b.path());
  for (const TempFolder* t : {&a, &b}) {
    EXPECT_TRUE(fs::is_directory(t->path()));
    EXPECT_TRUE(fs::is_empty(t->path()));
    EXPECT_EQ(fs::path(t->path()).filename().string().rfind("vel_tf_", 0), 0u) << t->path();
  }
}

TEST(TempFolderTest, WritesFilesIntoNewSubfoldersByteForByte) {
  TempFolder dir;
  ASSERT_TRUE(dir.ok());
  // The explicit length of 6 keeps the bytes after the embedded zero, and reading back in binary
  // mode leaves the line ending untouched.
  const std::string bytes("a\0b\r\nc", 6);
  const std::string file = dir.write("scenes/deep/x.bin", bytes);
  EXPECT_EQ(fs::path(file), fs::path(dir.path()) / "scenes" / "deep" / "x.bin");
  EXPECT_EQ(readFile(file), bytes);
  EXPECT_EQ(readFile(dir.write("scenes/deep/x.bin", "short")), "short") << "a second write replaces the file";
}

TEST(TempFolderTest, RemovesItselfWithEverythingInIt) {
  // Copied out of the inner scope, because the folder's own path string dies with the object
  // before the check.
  std::string path;
  {
    TempFolder dir;
    ASSERT_TRUE(dir.ok());
    path = dir.path();
    dir.write("a/b/c.txt", "x");
    fs::create_directories(path + "/empty/inner");
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace vtest
