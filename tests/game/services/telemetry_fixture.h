#pragma once
// A headless world on a memory store with the telemetry client's seams fixed: a poster that
// keeps every post for the test to answer, a clock the test sets, a fixed local time and
// random number for the user id, and fixed heap figures.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_config.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/services/json_data_recode.h"
#include "game/services/json_manager_event.h"
#include "game/services/telemetry_records.h"
#include "game/services/telemetry_settings.h"
#include "tests/support/log_capture.h"

namespace vtest {

inline std::tm localTimeOf(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// The keys of a JSON object, in order.
inline std::vector<std::string> keysOf(const TelemetryJson& obj) {
  std::vector<std::string> keys;
  for (auto it = obj.begin(); it != obj.end(); ++it) keys.push_back(it.key());
  return keys;
}

class TelemetryTest : public ::testing::Test {
 protected:
  static constexpr const char* kLoginUrl = "https://config.test/api/";
  static constexpr const char* kLevelUrl = "https://config.test/api/LevelLog/";
  static constexpr const char* kAppVer = "1.0.0";

  struct Post {
    std::string url;
    std::string json;
    std::function<void(bool, const std::string&)> callBack;
  };

  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    SaveLocalData::setStore(&store_);
    GameConfig::isNotConn = true;
    TelemetrySettings s;
    s.loginUrl = kLoginUrl;
    s.AppVer = kAppVer;
    JsonManagerEvent::setSettings(s);
    JsonManagerEvent::setPoster(recordingPoster());
    JsonManagerEvent::setClock([this] { return clock_; });
    JsonManagerEvent::setLocalTime([this] { return localTime_; });
    JsonManagerEvent::setRandom([this](int lo, int hi) {
      randomRange_ = {lo, hi};
      ++randomCalls_;
      return random_;
    });
    JsonManagerEvent::setMemoryUse([this] { return memory_; });
    newWorld();
  }

  void TearDown() override {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    JsonManagerEvent::setPoster({});
    JsonManagerEvent::setClock({});
    JsonManagerEvent::setLocalTime({});
    JsonManagerEvent::setRandom({});
    JsonManagerEvent::setMemoryUse({});
    JsonManagerEvent::setSettings({});
    GameConfig::isNotConn = true;
  }

  // A sender that keeps every post in posts_.
  TelemetryPost recordingPoster() {
    return [this](const std::string& url, const std::string& json, std::function<void(bool, const std::string&)> cb) {
      posts_.push_back({url, json, std::move(cb)});
    };
  }

  // Ends the running world (its managers with it) and starts the next run on the same store.
  void newWorld() {
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, &store_);
  }

  KestData* data() { return KestData::Instance(); }
  JsonManagerEvent* client() { return JsonManagerEvent::Instance(); }

  // A run's start as the application manager does it: the game state, the counters, then
  // (a frame later) the client.
  void startRun() {
    data()->init();
    JsonDataRecode::Init();
    client()->init();
  }
  // A chapter starts (its progress loaded), at the clock's time.
  void startChapter(int chapter) {
    data()->curLevel = chapter;
    client()->startPlay();
  }

  std::optional<std::string> text(const std::string& key) const { return store_.getString(key); }
  std::optional<int> number(const std::string& key) const { return store_.getInt(key); }
  // The document stored under `key` (null when absent).
  TelemetryJson stored(const std::string& key) const {
    const std::optional<std::string> t = store_.getString(key);
    return t ? TelemetryJson::parse(*t) : TelemetryJson(nullptr);
  }
  TelemetryJson sent(std::size_t i) const { return TelemetryJson::parse(posts_.at(i).json); }
  // Answers post `i`.
  void answer(std::size_t i, bool isError, const std::string& body) { posts_.at(i).callBack(isError, body); }

  LogCapture log_;  // first in, last out: the world's teardown still logs into it
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;

  std::vector<Post> posts_;
  double clock_ = 0;
  std::tm localTime_ = localTimeOf(2025, 1, 1, 9, 30, 15);
  int random_ = 7;
  std::pair<int, int> randomRange_{0, 0};
  int randomCalls_ = 0;
  TelemetryMemoryUse memory_{120ull << 20, 95ull << 20, (25ull << 20) + 1};
};

}  // namespace vtest
