/*
 * Plays timelines side by side, each watched in a slot that holds the timeline, a state and a stop
 * time. Both play calls end in playInSlot, which fills the slot; update then compares each playing
 * slot's time with its stop time and pauses it there. Pausing and resuming change the slot's state
 * and the timeline's root speed together, while setTimeEnd works on the timeline alone and leaves
 * the slots untouched.
 */
#include "game/core/kest_timeline_manager.h"

#include "engine/util/log.h"

int KestTimelineManager::play(eng::Timeline* tl, float startTime, float endTime, float speed) {
  if (!tl) {
    eng::log::warning("KestTimelineManager.play: no timeline");
    return -1;
  }
  int i = slotOf(tl);
  if (i < 0) i = freeSlot();
  playInSlot(i, tl, startTime, endTime, speed);
  return i;
}

void KestTimelineManager::playInSlot(int i, eng::Timeline* tl, float startTime, float endTime, float speed) {
  if (!tl) {
    eng::log::warning("KestTimelineManager.play: no timeline");
    return;
  }
  if (i < 0) {
    eng::log::warning("KestTimelineManager.play: no slot ", i, "; ", tl->object()->path(), " is not played");
    return;
  }
  // A timeline is watched in one slot only.
  if (const int held = slotOf(tl); held >= 0 && held != i) slots_[std::size_t(held)] = Slot{};
  // Growing comes before the reference below is taken, since a resize may move the slots. Slots
  // skipped over stay empty and paused: slot 3 in an empty list also creates 0 to 2.
  if (std::size_t(i) >= slots_.size()) slots_.resize(std::size_t(i) + 1);
  Slot& s = slots_[std::size_t(i)];
  s.director = tl;
  s.checkEndTime = endTime;
  tl->setTime(startTime);
  s.state = kPlaying;
  tl->play();
  tl->setRootSpeed(speed);
}

void KestTimelineManager::update() {
  for (Slot& s : slots_) {
    if (s.checkEndTime == 0 || s.state != kPlaying) continue;
    eng::Timeline* tl = s.director.get();
    // With a stop time of 4, the pause comes on the first frame whose time is past 3.95.
    if (tl && tl->time() > static_cast<double>(s.checkEndTime) - kEndMargin) pauseSlot(s);
  }
}

void KestTimelineManager::pauseSlot(Slot& s) {
  s.state = kPaused;
  if (eng::Timeline* tl = s.director.get()) tl->setRootSpeed(0);
}

void KestTimelineManager::resumeSlot(Slot& s) {
  if (s.state != kPaused) return;
  s.state = kPlaying;
  if (eng::Timeline* tl = s.director.get()) tl->setRootSpeed(1);
}

void KestTimelineManager::pause() {
  for (Slot& s : slots_) pauseSlot(s);
}

void KestTimelineManager::pause(int i) {
  if (i >= 0 && std::size_t(i) < slots_.size()) pauseSlot(slots_[std::size_t(i)]);
}

// A timeline without a slot gives -1, which the index overload ignores.
void KestTimelineManager::pause(const eng::Timeline* tl) { pause(slotOf(tl)); }

void KestTimelineManager::resume() {
  for (Slot& s : slots_) resumeSlot(s);
}

void KestTimelineManager::resume(int i) {
  if (i >= 0 && std::size_t(i) < slots_.size()) resumeSlot(slots_[std::size_t(i)]);
}

void KestTimelineManager::resume(const eng::Timeline* tl) { resume(slotOf(tl)); }

void KestTimelineManager::setTimeEnd(eng::Timeline* tl, float time, eng::Timeline::SkippedSignals signals) {
  if (!tl) {
    eng::log::warning("KestTimelineManager.setTimeEnd: no timeline");
    return;
  }
  // A signal run by the jump may destroy the timeline's scene object.
  const eng::Ref<eng::Timeline> held(tl);
  tl->jumpTo(time == 0 ? tl->duration() : static_cast<double>(time), signals);
  if (held) held->setRootSpeed(0);
}

int KestTimelineManager::slotOf(const eng::Timeline* tl) const {
  // Without this check, null would match a slot whose timeline is gone.
  if (!tl) return -1;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].director.get() == tl) return static_cast<int>(i);
  return -1;
}

int KestTimelineManager::freeSlot() const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const eng::Timeline* tl = slots_[i].director.get();
    // Asks the timeline, not the slot's state, because a timeline that runs to its end leaves its
    // slot marked as playing.
    if (!tl || !tl->isPlaying()) return static_cast<int>(i);
  }
  // One past the last slot; playInSlot then adds it.
  return static_cast<int>(slots_.size());
}

const KestTimelineManager::Slot* KestTimelineManager::slot(int i) const {
  return i >= 0 && std::size_t(i) < slots_.size() ? &slots_[std::size_t(i)] : nullptr;
}

bool KestTimelineManager::isPlaying() const {
  for (const Slot& s : slots_)
    if (s.state == kPlaying) return true;
  return false;
}

bool KestTimelineManager::isPlaying(const eng::Timeline* tl) const {
  const Slot* s = slot(slotOf(tl));
  return s && s->state == kPlaying;
}
