#pragma once
// The telemetry client: builds, stores and sends the login record (once per run, at init) and
// the chapter record (at each chapter end), applies the server's answers, and measures the
// play time of the running chapter on real time with paused time left out.
//
// Nothing in the game waits for it. Records go out through the poster (setPoster); without
// one, or without a login address in the settings, nothing is posted and the records are
// only kept in the settings store. The answers arrive on the main thread through the
// poster's callback; a failed exchange or an unusable answer only sets hasConn false and
// logs a line.
//
// A persistent singleton: JsonManagerEvent::Instance().
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/util/log.h"
#include "game/core/ddol_singleton.h"
#include "game/services/telemetry_records.h"
#include "game/services/telemetry_settings.h"

// Sends `json` to `url` as an HTTP POST (Content-Type "application/json;charset=utf-8") and
// calls `callBack` later on the main thread, once: (false, answer body) when a 2xx answer
// arrived whole, else (true, a short kind of failure for the log).
using TelemetryPost = std::function<void(const std::string& url, const std::string& json,
                                         std::function<void(bool isError, const std::string& info)> callBack)>;

// The process's heap use, in bytes, for the chapter record's device part.
struct TelemetryMemoryUse {
  std::uint64_t reserved = 0;
  std::uint64_t allocated = 0;
  std::uint64_t unusedReserved = 0;
};

class JsonManagerEvent : public eng::Component, public DDOLSingleton<JsonManagerEvent> {
  VEL_TYPE(JsonManagerEvent)

 public:
  static constexpr const char* kStacktrace = "No stacktrace found";

  // ---- seams (shared by every instance; an empty function restores the default) ----
  // The sender. Default: none (nothing is posted).
  static void setPoster(TelemetryPost p);
  // Addresses and identity (checked on the way in: see TelemetrySettings::check).
  static void setSettings(TelemetrySettings s);
  static const TelemetrySettings& settings();
  // Seconds of real time since the application started. Default: the world's real time.
  static void setClock(std::function<double()> now);
  // The local time for the user id. Default: the machine's local time.
  static void setLocalTime(std::function<std::tm()> localTime);
  // A whole number from lo to hi, both included. Default: a seeded generator.
  static void setRandom(std::function<int(int lo, int hi)> random);
  // The heap use for the device part. Default: the C library's allocator statistics.
  static void setMemoryUse(std::function<TelemetryMemoryUse()> memoryUse);

  // ---- the documents ----
  std::optional<Jsonlogin> loginData;
  std::optional<Jsonlevel> levelData;
  std::optional<MoreGamesShow> moreGamesShowData;
  LevelLocalData levelLocalData;
  const std::string loginDataName = "playLoginData_json";
  const std::string levelDataName = "playLevelData_json";
  const std::string moreGamesDataName = "playMoreGamesData_json";
  const std::string levelLocalDataName = "playLevelLocalData_json";

  // ---- state ----
  // Real time where the running measurement of play starts, and when the pause began.
  double startTime = 0;
  double backTime = 0;
  // Index in levelLocalData.allLevelDurationItem of the running chapter's item (none: no
  // chapter is being timed).
  std::optional<std::size_t> curLevelDItem;
  bool needInit = true;
  // The login record was made in this run and is stored before it is sent.
  bool needSaveLoginData = false;
  // The last exchange with the server went well (true until one failed).
  bool hasConn = true;

  // ---- start-up ----
  // Once per run: loads the documents, makes or refreshes the login record and sends it,
  // makes the chapter record when there is none.
  void init();
  // Posts the login record (stored first when needSave); a warning when there is none.
  void sendLoginData(bool needSave);

  // ---- chapter end ----
  // Fills the chapter record, posts it, and empties its chapter parts.
  void sendLevelData();

  // ---- answers ----
  void loginDataSendCallBack(bool isError, const std::string& info);
  void levelDataSendCallBack(bool isError, const std::string& info);
  // Keeps and stores a promotion list that differs from the one kept, and hands it to the
  // promotion picture loader.
  void updateMoreGame(const MoreGamesShow& nowData);
  // Whether `nowData` differs from `kept` (see the comparison in the .cpp).
  static bool checkMoreGameDataUpdate(const std::optional<MoreGamesShow>& kept, const MoreGamesShow& nowData);

  // ---- play time ----
  // A chapter starts: the measurement starts now; the chapter's item is found or added.
  void startPlay();
  // The whole seconds measured so far go into the item (the fraction stays measured).
  void addLevelDuration();
  // Whole seconds measured, taken out of the measurement.
  int getPassTime();
  // The chapter starts again: its item back to 0.
  void reStartPlay();
  // The first item of chapter `lvl` back to 0.
  void reStartPlayBySelect(int lvl);
  // Paused time is left out of the measurement.
  void onApplicationPause(bool paused) override;

  // ---- chapter counts ----
  void getHints(const std::string& type, int v);
  void hintsBuy(const std::string& feeid, int price, int hint);
  // A promotion impression or click of `appcode` at a picture of type `adtype` (unset for
  // pictures without a type), in the chapter's and the login record's lists.
  void adShow(const std::string& appcode, const TelemetryText& adtype);
  void adClick(const std::string& appcode, const TelemetryText& adtype);
  // Impressions of `appcode` at `type`, and clicks of `appcode`, since the first start.
  int GetAdShowTime(const std::string& appcode, const TelemetryText& type);
  int GetAdClickTime(const std::string& appcode);

  // Logs "SaveToString>>>>>>>" and the record's JSON (user id and device hidden).
  template <class T>
  void SaveToString(const T& record) const {
    eng::log::info("SaveToString>>>>>>>", telemetryLogText(telemetryText(record)));
  }

  // The device as the platform reports it; with run data, also the heap use and the frame
  // rates of the application manager.
  Device makeDevice(bool withRunData) const;
  // AppName_yyyyMMddHHmmss_NNN.
  static std::string makeUsersIndex(const std::string& appName);

 private:
  double now() const;
  // Whole seconds since startTime (0 when the clock stands or runs back).
  int wholeSecondsSinceStart() const;
  // The four documents, read from the store on first need.
  void loadDocuments();
  void post(const std::string& url, const std::string& json, void (JsonManagerEvent::*handler)(bool, const std::string&));
  void storeLogin();
  void storeLevel();
  void storeLevelLocal();

  bool documentsLoaded_ = false;
  bool paused_ = false;
};
