/*
 * Runs a window that fades by changing the alpha of cont in update, with fade_ giving the
 * direction. show activates the window and starts the fade-in, while onClose starts the fade-out
 * and leaves the hiding to a delayed doOnClose, which then reports to the chapter controller.
 * show, hide and onDisable all cancel that delayed call. The buttons change the flags in KestData
 * or hand over to the controller or the LevelChanger.
 */
#include "game/frontend/options_win.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/level_changer.h"
#include "game/frontend/load.h"

using eng::log::info;
using eng::log::warning;

VEL_INVOKES(OptionsWin, eng::Component,
            VEL_CALL(show) VEL_CALL(hide) VEL_CALL(onClose) VEL_CALL(doOnClose) VEL_CALL(onSndOnBtnDown)
                VEL_CALL(onSndOffBtnDown) VEL_CALL(onExitBtnDown) VEL_CALL(onResetBtnDown) VEL_CALL(onRateBtnDown)
                    VEL_CALL(onLangDown))

namespace {
void setShown(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void OptionsWin::fields(eng::FieldVisitor& v) {
  v.field("sndOnBtn", sndOnBtn);
  v.field("sndOffBtn", sndOffBtn);
  v.field("cont", cont);
  v.field("showT", showT);
  v.field("hideT", hideT);
}

void OptionsWin::start() {
  if (cont)
    cont->alpha = 0;
  else
    warning(object()->path(), " OptionsWin: no cont; the window shows without a fade");
  show();
}

void OptionsWin::update() {
  if (fade_ == Fade::None || !cont) {
    fade_ = Fade::None;
    return;
  }
  const float dt = world().time().deltaTime;
  if (fade_ == Fade::In) {
    // Linear: with showT 0.5 and a frame of 0.1 s alpha rises by 0.2, about five frames from 0 to
    // 1. A showT of 0 or less shows the window at once and avoids the division.
    cont->alpha = showT > 0 ? cont->alpha + dt / showT : 1.0f;
    if (cont->alpha >= 1) {
      cont->alpha = 1;
      fade_ = Fade::None;
    }
  } else {
    cont->alpha = hideT > 0 ? cont->alpha - dt / hideT : 0.0f;
    if (cont->alpha <= 0) {
      cont->alpha = 0;
      fade_ = Fade::None;
    }
  }
}

void OptionsWin::onDisable() {
  // Hidden by someone else (the chapter controller switching windows): no late close.
  cancelInvoke("doOnClose");
  fade_ = Fade::None;
}

void OptionsWin::show() {
  // Reopened while fading out: the close is off.
  cancelInvoke("doOnClose");
  KestData* data = KestData::Instance();
  showSoundFace(!data || data->isSndOn);
  object()->setActive(true);
  object()->setAsLastSibling();
  // Alpha is not reset here: reopened at 0.4 during a fade-out, the window climbs from 0.4.
  fade_ = Fade::In;
}

void OptionsWin::hide() {
  cancelInvoke("doOnClose");
  fade_ = Fade::None;
  object()->setActive(false);
}

void OptionsWin::onClose() {
  AudioManager::uiClick();
  fade_ = Fade::Out;
  // A second press replaces the waiting call, so the close runs once, hideT after the last press.
  cancelInvoke("doOnClose");
  invoke("doOnClose", hideT);
}

void OptionsWin::doOnClose() {
  // Hidden first, so that this window does not count as shown in the check below.
  hide();
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // A window opened meanwhile keeps the gate closed.
  if (!gm->anyWindowShown()) gm->backFromUIWin();
}

void OptionsWin::showSoundFace(bool soundsOn) {
  setShown(sndOnBtn.get(), soundsOn);
  setShown(sndOffBtn.get(), !soundsOn);
}

void OptionsWin::toggleMusic() {
  KestData* data = KestData::Instance();
  if (!data) return;
  // changeMusicState gets the state being left, so it runs before setMusic turns the flag over.
  if (AudioManager* a = AudioManager::Instance()) a->changeMusicState(data->isMusicOn);
  data->setMusic(!data->isMusicOn);
}

void OptionsWin::onSndOnBtnDown() {
  info("onDown");
  AudioManager::uiClick();
  KestData* data = KestData::Instance();
  if (data) data->setSnd(false);
  // The argument is the state being left, hence true while the sounds go off.
  if (AudioManager* a = AudioManager::Instance()) a->changeSndState(true);
  showSoundFace(false);
  toggleMusic();
}

void OptionsWin::onSndOffBtnDown() {
  info("offDown");
  AudioManager::uiClick();
  KestData* data = KestData::Instance();
  if (data) data->setSnd(true);
  if (AudioManager* a = AudioManager::Instance()) a->changeSndState(false);
  showSoundFace(true);
  toggleMusic();
}

void OptionsWin::onExitBtnDown() {
  // FadeToMainMenu sets the same three values itself; set here, they are also in place when
  // restartGame is taken instead.
  Load::SceneName = Load::kMenuScene;
  Load::SceneIndex = 0;
  Load::packIndex = 0;
  AudioManager::uiClick();
  if (LevelChanger* changer = LevelChanger::instance()) {
    changer->FadeToMainMenu();
  } else if (GameManager* gm = GameManager::instance()) {
    gm->restartGame();
  } else {
    warning(object()->path(), " OptionsWin.onExitBtnDown: no fade and no chapter controller; staying here");
  }
}

void OptionsWin::onResetBtnDown() {
  AudioManager::uiClick();
  // hide rather than onClose: the window goes without a fade, and no doOnClose is left to call
  // backFromUIWin while the reset window takes over.
  hide();
  if (GameManager* gm = GameManager::instance())
    gm->showResetWin();
  else
    warning(object()->path(), " OptionsWin.onResetBtnDown: no chapter controller; no reset window");
}

void OptionsWin::onRateBtnDown() {
  AudioManager::uiClick();
  // The store page, and the game counts as rated.
  if (KestData* data = KestData::Instance()) data->gotoRateUs();
}

void OptionsWin::onLangDown() {
  if (GameManager* gm = GameManager::instance())
    gm->ShowLang();
  else
    warning(object()->path(), " OptionsWin.onLangDown: no chapter controller; no language list");
}
