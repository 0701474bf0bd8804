#include "game/frontend/level_changer.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/frontend/load.h"

VEL_INVOKES(LevelChanger, eng::Component, VEL_CALL(OnFadeComplete) VEL_CALL(FadeToMainMenu))

void LevelChanger::fields(eng::FieldVisitor& v) { v.field("animator", animator); }

void LevelChanger::FadeToScene(const std::string& name) {
  // The loading scene loads Load::SceneName, so the name goes there as well: a scene asked
  // for by name is that scene, not the last chapter.
  Load::SceneName = name;
  Load::packIndex = 0;
  sceneName = name;
  fadeOut();
}

void LevelChanger::FadeToMainMenu() { FadeToSceneMenu(Load::kMenuScene, 0, 0); }

void LevelChanger::FadeToSceneMenu(const std::string& name, int sceneIndex, int packIndex) {
  Load::SceneIndex = sceneIndex;
  Load::SceneName = name;
  Load::packIndex = packIndex;
  sceneName = Load::kLoadScene;
  fadeOut();
}

void LevelChanger::FadeToScene() { FadeToScene(Load::SceneIndex); }

void LevelChanger::FadeToScene(int sceneIndex) {
  Load::SceneIndex = sceneIndex;
  sceneName = Load::kLoadScene;
  fadeOut();
}

void LevelChanger::FadeToCallBack(std::function<void()> call) {
  callBack = std::move(call);
  fadeOut();
}

void LevelChanger::awake() {
  setInstance(this);
  if (eng::Animator* a = animator.get()) {
    if (!a->hasState(kFadeOut))
      eng::log::warning(object()->path(), " LevelChanger: the animator has no state \"", kFadeOut,
                        "\"; fades complete in the next frame");
    else if (a->object() != object())
      eng::log::warning(object()->path(), " LevelChanger: the animator is on ", a->object()->path(),
                        "; its OnFadeComplete event reaches only the components of that object");
  }
}

bool LevelChanger::canAnimate() const {
  eng::Animator* a = animator.get();
  return a && a->hasState(kFadeOut) && a->isActiveAndEnabled();
}

void LevelChanger::fadeOut() {
  if (covered_ || !canAnimate()) {
    // Nothing to animate: the screen is already covered, or there is no fade.
    fadePending_ = true;
    fadeFrame_ = world().time().frameCount;
    return;
  }
  animatorFading_ = true;
  fire(kFadeOut);
}

void LevelChanger::fire(const char* trigger) {
  eng::Animator* a = animator.get();
  if (a && a->hasState(trigger)) a->setTrigger(trigger);
}

void LevelChanger::update() {
  if (fadePending_ && world().time().frameCount > fadeFrame_) {
    fadePending_ = false;
    OnFadeComplete();
  }
}

void LevelChanger::OnFadeComplete() {
  fadePending_ = false;
  animatorFading_ = false;
  covered_ = true;
  if (callBack) {
    // Cleared before it runs: a callback may ask for the next fade.
    std::function<void()> call = std::move(callBack);
    callBack = nullptr;
    call();
    if (fadePending_) return;  // a new request; it completes next frame under the cover
    covered_ = false;
    fire(kFadeIn);
    return;
  }
  if (sceneName.empty()) {
    eng::log::warning(object()->name(), " LevelChanger.OnFadeComplete: nothing was asked for; uncovering");
    covered_ = false;
    fire(kFadeIn);
    return;
  }
  // Every change of scene passes through the loading scene, whatever name was stored.
  world().tweens().killEvery(false);
  if (!world().loadScene(Load::kLoadScene)) {
    eng::log::error(object()->name(), " LevelChanger: the scene \"", Load::kLoadScene,
                    "\" could not be loaded; staying in this one");
    covered_ = false;
    fire(kFadeIn);
  }
}
