#pragma once
// Where the game keeps its files (settings, saves) and how it writes them safely.
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
 public:
  // File name of the settings store inside the data folder.
  static constexpr std::string_view kSettingsFile = "settings.db";
  // Folder name under the user's data home.
  static constexpr std::string_view kAppFolder = "vellamar";

  // The data folder: `overrideDir` when not empty, else $XDG_DATA_HOME/vellamar (only an
  // absolute $XDG_DATA_HOME counts), else $HOME/.local/share/vellamar. The folder is created.
  // When it cannot be created the error is logged and a folder under the system temp
  // directory is used for the session instead.
  static std::string resolve(const std::string& overrideDir);

  // `folder`/settings.db.
  static std::string settingsPath(const std::string& folder);

  // Replaces `path` with `bytes` so that a crash leaves either the old or the new content:
  // a temp file in the same directory is written and fsynced, renamed over `path`, and the
  // directory is fsynced. An existing file's permissions are kept (new files get 0644).
  // Returns false, with a log line, when the file could not be replaced.
  static bool writeFileAtomic(const std::string& path, std::string_view bytes);
};

}  // namespace eng
