/*
 * Drives one timeline by switching state between playing and paused, and polls its time in update
 * for the stop point. Pausing only sets the root speed to 0, so resuming only has to raise it
 * again.
 */
#include "game/core/kest_timeline_manager.h"

#include "engine/anim/timeline.h"
#include "engine/util/log.h"

void KestTimelineManager::play(eng::Timeline* tl, float startTime, float endTime, float speed) {
  if (!tl) {
    eng::log::warning("KestTimelineManager.play: no timeline");
    return;
  }
  director = tl;
  checkEndTime = endTime;
  tl->setTime(startTime);
  state = kPlaying;
  tl->play();
  tl->setRootSpeed(speed);
}

void KestTimelineManager::update() {
  if (checkEndTime == 0 || state != kPlaying) return;
  eng::Timeline* tl = director.get();
  // With checkEndTime 10, the pause comes on the first update whose time is past 9.95.
  if (tl && tl->time() > static_cast<double>(checkEndTime) - kEndMargin) pause();
}

void KestTimelineManager::pause() {
  state = kPaused;
  if (eng::Timeline* tl = director.get()) tl->setRootSpeed(0);
}

void KestTimelineManager::resume() {
  if (state != kPaused) return;
  state = kPlaying;
  if (eng::Timeline* tl = director.get()) tl->setRootSpeed(1);
}

void KestTimelineManager::setTimeEnd(eng::Timeline* tl, float time) {
  if (!tl) {
    eng::log::warning("KestTimelineManager.setTimeEnd: no timeline");
    return;
  }
  // director and state are left alone, so update goes on watching the same timeline as before.
  tl->setTime(time == 0 ? tl->duration() : static_cast<double>(time));
  tl->evaluate();
  tl->setRootSpeed(0);
}
