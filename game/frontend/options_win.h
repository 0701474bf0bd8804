#pragma once
// The in-chapter options window: one sound button with two faces (sounds on / off; it flips
// the music with it), the way out to the menu room, a new start of the chapter, the store
// page, the language list and close. It fades in when shown and out when closed: each frame
// the group's opacity moves by the frame time over showT (hideT), stopping at exactly 1 (0).
// The chapter controller is told hideT seconds after the close, once the window is hidden;
// showing the window again before then keeps it open.
#include "engine/scene/component.h"

namespace eng {
class UiCanvasGroup;
}

class OptionsWin : public eng::Component {
  VEL_TYPE(OptionsWin)
  VEL_INVOKABLE(OptionsWin)

 public:
  enum class Fade { None, In, Out };
  static constexpr float kFadeSeconds = 0.35f;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> sndOnBtn;   // shown while sounds are on
  eng::Ref<eng::SceneObject> sndOffBtn;  // shown while they are off
  eng::Ref<eng::UiCanvasGroup> cont;     // the window's group, faded
  float showT = kFadeSeconds;
  float hideT = kFadeSeconds;

  OptionsWin() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  // The window starts transparent and shows itself.
  void start() override;
  void update() override;
  void onDisable() override;

  // The face of the sound button, in front of its siblings, fading in. A close still
  // pending is cancelled.
  void show();
  // Hidden at once (no fade, no word to the chapter controller).
  void hide();
  // Click, fade out, and doOnClose after hideT.
  void onClose();
  // Hides the window and gives the chapter its input back (unless another window shows).
  void doOnClose();

  void onSndOnBtnDown();
  void onSndOffBtnDown();
  void onExitBtnDown();
  void onResetBtnDown();
  void onRateBtnDown();
  void onLangDown();

  Fade fade() const { return fade_; }

 private:
  void showSoundFace(bool soundsOn);
  // Flips the music with the sound button.
  void toggleMusic();

  Fade fade_ = Fade::None;
};
