/*
 * Checks where the data folder ends up for a given environment, and that files written into it are
 * replaced whole or not at all. The folder tests change process-wide variables through a scoped
 * object that puts the old values back, so no case leaks into the next. The write tests then look
 * at the bytes, the permissions and the names left in the folder. Everything happens inside a
 * temporary folder, and a log capture shows whether a problem was reported and at which level.
 */
#include "engine/files/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary, so every byte comes back as stored. A file that cannot be opened reads as an empty
// string, the same as an empty file.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets or unsets an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // returned. No value unsets the variable, while an empty string sets it to empty; the two are
  // separate cases below.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so no test runs on an
    // empty dir_.
    ASSERT_TRUE(tmp_.ok());
    dir_ = tmp_.path();
  }

  // Lists files and folders of one level in no fixed order, which is enough for the one-name lists
  // it is compared with.
  std::vector<std::string> namesIn(const fs::path& d) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
    return out;
  }

  bool errorMentions(const std::string& part) const { return log_.hasAt(eng::log::Level::Error, part); }
  std::string errors() const { return log_.joined(eng::log::Level::Error); }

  vtest::LogCapture log_;
  vtest::TempFolder tmp_{"vel-files"};
  fs::path dir_;
};

TEST_F(DataFolderTest, ResolvesAndCreatesTheFolder) {
  struct Case {
    const char* name;
    std::string overrideDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path expected;
  };
  const fs::path d = dir_;
  // Each row leaves the lower-ranked variables set where it can, so a wrong order of preference
  // gives a visibly different path.
  const Case cases[] = {
      {"override wins", (d / "o" / "deep").string(), (d / "x").string(), (d / "h").string(), d / "o" / "deep"},
      {"XDG data home", "", (d / "x").string(), (d / "h").string(), d / "x" / "vellamar"},
      {"home when XDG is unset", "", std::nullopt, (d / "h").string(), d / "h" / ".local" / "share" / "vellamar"},
      {"home when XDG is empty", "", "", (d / "h").string(), d / "h" / ".local" / "share" / "vellamar"},
      {"home when XDG is relative", "", "relative/dir", (d / "h").string(),
       d / "h" / ".local" / "share" / "vellamar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    const std::string got = eng::DataFolder::resolve(c.overrideDir);
    EXPECT_EQ(fs::path(got), c.expected);
    EXPECT_TRUE(fs::is_directory(got));
    EXPECT_TRUE(fs::is_directory(eng::DataFolder::resolve(c.overrideDir))) << "resolving twice is fine";
  }
  EXPECT_TRUE(log_.hasAt(eng::log::Level::Warning, "relative/dir")) << "an ignored XDG_DATA_HOME is reported";
  EXPECT_TRUE(log_.errors().empty()) << errors();
}

TEST_F(DataFolderTest, FallsBackToATempFolderWhenItCannotBeCreated) {
  EnvVar tmp("TMPDIR", (dir_ / "tmp").string());
  fs::create_directories(dir_ / "tmp");
  // A plain file stands where a parent folder is needed. This blocks creation even for root, which
  // missing permissions would not.
  std::ofstream(dir_ / "file") << "in the way";
  const std::string blocked = (dir_ / "file" / "data").string();
  const std::string got = eng::DataFolder::resolve(blocked);
  EXPECT_EQ(fs::path(got), dir_ / "tmp" / "vellamar");
  EXPECT_TRUE(fs::is_directory(got));
  EXPECT_TRUE(errorMentions(blocked)) << errors();

  EnvVar xdg("XDG_DATA_HOME", std::nullopt);
  EnvVar home("HOME", std::nullopt);
  // Without this the error from the blocked folder would satisfy the last check.
  log_.clear();
  EXPECT_EQ(fs::path(eng::DataFolder::resolve("")), dir_ / "tmp" / "vellamar");
  EXPECT_FALSE(log_.errors().empty()) << "no XDG_DATA_HOME and no HOME is reported";
}

TEST_F(DataFolderTest, SettingsPath) {
  EXPECT_EQ(eng::DataFolder::kSettingsFile, "settings.db");
  EXPECT_EQ(fs::path(eng::DataFolder::settingsPath((dir_ / "data").string())), dir_ / "data" / "settings.db");
}

TEST_F(DataFolderTest, WriteFileAtomicWritesAndReplaces) {
  const fs::path file = dir_ / "save.bin";
  // The length is given because the literal holds a nul: 5 + 1 + 8 + 1 = 15 bytes, where a plain
  // conversion would stop after "first".
  const std::string first("first\0with nul\n", 15);
  ASSERT_TRUE(eng::DataFolder::writeFileAtomic(file.string(), first));
  EXPECT_EQ(readFile(file), first);

  // Replacing a file by renaming a new one over it would bring the new file's mode along, so the
  // old mode has to be carried over.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  const std::string second(100000, 'z');
  ASSERT_TRUE(eng::DataFolder::writeFileAtomic(file.string(), second));
  EXPECT_EQ(readFile(file), second);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
      << "an existing file keeps its permissions";

  ASSERT_TRUE(eng::DataFolder::writeFileAtomic(file.string(), ""));
  // The size is asked for directly, since readFile could not tell an empty file from a missing
  // one.
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"save.bin"}) << "no temp files are left behind";
  EXPECT_TRUE(log_.errors().empty()) << errors();
}

TEST_F(DataFolderTest, WriteFileAtomicReportsFailures) {
  // The child shows afterwards that the directory in the way was left whole.
  fs::create_directories(dir_ / "taken" / "child");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"missing folder", (dir_ / "missing" / "f.txt").string()},
      {"a directory in the way", (dir_ / "taken").string()},
      {"no file name", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    EXPECT_FALSE(eng::DataFolder::writeFileAtomic(c.path, "bytes"));
    // The quotes matter for the empty path, where the search is for two quotes side by side.
    EXPECT_TRUE(errorMentions("'" + c.path + "'")) << errors();
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken" / "child"));
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"taken"}) << "a failed write leaves no temp file";
}

}  // namespace
