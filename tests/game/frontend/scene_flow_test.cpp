// Changing scenes: the fade (LevelChanger) and what its requests leave for the loading
// scene, the loading scene (Load) with and without content packs, and the logo scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/scene/scene_load_op.h"
#include "engine/tween/tween_manager.h"
#include "game/frontend/logo_load.h"
#include "tests/game/frontend/menu_world.h"

namespace menu_test {
namespace {

// A scene with the fade: with the fade animation of the game's scenes (a fade-in played at
// start, a fade-out whose end calls OnFadeComplete), or without an animator.
json stageScene(bool withAnimator) {
  // The FadeOut event sits at 0.5, the clip's full length, so OnFadeComplete comes at its end.
  // Without an animator the field stays unset, and the changer has to complete the cover by
  // itself.
  json fade = {{"name", "Fade"}, {"components", json::array()}};
  if (withAnimator) {
    fade["components"].push_back(
        {{"type", "Animator"},
         {"fields",
          {{"states",
            {{{"name", "FadeIn"}, {"clip", {{"length", 0.5}}}},
             {{"name", "FadeOut"},
              {"clip", {{"length", 0.5}, {"events", {{{"t", 0.5}, {"method", "OnFadeComplete"}}}}}}}}},
           {"transitions",
            {{{"from", ""}, {"to", "FadeIn"}, {"trigger", "FadeIn"}},
             {{"from", ""}, {"to", "FadeOut"}, {"trigger", "FadeOut"}}}},
           {"defaultState", "FadeIn"}}}});
    fade["components"].push_back({{"type", "LevelChanger"}, {"fields", {{"animator", "."}}}});
  } else {
    fade["components"].push_back({{"type", "LevelChanger"}});
  }
  return {{"name", "Stage"}, {"objects", json::array({fade})}};
}

class SceneFlowTest : public MenuWorldTest {
 protected:
  void SetUp() override {
    MenuWorldTest::SetUp();
    // The menu is where failed loads and the logo end up, so it must exist for every test here.
    writeScene("SelectScene", plainScene("SelectScene"));
  }
  // Frames until the scene is `name` (at most `limit`); -1 when it never is.
  int framesUntilScene(const std::string& name, int limit = 400) {
    // Looks before it steps: 0 means the scene was already there, and 1 that a single frame
    // brought it.
    for (int n = 0; n <= limit; ++n) {
      if (world_->sceneName() == name) return n;
      steps(1);
    }
    return -1;
  }
};

// ---- the fade ----

class LevelChangerFade : public SceneFlowTest {
 protected:
  void openStage(bool withAnimator) {
    // A plain scene without the loader component, so the change stops here and the target left in
    // Load can be checked undisturbed.
    writeScene("Load", plainScene("Load"));  // only where a scene change lands
    writeScene("Stage", stageScene(withAnimator));
    ASSERT_TRUE(world_->loadScene("Stage"));
    steps(1);
    ASSERT_NE(changer(), nullptr);
  }
  LevelChanger* changer() const { return LevelChanger::instance(); }
  std::string animState() const {
    return changer()->animator ? changer()->animator->currentStateInfo().name : std::string();
  }
};

// One request to the fade and the three values it should leave in Load.
struct RequestCase {
  const char* name;
  std::function<void(LevelChanger&)> request;
  std::string sceneName;
  int sceneIndex;
  int packIndex;
};

// Each case starts from lvl2, index 2, pack 1, so the expected values show what a request leaves
// alone: FadeToScene(7) replaces the index only, while FadeToScene("Credits") replaces the name,
// sets the pack to 0 and keeps index 2.
TEST_F(LevelChangerFade, EveryRequestGoesThroughTheLoadingScene) {
  const RequestCase cases[] = {
      {"FadeToMainMenu", [](LevelChanger& c) { c.FadeToMainMenu(); }, "SelectScene", 0, 0},
      {"FadeToSceneMenu", [](LevelChanger& c) { c.FadeToSceneMenu("lvl4", 4, 2); }, "lvl4", 4, 2},
      {"FadeToScene() keeps the target", [](LevelChanger& c) { c.FadeToScene(); }, "lvl2", 2, 1},
      {"FadeToScene(level) keeps scene and pack", [](LevelChanger& c) { c.FadeToScene(7); }, "lvl2", 7, 1},
      {"FadeToScene(name) loads that scene", [](LevelChanger& c) { c.FadeToScene("Credits"); }, "Credits", 2, 0},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    openStage(false);
    // The loader's target as a chapter entered earlier left it.
    Load::SceneName = "lvl2";
    // Load's target is static and outlives scenes, so each round sets it again, or it would start
    // from the previous round's values.
    Load::SceneIndex = 2;
    Load::packIndex = 1;
    c.request(*changer());
    // The target is checked before any frame runs: it must be in place at the request, not at the
    // end of the fade.
    EXPECT_EQ(Load::SceneName, c.sceneName);
    EXPECT_EQ(Load::SceneIndex, c.sceneIndex);
    EXPECT_EQ(Load::packIndex, c.packIndex);
    EXPECT_EQ(world_->sceneName(), "Stage") << "the change waits for the screen to be covered";
    EXPECT_EQ(framesUntilScene("Load", 3), 1) << "without an animator the cover completes in the next frame";
  }
}

TEST_F(LevelChangerFade, SceneChangeStopsRunningTweensWithoutTheirEnd) {
  openStage(false);
  int completed = 0;
  // A tween of no object: only a stop from outside ends it before its time.
  eng::TweenHandle t = world_->tweens().value(nullptr, 10, [](float) {}).onComplete([&] { ++completed; });
  changer()->FadeToMainMenu();
  ASSERT_EQ(framesUntilScene("Load", 3), 1);
  EXPECT_FALSE(t.isActive());
  // Eleven seconds go past the tween's ten, so one that had survived the change would have
  // completed by now.
  stepSeconds(11);
  EXPECT_EQ(completed, 0);
}

TEST_F(LevelChangerFade, WithTheAnimatorTheFadeOutsEndCompletesIt) {
  openStage(true);
  int ran = 0;
  changer()->FadeToCallBack([&] { ++ran; });
  // The fade-out lasts 0.5 seconds: at 0.4 the callback must not have run, and at 0.4 + 0.15 =
  // 0.55 it must have.
  stepSeconds(0.4f);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(animState(), "FadeOut");
  stepSeconds(0.15f);
  EXPECT_EQ(ran, 1);
  steps(1);
  EXPECT_EQ(animState(), "FadeIn") << "uncovered after the callback";
  EXPECT_EQ(world_->sceneName(), "Stage");
}

class LevelChangerBothWays : public LevelChangerFade, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelChangerBothWays, CallbackWinsOverAPendingSceneChange) {
  openStage(GetParam());
  int ran = 0;
  changer()->FadeToSceneMenu("lvl3", 3, 1);
  changer()->FadeToCallBack([&] { ++ran; });
  // One second is enough for the fade-out of 0.5. The further second below would expose a late
  // scene change or a second run of the callback.
  stepSeconds(1);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(changer()->callBack);
  EXPECT_FALSE(changer()->covered());
  stepSeconds(1);
  EXPECT_EQ(world_->sceneName(), "Stage");
  EXPECT_EQ(ran, 1);
}

// The second request is made while the first callback is still running. It would be lost if the
// changer emptied its stored callback after the call instead of before it.
TEST_P(LevelChangerBothWays, CallbackThatAsksForAnotherFadeKeepsIt) {
  const bool withAnimator = GetParam();
  openStage(withAnimator);
  std::vector<std::string> order;
  bool coveredDuringSecond = false;
  changer()->FadeToCallBack([&] {
    order.push_back("first");
    changer()->FadeToCallBack([&] {
      order.push_back("second");
      coveredDuringSecond = changer()->covered();
    });
  });
  // Two fade-outs of 0.5 seconds take one second, which leaves half a second to uncover again.
  stepSeconds(1.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(coveredDuringSecond) << "the screen stays covered between the two";
  EXPECT_FALSE(changer()->covered());
  EXPECT_FALSE(changer()->fading());
  if (withAnimator) {
    EXPECT_EQ(animState(), "FadeIn");
  }
  stepSeconds(1);
  EXPECT_EQ(order.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(SceneFlow, LevelChangerBothWays, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "WithAnimator" : "WithoutAnimator");
                         });

// ---- the loading scene ----

enum class BundleHolds { Nothing /* cannot be opened */, TheScene, OtherScenes };

// A row holds the loader's target, the state of the packs and the outcome to expect. `present`
// lists the packs already downloaded, which is separate from what their bundle contains.
struct LoadCase {
  const char* name;
  int packIndex;
  const char* sceneName;
  std::set<std::string> present;
  BundleHolds bundle;
  std::string arrivesAt;
  bool atLeast100Frames;
  std::string deleted;          // "" when no pack is deleted
  std::string backgroundFetch;  // the pack fetched in the background ("" when none)
};

// In the rows with a pack, the background fetch expected is the one after packIndex: 1 gives pack2
// and 2 gives pack3, even where pack1 itself is missing. A deletion is expected only where the
// pack was present but its bundle failed to open or lacked the scene.
const LoadCase kLoadCases[] = {
    {"BaseGameSceneDirect", 0, "chapter14", {}, BundleHolds::Nothing, "chapter14", true, "", ""},
    {"BaseGameSceneMissing", 0, "nowhere", {}, BundleHolds::Nothing, "SelectScene", false, "", ""},
    {"PackMissingBackToMenu", 1, "lvl2", {}, BundleHolds::TheScene, "SelectScene", false, "", "pack2"},
    {"SceneFromThePacksBundle", 1, "lvl2", {"pack1"}, BundleHolds::TheScene, "lvl2", true, "", "pack2"},
    {"BundleFailsBackToMenuAndDeletes", 1, "lvl2", {"pack1"}, BundleHolds::Nothing, "SelectScene", false, "pack1", "pack2"},
    {"BundleWithoutSceneBackToMenuAndDeletes", 2, "lvl4", {"pack1", "pack2"}, BundleHolds::OtherScenes, "SelectScene",
     false, "pack2", "pack3"},
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadingScene : public SceneFlowTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingScene, LoadsTheTargetOrReturnsToTheMenu) {
  const LoadCase& c = GetParam();
  writeScene("Load", loadScene());
  const std::string pack = "pack" + std::to_string(c.packIndex);
  std::map<std::string, std::vector<std::string>> bundles;
  // For Nothing the map gets no entry for the pack, which is how a bundle that cannot be opened is
  // set up.
  if (c.bundle == BundleHolds::TheScene) bundles[pack] = {c.sceneName};
  if (c.bundle == BundleHolds::OtherScenes) bundles[pack] = {"elsewhere"};
  usePacks(c.present, bundles);
  Load::SceneName = c.sceneName;
  Load::SceneIndex = 3;
  Load::packIndex = c.packIndex;

  ASSERT_TRUE(world_->loadScene("Load"));
  const int frames = framesUntilScene(c.arrivesAt);
  ASSERT_GE(frames, 0) << "never reached " << c.arrivesAt << "; now in " << world_->sceneName();
  if (c.atLeast100Frames) {
    // The counter climbs by one a frame up to 100, so a successful load takes at least 100 frames,
    // with ten to spare for starting and switching.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 110);
  } else {
    EXPECT_LE(frames, 8) << "a failure returns to the menu at once";
  }
  // A few more frames show that the scene reached is final and not left again.
  steps(3);
  EXPECT_EQ(world_->sceneName(), c.arrivesAt);
  // Compares the whole list: exactly one removal of that pack, or none at all. The retrieve calls
  // below may include other packs, so there the wanted one is searched for.
  EXPECT_EQ(packCalls("remove"), c.deleted.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.deleted});
  const std::vector<std::string> retrieved = packCalls("retrieve");
  if (c.backgroundFetch.empty())
    EXPECT_TRUE(retrieved.empty()) << "a base-game scene asks nothing of the packs";
  else
    EXPECT_NE(std::find(retrieved.begin(), retrieved.end(), c.backgroundFetch), retrieved.end())
        << "no background fetch of " << c.backgroundFetch;
  if (!c.deleted.empty()) {
    EXPECT_FALSE(GameAssetPack::Instance()->getCanPlay(c.packIndex));
  }
}

INSTANTIATE_TEST_SUITE_P(SceneFlow, LoadingScene, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

TEST_F(SceneFlowTest, LoaderCounterClimbsOneAFrameAndLetsTheSceneInAtHundred) {
  writeScene("Load", loadScene());
  Load::SceneName = "chapter14";
  ASSERT_TRUE(world_->loadScene("Load"));
  Load* loader = find("Loader")->getComponent<Load>();
  float last = 0;
  int frames = 0;
  bool allowedEarly = false;
  // The loader pointer is good only while its scene lives, so the scene's name is checked right
  // after each step, before the pointer is used. The frame limit keeps a stuck loader from hanging
  // the test.
  for (;;) {
    steps(1);
    ++frames;
    if (world_->sceneName() != "Load") break;  // the loader is gone with its scene
    ASSERT_GE(loader->nowProcess, last);
    ASSERT_LE(loader->nowProcess - last, 1.0f);
    last = loader->nowProcess;
    if (loader->asyncOperation && loader->asyncOperation->allowSceneActivation && loader->nowProcess < 100)
      allowedEarly = true;
    ASSERT_LT(frames, 1000);
  }
  EXPECT_FALSE(allowedEarly);
  EXPECT_GE(frames, 100);
  // The value is read after a step that stayed in Load, so 99 may be the last one seen: the frame
  // that reaches 100 can also change the scene.
  EXPECT_GE(last, 99);
  EXPECT_EQ(world_->sceneName(), "chapter14");
}

// ---- the logo ----

TEST_F(SceneFlowTest, LogoLoadsTheMenuAfterOneSecond) {
  writeScene("Logo", {{"name", "Logo"}, {"objects", {{{"name", "Logo"}, {"components", {{{"type", "LogoLoad"}}}}}}}});
  ASSERT_TRUE(world_->loadScene("Logo"));
  // The two waits lie on either side of the one-second mark: 0.9 is still the logo, 0.9 + 0.15 =
  // 1.05 is the menu.
  stepSeconds(0.9f);
  EXPECT_EQ(world_->sceneName(), "Logo");
  stepSeconds(0.15f);
  EXPECT_EQ(world_->sceneName(), "SelectScene");
}

}  // namespace
}  // namespace menu_test
