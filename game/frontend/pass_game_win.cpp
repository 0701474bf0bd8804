/*
 * Hands both answers of the pass offer to the chapter controller; the window neither hides itself
 * nor plays a click here, and without a controller a press just logs a warning.
 */
#include "game/frontend/pass_game_win.h"

#include "engine/util/log.h"
#include "game/core/game_manager.h"

VEL_INVOKES(PassGameWin, eng::Component, VEL_CALL(onOkBtnDown) VEL_CALL(onNoBtnDown))

void PassGameWin::onOkBtnDown() {
  if (GameManager* gm = GameManager::instance())
    gm->onPassOk();
  else
    eng::log::warning(object()->path(), " PassGameWin.onOkBtnDown: no chapter controller");
}

void PassGameWin::onNoBtnDown() {
  if (GameManager* gm = GameManager::instance())
    gm->onPassCancel();
  else
    eng::log::warning(object()->path(), " PassGameWin.onNoBtnDown: no chapter controller");
}
