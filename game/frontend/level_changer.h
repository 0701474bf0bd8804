#pragma once
// The full-screen fade of a scene, and every change of scene behind it. A request covers the
// screen ("FadeOut"); when the cover is complete (OnFadeComplete, called by the fade-out
// clip's event) either the callback runs and the screen is uncovered again ("FadeIn"), or
// the scene "Load" is loaded, which loads Load::SceneName. A pending callback wins over a
// pending scene change.
//
// Without an animator (or with one lacking the "FadeOut" state, or switched off) the cover is
// taken as complete in the next frame. A request made while the screen is still covered (from
// inside a callback) completes in the next frame too, without fading out again; the screen is
// uncovered once no request is left. The fade-out's event reaches only the components of the
// animator's own object, so this component sits beside its animator.
//
// One per scene: LevelChanger::instance().
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

namespace eng {
class Animator;
}

class LevelChanger : public eng::Component, public SceneSingleton<LevelChanger> {
  VEL_TYPE(LevelChanger)
  VEL_INVOKABLE(LevelChanger)

 public:
  static constexpr const char* kFadeOut = "FadeOut";
  static constexpr const char* kFadeIn = "FadeIn";

  // ---- scene fields ----
  eng::Ref<eng::Animator> animator;

  // ---- state ----
  // Set when a scene change is pending; never cleared (a new request overwrites it).
  std::string sceneName;
  // Set when the fade only hides work in the current scene.
  std::function<void()> callBack;

  LevelChanger() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Loads `name` through the loading scene, as a scene of the base game (pack 0; the level
  // number is kept).
  void FadeToScene(const std::string& name);
  void FadeToMainMenu();
  // Sets the loader's target (scene, level, pack) and loads it through the loading scene.
  void FadeToSceneMenu(const std::string& name, int sceneIndex, int packIndex);
  // FadeToScene(Load::SceneIndex).
  void FadeToScene();
  // Records the level and loads the loader's current target again.
  void FadeToScene(int sceneIndex);
  // Covers the screen, runs `call`, uncovers it.
  void FadeToCallBack(std::function<void()> call);
  // The screen is covered.
  void OnFadeComplete();

  // The screen is covered and not being uncovered.
  bool covered() const { return covered_; }
  // A cover has been asked for and not completed yet.
  bool fading() const { return fadePending_ || animatorFading_; }

 private:
  bool canAnimate() const;
  void fadeOut();
  void fire(const char* trigger);

  bool covered_ = false;
  bool fadePending_ = false;        // completes in the frame after fadeFrame_
  bool animatorFading_ = false;     // the animator's fade-out is running
  std::uint64_t fadeFrame_ = 0;
};
