/*
 * Runs the application's start-up, measures frame rate and play time, and times the hint
 * cool-down. init sets the frame rate, launches the online services and then brings up the game
 * state before the hooked subsystems. When KestData loads a chapter it calls back through
 * GameHooks::levelStart, which restarts the measurement that update closes at intervals. The
 * cool-down is a scheduler routine that looks up the present GameManager at every step, so it can
 * outlive a scene.
 */
#include "game/core/kest_manager.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_config.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"

using eng::log::error;
using eng::log::info;
using eng::log::warning;

void KestManager::fields(eng::FieldVisitor& v) {
  v.field("cdTimes", cdTimes);
  v.field("updateInterval", updateInterval);
  v.field("tarFrameRate", tarFrameRate);
}

void KestManager::awake() {
  if (cdTimes < 0) {
    warning(object()->name(), " KestManager: cdTimes ", cdTimes, " is negative; using 0");
    cdTimes = 0;
  }
  // Written as a negated comparison so that NaN is rejected too; "updateInterval <= 0" would let
  // it through.
  if (!(updateInterval > 0)) {
    warning(object()->name(), " KestManager: updateInterval ", updateInterval, " is not positive; using ",
            kDefaultUpdateInterval);
    updateInterval = kDefaultUpdateInterval;
  }
  if (tarFrameRate <= 0) {
    warning(object()->name(), " KestManager: tarFrameRate ", tarFrameRate, " is not positive; using ",
            kDefaultFrameRate);
    tarFrameRate = kDefaultFrameRate;
  }
  // The game state tells this manager when a chapter starts.
  GameHooks::levelStart = [] {
    if (KestManager* km = KestManager::existing()) km->levelStart();
  };
}

double KestManager::now() const { return world().time().realTime; }

// ---- start-up ----

void KestManager::init() {
  if (!needInit) return;
  // Cleared before the work begins, so a nested or later call returns at once.
  needInit = false;
  eng::Platform& platform = world().platform();
  platform.setTargetFrameRate(tarFrameRate > 0 ? tarFrameRate : kDefaultFrameRate);

  // Nothing in the game waits for the online services.
  eng::Ref<KestManager> self(this);
  platform.startOnlineServices(
      kEnvironment,
      [self] {
        if (KestManager* me = self.get()) me->OnSuccess();
      },
      [self](const std::string& message) {
        if (KestManager* me = self.get())
          me->OnError(message);
        else
          error("KestManager: the online services did not start: ", message);
      });

  if (GameConfig::isClearAll) {
    const bool ok = SaveLocalData::DeleteAll();
    warning("KestManager.init: isClearAll: every stored key deleted", ok ? "" : " (the store refused)",
            "; nothing else starts in this run");
    // start reads this flag and then leaves the telemetry client off.
    clearedAll_ = true;
    return;
  }
  GameConfig::isTestAssetPack = false;

  // The game state is loaded before the hooks below run, so they can rely on its stored settings.
  if (KestData* data = KestData::Instance(); data && !data->hasInit()) data->init();
  if (GameHooks::initResolution) GameHooks::initResolution();
  if (GameHooks::initTelemetryRecords) GameHooks::initTelemetryRecords();
  if (GameHooks::initImageLoader) GameHooks::initImageLoader();
  if (GameHooks::initAudio) GameHooks::initAudio();
  if (GameHooks::initPacks) GameHooks::initPacks();
}

void KestManager::OnSuccess() {
  canProduction = true;
  info("KestManager: the online services finished their start (", world().platform().onlineEnvironment(), ")");
}

void KestManager::OnError(const std::string& message) {
  error("KestManager: the online services did not start: ", message);
}

void KestManager::start() {
  if (clearedAll_) return;
  if (GameHooks::initTelemetryClient) GameHooks::initTelemetryClient();
}

// ---- per frame ----

void KestManager::levelStart() {
  frames = 0;
  // Starting from the target makes minfps record drops: with a target of 60, a rate of 72 leaves
  // it at 60 and a rate of 48 lowers it to 48.
  minfps = static_cast<float>(tarFrameRate);
  lastInterval = now();
  if (GameHooks::startPlay) GameHooks::startPlay();
}

void KestManager::update() {
  frames += 1;
  const double t = now();
  if (t > lastInterval + updateInterval) {
    // An interval closes on the first frame past its end, so the measured length is used rather
    // than updateInterval: 303 frames in 5.05 s give a rate of 60. It is above zero here because
    // updateInterval is positive.
    const double elapsed = t - lastInterval;
    if (isInGame && GameHooks::addLevelDuration) GameHooks::addLevelDuration(static_cast<float>(elapsed));
    const float rate = static_cast<float>(frames / elapsed);
    minfps = std::min(minfps, rate);
    // The newest interval weighs half: an average of 50 followed by a rate of 60 becomes 55.
    fpsav = (rate + fpsav) / 2;
    frames = 0;
    lastInterval = t;
  }
  if (world().platform().backKeyDown()) {
    GameManager* gm = GameManager::instance();
    if (gm && gm->isGame) gm->onShowOptionsWin();
  }
}

void KestManager::onApplicationPause(bool paused) {
  // Repeated notifications are dropped; a second resume would otherwise move the interval's start
  // by the same pause again.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    backTime = now();
    info("KestManager: the application is paused");
  } else {
    // The pause counts neither in the frame rate nor in the play time.
    const double away = std::max(0.0, now() - backTime);
    // For an interval begun at 100 s and a pause from 102 to 112 s, the start moves to 110, so 2 s
    // have counted on resuming.
    lastInterval += away;
    info("KestManager: the application resumed after ", away, " s");
  }
}

// ---- the hint cool-down ----

void KestManager::setCDFun(int seconds) {
  if (seconds < 0) {
    warning("KestManager.setCDFun: ", seconds, " s is negative; using 0");
    seconds = 0;
  }
  cdTimes = seconds;
}

bool KestManager::isCooling() const { return cdId_ != 0 && world().scheduler().isRunning(cdId_); }

void KestManager::showCDTip() {
  canShowTipByCD = false;
  if (GameManager* gm = GameManager::instance()) gm->showCoolDown();
  // A running routine is stopped first, otherwise two would count down remaining_ and drive the
  // same fill.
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
  // A length of 0 skips the loop and ends the cool-down straight away. The countdown uses the
  // frame's deltaTime, unlike the real-time frame-rate measurement.
  while (remaining_ > 0) {
    co_await eng::nextFrame();
    remaining_ -= world().time().deltaTime;
    // setCDFun may shorten the length midway: 2 s left against a new length of 1 would give 2,
    // which the clamp holds at 1. A length changed to 0 gives 0 instead of a division by zero.
    curFill = cdTimes > 0 ? std::clamp(remaining_ / static_cast<float>(cdTimes), 0.0f, 1.0f) : 0.0f;
    // The controller of whatever scene is running now (none between scenes).
    if (GameManager* gm = GameManager::instance()) gm->setCdFill(curFill);
  }
  // Cleared before CDFillOver, so isCooling is already false when the hint button is reset.
  cdId_ = 0;
  CDFillOver();
}
