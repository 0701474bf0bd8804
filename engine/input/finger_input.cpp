/*
 * Matches each frame's raw touches by id to the fingers already held, then reports the outcome to
 * subscribers. An update drops the fingers lifted last time, polls the source, moves or finishes
 * the held ones, adds the new ones and dispatches from a copy. fingers_ and ids_ are parallel
 * lists and must change together. Tap sequences are stored by slot, so they outlive a finger and
 * link one press to the next.
 */
#include "engine/input/finger_input.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/util/log.h"

namespace eng {
namespace {
// fingers() returns a reference, so the empty list must outlive the call.
const std::vector<Finger>& noFingers() {
  static const std::vector<Finger> none;
  return none;
}

bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

template <class Fn>
bool FingerInput::Subscribers<Fn>::contains(FingerSubscription id) const {
  return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e.first == id; });
}

template <class Fn>
bool FingerInput::Subscribers<Fn>::remove(FingerSubscription id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <class Fn>
FingerSubscription FingerInput::add(Subscribers<Fn>& subs, Fn fn, const char* what) {
  if (!fn) {
    log::warningIn("input", "FingerInput::", what, ": empty callback ignored");
    return 0;
  }
  // One counter serves all three subscriber lists, so an id from one list never matches an entry
  // in another.
  FingerSubscription id = nextId_++;
  // Shared ownership keeps a callback alive while it runs even if it removes itself, and makes the
  // snapshot in dispatch a copy of pointers.
  subs.list.emplace_back(id, std::make_shared<const Fn>(std::move(fn)));
  return id;
}

template <class Fn>
bool FingerInput::remove(Subscribers<Fn>& subs, FingerSubscription id, const char* what) {
  // add returns 0 for an empty callback, so handing that back is accepted without a warning.
  if (id == 0) return false;
  if (subs.remove(id)) return true;
  log::warningIn("input", "FingerInput::", what, ": no subscription ", id);
  return false;
}

template <class Fn, class... A>
void FingerInput::dispatch(const Subscribers<Fn>& subs, const char* what, const A&... args) {
  // A callback may add or remove subscribers or switch input off; work on a copy and
  // skip whoever was removed meanwhile.
  auto snapshot = subs.list;
  for (const auto& [id, fn] : snapshot) {
    // Checked before each call, so a callback that switches input off also silences the
    // subscribers after it. Subscribers added during the loop are not in the snapshot and wait for
    // the next dispatch.
    if (!on_) return;
    if (!subs.contains(id)) continue;
    try {
      (*fn)(args...);
    } catch (const std::exception& e) {
      log::errorIn("input", "FingerInput: ", what, " callback ", id, " threw: ", e.what());
    } catch (...) {
      log::errorIn("input", "FingerInput: ", what, " callback ", id, " threw");
    }
  }
}

FingerSubscription FingerInput::addOnFingers(FingersFn fn) { return add(onFingers_, std::move(fn), "addOnFingers"); }
bool FingerInput::removeOnFingers(FingerSubscription id) { return remove(onFingers_, id, "removeOnFingers"); }
FingerSubscription FingerInput::addOnFingerDown(FingerFn fn) {
  return add(onFingerDown_, std::move(fn), "addOnFingerDown");
}
bool FingerInput::removeOnFingerDown(FingerSubscription id) { return remove(onFingerDown_, id, "removeOnFingerDown"); }
FingerSubscription FingerInput::addOnFingerUp(FingerFn fn) { return add(onFingerUp_, std::move(fn), "addOnFingerUp"); }
bool FingerInput::removeOnFingerUp(FingerSubscription id) { return remove(onFingerUp_, id, "removeOnFingerUp"); }

const std::vector<Finger>& FingerInput::fingers() const { return on_ ? fingers_ : noFingers(); }

void FingerInput::setOff() {
  if (!on_) return;
  on_ = false;
}

void FingerInput::setOn() {
  if (on_) return;
  on_ = true;
  // A tap finished before the pause must not chain with a press after it.
  clearSequences();
  // Fingers that lifted during the last update while off were never seen; drop them now
  // rather than report an up.
  dropLifted();
  for (Finger& f : fingers_) {
    f.age = kHeldAge;
    f.down = false;
    f.up = false;
  }
}

void FingerInput::clearSequences() { sequences_.clear(); }

void FingerInput::dropLifted() {
  // Walks backwards so that an erase shifts only entries already visited.
  for (std::size_t i = fingers_.size(); i-- > 0;) {
    if (!fingers_[i].set) {
      fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
      ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

FingerInput::TapSequence& FingerInput::sequence(int index) {
  // Growing may move the sequences, so a reference from an earlier call must not be used after
  // this one.
  if (index >= static_cast<int>(sequences_.size())) sequences_.resize(static_cast<std::size_t>(index) + 1);
  return sequences_[static_cast<std::size_t>(index)];
}

// With slots 0 and 2 taken this gives 1. A finger that lifted in the current update is still
// listed and keeps its slot, so a touch arriving in that same frame gets another slot and cannot
// chain with its tap.
int FingerInput::freeIndex() const {
  for (int index = 0;; ++index) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [index](const Finger& f) { return f.index == index; });
    if (!used) return index;
  }
}

void FingerInput::addFinger(const RawTouch& touch) {
  Finger f;
  f.index = freeIndex();
  f.screenPosition = f.lastScreenPosition = f.startScreenPosition = touch.position;
  f.set = true;
  f.down = on_;  // a finger that goes down while off is later seen as already down
  f.age = 0.0f;
  f.tapCount = 0;
  if (on_) {
    TapSequence& seq = sequence(f.index);
    // At a screen height of 1080 the limit is 0.05 * 1080 = 54 pixels. After a tap released at 2.0
    // s, a press at 2.3 s within that distance chains; one at 2.5 s does not, as both comparisons
    // are strict.
    if (seq.valid && time_ - seq.releaseTime < kTapTime &&
        glm::length(touch.position - seq.position) < tapDistancePx()) {
      f.tapCount = seq.count;
    } else {
      seq = TapSequence{};
    }
  }
  fingers_.push_back(f);
  ids_.push_back(touch.id);
}

void FingerInput::finishFinger(Finger& f) {
  f.set = false;
  f.up = true;
  f.down = false;
  f.lastScreenPosition = f.screenPosition;
  f.screenDelta = Vec2(0.0f);
  if (!on_) return;  // no taps while off; setOn starts every slot afresh
  TapSequence& seq = sequence(f.index);
  // update has already added this frame's time to the age. Only the start and end positions are
  // compared, so a finger that wanders off and comes back in time still taps.
  bool tap = f.age < kTapTime && glm::length(f.screenPosition - f.startScreenPosition) < tapDistancePx();
  // The count continues from the one fixed at the press: a finger that started with tapCount 1
  // leaves 2 for the next.
  if (tap)
    seq = TapSequence{true, f.tapCount + 1, time_, f.screenPosition};
  else
    seq = TapSequence{};
}

void FingerInput::update(float dt, float screenHeight) {
  // A nested update would alter the lists that the outer one is still handing out.
  if (updating_) {
    log::warningIn("input", "FingerInput::update: called from one of its own callbacks; ignored");
    return;
  }
  // A NaN added to time_ would stay there and break every later tap comparison.
  if (!std::isfinite(dt) || dt < 0.0f) {
    log::warningIn("input", "FingerInput::update: bad frame time ", dt, "; using 0");
    dt = 0.0f;
  }
  if (std::isfinite(screenHeight) && screenHeight > 0.0f) {
    screenHeight_ = screenHeight;
    badHeightLogged_ = false;
  } else if (!badHeightLogged_) {
    log::warningIn("input", "FingerInput::update: bad screen height ", screenHeight, "; keeping ", screenHeight_);
    badHeightLogged_ = true;
  }
  time_ += dt;

  // Fingers that went up last frame have been delivered; drop them.
  dropLifted();

  raw_.clear();
  if (source_) {
    try {
      source_->poll(raw_);
    } catch (const std::exception& e) {
      log::errorIn("input", "FingerInput::update: finger source threw: ", e.what(), "; no touches this frame");
      // Whatever was polled before the throw is discarded, so held fingers lift now, and their
      // touches count as new presses if they are reported again.
      raw_.clear();
    } catch (...) {
      log::errorIn("input", "FingerInput::update: finger source threw; no touches this frame");
      raw_.clear();
    }
  }

  // Kept between frames, like raw_, so that a frame with fingers allocates nothing.
  std::vector<bool>& matched = matched_;
  matched.assign(raw_.size(), false);
  // For ids 5, 7, 5 the third entry is marked as taken, which keeps it out of both loops below.
  for (std::size_t r = 0; r < raw_.size(); ++r) {
    for (std::size_t s = 0; s < r; ++s) {
      if (raw_[s].id == raw_[r].id) {
        log::warningIn("input", "FingerInput::update: touch ", raw_[r].id, " reported twice; using the first");
        matched[r] = true;  // never becomes a finger of its own
        break;
      }
    }
  }

  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    f.down = false;
    // Must precede finishFinger, which judges the tap by this age.
    f.age += dt;
    std::size_t r = 0;
    while (r < raw_.size() && (matched[r] || raw_[r].id != ids_[i])) ++r;
    // No untaken touch carries this finger's id, so it has lifted.
    if (r == raw_.size()) {
      finishFinger(f);
      continue;
    }
    matched[r] = true;
    Vec2 pos = raw_[r].position;
    if (!finite(pos)) {
      log::warningIn("input", "FingerInput::update: touch ", ids_[i], " has a non-finite position; kept in place");
      // Keeps the finger in contact with a zero delta instead of letting it lift.
      pos = f.screenPosition;
    }
    f.lastScreenPosition = f.screenPosition;
    f.screenPosition = pos;
    f.screenDelta = pos - f.lastScreenPosition;
  }

  for (std::size_t r = 0; r < raw_.size(); ++r) {
    if (matched[r]) continue;
    if (!finite(raw_[r].position)) {
      log::warningIn("input", "FingerInput::update: new touch ", raw_[r].id, " has a non-finite position; ignored");
      // No finger is created, so the touch goes down in the first later frame that gives it a
      // finite position.
      continue;
    }
    addFinger(raw_[r]);
  }

  // While off, the records above are still brought up to date; only the callbacks are skipped.
  if (!on_ || fingers_.empty()) return;
  updating_ = true;
  // A copy, since a callback may switch input off and on again (which drops lifted fingers).
  frame_ = fingers_;
  const std::vector<Finger>& frame = frame_;
  for (const Finger& f : frame)
    if (f.down) dispatch(onFingerDown_, "onFingerDown", f);
  for (const Finger& f : frame)
    if (f.up) dispatch(onFingerUp_, "onFingerUp", f);
  dispatch(onFingers_, "onFingers", frame);
  // Reached even when a callback throws, because dispatch catches it; otherwise later updates
  // would be refused.
  updating_ = false;
}

}  // namespace eng
