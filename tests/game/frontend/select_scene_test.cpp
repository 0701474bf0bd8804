// The real menu room, loading scene and logo, played through the real finger path.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/asset_pack_info_controller.h"
#include "engine/packs/local_pack_service.h"
#include "game/frontend/room000.h"
#include "tests/game/frontend/menu_world.h"
#include "tools/packtool/pack_builder.h"

namespace menu_test {
namespace {
namespace fs = std::filesystem;

std::string slurp(const std::string& p) { std::ifstream f(p); std::stringstream s; s << f.rdbuf(); return s.str(); }

class RealMenu : public MenuWorldTest {
 protected:
  void SetUp() override {
    MenuWorldTest::SetUp();
    const std::string a = dir_.path() + "/assets";
    for (const char* n : {"SelectScene", "Load", "Logo"})
      dir_.write(std::string("assets/scenes/") + n + ".json", slurp(std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/" + n + ".json"));
    for (const char* n : {"workshop", "chapter14"})
      if (const std::string from = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/" + n + ".json"; fs::exists(from))
        dir_.write(std::string("assets/scenes/") + n + ".json", slurp(from));
    fs::create_directory_symlink(oldRoot_ + "/Tool", a + "/Tool");
    fs::create_directory_symlink(oldRoot_ + "/allLan", a + "/allLan");
    fs::create_directory_symlink(oldRoot_ + "/Sounds", a + "/Sounds");
    fs::create_directory_symlink(oldRoot_ + "/models", a + "/models");  // the scenes' models
  }
  void openReal() {
    ASSERT_TRUE(world_->loadScene("SelectScene"));
    steps(1);
    ASSERT_NE(rm(), nullptr);
    for (int i = 0; i < 60 && rm()->isInvoking("doSaveStep"); ++i) steps(1);
    steps(2);
  }
  // A screen point whose ray reaches `path`'s collider first.
  std::optional<eng::Vec2> pointOn(const std::string& path) const {
    eng::SceneObject* o = find(path);
    if (!o) return std::nullopt;
    const eng::Vec2 c = screenPointOf(path);
    for (int r = 0; r <= 300; r += 6)
      for (int dy = -r; dy <= r; dy += 6)
        for (int dx = -r; dx <= r; dx += 6) {
          const eng::Vec2 p = c + eng::Vec2(float(dx), float(dy));
          if (sceneHitAt(p) == o && eng::raycast(*world_, p, 1u << eng::kUILayer).empty()) return p;
        }
    return std::nullopt;
  }
  void waitScene(const std::string& name, int frames = 900) {
    for (int i = 0; i < frames && world_->sceneName() != name; ++i) steps(1);
    ASSERT_EQ(world_->sceneName(), name);
  }
  // The scenes play without a logged error.
  void expectNoErrors() {
    for (auto& e : errors()) ADD_FAILURE() << "error logged: " << e;
  }
};

// Door 14 leads into the first chapter.
TEST_F(RealMenu, FirstRunGuideThroughDoorZeroIntoChapter14) {
  if (!fs::exists(std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json"))
    GTEST_SKIP() << "assets/scenes/chapter14.json is not there yet: door 14 stays shut";
  usePacks();
  setState(0, false, 0);
  openReal();
  EXPECT_EQ(curPart(), "0");
  EXPECT_TRUE(shown("UI/BtnCont"));
  EXPECT_TRUE(shown("TitleView/Glow0"));
  EXPECT_FALSE(shown("UI/DownloadWin"));
  EXPECT_FALSE(shown("UI/Tutorial"));
  stepSeconds(0.6f);
  EXPECT_NEAR(find("UI/TitleOverlay/Banner")->getComponent<eng::UiImage>()->color.a, 1, 1e-3);
  EXPECT_FALSE(door(1)->canOn);
  tapUi("UI/BtnCont/StartBtn");
  EXPECT_FALSE(shown("UI/BtnCont"));
  EXPECT_FALSE(shown("TitleView/Glow0"));
  // title → hall → door 0 (guide)
  for (int i = 0; i < 600 && !(curPart() == "0_0_0" && input().isOn()); ++i) steps(1);
  ASSERT_EQ(curPart(), "0_0_0");
  EXPECT_TRUE(shown("UI/Tutorial"));
  EXPECT_EQ(soundCount("varn_stone_slider_loop"), 1);
  stepSeconds(1.4f);
  EXPECT_NEAR(find("Hall/Door14/DoorSlot/Slab")->localPosition().z, -0.11f, 1e-4);
  GotoLevelItem* e = entryOf(0);
  ASSERT_TRUE(e->hasReady);
  // the camera at the door; the entry under a finger
  auto at = pointOn("Hall/Door14/Entry");
  ASSERT_TRUE(at.has_value());
  tap(*at);
  waitScene("Load");
  waitScene("chapter14");
  // The chapter plays as it does when started on its own: the door's camera move was cut
  // off by the fade, and input and the gate are as the chapter's own start-up leaves them.
  startChapter();
  stepSeconds(1);
  EXPECT_TRUE(input().isOn());
  ASSERT_NE(gm(), nullptr);
  EXPECT_TRUE(gm()->allCanClick);
  // A drag looks around, as the first thing a player tries.
  eng::SceneObject* view = eng::Camera::main(*world_)->object();
  const eng::Quat before = view->rotation();
  const eng::Vec2 from = emptyPoint();
  press(from);
  for (int i = 1; i <= 10; ++i) moveTo(from + eng::Vec2(12.0f * float(i), 0));
  release();
  stepSeconds(1);
  EXPECT_GT(1 - std::abs(glm::dot(before, view->rotation())), 1e-5f) << "the view does not turn under a drag";
  expectNoErrors();
}

TEST_F(RealMenu, AfterTheGuideStartGoesToTheCurrentDoorAndUpComesBack) {
  usePacks();
  setState(0, false, 10);
  openReal();
  tapUi("UI/BtnCont/StartBtn");
  for (int i = 0; i < 600 && !(curPart() == "0_0_0" && input().isOn()); ++i) steps(1);
  ASSERT_EQ(curPart(), "0_0_0");
  EXPECT_NEAR(find("Hall/Door14/DoorSlot/Slab")->localPosition().z, -0.11f, 1e-4);
  EXPECT_TRUE(entryOf(0)->hasReady);
  EXPECT_FALSE(shown("UI/Tutorial"));
  // up to the hall
  tapUi("UI/UpBtn");
  waitForInput();
  ASSERT_EQ(curPart(), "0_0");
  // double tap on door 14 from the hall
  auto at = pointOn("Hall/Door14");
  ASSERT_TRUE(at.has_value()) << "door 14 cannot be touched from the hall";
  tap(*at); tap(*at);
  waitForInput();
  ASSERT_EQ(curPart(), "0_0_0");
  // door 15 shut: not touchable from the hall
  tapUi("UI/UpBtn");
  waitForInput();
  ASSERT_EQ(curPart(), "0_0");
  EXPECT_FALSE(door(1)->canOn);
  // up again: the title
  tapUi("UI/UpBtn");
  waitForInput();
  ASSERT_EQ(curPart(), "0");
  EXPECT_TRUE(shown("UI/BtnCont"));
  expectNoErrors();
}

TEST_F(RealMenu, DownloadWindowOpensForAMissingPack) {
  usePacks().setSize("pack1", 89128960);
  setState(1, false, 10);
  openReal();
  // pretend door 15 leads to a packed chapter
  GotoLevelItem* e = entryOf(1);
  e->levelName = "lvl2";
  e->setReady();
  e->turnOn();
  EXPECT_FALSE(e->enter());
  EXPECT_TRUE(shown("UI/DownloadWin"));
  EXPECT_TRUE(shown("UI/DownloadWin/Panel/Status"));
  EXPECT_FALSE(shown("UI/DownloadWin/Panel/DownloadBtn"));
  stepSeconds(0.5f);
  EXPECT_TRUE(shown("UI/DownloadWin/Panel/DownloadBtn"));
  const std::string label = find("UI/DownloadWin/Panel/DownloadBtn/Label")->getComponent<eng::UiText>()->text;
  EXPECT_EQ(label.size() - label.rfind(" 85 MB"), 6u) << label;
  tapUi("UI/DownloadWin/Panel/DownloadBtn");
  stepSeconds(0.5f);
  EXPECT_EQ(find("UI/DownloadWin/Panel/ProgressBar/Percent")->getComponent<eng::UiText>()->text, "7.0% - 85MB");
  EXPECT_TRUE(shown("UI/DownloadWin/Panel/ProgressBar"));
  EXPECT_FALSE(shown("UI/DownloadWin/Panel/CloseBtn"));
  EXPECT_TRUE(shown("UI/DownloadWin"));
  expectNoErrors();
}

TEST_F(RealMenu, OptionsAndLanguageWindows) {
  usePacks();
  setState(0, false, 10);
  openReal();
  tapUi("UI/OptionsBtn");
  steps(2);
  ASSERT_TRUE(shown("UI/PopUICont/OptionsPanel"));
  tapUi("UI/PopUICont/OptionsPanel/LanguageBtn");
  steps(2);
  ASSERT_TRUE(shown("UI/PopUICont/LanguageSelect"));
  tapUi("UI/PopUICont/LanguageSelect/LanDe");
  steps(2);
  EXPECT_FALSE(shown("UI/PopUICont/LanguageSelect"));
  tapUi("UI/PopUICont/OptionsPanel/Close");
  steps(2);
  EXPECT_FALSE(shown("UI/PopUICont/OptionsPanel"));
  expectNoErrors();
}

TEST_F(RealMenu, LogoAndLoadScenes) {
  usePacks();
  ASSERT_TRUE(world_->loadScene("Logo"));
  waitScene("SelectScene", 120);
  Load::SceneName = "workshop";
  Load::packIndex = 0;
  ASSERT_TRUE(world_->loadScene("Load"));
  waitScene("workshop", 600);
  expectNoErrors();
}

// ---- a chapter in a content pack ----

// The real menu room and loading scene with packs shipped beside the game (the local pack
// service), built by the pack tool: pack 1 holds the small chapter 15 of
// tests/fixtures/packs, or nothing.
class RealMenuWithPacks : public RealMenu {
 protected:
  void TearDown() override {
    GameAssetPack::setService(nullptr);
    RealMenu::TearDown();
  }
  void shipPacks(bool withChapter15) {
    std::string src = std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/packs";
    if (!withChapter15) {
      dir_.write("emptysrc/pack1/pack.json", R"({ "chapters": [] })");
      src = dir_.path() + "/emptysrc";
    }
    std::string problem;
    ASSERT_TRUE(packtool::buildAll(src, dir_.path() + "/packs", problem)) << problem;
    GameAssetPack::setService(std::make_shared<eng::LocalPackService>(dir_.path() + "/packs"));
    GameAssetPack::Instance()->init();
    // Chapter 14 is finished: door 15 is the current door and its opening has been shown.
    setState(1, false, 10);
  }
  // From the title view the start control flies to the hall and on to the current door.
  void walkToDoor15() {
    tapUi("UI/BtnCont/StartBtn");
    for (int i = 0; i < 900 && !(curPart() == "0_0_1" && input().isOn()); ++i) steps(1);
  }
  eng::Quat leftWing() const { return find("Hall/Door15/Wings/LeftDoor")->localRotation(); }
};

TEST_F(RealMenuWithPacks, ADoorWhosePackHoldsItsChapterLeadsThroughTheLoadingSceneIntoIt) {
  shipPacks(true);
  openReal();
  walkToDoor15();
  ASSERT_EQ(curPart(), "0_0_1");
  GotoLevelItem* entry = entryOf(1);
  ASSERT_TRUE(entry->hasReady);
  EXPECT_TRUE(samePose(leftWing(), eng::eulerToQuat({0, 0, -90}))) << "the wings stand open";
  auto at = pointOn("Hall/Door15/Entry");
  ASSERT_TRUE(at.has_value());
  tap(*at);
  waitScene("Load");
  EXPECT_EQ(Load::SceneName, "chapter15");
  EXPECT_EQ(Load::packIndex, 1);
  waitScene("chapter15");
  EXPECT_EQ(GameAssetPack::Instance()->memorypatch, "pack1") << "the pack's bundle is in memory";
  startChapter();
  EXPECT_EQ(curPart(), "15");
  ASSERT_NE(gm(), nullptr);
  // The bell (the pack's own template) is the chapter's first step; the interface is the game's.
  BaseActionItem* bell = find("Hall/Bell") ? find("Hall/Bell")->getComponent<BaseActionItem>() : nullptr;
  ASSERT_NE(bell, nullptr);
  EXPECT_TRUE(bell->hasReady);
  EXPECT_TRUE(shown("UI/HintBtn"));
  expectNoErrors();
}

TEST_F(RealMenuWithPacks, ADoorWhosePackIsHereWithoutItsChapterStaysShut) {
  shipPacks(false);
  openReal();
  const eng::Quat closed = leftWing();
  EXPECT_FALSE(entryOf(1)->chapterInGame());
  EXPECT_FALSE(door(1)->canOn);
  EXPECT_FALSE(entryOf(1)->hasReady);
  walkToDoor15();
  EXPECT_NE(curPart(), "0_0_1") << "the hall does not move to a shut door";
  EXPECT_FALSE(entryOf(1)->enter());
  steps(10);
  EXPECT_EQ(world_->sceneName(), "SelectScene");
  EXPECT_TRUE(samePose(leftWing(), closed)) << "the wings stay shut";
  EXPECT_FALSE(shown("UI/DownloadWin")) << "nothing is to be downloaded";
}

}  // namespace
}  // namespace menu_test
