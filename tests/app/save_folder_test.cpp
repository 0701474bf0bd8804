// The built game on a data folder it cannot write to, and on a save cut short by an earlier
// build: chapter 14 saved ten steps in; then
//   - the folder (or only the file) read-only: the game shows the ten steps, says in the log
//     that new progress cannot be kept, plays on in memory, and leaves the file as it was;
//   - a full disk, from the start or filling up during play: every refused write is logged,
//     play goes on to the chapter's end, and the file stays sound, holding a consistent save
//     of at least the ten steps;
//   - every step saved but the chapter not recorded: the next start runs the end once and
//     records the chapter.
// Read-only folders and small disks are made in a user namespace of their own (unshare), or,
// for a read-only folder without one, by taking the write permission away (not for root);
// the cases skip when neither is possible here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/kest_data.h"
#include "tests/app/saved_chapter14.h"
#include "tests/support/game_binary.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using vtest::quoted;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool haveNamespaces() { return vtest::run("unshare -Urm true 2>/dev/null").exitCode == 0; }

// A shell command run with `dir` mounted read-only over itself in a namespace of its own.
std::string readOnlyMount(const std::string& dir, const std::string& command) {
  return "unshare -Urm sh -c " +
         quoted("mount --bind " + quoted(dir) + " " + quoted(dir) + " && mount -o remount,bind,ro " + quoted(dir) +
                " && " + command);
}

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(vtest::kGameBinary)) GTEST_SKIP() << vtest::kGameBinary << " is not built";
    if (!fs::exists(saved14::kChapter14Scene)) GTEST_SKIP() << "no chapter 14";
    ASSERT_TRUE(tmp_.ok());
    data_ = tmp_.path() + "/data";
    log_ = tmp_.path() + "/game.log";
    out_ = tmp_.path() + "/game.out";
    plan_ = saved14::chapterStepTools();
    ASSERT_FALSE(plan_.takes.empty());
  }
  void TearDown() override {
    if (!data_.empty()) vtest::run("chmod -R u+w " + quoted(tmp_.path()) + " 2>/dev/null");
  }

  // The game with `args` on the data folder: its exit code; its output and log in out_, log_.
  std::string game(const std::string& args, const std::string& dataDir = "") const {
    return quoted(vtest::kGameBinary) + " " + args + " --data-dir " + quoted(dataDir.empty() ? data_ : dataDir) +
           " >" + quoted(out_) + " 2>" + quoted(log_);
  }
  int run(const std::string& command) const { return vtest::run(command).exitCode; }
  std::string logText() const { return readFile(log_); }
  std::string outText() const { return readFile(out_); }
  // Ten steps of chapter 14 saved in the data folder.
  void saveTenSteps() {
    ASSERT_EQ(run(game("--autoplay chapter14 --stop-after-steps 10")), 0) << logText();
    const saved14::Stored s = saved14::readStored(data_);
    ASSERT_TRUE(s.steps);
    ASSERT_EQ(std::count(s.steps->begin(), s.steps->end(), 1), 10);
  }
  // The autoplayer's run from the ten saved steps to the chapter's end, in memory: steps 10
  // to 36 played, none before. Its exit code is 0, or 3 from an autoplayer that also asks
  // the store for the chapter's record, which such a store cannot have.
  void expectPlayedOnFromTheTenSteps(int exitCode) const {
    const std::string out = "\n" + outText();
    EXPECT_TRUE(exitCode == 0 || (exitCode == 3 && out.find("not recorded") != std::string::npos))
        << exitCode << out << logText();
    EXPECT_EQ(out.find("\nstep 9 "), std::string::npos) << "the saved steps are not played again" << out;
    EXPECT_NE(out.find("\nstep 10 "), std::string::npos) << out;
    EXPECT_NE(out.find("\nstep 36 "), std::string::npos) << "the chapter is played to its end" << out;
  }
  void expectSoundSaveOfAtLeast(const std::string& dir, int steps) const {
    const saved14::Stored s = saved14::readStored(dir);
    EXPECT_EQ(s.integrity, "ok") << s.problem;
    ASSERT_TRUE(s.steps);
    EXPECT_GE(std::count(s.steps->begin(), s.steps->end(), 1), steps);
    std::string why;
    EXPECT_TRUE(saved14::toolsAgree(s, plan_, &why)) << why;
  }

  vtest::TempFolder tmp_{"vel_savefolder"};
  std::string data_, log_, out_;
  vtest::StepTools plan_;
};

TEST_F(SaveFolderTest, AReadOnlySaveIsShownAndPlayedButNotChanged) {
  ASSERT_NO_FATAL_FAILURE(saveTenSteps());
  const std::string file = data_ + "/settings.db";
  const std::string before = readFile(file);
  struct Case {
    const char* name;
    std::string target;  // what is made read-only
  };
  const Case cases[] = {{"a read-only folder", data_}, {"a read-only file", file}};
  const bool ns = haveNamespaces();
  if (!ns && geteuid() == 0) GTEST_SKIP() << "no user namespaces, and permissions do not stop root";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without namespaces: the write permission taken away.
    auto readOnly = [&](const std::string& command) {
      if (ns) return readOnlyMount(c.target, command);
      return "chmod a-w " + quoted(c.target) + " && " + command + "; rc=$?; chmod u+w " + quoted(c.target) +
             "; exit $rc";
    };
    ASSERT_EQ(run(readOnly(game("--headless --scene chapter14"))), 0) << logText();
    EXPECT_NE(outText().find("chapter 14: 10 of 37 steps finished"), std::string::npos) << outText();
    EXPECT_NE(logText().find("is shown read-only: new progress cannot be saved there"), std::string::npos)
        << logText();
    EXPECT_NE(logText().find("the notice \"save_not_kept\" is shown"), std::string::npos);
    // The chapter plays on from the ten steps, in memory.
    expectPlayedOnFromTheTenSteps(run(readOnly(game("--autoplay chapter14"))));
    EXPECT_EQ(readFile(file), before) << "the save is untouched";
    for (const auto& e : fs::directory_iterator(data_))
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  }
  // Writable again: the same ten steps.
  ASSERT_EQ(run(game("--headless --scene chapter14")), 0);
  EXPECT_NE(outText().find("chapter 14: 10 of 37 steps finished"), std::string::npos) << outText();
}

TEST_F(SaveFolderTest, AFullDiskRefusesWritesButPlayGoesOnAndTheSaveStaysSound) {
  if (!haveNamespaces()) GTEST_SKIP() << "no user namespaces to mount a small disk in";
  ASSERT_NO_FATAL_FAILURE(saveTenSteps());
  struct Case {
    const char* name;
    const char* size;  // of the disk
    bool fill;         // filled before the start
  };
  const Case cases[] = {
      {"full from the start", "256k", true},
      {"filling up during play", "64k", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string disk = tmp_.path() + "/disk";
    const std::string after = tmp_.path() + std::string("/after-") + c.size;
    fs::create_directories(disk);
    fs::create_directories(after);
    // The save on a small disk of its own; what the game leaves there is copied out before
    // the disk goes with the namespace.
    const std::string inside =
        "mount -t tmpfs -o size=" + std::string(c.size) + " tmpfs " + quoted(disk) + " && cp " +
        quoted(data_ + "/settings.db") + " " + quoted(disk) + " && " +
        (c.fill ? "{ dd if=/dev/zero of=" + quoted(disk + "/fill") + " bs=4k 2>/dev/null; true; } && " : "") +
        game("--autoplay chapter14", disk) + "; rc=$?; cp " + quoted(disk) + "/settings.db* " + quoted(after) +
        "; exit $rc";
    expectPlayedOnFromTheTenSteps(run("unshare -Urm sh -c " + quoted(inside)));
    const std::string log = logText();
    if (c.fill)
      EXPECT_NE(log.find("cannot be written"), std::string::npos) << log;
    else
      EXPECT_NE(log.find("database or disk is full"), std::string::npos) << log;
    EXPECT_NE(log.find("the notice \"save_not_kept\" is shown"), std::string::npos);
    expectSoundSaveOfAtLeast(after, 10);
  }
}

TEST_F(SaveFolderTest, ASaveWithEveryStepButNoRecordedEndEndsOnceOnTheNextStart) {
  ASSERT_EQ(run(game("--autoplay chapter14 --stop-after-steps 36")), 0) << logText();
  // The pearl's step saved without its end, as a kill in an earlier build left it.
  const std::vector<int> all(plan_.takes.size(), 1);
  ASSERT_TRUE(saved14::writeProgress(data_, all, plan_.heldAfter(all)));

  ASSERT_EQ(run(game("--autoplay chapter14")), 0) << logText();
  const std::string log = logText();
  const std::string line = "its end runs again";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "once";
  const saved14::Stored s = saved14::readStored(data_);
  EXPECT_EQ(s.maxLevel, 1) << "the chapter is recorded";
  EXPECT_FALSE(s.steps);
  EXPECT_FALSE(s.tools);

  // The next start is a new play of the chapter, not the end again.
  ASSERT_EQ(run(game("--headless --scene chapter14")), 0);
  EXPECT_NE(outText().find("chapter 14: 0 of 37 steps finished"), std::string::npos) << outText();
  EXPECT_EQ(logText().find(line), std::string::npos);
  EXPECT_EQ(saved14::readStored(data_).maxLevel, 1);
}

}  // namespace
