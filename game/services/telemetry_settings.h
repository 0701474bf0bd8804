#pragma once
// Where the telemetry records go and the identity they carry. Read from
// `<data folder>/telemetry.json`:
//   {"loginUrl": "https://host/path/", "levelLogUrl": "...", "appName": "...", "appCode": "..."}
// every key optional, unknown keys ignored; a file that cannot be read or parsed is logged and
// ignored. The app's command-line flags override what the file gives (set the fields, then
// hand the settings to JsonManagerEvent::setSettings, which checks them).
//
// Addresses: https, or http to this machine only (127.0.0.1, [::1], localhost: the loopback
// tests); anything else is refused with a warning and left empty. No login address: nothing
// is sent (the records are still kept).
#include <string>

#include "game/core/game_config.h"

#ifndef VELLAMAR_VERSION
#define VELLAMAR_VERSION "0.0.0"
#endif

struct TelemetrySettings {
  static constexpr const char* kFileName = "telemetry.json";
  // The path segment of the level-log address after the login address.
  static constexpr const char* kLevelLogSegment = "LevelLog/";

  std::string loginUrl;
  // Empty: the login address followed by "LevelLog/".
  std::string levelLogUrl;
  // First part of the user id.
  std::string AppName = GameConfig::AppName;
  // The package identifier, sent as "AppCode".
  std::string playcodestr = GameConfig::playcodestr;
  std::string JsonVer = GameConfig::JsonVer;
  std::string UserType = GameConfig::UserType;
  std::string AppVer = VELLAMAR_VERSION;

  // Records are posted only with a login address.
  bool enabled() const { return !loginUrl.empty(); }
  // The level-log address in use.
  std::string levelLogAddress() const;

  // The defaults with `<dataFolder>/telemetry.json` applied (a missing file is no problem).
  static TelemetrySettings load(const std::string& dataFolder);
  // Applies a settings text; `where` names it in log lines. False when it is not a JSON
  // object (nothing applied).
  bool readText(const std::string& text, const std::string& where);
  // Empties the addresses that may not be used, with a warning for each.
  void check();
  // https, or http to the loopback host; no spaces or control characters.
  static bool acceptableUrl(const std::string& url);
};
