/*
 * Runs one end-of-animation watch at a time. Both entry points go through a shared setup that
 * cancels the running watch and stores the animator and callback, then start a scheduler routine
 * that polls layer 0 frame by frame. At the end the routine clears the watch id, freezes the
 * animator, opens the click gate and runs the callback, in that order.
 */
#include "game/core/kest_play_an.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"

bool KestPlayAn::isWatching() const { return watch_ != 0 && hasAwoken() && world().scheduler().isRunning(watch_); }

void KestPlayAn::stopWatch() {
  if (watch_ != 0 && hasAwoken()) world().scheduler().stop(watch_);
  watch_ = 0;
}

bool KestPlayAn::begin(eng::Animator* animator, std::function<void()> call, const char* what) {
  stopWatch();  // only one watch: the new call replaces the previous animator and callback
  // The previous watch is already stopped here, so a call with a null animator still cancels it.
  if (!animator) {
    eng::log::error("KestPlayAn.", what, ": no animator; nothing is played or watched");
    curAn = nullptr;
    myCall = nullptr;
    return false;
  }
  curAn = animator;
  myCall = std::move(call);
  animator->setSpeed(1);
  return true;
}

void KestPlayAn::playAn(eng::Animator* animator, const std::string& stateName, std::function<void()> call) {
  if (!begin(animator, std::move(call), "playAn")) return;
  animator->play(stateName, 0, 0);
  eng::log::info("ssdfsdfsdfs>>>>>>>>>>>>", stateName);
  watch_ = world().scheduler().start(this, endWatch(curAn));
}

void KestPlayAn::PlayDefaultAni(eng::Animator* animator, std::function<void()> call) {
  if (!begin(animator, std::move(call), "PlayDefaultAni")) return;
  if (GameManager* gm = GameManager::instance()) gm->setAllCanNotClick();
  watch_ = world().scheduler().start(this, endWatch(curAn));
}

eng::Routine KestPlayAn::endWatch(eng::Ref<eng::Animator> an) {
  while (true) {
    co_await eng::nextFrame();
    eng::Animator* a = an.get();
    if (!a) {
      // The animator went with its scene: nothing is left to call back into.
      eng::log::warning("KestPlayAn: the watched animator is gone; its callback is dropped");
      watch_ = 0;
      co_return;
    }
    stateinfo = a->currentStateInfo(0);
    if (!stateinfo.valid) {
      eng::log::warning("KestPlayAn: ", a->object()->path(), " has no state playing; taken as ended");
      break;
    }
    if (stateinfo.normalizedTime >= 1) break;
  }
  // Cleared before the callback, so a stopWatch from inside it finds no id and does not stop this
  // routine.
  watch_ = 0;
  an->setSpeed(0);
  if (GameManager* gm = GameManager::instance()) gm->setAllCanClick();
  if (myCall) {
    // Moved out first, so the callback may itself call playAn: the new myCall then does not
    // overwrite the function being run.
    std::function<void()> fn = std::move(myCall);
    myCall = nullptr;
    fn();
  }
}
