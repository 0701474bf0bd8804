// The file store: persistence across reopen and process kills, recovery from bad files.
#include "engine/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// keeps the bytes exact, which the before-and-after comparisons rely on.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& bytes) {
  // Any earlier content is dropped, and the stream closes on return, so a store opened next sees
  // all the bytes.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A bar array of `n` steps, the shape the game stores puzzle progress in.
std::string barArray(int n, int seed) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += '|';
    // Since 7 leaves 1 modulo 3, a 1 falls on every third step and the seed shifts where. For n =
    // 4, seed 0 gives "1|0|0|1" and seed 1 gives "0|0|1|0"; seeds that differ by a multiple of 3
    // give the same string.
    s += std::to_string((i * 7 + seed) % 3 == 0 ? 1 : 0);
  }
  return s;
}

// Each test gets a new fixture object, so no store file or captured log line carries over from
// another test.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    dir_ = tmp_.path();
    path_ = (dir_ / "settings.db").string();
  }

  // Files next to the store whose names start with "settings.db.corrupt-".
  std::vector<fs::path> asideFiles(const std::string& suffix = "") const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      if (name.rfind("settings.db.corrupt-", 0) != 0) continue;
      const bool hasSide = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
      // Without a suffix only the moved database files count, not their side files:
      // "settings.db.corrupt-X" is listed and "settings.db.corrupt-X-wal" is not. With "-wal" it
      // is the other way round.
      if (suffix.empty() ? !hasSide : name.ends_with(suffix)) out.push_back(e.path());
    }
    return out;
  }

  // Both texts must occur in the same log entry. An empty text matches any entry, so leaving out
  // `b` tests `a` alone, but with no entries the answer is still false.
  bool anyErrorMentions(const std::string& a, const std::string& b = "") const {
    for (const std::string& e : log_.errors())
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }

  vtest::LogCapture log_;
  vtest::TempFolder tmp_{"vel-sqlite"};
  fs::path dir_;
  std::string path_;
};

TEST_F(SqliteStoreTest, ReopenKeepsValues) {
  {
    auto s = eng::SqliteStore::open(path_);
    ASSERT_FALSE(s->inMemory());
    ASSERT_TRUE(s->setInt("level", 3));
    ASSERT_TRUE(s->setString("name", "Ünïcødé\nline|bar"));
    ASSERT_TRUE(s->setString("empty", ""));
    ASSERT_TRUE(s->setInt("removed", 1));
    ASSERT_TRUE(s->remove("removed"));
  }
  // The first store went out of scope above, so these values can only come from the file.
  auto s = eng::SqliteStore::open(path_);
  EXPECT_FALSE(s->inMemory());
  EXPECT_EQ(s->getInt("level"), 3);
  // A value saved as an int is not handed out as text, even after a reopen.
  EXPECT_EQ(s->getString("level"), std::nullopt);
  EXPECT_EQ(s->getString("name"), "Ünïcødé\nline|bar");
  // An empty string must come back as a value; a missing key would give nullopt and fail here.
  EXPECT_EQ(s->getString("empty"), "");
  EXPECT_FALSE(s->has("removed"));
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_TRUE(log_.errors().empty());
}

TEST_F(SqliteStoreTest, GroupsPersistOnlyWhenCommitted) {
  {
    auto s = eng::SqliteStore::open(path_);
    ASSERT_TRUE(s->begin());
    s->setInt("a", 1);
    s->setString("b", "two");
    ASSERT_TRUE(s->commit());
    ASSERT_TRUE(s->begin());
    s->setInt("a", 100);
    s->setInt("c", 3);
    s->rollback();
    ASSERT_TRUE(s->begin());
    s->setInt("open", 1);
    // Closed with the group still open: dropped.
  }
  auto s = eng::SqliteStore::open(path_);
  // The rolled-back group had set this to 100, so 1 shows that the older committed value returned.
  EXPECT_EQ(s->getInt("a"), 1);
  EXPECT_EQ(s->getString("b"), "two");
  EXPECT_FALSE(s->has("c"));
  EXPECT_FALSE(s->has("open"));
}

TEST_F(SqliteStoreTest, WriteBlockedByAnotherConnectionFailsAndKeepsTheValue) {
  auto holder = eng::SqliteStore::open(path_, 0);
  auto s = eng::SqliteStore::open(path_, 0);
  // Both must be on the file, as stores in memory would have no lock to compete for.
  ASSERT_FALSE(holder->inMemory());
  ASSERT_FALSE(s->inMemory());
  ASSERT_TRUE(s->setInt("volume", 5));

  ASSERT_TRUE(holder->begin());  // takes the write lock
  log_.clear();
  EXPECT_FALSE(s->setInt("volume", 9));
  EXPECT_TRUE(anyErrorMentions("'volume'", "locked")) << "the log names the key and SQLite's message";
  EXPECT_FALSE(s->setString("name", "x"));
  EXPECT_FALSE(s->remove("volume"));
  // The group is refused at its start, not at its first write, because the lock is taken by
  // begin().
  EXPECT_FALSE(s->begin());
  // Reading still works while the other connection holds the write lock, and the refused 9 left no
  // trace.
  EXPECT_EQ(s->getInt("volume"), 5);
  ASSERT_TRUE(holder->commit());

  EXPECT_TRUE(s->setInt("volume", 9));
  EXPECT_EQ(holder->getInt("volume"), 9) << "the other connection sees committed writes";
}

struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

TEST_F(SqliteStoreTest, BadFileIsMovedAsideAndReplaced) {
  const std::string garbage = "this is not a settings store\n" + std::string(3000, '\x5a');
  const BadFile cases[] = {
      {"garbage bytes", [&](const std::string& p) { writeFile(p, garbage); }},
      {"garbage with a stale journal",
       [&](const std::string& p) {
         writeFile(p, garbage);
         writeFile(p + "-wal", "stale journal");
         writeFile(p + "-shm", "stale index");
       }},
      {"truncated to the header",
       [&](const std::string& p) {
         {
           auto s = eng::SqliteStore::open(p);
           for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), barArray(100, i));
         }
         // 100 bytes is exactly the SQLite database header, so the file still looks like a
         // database but its first page is cut short.
         fs::resize_file(p, 100);
       }},
      {"truncated mid-table",
       [&](const std::string& p) {
         {
           auto s = eng::SqliteStore::open(p);
           for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), barArray(100, i));
         }
         // The header and the first pages stay intact here, so a look at the header's signature
         // alone would not find the damage.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Files moved aside by the previous case would break the count of one below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    // Taken before the open, which moves the file away. The same goes for the journal check, as a
    // fresh store may make a journal of its own.
    const std::string badBytes = readFile(path_);
    const bool hadWal = fs::exists(path_ + "-wal");
    log_.clear();

    {
      auto s = eng::SqliteStore::open(path_);
      EXPECT_FALSE(s->inMemory());
      // The truncated cases did store "key1", so its absence shows that the replacement starts
      // empty.
      EXPECT_FALSE(s->has("key1"));
      EXPECT_TRUE(s->setInt("fresh", 1));
    }
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), badBytes) << "the bad file is kept, not deleted";
    EXPECT_TRUE(anyErrorMentions(path_, "moved it aside to '" + aside[0].string() + "'"));
    if (hadWal) {
      EXPECT_EQ(asideFiles("-wal").size(), 1u) << "the journal goes along with the file";
      EXPECT_EQ(readFile(aside[0].string() + "-wal"), "stale journal");
    }

    auto s = eng::SqliteStore::open(path_);
    EXPECT_FALSE(s->inMemory());
    EXPECT_EQ(s->getInt("fresh"), 1) << "the fresh store persists";
    EXPECT_EQ(asideFiles().size(), 1u) << "the fresh store is not moved aside again";
  }
}

TEST_F(SqliteStoreTest, RepeatedCorruptionKeepsEveryBadFile) {
  for (int i = 0; i < 3; ++i) {
    // This overwrites the sound store that the previous round left, once its connection has
    // closed, so each round has a new bad file to move.
    writeFile(path_, "garbage " + std::to_string(i) + std::string(2000, '#'));
    auto s = eng::SqliteStore::open(path_);
    EXPECT_FALSE(s->inMemory());
  }
  EXPECT_EQ(asideFiles().size(), 3u) << "corruptions within the same second get distinct names";
}

TEST_F(SqliteStoreTest, UnusablePathFallsBackToMemory) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"a directory in the way", path_, [&] { fs::create_directories(fs::path(path_) / "inside"); }},
      {"a file where the folder should be", (dir_ / "file" / "settings.db").string(),
       [&] { writeFile(dir_ / "file", "x"); }},
      {"a missing folder", (dir_ / "missing" / "settings.db").string(), [] {}},
      {"an empty path", "", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.prepare();
    log_.clear();

    auto s = eng::SqliteStore::open(c.path);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->inMemory());
    // For the empty path this only proves that some error was logged, since an empty text matches
    // any entry.
    EXPECT_TRUE(anyErrorMentions(c.path));
    EXPECT_TRUE(anyErrorMentions("memory"));
    EXPECT_TRUE(s->setInt("a", 1));
    EXPECT_EQ(s->getInt("a"), 1);
    EXPECT_TRUE(s->setString("b", "text"));
    EXPECT_EQ(s->getString("b"), "text");
    ASSERT_TRUE(s->begin());
    s->setInt("a", 2);
    s->rollback();
    EXPECT_EQ(s->getInt("a"), 1);
  }
}

// Unlike a bad file, a directory is not moved aside, and what it holds stays in place.
TEST_F(SqliteStoreTest, DirectoryInTheWayIsLeftAlone) {
  fs::create_directories(fs::path(path_) / "keep");
  auto s = eng::SqliteStore::open(path_);
  EXPECT_TRUE(s->inMemory());
  EXPECT_TRUE(fs::is_directory(fs::path(path_) / "keep"));
  EXPECT_TRUE(asideFiles().empty());
}

// Values committed before the process is killed are there when the file is reopened.
// The fork happens while the parent holds no store open.
TEST_F(SqliteStoreTest, CommittedValuesSurviveSigkill) {
  // These maps mirror what the file should hold. All rounds share one file, so each round also
  // checks what earlier children committed.
  std::map<std::string, std::string> texts;
  std::map<std::string, int> ints;
  // Twelve rounds run each pairing of the three kinds of write with the two ways of being killed
  // twice.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const std::string bar = barArray(100, i);
    const bool keepWriting = i % 2 == 1;  // killed mid-write of something else, or asleep
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      eng::log::setSink({});
      auto s = eng::SqliteStore::open(path_);
      bool ok = !s->inMemory();
      switch (i % 3) {
        case 0:
          // The call stands before `&& ok` so that it runs even when an earlier step failed.
          ok = s->setInt("count", i) && ok;
          break;
        case 1:
          ok = s->setString("steps", bar) && ok;
          break;
        case 2:
          ok = s->begin() && ok;
          ok = s->setInt("group.int", i) && ok;
          ok = s->setString("group.text", "g" + std::to_string(i)) && ok;
          ok = s->remove("count") && ok;
          ok = s->commit() && ok;
          break;
      }
      // Sent only after the write or commit has returned, so the parent cannot kill the child
      // before that. The pipe is needed because the child's memory, its log and test results
      // included, is a copy the parent never sees.
      char byte = ok ? 1 : 0;
      if (write(fds[1], &byte, 1) != 1) _exit(2);
      for (int n = 0;; ++n) {
        if (keepWriting)
          s->setString("noise", barArray(100, n));
        else
          pause();
      }
    }
    // With the parent's write end closed, a child that dies early makes read() return 0 instead of
    // blocking forever.
    close(fds[1]);
    char byte = 0;
    ssize_t got = read(fds[0], &byte, 1);
    // Kill and wait come before the assertions, so a failed one leaves no child running, and the
    // child is gone before the file is reopened.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_EQ(got, 1) << "the child died before reporting";
    ASSERT_EQ(byte, 1) << "the child could not write";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // For example, round 0 sets "count" to 0, round 2 removes it within its group, and round 3
    // sets it to 3.
    switch (i % 3) {
      case 0: ints["count"] = i; break;
      case 1: texts["steps"] = bar; break;
      case 2:
        ints["group.int"] = i;
        texts["group.text"] = "g" + std::to_string(i);
        ints.erase("count");
        break;
    }
    {
      auto s = eng::SqliteStore::open(path_);
      ASSERT_FALSE(s->inMemory());
      // "noise" is left out, because the kill may land before, during or after any of its writes.
      for (const auto& [k, v] : ints) EXPECT_EQ(s->getInt(k), v) << k;
      for (const auto& [k, v] : texts) EXPECT_EQ(s->getString(k), v) << k;
      if (!ints.count("count")) {
        EXPECT_FALSE(s->has("count"));
      }
    }
    EXPECT_TRUE(asideFiles().empty()) << "a killed writer never corrupts the file";
  }
  EXPECT_TRUE(log_.errors().empty());
}

}  // namespace
