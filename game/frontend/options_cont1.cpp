/*
 * Forwards the buttons of the in-chapter menu to the chapter controller, except the way to the
 * main menu, which goes through the scene's fade. When the controller or the fade is missing, a
 * warning is logged and nothing else happens.
 */
#include "game/frontend/options_cont1.h"

#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/frontend/level_changer.h"

VEL_INVOKES(OptionsCont1, eng::Component,
            VEL_CALL(onResumeBtn) VEL_CALL(onOptionsBtn) VEL_CALL(onRestartBtn) VEL_CALL(onMainMenuBtn))

namespace {
// Finds the controller for a button; op names the button in the warning, and callers must handle a
// null result.
GameManager* controller(const eng::Component* c, const char* op) {
  GameManager* gm = GameManager::instance();
  if (!gm) eng::log::warning(c->object()->path(), " OptionsCont1.", op, ": no chapter controller in this scene");
  return gm;
}
}  // namespace

void OptionsCont1::fields(eng::FieldVisitor& v) { v.field("changer", changer); }

void OptionsCont1::onResumeBtn() {
  if (GameManager* gm = controller(this, "onResumeBtn")) gm->onShowOptionsWin();
}

void OptionsCont1::onOptionsBtn() {
  if (GameManager* gm = controller(this, "onOptionsBtn")) gm->showOptionsWin();
}

void OptionsCont1::onRestartBtn() {
  if (GameManager* gm = controller(this, "onRestartBtn")) gm->showResetWin();
}

void OptionsCont1::onMainMenuBtn() {
  LevelChanger* c = changer ? changer.get() : LevelChanger::instance();
  if (!c) {
    eng::log::warning(object()->path(), " OptionsCont1.onMainMenuBtn: no fade in this scene; staying here");
    return;
  }
  c->FadeToMainMenu();
}
