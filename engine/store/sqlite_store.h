#pragma once
// The settings store kept in one SQLite file (WAL journal, synchronous=NORMAL).
//
// Durability: every set/remove/removeAll outside a group is committed before the call
// returns, so killing the process never loses a committed value; a power cut may lose the
// last commits but never corrupts the file.
//
// Recovery: a file that is not a database, fails its quick check or has an unusable schema
// is moved aside to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (its -wal/-shm go along with the same
// name plus "-wal"/"-shm") and a fresh store is created in its place. A sound file that
// cannot be opened for writing (a read-only file or folder, a full disk) is read as it is,
// read-only: its values are there and every write fails (see readOnly()). When no file can
// be used at all, the store works in memory for the session so the game plays on. All of
// this is logged as errors on the "store" channel. A write that fails (a full disk) changes
// nothing stored.
//
// Kill tests: with the environment variable VELLAMAR_STORE_KILL set to "before:K" or
// "after:K", the process kills itself (SIGKILL, no clean-up) just before or just after its
// K-th write to a settings file. Every set, remove and remove-all (inside a group or not) and
// every outermost commit is one write, counted over the whole process; the count is logged
// when a store closes. Unset in normal play.
//
// Not thread-safe: use one store from one thread (the frame thread).
#include <memory>
#include <string>

#include "engine/store/settings_store.h"
#include "engine/store/store_groups.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore final : public SettingsStore {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 2000;
  static constexpr const char* kKillEnv = "VELLAMAR_STORE_KILL";

  // Opens (or creates) the store at `path`. Never returns null: on failure the store is
  // a fresh file in place of a corrupt one, or an in-memory store (see inMemory()).
  // `busyTimeoutMs` is how long a write waits for another connection's lock.
  static std::unique_ptr<SqliteStore> open(const std::string& path,
                                           int busyTimeoutMs = kDefaultBusyTimeoutMs);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // True when the file could not be used and values live only until the store is closed.
  bool inMemory() const { return mode_ == Mode::Memory; }
  // True when the file is read as it is and every write fails.
  bool readOnly() const { return mode_ == Mode::ReadOnly; }
  bool canKeepChanges() const override { return mode_ == Mode::File; }
  // The file the store was asked to open.
  const std::string& path() const { return path_; }

  std::optional<int> getInt(std::string_view key) const override;
  std::optional<std::string> getString(std::string_view key) const override;
  bool has(std::string_view key) const override;

  bool setInt(std::string_view key, int value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;
  bool removeAll() override;

  // Nesting is flattened with a depth counter. A rollback at any depth drops the whole
  // group: further writes in it are refused and every remaining commit() returns false.
  bool begin() override;
  bool commit() override;
  void rollback() override;

 private:
  struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
  };

  enum class Mode { File, ReadOnly, Memory };

  SqliteStore(sqlite3* db, Statements st, std::string path, Mode mode);
  // The file opened read-only, or null (with the reason).
  static std::unique_ptr<SqliteStore> openReadOnly(const std::string& path, int busyTimeoutMs, std::string& reason);

  // Runs a write statement (already bound); logs with `key` on failure.
  bool runWrite(sqlite3_stmt* st, std::string_view what);
  bool writable(std::string_view what) const;
  void noteLostGroup();
  // Steps a group statement (begin, commit, rollback) once; true when it ran to the end.
  bool runControl(sqlite3_stmt* st);

  sqlite3* db_ = nullptr;
  Statements st_;
  std::string path_;
  Mode mode_ = Mode::File;
  mutable long refusedWrites_ = 0;  // writes refused by a read-only store
  StoreGroups groups_;
};

}  // namespace eng
