// The telemetry over real HTTP, end to end: the workshop played by the autoplayer with the
// game's own HTTP client posting to the loopback development server. The login record arrives
// at the start; the chapter record arrives at the chapter's end, and the server's answers are
// applied.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/files/data_folder.h"
#include "engine/net/http_client.h"
#include "engine/net/http_pump.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/register_game.h"
#include "game/services/json_data_recode.h"
#include "game/services/json_manager_event.h"
#include "game/services/telemetry_hooks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workshop_fixture.h"
#include "tools/autoplay/autoplay.h"
#include "tools/devserver/dev_server.h"

namespace {

class TelemetryOverHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(server_.start());
    registerGameTypes();
    store_ = eng::SqliteStore::open(eng::DataFolder::settingsPath(dir_.path()));
    SaveLocalData::setStore(store_.get());
    newWorld();
    TelemetrySettings s;
    s.loginUrl = server_.telemetryUrl();
    JsonManagerEvent::setSettings(s);
    JsonManagerEvent::setPoster([this](const std::string& url, const std::string& json,
                                       std::function<void(bool, const std::string&)> callBack) {
      eng::HttpOptions o;
      o.headers = {{"Content-Type", "application/json;charset=utf-8"}};
      http_->post(url, json, o, [callBack](const eng::HttpResult& r) { callBack(!r.ok, r.ok ? r.body : r.error); });
    });
    installTelemetryHooks();
  }
  // A run of the game: a new world with the HTTP client driven by its frames.
  void newWorld() {
    world_.reset();
    http_ = std::make_shared<eng::HttpClient>();
    world_ = std::make_unique<eng::World>(platform_, store_.get());
    eng::HttpPump::install(*world_, http_);
  }
  void TearDown() override {
    JsonManagerEvent::setPoster({});
    world_.reset();
    http_.reset();
    SaveLocalData::setStore(nullptr);
    store_.reset();
    GameHooks::reset();
    ToolData::curToolArr = {};
    server_.stop();
  }
  // The bodies posted to `path`, parsed.
  std::vector<nlohmann::ordered_json> posted(const std::string& path) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : server_.requests())
      if (r.method == "POST" && r.path == path) out.push_back(nlohmann::ordered_json::parse(r.body, nullptr, false));
    return out;
  }
  // Frames of 1/60 s, with a moment of real time for the loopback answers, until `done`.
  template <class F>
  bool runUntil(F done, int frames = 2000) {
    for (int i = 0; i < frames && !done(); ++i) {
      world_->step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  vtest::TempFolder dir_{"vel_telemetry_http"};
  devserver::DevServer server_{dir_.path()};
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::SqliteStore> store_;
  std::unique_ptr<eng::World> world_;
  std::shared_ptr<eng::HttpClient> http_;
};

TEST_F(TelemetryOverHttp, TheLoginAndChapterRecordsReachTheServerAndItsAnswersAreApplied) {
  server_.answerTelemetry(devserver::DevServer::defaultLoginAnswer(), devserver::DevServer::defaultLevelAnswer());
  ASSERT_TRUE(world_->loadSceneFile(vtest::kWorkshop));
  autoplay::Autoplayer player(*world_, platform_.fingers(), {});
  const autoplay::Result r = player.run({});
  ASSERT_EQ(r.outcome, autoplay::Outcome::Finished) << r.reason;

  // The login record, once, with its keys in order.
  ASSERT_TRUE(runUntil([&] { return !posted("/telemetry/").empty(); }));
  const auto login = posted("/telemetry/");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].begin().key(), "JsonVer");
  EXPECT_EQ(login[0]["UserLevel"], "0");
  EXPECT_EQ(login[0]["stacktrace"], "No stacktrace found");
  // The login answer's user status is applied and kept.
  EXPECT_TRUE(runUntil([&] { return JsonDataRecode::UserStaus == 1; }));
  EXPECT_EQ(store_->getInt("UserStaus").value_or(-1), 1);

  // The chapter record follows the finale.
  ASSERT_TRUE(runUntil([&] { return !posted("/telemetry/LevelLog/").empty(); }, 1200));
  const auto level = posted("/telemetry/LevelLog/");
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0]["UsersIndex"], login[0]["UsersIndex"]);
  EXPECT_EQ(level[0]["UserLevel"], "77");  // chapter 90 - 13
  EXPECT_GT(level[0]["LevelDuration"].get<int>(), 20);
  EXPECT_EQ(level[0]["UserCurrentHints"], login[0]["UserCurrentHints"]);
}

TEST_F(TelemetryOverHttp, AFailingServerLeavesTheGameGoingAndTheRecordsKept) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    bool usable;  // the answer counts as a connection (hasConn)
  } cases[] = {{"a 500", 500, "broken", false},
               {"an unparsable answer", 200, "{ not json", false},
               {"wrong types", 200, R"({"UserStaus":"high","RewardVideo":7,"MoreGamesShow":[1]})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.clearRequests();
    server_.answerPost("/telemetry/", c.status, c.body);
    newWorld();
    ASSERT_TRUE(world_->loadSceneFile(vtest::kWorkshop));
    ASSERT_TRUE(runUntil([&] { return !posted("/telemetry/").empty(); }, 600));
    runUntil([] { return false; }, 60);  // the answer arrives and is handled
    ASSERT_NE(JsonManagerEvent::existing(), nullptr);
    EXPECT_EQ(JsonManagerEvent::existing()->hasConn, c.usable);
    EXPECT_EQ(JsonDataRecode::UserStaus, 0);
    EXPECT_TRUE(store_->getString("playLoginData_json").has_value());
    world_->step(1.0f / 60);  // the game goes on
  }
}

}  // namespace
