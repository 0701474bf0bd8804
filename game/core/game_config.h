#pragma once
// Build constants of the game: test switches (all off), the telemetry switch and the
// identity strings sent to the configuration server. The identifiers that differ per
// deployment (server addresses, advertising units, the application code) are settings:
// they come from the environment (VELLAMAR_<NAME>) and fall back to the values below.
#include <string>

struct GameConfig {
  // When true the daily reward is offered on every start.
  static inline bool isTestDaily = false;
  // When true the rewarded-advert interval is divided by 10.
  static inline bool isTestAd = false;
  // When true every content pack counts as present (forced off at start).
  static inline bool isTestAssetPack = false;
  // When true the application manager deletes every stored key at start and stops there.
  static inline bool isClearAll = false;
  // When true the first chapter restarts its guide each time it loads.
  static inline bool isTestT = false;
  // When true saved progress is ignored (all steps unfinished, held tools reset to [0]).
  static inline bool isTestSave = false;
  // When true telemetry records are posted to the server; when false only kept locally.
  static inline bool isNotConn = true;

  static inline const std::string OsType = "AN";
  static inline const std::string playcodestr = "com.tarnwell.vellamar";
  static inline const std::string AppName = "vellamar";
  static inline const std::string UserType = "AN";
  static inline const std::string JsonVer = "102";

  // Deployment settings.
  static std::string Ad_ID();
  static std::string IAd_ID();
  static std::string IMov_ID();
  static std::string IIMov_ID();
  static std::string appcodestr();
  // The store-page address the rate buttons open, the package id appended
  // ("market://details?id=" unless VELLAMAR_STORE_PAGE says otherwise).
  static std::string storePage();
  // The package id of the store page (VELLAMAR_PACKAGE_ID, else playcodestr).
  static std::string packageId();
  // A dotted package name: letters, digits and "_", each part starting with a letter, at
  // least two parts ("com.tarnwell.vellamar").
  static bool isValidPackageId(const std::string& id);
  // storePage() followed by the percent-encoded id; "" (logged) when the id is not a valid
  // package name, so that nothing is opened.
  static std::string storeLink(const std::string& id);
  // A deployment setting by name: the environment variable VELLAMAR_<name> if set, else
  // `fallback`.
  static std::string setting(const char* name, const char* fallback);
};
