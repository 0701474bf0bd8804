// A chapter in a content pack, end to end over real HTTP: the pack tool builds the packs, the
// loopback server serves them, the game's pack manager downloads pack 1 in the background at
// start, and the loading scene brings its bundle into memory and opens the chapter in it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/packs/http_pack_service.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/load.h"
#include "tests/game/frontend/menu_world.h"
#include "tools/devserver/dev_server.h"
#include "tools/packtool/pack_builder.h"

namespace menu_test {
namespace {

class PackDownloadFlow : public MenuWorldTest {
 protected:
  void SetUp() override {
    MenuWorldTest::SetUp();
    // pack1 holds the chapter "lvl2"; the other packs are empty.
    dir_.write("packsrc/pack1/scenes/lvl2.json", plainScene("lvl2").dump(1));
    std::string problem;
    ASSERT_TRUE(packtool::buildAll(dir_.path() + "/packsrc", dir_.path() + "/served", problem)) << problem;
    server_ = std::make_unique<devserver::DevServer>(dir_.path() + "/served");
    ASSERT_TRUE(server_->start());
    std::ifstream load(vtest::kLoadScene);
    dir_.write("assets/scenes/Load.json", std::string(std::istreambuf_iterator<char>(load), {}));
    writeScene("SelectScene", menuScene({}));
  }
  void TearDown() override {
    GameAssetPack::setService(nullptr);
    service_.reset();
    if (server_) server_->stop();
    MenuWorldTest::TearDown();
  }
  // The pack manager on the HTTP service, started as the application does.
  void startPacks() {
    eng::HttpPackService::Settings s;
    s.baseUrl = server_->packsUrl();
    s.dataDir = dir_.path() + "/data";
    s.stallTimeoutMs = 2000;
    service_ = std::make_shared<eng::HttpPackService>(s);
    GameAssetPack::setService(service_);
    GameAssetPack::Instance()->init();
  }
  // Frames (with a little real time for the transfer) until `done` or about ten seconds.
  template <class F>
  bool runUntil(F done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      steps(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  GameAssetPack* packs() const { return GameAssetPack::Instance(); }
  bool requested(const std::string& path) const {
    for (const auto& r : server_->requests())
      if (r.path == path) return true;
    return false;
  }
  void enterChapterOfPack1() {
    Load::SceneName = "lvl2";
    Load::SceneIndex = 2;
    Load::packIndex = 1;
    ASSERT_TRUE(world_->loadScene("Load"));
  }

  std::unique_ptr<devserver::DevServer> server_;
  std::shared_ptr<eng::HttpPackService> service_;
};

TEST_F(PackDownloadFlow, PackOneArrivesInTheBackgroundAndItsChapterOpensThroughTheLoadingScene) {
  startPacks();
  EXPECT_FALSE(packs()->getCanPlay(1));
  ASSERT_TRUE(runUntil([&] { return packs()->getCanPlay(1); })) << "pack1 was not downloaded";
  EXPECT_TRUE(service_->isDownloaded("pack1"));

  enterChapterOfPack1();
  ASSERT_TRUE(runUntil([&] { return world_->sceneName() == "lvl2"; })) << world_->sceneName();
  EXPECT_NE(find("lvl2Marker"), nullptr);
  EXPECT_TRUE(errors().empty());
  // The loading scene asked for the next missing pack in the background.
  EXPECT_TRUE(runUntil([&] { return requested("/packs/pack2.zip"); }));
}

TEST_F(PackDownloadFlow, ABrokenDownloadLeavesThePackMissingAndTheLoaderReturnsToTheMenu) {
  for (auto failure : {devserver::PackFailure::WrongHash, devserver::PackFailure::Truncated,
                       devserver::PackFailure::NotFound, devserver::PackFailure::StopMidway}) {
    SCOPED_TRACE(int(failure));
    server_->clearFailures();
    server_->failPack("pack1.zip", failure);
    server_->clearRequests();
    startPacks();
    ASSERT_TRUE(runUntil([&] { return requested("/packs/pack1.zip") && !packs()->isDownLoadIng; }));
    EXPECT_FALSE(packs()->getCanPlay(1));
    EXPECT_FALSE(service_->isDownloaded("pack1"));

    enterChapterOfPack1();
    ASSERT_TRUE(runUntil([&] { return world_->sceneName() == "SelectScene"; })) << world_->sceneName();
    GameAssetPack::setService(nullptr);
    service_.reset();
  }
}

}  // namespace
}  // namespace menu_test
