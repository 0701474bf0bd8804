// The file store where it cannot write: a read-only folder or file (its saved values are
// read as they are, every write fails, the file is never moved aside or touched), and a full
// disk (a write fails and is logged, the stored values stay as they were and the file stays
// sound; once there is room again the store writes as before).
//
// A read-only folder is made in a child process: a read-only bind mount in a user namespace
// of its own, or without one the folder's write permission taken away (which stops everyone
// but root; the cases skip when neither works). A full disk is SQLite's own file system with
// its writes refused as a full disk refuses them (SQLITE_FULL).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "engine/store/sqlite_store.h"
#include "engine/util/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool writeText(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  ::close(fd);
  return ok;
}

// ---- a read-only folder or file, in a child process ----

// Makes `target` (a folder or a file) read-only for this process: a read-only bind mount in
// a user and mount namespace of its own, else (not root) its write permission taken away.
bool makeReadOnly(const fs::path& target) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    writeText("/proc/self/setgroups", "deny");
    const bool mapped = writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                        writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    struct statvfs sv{};
    unsigned long keep = 0;
    if (statvfs(target.c_str(), &sv) == 0) {
      if (sv.f_flag & ST_NOSUID) keep |= MS_NOSUID;
      if (sv.f_flag & ST_NODEV) keep |= MS_NODEV;
      if (sv.f_flag & ST_NOEXEC) keep |= MS_NOEXEC;
      if (sv.f_flag & ST_NOATIME) keep |= MS_NOATIME;
      if (sv.f_flag & ST_RELATIME) keep |= MS_RELATIME;
    }
    if (mapped && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
        mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | keep, nullptr) == 0)
      return true;
  }
  if (uid == 0) return false;
  return chmod(target.c_str(), fs::is_directory(target) ? 0555 : 0444) == 0;
}

// Runs `check` in a child process that sees `target` read-only. The child's verdict: empty
// when every check held, else what failed; nullopt when `target` cannot be made read-only.
std::optional<std::string> whileReadOnly(const fs::path& target, const std::function<std::string()>& check) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    close(fds[0]);
    std::string verdict = makeReadOnly(target) ? check() : std::string("\x01");
    if (verdict.empty()) verdict = "ok";
    (void)!write(fds[1], verdict.data(), verdict.size());
    _exit(0);
  }
  close(fds[1]);
  std::string verdict;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) verdict.append(buf, std::size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The permission taken away comes back (the bind mount ended with the child).
  chmod(target.c_str(), fs::is_directory(target) ? 0755 : 0644);
  if (verdict == "\x01") return std::nullopt;
  if (verdict == "ok") return std::string();
  return verdict.empty() ? std::string("the child died") : verdict;
}

// ---- a disk that fills up ----

// SQLite's default file system with every write and growing truncation refused (SQLITE_FULL)
// while `full` is set: registered as the default while alive.
class FullDisk {
 public:
  static inline bool full = false;

  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "vel-full-disk";
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &FullDisk::open;
    sqlite3_vfs_register(&vfs_, 1);
    full = false;
  }
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    full = false;
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline sqlite3_io_methods methods_{};

  static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* w = reinterpret_cast<File*>(f);
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    const int rc = real_->xOpen(real_, name, w->real, flags, outFlags);
    if (rc != SQLITE_OK || !w->real->pMethods) {
      w->base.pMethods = nullptr;
      return rc;
    }
    methods_ = *w->real->pMethods;
    methods_.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return inner(f)->pMethods->xRead(inner(f), b, n, o);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      if (full) return SQLITE_FULL;
      return inner(f)->pMethods->xWrite(inner(f), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      sqlite3_int64 now = 0;
      inner(f)->pMethods->xFileSize(inner(f), &now);
      if (full && size > now) return SQLITE_FULL;
      return inner(f)->pMethods->xTruncate(inner(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return inner(f)->pMethods->xFileSize(inner(f), s); };
    methods_.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return inner(f)->pMethods->xCheckReservedLock(inner(f), r);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return inner(f)->pMethods->xFileControl(inner(f), op, a);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
    };
    methods_.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
      return inner(f)->pMethods->xShmMap(inner(f), pg, sz, ext, p);
    };
    methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
      return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return inner(f)->pMethods->xFetch(inner(f), o, n, p);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return inner(f)->pMethods->xUnfetch(inner(f), o, p);
    };
    w->base.pMethods = &methods_;
    return rc;
  }
};

// PRAGMA integrity_check of a closed store file.
std::string integrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return out;
}

class SqliteStoreTroubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    dir_ = fs::path(tmp_.path()) / "data";
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.db").string();
  }

  // A store as a game leaves it: closed cleanly, or killed after its last write (its journal
  // still beside it).
  void saveGame(bool killed) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::log::setSink({});
      auto s = eng::SqliteStore::open(path_);
      s->setString("finishStepArr14", "1|1|0");
      s->setInt("maxLevel", 0);
      if (killed) {
        s->setString("getToolArr14", "2");  // only in the journal
        raise(SIGKILL);
      }
      s.reset();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(fs::exists(path_ + "-wal"), killed);
  }

  bool anyErrorMentions(const std::string& a, const std::string& b = "") const {
    for (const std::string& e : log_.errors())
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }
  std::size_t filesInFolder() const { return std::size_t(std::distance(fs::directory_iterator(dir_), {})); }

  vtest::LogCapture log_;
  vtest::TempFolder tmp_{"vel-store-trouble"};
  fs::path dir_;
  std::string path_;
};

// What a read-only store must do, checked in the child: the saved values, refused writes
// and groups, and a clear log line. Empty when all holds.
std::string readOnlyChecks(const std::string& path, const vtest::LogCapture& log, bool withJournal) {
  auto s = eng::SqliteStore::open(path);
  std::string failed;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) failed += std::string(what) + "; ";
  };
  expect(s->readOnly() && !s->inMemory() && !s->canKeepChanges(), "not read-only");
  expect(s->getString("finishStepArr14") == "1|1|0", "the saved steps are not read");
  expect(s->getInt("maxLevel") == 0, "maxLevel is not read");
  if (withJournal) expect(s->getString("getToolArr14") == "2", "the journal's last write is not read");
  expect(!s->setString("finishStepArr14", "1|1|1"), "a write was taken");
  expect(!s->remove("maxLevel"), "a remove was taken");
  expect(s->begin(), "a group cannot begin");
  expect(!s->setInt("x", 1), "a write in a group was taken");
  expect(!s->commit(), "a group was committed");
  expect(s->getString("finishStepArr14") == "1|1|0", "the values changed");
  bool logged = false;
  for (const std::string& e : log.errors())
    if (e.find(path) != std::string::npos && e.find("cannot be written") != std::string::npos &&
        e.find("new changes will not be kept") != std::string::npos)
      logged = true;
  expect(logged, "no clear log line");
  return failed;
}

TEST_F(SqliteStoreTroubleTest, AReadOnlySaveIsReadAsItIsAndNeverTouched) {
  struct Case {
    const char* name;
    bool killed;      // the last run was killed: its journal is beside the file
    bool onlyTheFile;  // the file is read-only, its folder is not
  };
  const Case cases[] = {
      {"a read-only folder", false, false},
      {"a read-only folder with a killed run's journal", true, false},
      {"a read-only file", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_NO_FATAL_FAILURE(saveGame(c.killed));
    const std::string before = readFile(path_);
    const std::size_t files = filesInFolder();

    const auto verdict = whileReadOnly(c.onlyTheFile ? fs::path(path_) : dir_,
                                       [&] { return readOnlyChecks(path_, log_, c.killed); });
    if (!verdict) GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_EQ(*verdict, "");
    EXPECT_EQ(readFile(path_), before) << "the file is untouched";
    if (c.onlyTheFile) {
      // SQLite may make its journal's working files in a writable folder; nothing else.
      for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "settings.db" || name == "settings.db-wal" || name == "settings.db-shm") << name;
      }
    } else {
      EXPECT_EQ(filesInFolder(), files) << "nothing moved aside, nothing new";
    }

    // Writable again: the game goes on from the same save.
    auto s = eng::SqliteStore::open(path_);
    EXPECT_FALSE(s->readOnly());
    EXPECT_EQ(s->getString("finishStepArr14"), "1|1|0");
    EXPECT_TRUE(s->setString("finishStepArr14", "1|1|1"));
  }
}

TEST_F(SqliteStoreTroubleTest, AFullDiskRefusesWritesAndDamagesNothing) {
  FullDisk disk;
  {
    auto s = eng::SqliteStore::open(path_);
    ASSERT_FALSE(s->readOnly());
    ASSERT_TRUE(s->setString("finishStepArr14", "1|0|0"));
    ASSERT_TRUE(s->setString("getToolArr14", "1"));

    FullDisk::full = true;
    log_.clear();
    EXPECT_FALSE(s->setString("finishStepArr14", "1|1|0"));
    EXPECT_TRUE(anyErrorMentions("'finishStepArr14'", "full")) << "the log names the key and the full disk";
    EXPECT_EQ(s->getString("finishStepArr14"), "1|0|0");
    // A step and its tool together: neither lands.
    if (s->begin()) {
      s->setString("finishStepArr14", "1|1|0");
      s->remove("getToolArr14");
      EXPECT_FALSE(s->commit());
    }
    EXPECT_EQ(s->getString("finishStepArr14"), "1|0|0");
    EXPECT_EQ(s->getString("getToolArr14"), "1");

    FullDisk::full = false;  // room again
    EXPECT_TRUE(s->setString("finishStepArr14", "1|1|0"));
    ASSERT_TRUE(s->begin());
    s->setString("finishStepArr14", "1|1|1");
    s->remove("getToolArr14");
    EXPECT_TRUE(s->commit());
  }
  EXPECT_EQ(integrityOf(path_), "ok");

  // A start on a full disk reads the save and keeps it.
  FullDisk::full = true;
  {
    auto s = eng::SqliteStore::open(path_);
    EXPECT_FALSE(s->inMemory());
    EXPECT_EQ(s->getString("finishStepArr14"), "1|1|1");
    EXPECT_FALSE(s->has("getToolArr14"));
    EXPECT_FALSE(s->setInt("maxLevel", 1));
  }
  FullDisk::full = false;
  EXPECT_EQ(integrityOf(path_), "ok");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  auto s = eng::SqliteStore::open(path_);
  EXPECT_EQ(s->getString("finishStepArr14"), "1|1|1");
  EXPECT_FALSE(s->has("maxLevel"));
}

}  // namespace
