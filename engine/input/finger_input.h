#pragma once
// The game's fingers: turns the touches a FingerSource reports each frame into Finger
// records (down / held / up, deltas, ages, tap counts) and hands them to subscribers.
//
// Frame life of a finger: the frame its touch first appears it is down (down = true,
// age 0); while the touch stays it moves (delta = position - last position, age += dt);
// the frame the touch is gone it is up (up = true, set = false, position unchanged,
// delta 0) and it is still listed; the update after that removes it.
//
// Taps: a release younger than kTapTime whose position is within kTapDistance of where
// the finger went down finishes a tap. Taps chain into a quick sequence per finger slot:
// a finger that goes down in the same slot within kTapTime of the last tap's release and
// within kTapDistance of its release position starts with tapCount = the taps finished so
// far (1 for the second finger of a double tap, 2 for the third of a triple). Any other
// down starts a fresh sequence with 0, and a release that is not a tap ends the sequence.
//
// Off switch: while off, update still follows the source so the records stay right, but
// fingers() is empty, no callback fires and no tap is counted. Turning input back on
// gives every finger in contact the age kHeldAge, so a touch that began before or while
// input was off can never end as a tap; fingers that went down while off are never
// reported as down, and fingers that lifted while off are never reported as up.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/finger.h"
#include "engine/input/finger_source.h"

namespace eng {

using FingerSubscription = std::uint64_t;  // 0 is never a valid subscription

class FingerInput {
 public:
  // Longest press (seconds) that still counts as a tap, and longest pause between a tap's
  // release and the next down for the two to chain.
  static constexpr float kTapTime = 0.5f;
  // Largest distance, as a fraction of the screen height, a tap may move from its start
  // and the next down of a sequence may lie from the previous tap's release.
  static constexpr float kTapDistance = 0.05f;
  // Age given to fingers held while input is turned back on; far past kTapTime.
  static constexpr float kHeldAge = 1024.0f;
  // Screen height used until the first valid one arrives.
  static constexpr float kDefaultScreenHeight = 1080.0f;

  using FingersFn = std::function<void(const std::vector<Finger>&)>;
  using FingerFn = std::function<void(const Finger&)>;

  // The source is not owned. nullptr means no touches (held fingers lift).
  void setSource(FingerSource* source) { source_ = source; }
  FingerSource* source() const { return source_; }

  // Once per frame, by the world. `screenHeight` in pixels scales the tap distance.
  // Order of callbacks within a frame: onFingerDown for each finger that went down, then
  // onFingerUp for each that went up, then onFingers once if any finger is listed.
  void update(float dt, float screenHeight);

  // Ordered by down time, the oldest first. Empty while input is off.
  const std::vector<Finger>& fingers() const;

  void setOff();
  // Resumes; fingers in contact get age kHeldAge. Calling it while on does nothing.
  void setOn();
  bool isOn() const { return on_; }

  // Called once per frame while at least one finger is listed, including the frame of its
  // release; only while input is on.
  FingerSubscription addOnFingers(FingersFn fn);
  bool removeOnFingers(FingerSubscription id);
  // Called per finger in the frame it goes down / up; only while input is on.
  FingerSubscription addOnFingerDown(FingerFn fn);
  bool removeOnFingerDown(FingerSubscription id);
  FingerSubscription addOnFingerUp(FingerFn fn);
  bool removeOnFingerUp(FingerSubscription id);

 private:
  template <class Fn>
  struct Subscribers {
    std::vector<std::pair<FingerSubscription, std::shared_ptr<const Fn>>> list;
    bool contains(FingerSubscription id) const;
    bool remove(FingerSubscription id);
  };
  struct TapSequence {
    bool valid = false;
    int count = 0;           // taps finished
    double releaseTime = 0;  // of the last tap
    Vec2 position{0.0f};     // where the last tap was released
  };

  template <class Fn>
  FingerSubscription add(Subscribers<Fn>& subs, Fn fn, const char* what);
  template <class Fn>
  bool remove(Subscribers<Fn>& subs, FingerSubscription id, const char* what);
  template <class Fn, class... A>
  void dispatch(const Subscribers<Fn>& subs, const char* what, const A&... args);

  float tapDistancePx() const { return kTapDistance * screenHeight_; }
  int freeIndex() const;
  TapSequence& sequence(int index);
  void addFinger(const RawTouch& touch);
  void finishFinger(Finger& f);
  void clearSequences();
  // Removes the fingers that are no longer in contact.
  void dropLifted();

  FingerSource* source_ = nullptr;
  bool on_ = true;
  bool updating_ = false;
  bool badHeightLogged_ = false;
  float screenHeight_ = kDefaultScreenHeight;
  double time_ = 0.0;  // sum of the frame times seen
  std::vector<Finger> fingers_;
  std::vector<int> ids_;  // touch id of each finger in fingers_
  std::vector<RawTouch> raw_;
  std::vector<bool> matched_;    // per entry of raw_: taken by a finger already (update only)
  std::vector<Finger> frame_;    // the fingers handed to this update's callbacks
  std::vector<TapSequence> sequences_;  // by finger slot
  FingerSubscription nextId_ = 1;
  Subscribers<FingersFn> onFingers_;
  Subscribers<FingerFn> onFingerDown_;
  Subscribers<FingerFn> onFingerUp_;
};

}  // namespace eng
