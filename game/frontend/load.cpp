/*
 * Takes the scene named by SceneName from request to activation. DoLoad, run at start, begins the
 * background load directly for the base game; for a pack it first has the pack manager bring the
 * bundle into memory and goes on in one of two callbacks. From then on update polls the load and
 * lets the new scene in. Failures along the way end in backToMenu.
 */
#include "game/frontend/load.h"

#include <algorithm>

#include "engine/scene/scene_load_op.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/frontend/game_asset_pack.h"

namespace {
// Load progress at which the scene is ready to activate.
constexpr float kReadyProgress = 0.9f;
constexpr float kFull = 100;
}  // namespace

void Load::DoLoad() {
  nowProcess = 0;
  if (packIndex <= 0) {
    startAsyncLoad();
    return;
  }
  GameAssetPack* packs = GameAssetPack::Instance();
  if (!packs) {
    eng::log::error("Load: no pack manager for pack ", packIndex, " of \"", SceneName, "\"; back to ", kMenuScene);
    backToMenu("no pack manager");
    return;
  }
  // The background fetch is started before the check, so it also runs when the wanted pack turns
  // out to be missing.
  packs->checkDownAssetPack(kBackgroundFetchFrom);
  if (!packs->getCanPlay(packIndex)) {
    eng::log::warning("Load: pack ", packIndex, " of \"", SceneName, "\" is not on the device; back to ", kMenuScene);
    backToMenu("pack missing");
    return;
  }
  // Should a callback run after this component is gone, the Ref reads null and nothing happens.
  eng::Ref<Load> self(this);
  packs->LoadAssetBandle(
      packIndex,
      [self] {
        if (Load* me = self.get()) me->LoadAssetOver();
      },
      [self] {
        if (Load* me = self.get()) me->LoadAssetFailed();
      });
}

void Load::LoadAssetOver() {
  if (world().hasScene(SceneName)) {
    startAsyncLoad();
    return;
  }
  eng::log::error("Load: pack ", packIndex, " is in memory but has no scene \"", SceneName,
                  "\"; back to ", kMenuScene, " and the pack is deleted");
  const int pack = packIndex;
  backToMenu("scene not in pack");
  if (GameAssetPack* packs = GameAssetPack::Instance()) packs->DelPack(pack);
}

void Load::LoadAssetFailed() {
  eng::log::error("Load: the bundle of pack ", packIndex, " could not be brought into memory; back to ", kMenuScene,
                  " and the pack is deleted");
  const int pack = packIndex;
  backToMenu("bundle failed");
  if (GameAssetPack* packs = GameAssetPack::Instance()) packs->DelPack(pack);
}

void Load::startAsyncLoad() {
  asyncOperation = world().loadSceneAsync(SceneName);
  if (!asyncOperation || asyncOperation->failed()) {
    eng::log::error("Load: the scene \"", SceneName, "\" cannot be loaded; back to ", kMenuScene);
    asyncOperation.reset();
    backToMenu("scene missing");
    return;
  }
  // Holds the loaded scene back until update has counted to 100; otherwise it could replace this
  // one earlier.
  asyncOperation->allowSceneActivation = false;
}

void Load::backToMenu(const char* why) {
  // The menu itself missing: nothing better to go to (loadScene logs it).
  if (!world().loadScene(kMenuScene))
    eng::log::error("Load: ", why, ", and the scene \"", kMenuScene, "\" could not be loaded either");
}

void Load::update() {
  eng::SceneLoadOp* op = asyncOperation.get();
  if (!op || op->isDone()) {
    if (op && op->failed()) {
      eng::log::error("Load: loading \"", op->sceneName(), "\" failed; back to ", kMenuScene);
      // Dropping the operation makes the next update return early, so the failure is handled once.
      asyncOperation.reset();
      backToMenu("load failed");
    }
    return;
  }
  const float p = op->progress();
  // Progress 0.5 gives the target 50 and the counter waits there; from 0.9 on the target is 100.
  const float target = p >= kReadyProgress ? kFull : static_cast<float>(static_cast<int>(p * 100));
  if (target > nowProcess) nowProcess = std::min(kFull, nowProcess + 1);
  if (nowProcess >= kFull) op->allowSceneActivation = true;
}
