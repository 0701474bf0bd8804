/*
 * Stores settings as rows of one SQLite table, running every call through one of eight statements
 * prepared when the store opens. open() relies on tryOpen(), which gives back either a fully
 * configured connection or an empty one, and retries or falls back to memory accordingly. Reads
 * bind, step and reset a shared statement; writes pass writable() and then runWrite(). groups_
 * counts the nesting while SQLite's autocommit flag tells whether a transaction really is open,
 * and noteLostGroup() brings the two back in line after a failed write.
 */
#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/util/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChannel = "store";
constexpr const char* kMemoryPath = ":memory:";

// Values of the kind column.
constexpr int kKindInt = 1;
constexpr int kKindText = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)";

// A string_view may carry a null pointer when empty; SQLite would bind that as NULL.
const char* textPtr(std::string_view s) { return s.data() ? s.data() : ""; }

// Without a connection there is no specific message to ask for, so the general text for the code
// is used.
std::string message(sqlite3* db, int rc) {
  if (db) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// Errors that say something about the file itself rather than about the moment.
bool isFileFault(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_READONLY_DBMOVED is
  // 1032, and 1032 & 0xff is 8, SQLITE_READONLY.
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;  // busy, locked, I/O, full disk, out of memory: moving the file won't help
  }
}

// Finalizing a null statement does nothing, so a partly filled array can be passed.
void finalizeAll(sqlite3_stmt** first, int count) {
  for (int i = 0; i < count; ++i) sqlite3_finalize(first[i]);
}

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& reason) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  if (rc == SQLITE_OK) return true;
  reason = std::string("schema unusable (") + sqlite3_errmsg(db) + ")";
  return false;
}

// Steps a statement to the end, collecting the first text column of the first row.
int stepAll(sqlite3_stmt* st, std::string* firstText, int* rows) {
  int rc;
  int n = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // The text is copied at once because SQLite's pointer is valid only until the next step.
    if (n == 0 && firstText) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      *firstText = t ? reinterpret_cast<const char*>(t) : "";
    }
    ++n;
  }
  if (rows) *rows = n;
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs one SQL text and returns its first text result.
int query(sqlite3* db, const char* sql, std::string* firstText, int* rows) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = stepAll(st, firstText, rows);
  sqlite3_finalize(st);
  return rc;
}

// Holds raw handles without a destructor, so a copy does not own anything by itself: either the
// failure path of tryOpen() closes them or the SqliteStore built from them does. A null db means
// that opening failed.
struct Opened {
  sqlite3* db = nullptr;
  sqlite3_stmt* st[8] = {};
};

// Opens `path`, configures it, checks it and prepares the statements.
// On failure everything is closed; `fault` tells whether the file itself is to blame
// (corrupt, not a database, unusable schema, unreadable) and `reason` says what happened.
Opened tryOpen(const std::string& path, int busyMs, bool& fault, std::string& reason) {
  Opened o;
  fault = false;
  reason.clear();
  // The reason arrives as a finished string, since the text of sqlite3_errmsg belongs to the
  // connection that is closed here. Statements are finalized first, as sqlite3_close_v2 would
  // otherwise keep the connection alive until they are gone.
  auto fail = [&](int rc, bool fileFault, std::string why) {
    finalizeAll(o.st, 8);
    // Leave the journal as it is: no checkpoint into a bad file, and no deleting a -wal
    // that is to be moved aside with it.
    if (o.db) sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(o.db);
    o = Opened{};
    fault = fileFault;
    reason = std::move(why) + " [code " + std::to_string(rc) + "]";
    return o;
  };

  int rc = sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, isFileFault(rc), "cannot open: " + message(o.db, rc));
  sqlite3_extended_result_codes(o.db, 1);
  // Set before the first query so that the checks below also wait for a lock. A negative timeout
  // becomes 0, which means no waiting.
  sqlite3_busy_timeout(o.db, busyMs < 0 ? 0 : busyMs);
  // SQLite may quietly open a write-protected file read-only even when asked for read-write, so a
  // successful open does not prove that settings can be stored.
  if (sqlite3_db_readonly(o.db, "main") == 1) return fail(SQLITE_READONLY, true, "the file is read-only");

  // Checked before anything is written, so a bad file is moved aside as it was found.
  std::string check;
  int rows = 0;
  rc = query(o.db, "PRAGMA quick_check", &check, &rows);
  if (rc != SQLITE_OK) return fail(rc, isFileFault(rc), "quick_check failed: " + message(o.db, rc));
  // A sound file gives exactly one row, "ok". A damaged one gives a row per problem, of which only
  // the first is kept for the log.
  if (rows != 1 || check != "ok") return fail(SQLITE_CORRUPT, true, "quick_check failed: " + check);

  const bool memory = path == kMemoryPath;
  std::string mode;
  rc = query(o.db, "PRAGMA journal_mode=WAL", &mode, nullptr);
  if (rc != SQLITE_OK) return fail(rc, isFileFault(rc), message(o.db, rc));
  // In WAL mode NORMAL never corrupts on a power cut; other journals need FULL for that.
  const bool wal = memory || mode == "wal";
  if (!wal)
    log::warningIn(kChannel, "Settings store '", path, "' could not switch to WAL (journal mode is '",
                   mode, "'); using full syncs instead");
  rc = query(o.db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, isFileFault(rc), message(o.db, rc));

  rc = query(o.db, kCreateTable, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // The SQL is fixed, so a plain SQLITE_ERROR points at what the file already holds, for example
    // an index named kv. It therefore counts as a file fault.
    const bool schema = (rc & 0xff) == SQLITE_ERROR;
    return fail(rc, schema || isFileFault(rc),
                (schema ? "schema unusable (" : "cannot create the table (") + message(o.db, rc) + ")");
  }

  // The order must match the fields of Statements, because open() copies the entries over by
  // position.
  static const char* const kSql[8] = {
      "SELECT kind, ival, sval FROM kv WHERE key = ?1",
      "SELECT 1 FROM kv WHERE key = ?1",
      "INSERT INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
      "DELETE FROM kv WHERE key = ?1",
      "DELETE FROM kv",
      "BEGIN IMMEDIATE",
      "COMMIT",
      "ROLLBACK",
  };
  // An existing kv table with other columns passes CREATE TABLE IF NOT EXISTS untouched. Preparing
  // the statements is what exposes it: a missing sval column already fails at the first one.
  for (int i = 0; i < 8; ++i) {
    std::string why;
    if (!prepare(o.db, kSql[i], &o.st[i], why)) return fail(SQLITE_ERROR, true, why);
  }
  return o;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves `path` and its -wal/-shm aside. Returns false (with `why`) when nothing was moved
// or the file is still in the way.
bool moveAside(const std::string& path, std::string& aside, std::string& why) {
  std::error_code ec;
  // Looks at a symbolic link itself rather than its target, so a dangling link still counts as
  // something to move.
  fs::file_status s = fs::symlink_status(path, ec);
  if (ec || !fs::exists(s)) {
    why = "there is no file to move aside";
    return false;
  }
  if (fs::is_directory(s)) {
    why = "the path is a directory";
    return false;
  }
  const std::string base = path + ".corrupt-" + timestamp();
  aside = base;
  // The timestamp only resolves seconds, and a rename could overwrite an earlier file. A second
  // file within the same second gets "-2" after the base name, a third "-3".
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);

  fs::rename(path, aside, ec);
  if (ec) {
    why = "cannot rename it to '" + aside + "': " + ec.message();
    return false;
  }
  // A journal left next to a fresh file would be replayed into it, so it must go.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, aside + suffix, ec);
    if (!ec) continue;
    std::error_code ec2;
    // Deleting is the last resort when the rename fails. If that fails too, the main file has
    // already been moved, but returning false keeps open() from creating a new database beside the
    // old journal.
    fs::remove(side, ec2);
    if (ec2) {
      why = "cannot move or delete '" + side + "': " + ec2.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, int busyTimeoutMs) {
  auto make = [&](const Opened& o, bool memory) {
    Statements st{o.st[0], o.st[1], o.st[2], o.st[3], o.st[4], o.st[5], o.st[6], o.st[7]};
    return std::unique_ptr<SqliteStore>(new SqliteStore(o.db, st, path, memory));
  };

  // There are up to three attempts: the given path, the same path again after a file fault, and
  // finally memory. A passing trouble such as a lock or a full disk skips the second attempt and
  // leaves the file where it is.
  bool fault = false;
  std::string reason;
  Opened o;
  // SQLite would take an empty path as a request for a temporary database that is deleted on
  // closing.
  if (path.empty()) {
    log::errorIn(kChannel, "Settings store path is empty");
  } else {
    o = tryOpen(path, busyTimeoutMs, fault, reason);
    if (o.db) return make(o, false);
    std::string aside, why;
    if (!fault) {
      log::errorIn(kChannel, "Cannot open settings store '", path, "' (", reason, ")");
    } else if (!moveAside(path, aside, why)) {
      log::errorIn(kChannel, "Cannot use settings store '", path, "' (", reason,
                   ") and could not move it aside: ", why);
    } else {
      log::errorIn(kChannel, "Settings store '", path, "' is unusable (", reason, "); moved it aside to '",
                   aside, "' and started a fresh one");
      o = tryOpen(path, busyTimeoutMs, fault, reason);
      if (o.db) return make(o, false);
      log::errorIn(kChannel, "Cannot create a fresh settings store '", path, "' (", reason, ")");
    }
  }

  log::errorIn(kChannel, "Settings are kept in memory for this session; changes will not be saved");
  o = tryOpen(kMemoryPath, busyTimeoutMs, fault, reason);
  if (!o.db) log::errorIn(kChannel, "Cannot create an in-memory settings store either (", reason, ")");
  // Even without a connection a store is returned. Its null db_ makes reads give "absent" and
  // makes writes and begin() return false.
  return make(o, true);
}

SqliteStore::SqliteStore(sqlite3* db, Statements st, std::string path, bool inMemory)
    : db_(db), st_(st), path_(std::move(path)), inMemory_(inMemory) {}

SqliteStore::~SqliteStore() {
  // A dropped group is not live: its transaction has already been ended, so there is nothing left
  // to roll back.
  if (groups_.live()) {
    log::warningIn(kChannel, "Settings store '", path_, "' closed inside an open group; its changes are dropped");
    sqlite3_step(st_.rollback);
  }
  sqlite3_stmt* all[] = {st_.get, st_.has, st_.put, st_.del, st_.delAll, st_.begin, st_.commit, st_.rollback};
  for (sqlite3_stmt* s : all) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

std::optional<int> SqliteStore::getInt(std::string_view key) const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* st = st_.get;
  // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so the binding must be
  // cleared before returning.
  sqlite3_bind_text(st, 1, textPtr(key), int(key.size()), SQLITE_STATIC);
  std::optional<int> out;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(st, 0) == kKindInt) {
      // Read as 64 bits because SQLite integers are that wide; reading 4294967301 as a 32-bit int
      // would silently give 5.
      sqlite3_int64 v = sqlite3_column_int64(st, 1);
      if (v >= INT_MIN && v <= INT_MAX)
        out = int(v);
      else
        log::warningIn(kChannel, "Settings key '", key, "' holds ", v, ", outside the integer range; read as absent");
    }
  } else if (rc != SQLITE_DONE) {
    log::errorIn(kChannel, "Cannot read settings key '", key, "': ", sqlite3_errmsg(db_));
  }
  // A statement left on its row would keep its read transaction open, which can hold up WAL
  // checkpoints.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return out;
}

std::optional<std::string> SqliteStore::getString(std::string_view key) const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* st = st_.get;
  sqlite3_bind_text(st, 1, textPtr(key), int(key.size()), SQLITE_STATIC);
  std::optional<std::string> out;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(st, 0) == kKindText) {
      const unsigned char* t = sqlite3_column_text(st, 2);
      // The byte count is asked for after the text so that it describes the same UTF-8 form.
      // Passing it on keeps texts with embedded zero bytes whole.
      int n = sqlite3_column_bytes(st, 2);
      out.emplace(t ? reinterpret_cast<const char*>(t) : "", t ? size_t(n) : 0);
    }
  } else if (rc != SQLITE_DONE) {
    log::errorIn(kChannel, "Cannot read settings key '", key, "': ", sqlite3_errmsg(db_));
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return out;
}

// Finds a key of either kind. A failed read is logged and then looks like an absent key.
bool SqliteStore::has(std::string_view key) const {
  if (!db_) return false;
  sqlite3_stmt* st = st_.has;
  sqlite3_bind_text(st, 1, textPtr(key), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    log::errorIn(kChannel, "Cannot read settings key '", key, "': ", sqlite3_errmsg(db_));
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_ROW;
}

bool SqliteStore::writable(std::string_view what) const {
  if (!db_) {
    log::errorIn(kChannel, "Cannot store settings ", what, ": the settings store is not available");
    return false;
  }
  return groups_.allowsWrite(what);
}

// Autocommit is also on after a failed write outside a group, but then drop() finds no live group
// and nothing is logged.
void SqliteStore::noteLostGroup() {
  // Some errors (full disk, I/O) make SQLite roll the whole transaction back by itself.
  if (sqlite3_get_autocommit(db_) && groups_.drop())
    log::errorIn(kChannel, "Settings store '", path_, "' dropped the current group after a failed write");
}

bool SqliteStore::runWrite(sqlite3_stmt* st, std::string_view what) {
  int rc = sqlite3_step(st);
  bool ok = rc == SQLITE_DONE;
  if (!ok) log::errorIn(kChannel, "Cannot store settings ", what, ": ", sqlite3_errmsg(db_));
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  // If the transaction survived the failure, the group stays live and its earlier writes can still
  // be committed.
  if (!ok) noteLostGroup();
  return ok;
}

bool SqliteStore::setInt(std::string_view key, int value) {
  const std::string what = "key '" + std::string(key) + "'";
  if (!writable(what)) return false;
  sqlite3_stmt* st = st_.put;
  sqlite3_bind_text(st, 1, textPtr(key), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(st, 2, kKindInt);
  sqlite3_bind_int64(st, 3, value);
  // The upsert overwrites both value columns, so the null clears an old text: "high" followed by
  // setInt 3 leaves kind 1, ival 3 and no sval.
  sqlite3_bind_null(st, 4);
  return runWrite(st, what);
}

bool SqliteStore::setString(std::string_view key, std::string_view value) {
  const std::string what = "key '" + std::string(key) + "'";
  if (!writable(what)) return false;
  sqlite3_stmt* st = st_.put;
  sqlite3_bind_text(st, 1, textPtr(key), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(st, 2, kKindText);
  sqlite3_bind_null(st, 3);
  sqlite3_bind_text(st, 4, textPtr(value), int(value.size()), SQLITE_STATIC);
  return runWrite(st, what);
}

// Deleting a key that does not exist also runs to SQLITE_DONE, so it returns true.
bool SqliteStore::remove(std::string_view key) {
  const std::string what = "key '" + std::string(key) + "' (remove)";
  if (!writable(what)) return false;
  sqlite3_stmt* st = st_.del;
  sqlite3_bind_text(st, 1, textPtr(key), int(key.size()), SQLITE_STATIC);
  return runWrite(st, what);
}

bool SqliteStore::removeAll() {
  if (!writable("(remove all)")) return false;
  return runWrite(st_.delAll, "(remove all)");
}

bool SqliteStore::begin() {
  if (!db_) {
    log::errorIn(kChannel, "Cannot begin a settings group: the settings store is not available");
    return false;
  }
  // BEGIN IMMEDIATE takes the write lock right away, so a competing writer makes begin() fail
  // instead of a write halfway through the group.
  return groups_.begin([this] {
    if (runControl(st_.begin)) return true;
    log::errorIn(kChannel, "Cannot begin a settings group in '", path_, "': ", sqlite3_errmsg(db_));
    return false;
  });
}

// Needs no check of db_: without a connection begin() never opens a group, so StoreGroups does not
// run the callback. The same holds for rollback().
bool SqliteStore::commit() {
  return groups_.commit([this] {
    if (runControl(st_.commit)) return true;
    log::errorIn(kChannel, "Cannot commit settings to '", path_, "': ", sqlite3_errmsg(db_),
                 "; the group is rolled back");
    // A COMMIT that fails on a lock leaves the transaction open, and the next BEGIN would then
    // fail inside it. If SQLite has already rolled back, autocommit is on and another ROLLBACK
    // would be an error.
    if (!sqlite3_get_autocommit(db_)) runControl(st_.rollback);
    return false;
  });
}

void SqliteStore::rollback() {
  groups_.rollback([this] {
    if (!sqlite3_get_autocommit(db_) && !runControl(st_.rollback))
      log::errorIn(kChannel, "Cannot roll back settings in '", path_, "': ", sqlite3_errmsg(db_));
  });
}

// These statements have no parameters, so a reset is enough to make them ready for the next group.
bool SqliteStore::runControl(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

}  // namespace eng
