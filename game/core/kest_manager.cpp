#include "game/core/kest_manager.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"

void KestManager::fields(eng::FieldVisitor& v) { v.field("cdTimes", cdTimes); }

void KestManager::awake() {
  if (cdTimes < 0) {
    eng::log::warning(object()->name(), " KestManager: cdTimes ", cdTimes, " is negative; using 0");
    cdTimes = 0;
  }
}

void KestManager::setCDFun(int seconds) {
  if (seconds < 0) {
    eng::log::warning("KestManager.setCDFun: ", seconds, " s is negative; using 0");
    seconds = 0;
  }
  cdTimes = seconds;
}

bool KestManager::isCooling() const { return cdId_ != 0 && world().scheduler().isRunning(cdId_); }

void KestManager::showCDTip() {
  canShowTipByCD = false;
  if (GameManager* gm = GameManager::instance()) gm->showCoolDown();
  if (cdId_ != 0) world().scheduler().stop(cdId_);
  cdId_ = 0;
  cdId_ = world().scheduler().start(this, cdRoutine());
}

void KestManager::CDFillOver() {
  canShowTipByCD = true;
  curFill = 0;
  remaining_ = 0;
  if (GameManager* gm = GameManager::instance()) {
    gm->setCdFill(0);
    gm->resetHintBtn();
  }
}

eng::Routine KestManager::cdRoutine() {
  curFill = 1;
  remaining_ = static_cast<float>(cdTimes);
  if (GameManager* gm = GameManager::instance()) gm->setCdFill(1);
  while (remaining_ > 0) {
    co_await eng::nextFrame();
    remaining_ -= world().time().deltaTime;
    curFill = cdTimes > 0 ? std::clamp(remaining_ / static_cast<float>(cdTimes), 0.0f, 1.0f) : 0.0f;
    // The controller of whatever scene is running now (none between scenes).
    if (GameManager* gm = GameManager::instance()) gm->setCdFill(curFill);
  }
  cdId_ = 0;
  CDFillOver();
}
