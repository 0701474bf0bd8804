/*
 * Carries out the answers to the restart question. OK passes the request to the chapter controller
 * and does not hide the window itself; No clicks, hides the window and then asks the controller
 * for the options window.
 */
#include "game/frontend/reset_game_win.h"

#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/frontend/audio_manager.h"

VEL_INVOKES(ResetGameWin, eng::Component, VEL_CALL(onOkBtnDown) VEL_CALL(onNoBtnDown))

void ResetGameWin::onOkBtnDown() {
  if (GameManager* gm = GameManager::instance())
    gm->rePlayCurLvl();
  else
    eng::log::warning(object()->path(), " ResetGameWin.onOkBtnDown: no chapter controller; nothing restarts");
}

void ResetGameWin::onNoBtnDown() {
  if (AudioManager* a = AudioManager::Instance()) a->PlayUIClick();
  object()->setActive(false);
  if (GameManager* gm = GameManager::instance())
    gm->backToOptionsWin();
  else
    eng::log::warning(object()->path(), " ResetGameWin.onNoBtnDown: no chapter controller");
}
