#pragma once
// A headless world for the content-pack tests: the scripted pack service installed as the
// manager's service, 60 Hz frames, the log, and a menu scene holding only the download
// window (labels, download and close buttons, the bar) as the menu room authors it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/frontend/asset_pack_info_controller.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/progress_bar.h"
#include "game/register_game.h"
#include "tests/support/fake_pack_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace asset_pack_test {

inline constexpr float kDt = 1.0f / 60;
// 85 MB exactly.
inline constexpr std::int64_t k85MB = 89128960;

// The download window as the menu scene holds it; the controller sits on the window itself.
inline const char* kWindowScene = R"({
  "name": "PackMenu",
  "objects": [
    { "name": "UI", "layer": "UI",
      "components": [ { "type": "UiRect" }, { "type": "Canvas" } ],
      "children": [
        { "name": "AssetPackWin", "layer": "UI",
          "components": [
            { "type": "UiRect", "fields": { "sizeDelta": [600, 400] } },
            { "type": "UiImage", "fields": { "color": [0.2, 0.2, 0.2, 0.9] } },
            { "type": "AssetPackInfoController", "fields": {
                "assetPackBaseInfoLabel": "UI/AssetPackWin/Info",
                "assetPackNetLabel": "UI/AssetPackWin/Net",
                "assetPackStatusLabel": "UI/AssetPackWin/Status",
                "assetPackDownloadLabel": "UI/AssetPackWin/DownloadBtn/Label",
                "assetPackDownloadButton": "UI/AssetPackWin/DownloadBtn",
                "closeButton": "UI/AssetPackWin/CloseBtn",
                "assetPackProgressBar": "UI/AssetPackWin/Bar" } } ],
          "children": [
            { "name": "Info", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiText", "fields": { "text": "This chapter is not on your device yet." } } ] },
            { "name": "Net", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiText", "fields": { "text": "No connection" } } ] },
            { "name": "Status", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiText", "fields": { "text": "Checking..." } } ] },
            { "name": "DownloadBtn", "layer": "UI",
              "components": [ { "type": "UiRect" }, { "type": "UiImage" },
                              { "type": "UiButton", "fields": { "onClick": [ { "target": "UI/AssetPackWin", "method": "StartDownload" } ] } } ],
              "children": [ { "name": "Label", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiText", "fields": { "text": "Download" } } ] } ] },
            { "name": "CloseBtn", "layer": "UI",
              "components": [ { "type": "UiRect" }, { "type": "UiImage" },
                              { "type": "UiButton", "fields": { "onClick": [ { "target": "UI/AssetPackWin", "method": "onCloseDown" } ] } } ] },
            { "name": "Bar", "layer": "UI",
              "components": [ { "type": "UiRect" },
                              { "type": "ProgressBar", "fields": { "slider": "UI/AssetPackWin/Bar/Fill", "percentLabel": "UI/AssetPackWin/Bar/Percent" } } ],
              "children": [
                { "name": "Fill", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiImage", "fields": { "imageType": 1, "fillMethod": 0 } } ] },
                { "name": "Percent", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiText", "fields": { "text": "" } } ] } ] }
          ] } ] } ] })";

// No scene: the manager alone, on the scripted service.
class PackWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    SaveLocalData::setStore(&store_);
    packs_ = std::make_shared<vtest::FakePackService>();
    GameAssetPack::setService(packs_);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
  }
  void TearDown() override {
    world_.reset();
    GameAssetPack::setService(nullptr);
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
  }

  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }
  void stepSeconds(float s) { steps(static_cast<int>(s / kDt + 0.5f)); }

  GameAssetPack* mgr() { return GameAssetPack::Instance(); }
  // The manager started on the packs present now.
  GameAssetPack* start() {
    GameAssetPack* m = mgr();
    m->init();
    return m;
  }
  std::vector<bool> marks() {
    return std::vector<bool>(mgr()->hasDownLoad.begin(), mgr()->hasDownLoad.end());
  }

  vtest::LogCapture log_;  // first in, last out: the world's teardown still logs into it
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::shared_ptr<vtest::FakePackService> packs_;
  std::unique_ptr<eng::World> world_;
};

// The menu scene with the download window.
class PackWindowWorld : public PackWorld {
 protected:
  void SetUp() override {
    PackWorld::SetUp();
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(world_->loadSceneFile(dir_.write("pack_menu.json", kWindowScene)));
    steps(1);
    ASSERT_NE(win(), nullptr);
  }

  AssetPackInfoController* win() const { return AssetPackInfoController::instance(); }
  bool windowShown() const { return win()->object()->activeInHierarchy(); }
  static bool shown(const eng::Component* c) { return c && c->object()->activeInHierarchy(); }
  static bool shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  bool netShown() const { return shown(win()->assetPackNetLabel.get()); }
  bool statusShown() const { return shown(win()->assetPackStatusLabel.get()); }
  bool downloadShown() const { return shown(win()->assetPackDownloadButton.get()); }
  bool closeShown() const { return shown(win()->closeButton.get()); }
  bool barShown() const { return shown(win()->assetPackProgressBar.get()); }
  ProgressBar* bar() const { return win()->assetPackProgressBar.get(); }
  std::string barText() const { return bar()->percentLabel->text; }
  float barFill() const { return bar()->slider->fillAmount; }
  std::string downloadText() const { return win()->assetPackDownloadLabel->text; }
  AssetPackInfoStatus status() const { return win()->infoStatus; }

  // A tap on a window button, as the touch dispatch does it (nothing when it is hidden).
  void press(eng::SceneObject* button) {
    ASSERT_NE(button, nullptr);
    button->getComponent<eng::UiButton>()->click();
    steps(1);
  }
  void pressDownload() { press(win()->assetPackDownloadButton.get()); }
  void pressClose() { press(win()->closeButton.get()); }

  // The player taps the door of a chapter in pack n: false, and the window opens.
  void tapDoorOf(int n) {
    ASSERT_FALSE(mgr()->getReady(n));
    steps(1);
  }
  // Door, size answered, Download pressed: the window is downloading pack n.
  void downloading(int n, std::int64_t bytes = k85MB) {
    packs_->setSize("pack" + std::to_string(n), bytes);
    tapDoorOf(n);
    steps(1);
    ASSERT_EQ(status(), AssetPackInfoStatus::PACKSTATUS_NEEDS_DOWNLOAD);
    pressDownload();
    ASSERT_EQ(status(), AssetPackInfoStatus::PACKSTATUS_DOWNLOADING);
    ASSERT_NE(request(n), nullptr);
  }
  std::shared_ptr<vtest::FakePackRequest> request(int n) const { return packs_->lastRequest("pack" + std::to_string(n)); }

  vtest::TempFolder dir_{"pack_window"};
};

}  // namespace asset_pack_test
