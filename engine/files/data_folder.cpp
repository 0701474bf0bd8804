/*
 * Settles on a folder for the game's data, trying ever simpler places until one will do, and
 * replaces files through a temporary sibling that is renamed over the target. The functions are
 * static and share no state, so a caller has to keep the folder that resolve returns. Failures are
 * logged here and reach the caller only as a fallback path or a false result.
 */
#include "engine/files/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/util/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChannel = "files";

std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Creates `dir` (and parents); true when it exists as a directory afterwards.
bool ensureDir(const fs::path& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (fs::is_directory(dir)) return true;  // follows symlinks to directories
  why = ec ? ec.message() : "it exists and is not a directory";
  return false;
}

std::string errnoText() { return std::strerror(errno); }

// A single write may take only part of the data, so the loop moves on by what was accepted and
// repeats a call that a signal interrupted. On failure errno is left as write set it, for failWith
// to report.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

}  // namespace

std::string DataFolder::resolve(const std::string& overrideDir) {
  fs::path dir;
  if (!overrideDir.empty()) {
    dir = overrideDir;
  } else {
    const std::string xdg = envOr("XDG_DATA_HOME");
    const std::string home = envOr("HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) {
      dir = fs::path(xdg) / kAppFolder;
    } else if (!home.empty()) {
      if (!xdg.empty())
        log::warningIn(kChannel, "XDG_DATA_HOME '", xdg, "' is not an absolute path; ignored");
      dir = fs::path(home) / ".local" / "share" / kAppFolder;
    }
  }

  std::string why;
  if (!dir.empty() && ensureDir(dir, why)) return dir.string();
  if (dir.empty()) why = "neither XDG_DATA_HOME nor HOME is set";

  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec || tmp.empty()) tmp = "/tmp";
  fs::path fallback = tmp / kAppFolder;
  std::string why2;
  if (!ensureDir(fallback, why2)) {
    log::errorIn(kChannel, "Cannot create the data folder '", dir.string(), "' (", why, ") nor '",
                 fallback.string(), "' (", why2, "); using '", tmp.string(), "' for this session");
    // Last resort: the temp directory itself is returned without a check, so later writes there
    // can still fail.
    return tmp.string();
  }
  log::errorIn(kChannel, "Cannot create the data folder '", dir.string(), "' (", why, "); using '",
               fallback.string(), "' for this session");
  return fallback.string();
}

std::string DataFolder::settingsPath(const std::string& folder) {
  return (fs::path(folder) / kSettingsFile).string();
}

bool DataFolder::writeFileAtomic(const std::string& path, std::string_view bytes) {
  const fs::path target(path);
  // A path such as "saves/" ends in a separator and has no file name, so it is refused before
  // anything is created.
  if (path.empty() || !target.has_filename()) {
    log::errorIn(kChannel, "Cannot write file '", path, "': not a file path");
    return false;
  }
  fs::path dir = target.parent_path();
  // A bare name like "a.txt" has no parent. The temp file must share the target's directory,
  // because rename cannot cross file systems.
  if (dir.empty()) dir = ".";

  std::string tmpl = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp overwrites the X's in place, so it needs a writable, terminated buffer.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    log::errorIn(kChannel, "Cannot write file '", path, "': cannot create a temp file in '", dir.string(),
                 "': ", errnoText());
    return false;
  }
  const std::string tmpPath(name.data());
  auto failWith = [&](const std::string& what) {
    // Taken first, since close and unlink may change errno.
    const std::string err = errnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(tmpPath.c_str());
    log::errorIn(kChannel, "Cannot write file '", path, "': ", what, ": ", err);
    return false;
  };

  struct stat st{};
  // mkostemp creates the file with mode 0600, and the rename would carry that over to the target.
  mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return failWith("cannot set permissions");
  if (!writeAll(fd, bytes)) return failWith("write failed");
  // The data must reach the disk before the rename, or a crash could leave the final name pointing
  // at incomplete content.
  if (::fsync(fd) != 0) return failWith("fsync failed");
  if (::close(fd) != 0) {
    // Linux releases the descriptor even when close fails; -1 stops failWith from closing a number
    // that may have been reused.
    fd = -1;
    return failWith("close failed");
  }
  fd = -1;
  if (::rename(tmpPath.c_str(), path.c_str()) != 0) return failWith("rename failed");

  // The rename is an entry in the directory, which needs its own sync. From here on false means
  // that the new content is in place but may not survive a crash.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    log::errorIn(kChannel, "Wrote file '", path, "' but cannot open its folder to sync it: ", errnoText());
    return false;
  }
  int rc = ::fsync(dfd);
  // Saved before close can overwrite it.
  int err = errno;
  ::close(dfd);
  // Some file systems cannot sync a directory; the rename is then as durable as they allow.
  if (rc != 0 && err != EINVAL && err != ENOTSUP) {
    log::errorIn(kChannel, "Wrote file '", path, "' but syncing its folder failed: ", std::strerror(err));
    return false;
  }
  return true;
}

}  // namespace eng
