#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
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

// What an error says about the file.
enum class Fault {
  None,
  BadFile,   // not a database, corrupt, an unusable schema: the file is moved aside
  NoAccess,  // it cannot be opened for writing (read-only file or folder): read it as it is
  Moment,    // busy, locked, I/O, full disk, out of memory: moving the file would not help
};

Fault faultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT:
      return Fault::BadFile;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return Fault::NoAccess;
    default:
      return Fault::Moment;
  }
}

// ---- the kill switch of the saved-game kill tests ----

struct KillSwitch {
  bool armed = false;
  bool before = true;  // kill just before the write (else just after it)
  long at = 0;         // the write to kill at, counted from 1
  long count = 0;      // writes so far, over every file store of the process
};

KillSwitch& killSwitch() {
  static KillSwitch k = [] {
    KillSwitch s;
    const char* env = std::getenv(SqliteStore::kKillEnv);
    if (!env || !*env) return s;
    const std::string v = env;
    const auto colon = v.find(':');
    const std::string when = v.substr(0, colon);
    long at = 0;
    if (colon != std::string::npos) {
      const char* b = v.c_str() + colon + 1;
      auto [p, ec] = std::from_chars(b, v.c_str() + v.size(), at);
      if (ec != std::errc() || *p != '\0') at = 0;
    }
    if ((when != "before" && when != "after") || at < 1) {
      log::errorIn(kChannel, SqliteStore::kKillEnv, "='", v, "' is not before:K or after:K (K from 1); ignored");
      return s;
    }
    s.armed = true;
    s.before = when == "before";
    s.at = at;
    log::warningIn(kChannel, "The settings store will kill the process ", when, " its write ", at, " (",
                   SqliteStore::kKillEnv, ")");
    return s;
  }();
  return k;
}

// Called around each write to a file: counts it before, and kills at the chosen one.
void writePoint(bool beforeWrite) {
  KillSwitch& k = killSwitch();
  if (!k.armed) return;
  if (beforeWrite) ++k.count;
  if (k.count == k.at && k.before == beforeWrite) ::raise(SIGKILL);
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

// How a file is opened.
enum class Access {
  ReadWrite,  // created when missing, switched to WAL, the table made
  ReadOnly,   // as it is, journal included; nothing written
  Immutable,  // as it is, without its journal: for a read-only folder where SQLite cannot
              // make the journal's index file
};

// "file:" + the path with the characters a URI gives a meaning to escaped.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + query;
}

// Opens `path`, configures it, checks it and prepares the statements.
// On failure everything is closed; `fault` tells what the failure says about the file and
// `reason` says what happened.
Opened tryOpen(const std::string& path, Access access, int busyMs, Fault& fault, std::string& reason) {
  Opened o;
  fault = Fault::None;
  reason.clear();
  auto fail = [&](int rc, Fault f, std::string why) {
    finalizeAll(o.st, 8);
    // Leave the journal as it is: no checkpoint into a bad file, and no deleting a -wal
    // that is to be moved aside with it.
    if (o.db) sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(o.db);
    o = Opened{};
    fault = f;
    reason = std::move(why) + " [code " + std::to_string(rc) + "]";
    return o;
  };

  const bool writing = access == Access::ReadWrite;
  int rc = SQLITE_OK;
  if (writing) {
    rc = sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else {
    const std::string uri = fileUri(path, access == Access::Immutable ? "?immutable=1" : "?mode=ro");
    rc = sqlite3_open_v2(uri.c_str(), &o.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc, faultOf(rc), "cannot open: " + message(o.db, rc));
  sqlite3_extended_result_codes(o.db, 1);
  sqlite3_busy_timeout(o.db, busyMs < 0 ? 0 : busyMs);
  if (writing && sqlite3_db_readonly(o.db, "main") == 1)
    return fail(SQLITE_READONLY, Fault::NoAccess, "the file is read-only");

  // Checked before anything is written, so a bad file is moved aside as it was found.
  std::string check;
  int rows = 0;
  rc = query(o.db, "PRAGMA quick_check", &check, &rows);
  if (rc != SQLITE_OK) return fail(rc, faultOf(rc), "quick_check failed: " + message(o.db, rc));
  if (rows != 1 || check != "ok") return fail(SQLITE_CORRUPT, Fault::BadFile, "quick_check failed: " + check);

  if (writing) {
    const bool memory = path == kMemoryPath;
    std::string mode;
    rc = query(o.db, "PRAGMA journal_mode=WAL", &mode, nullptr);
    if (rc != SQLITE_OK) return fail(rc, faultOf(rc), message(o.db, rc));
    // In WAL mode NORMAL never corrupts on a power cut; other journals need FULL for that.
    const bool wal = memory || mode == "wal";
    if (!wal)
      log::warningIn(kChannel, "Settings store '", path, "' could not switch to WAL (journal mode is '", mode,
                     "'); using full syncs instead");
    rc = query(o.db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, faultOf(rc), message(o.db, rc));

    rc = query(o.db, kCreateTable, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      const bool schema = (rc & 0xff) == SQLITE_ERROR;
      return fail(rc, schema ? Fault::BadFile : faultOf(rc),
                  (schema ? "schema unusable (" : "cannot create the table (") + message(o.db, rc) + ")");
    }
  }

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
  for (int i = 0; i < 8; ++i) {
    std::string why;
    if (!prepare(o.db, kSql[i], &o.st[i], why)) return fail(SQLITE_ERROR, Fault::BadFile, why);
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
  auto make = [&](const Opened& o, Mode mode) {
    Statements st{o.st[0], o.st[1], o.st[2], o.st[3], o.st[4], o.st[5], o.st[6], o.st[7]};
    return std::unique_ptr<SqliteStore>(new SqliteStore(o.db, st, path, mode));
  };
  killSwitch();  // armed (and said so) when the store first opens

  Fault fault = Fault::None;
  std::string reason;
  Opened o;
  if (path.empty()) {
    log::errorIn(kChannel, "Settings store path is empty");
  } else {
    o = tryOpen(path, Access::ReadWrite, busyTimeoutMs, fault, reason);
    if (o.db) return make(o, Mode::File);
    std::error_code ec;
    const bool isFile = fs::is_regular_file(path, ec);
    std::string aside, why;
    if (fault != Fault::BadFile && isFile) {
      // A read-only file or folder, a full disk that leaves no room for the journal, a lock
      // held too long: the saved values are read as they are and the file is left untouched.
      const std::string whyNotWritable = reason;
      if (auto ro = openReadOnly(path, busyTimeoutMs, reason)) return ro;
      log::errorIn(kChannel, "Cannot open settings store '", path, "' for writing (", whyNotWritable,
                   "), nor read it (", reason, "); it is left as it is");
    } else if (fault != Fault::BadFile) {
      log::errorIn(kChannel, "Cannot open settings store '", path, "' (", reason, ")");
    } else if (!moveAside(path, aside, why)) {
      log::errorIn(kChannel, "Cannot use settings store '", path, "' (", reason,
                   ") and could not move it aside: ", why);
    } else {
      log::errorIn(kChannel, "Settings store '", path, "' is unusable (", reason, "); moved it aside to '",
                   aside, "' and started a fresh one");
      o = tryOpen(path, Access::ReadWrite, busyTimeoutMs, fault, reason);
      if (o.db) return make(o, Mode::File);
      log::errorIn(kChannel, "Cannot create a fresh settings store '", path, "' (", reason, ")");
    }
  }

  log::errorIn(kChannel, "Settings are kept in memory for this session; changes will not be saved");
  o = tryOpen(kMemoryPath, Access::ReadWrite, busyTimeoutMs, fault, reason);
  if (!o.db) log::errorIn(kChannel, "Cannot create an in-memory settings store either (", reason, ")");
  return make(o, Mode::Memory);
}

std::unique_ptr<SqliteStore> SqliteStore::openReadOnly(const std::string& path, int busyTimeoutMs,
                                                       std::string& reason) {
  const std::string whyNotWritable = reason;
  Fault fault = Fault::None;
  Opened o = tryOpen(path, Access::ReadOnly, busyTimeoutMs, fault, reason);
  bool withoutJournal = false;
  if (!o.db && fault != Fault::BadFile) {
    // A folder where the journal's index cannot be made (read-only, or full): the file alone.
    o = tryOpen(path, Access::Immutable, busyTimeoutMs, fault, reason);
    withoutJournal = o.db != nullptr;
  }
  if (!o.db) return nullptr;
  log::errorIn(kChannel, "Settings store '", path, "' cannot be written (", whyNotWritable,
               "); its saved values are read as they are, and new changes will not be kept");
  std::error_code ec;
  if (withoutJournal && fs::file_size(path + "-wal", ec) > 0 && !ec)
    log::errorIn(kChannel, "Settings store '", path, "': its journal '", path,
                 "-wal' cannot be read in this folder; the changes last saved in it are not shown (they stay in "
                 "the file)");
  Statements st{o.st[0], o.st[1], o.st[2], o.st[3], o.st[4], o.st[5], o.st[6], o.st[7]};
  return std::unique_ptr<SqliteStore>(new SqliteStore(o.db, st, path, Mode::ReadOnly));
}

SqliteStore::SqliteStore(sqlite3* db, Statements st, std::string path, Mode mode)
    : db_(db), st_(st), path_(std::move(path)), mode_(mode) {}

SqliteStore::~SqliteStore() {
  if (const KillSwitch& k = killSwitch(); k.armed && mode_ == Mode::File)
    log::warningIn(kChannel, "Settings store '", path_, "' closed after ", k.count, " writes");
  if (groups_.live() && mode_ != Mode::ReadOnly) {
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
  if (mode_ == Mode::ReadOnly) {
    if (refusedWrites_++ == 0)
      log::errorIn(kChannel, "Cannot store settings ", what, ": the settings store '", path_,
                   "' is read-only (further refused writes are logged as information)");
    else
      log::infoIn(kChannel, "Not stored (read-only settings store): ", what);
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
  const bool file = mode_ == Mode::File;
  if (file) writePoint(true);
  int rc = sqlite3_step(st);
  if (file) writePoint(false);
  bool ok = rc == SQLITE_DONE;
  if (!ok) log::errorIn(kChannel, "Cannot store settings ", what, ": ", sqlite3_errmsg(db_));
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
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
  return groups_.begin([this] {
    // A read-only store keeps the nesting; the writes inside are refused one by one.
    if (mode_ == Mode::ReadOnly || runControl(st_.begin)) return true;
    log::errorIn(kChannel, "Cannot begin a settings group in '", path_, "': ", sqlite3_errmsg(db_));
    return false;
  });
}

bool SqliteStore::commit() {
  return groups_.commit([this] {
    if (mode_ == Mode::ReadOnly) return false;  // nothing in it was kept
    const bool file = mode_ == Mode::File;
    if (file) writePoint(true);
    const bool ok = runControl(st_.commit);
    if (file) writePoint(false);
    if (ok) return true;
    log::errorIn(kChannel, "Cannot commit settings to '", path_, "': ", sqlite3_errmsg(db_),
                 "; the group is rolled back");
    if (!sqlite3_get_autocommit(db_)) runControl(st_.rollback);
    return false;
  });
}

void SqliteStore::rollback() {
  groups_.rollback([this] {
    if (mode_ != Mode::ReadOnly && !sqlite3_get_autocommit(db_) && !runControl(st_.rollback))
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
