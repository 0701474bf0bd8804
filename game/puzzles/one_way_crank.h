#pragma once
// What the one-way cranks share (BashouAction027, BashouAction10, FatiaoAction00,
// KeyRotAction14): handles, keys and winding springs turned by circling the finger around
// them, which count the angle in one direction only and complete their step after a fixed
// total angle. Unlike the segmented dials they neither snap nor glide: they follow the finger
// while it is held and stay where they are released, and the count carries over to the next
// press.
//
// The finger: a press always takes it, and takes the screen point of the turned part as the
// centre of the sweep for the whole drag. Each move adds the angle the finger swept around
// that centre (DialMath: counter-clockwise positive) to `rotDis`, limited by the crank's rule
// (a sweep the wrong way is ignored, or it turns the crank back to its start at most). The
// late per-frame step (after the touch dispatch) lets `curRotDis` follow `rotDis` with the
// damping of `Dampening` (negative: at once), clicks every `sndSegment` degrees and turns the
// part by the change about `Axis` in its own axes. Past its total angle the crank lets go of
// the finger, finishes its step and switches its touch target off.
//
// The touch dispatch finds a crank by the collider of its own object, so the handle itself
// carries the collider. None of the cranks has a hint or a restore of its own: a restored
// step leaves the handle in its scene pose.
#include <string>

#include "engine/math/math.h"
#include "game/components/circle_drag.h"
#include "game/interaction/base_action_item.h"

class OneWayCrank : public BaseActionItem, public CircleDrag {
  VEL_TYPE(OneWayCrank)

 public:
  static constexpr float kClickSpacing = 15;

  // ---- scene fields and state (each crank lists them in its own order) ----
  eng::Vec3 Axis{0, 1, 0};          // turning axis in the part's own axes
  float Dampening = -1;             // smoothing of the follow; negative: none
  // Then the finger state of CircleDrag: rotDis is the sweeps counted so far, cam taken in ready.
  bool isDrag = false;               // a finger turns the crank
  int sndIndex = 0;                  // click counter
  float sndSegment = kClickSpacing;  // click spacing in degrees

  OneWayCrank() { setProcess(kLateUpdate); }

  // The field list of the plain cranks (FatiaoAction00, KeyRotAction14).
  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void lateUpdate() override;

  // A click when the shown angle has passed into another click step.
  virtual void checkPlaySnd();

  // The part that turns, whose centre on the screen is the centre of the sweep (the crank's
  // own object unless a crank names another).
  virtual eng::SceneObject* turnedPart();
  // The angle the crank counts from its start to complete its step, counter-clockwise
  // positive (what a finger must sweep around it, at least).
  virtual float totalAngle() const = 0;

 protected:
  // The click sound, set in ready.
  virtual const char* clickSound() const = 0;
  // The target angle after a sweep of `s` degrees (see takeOneWay / takeBackToStart).
  virtual float take(float s) = 0;
  // The crank has turned far enough.
  virtual bool passed() const = 0;
  // The completion test runs on every late step while dragging, also when the shown angle
  // did not change (else only after a change).
  virtual bool testsEveryStep() const { return false; }
  // Turns the part (and whatever turns with it) by `delta` degrees.
  virtual void turnBy(float delta);
  // More of the ready work of a crank, after the shared part.
  virtual void prepareMore() {}

  // Sweeps the other way than `sense` (-1 clockwise, +1 counter-clockwise) are ignored.
  float takeOneWay(float s, float sense) const;
  // Sweeps either way are taken, but the crank turns back to its start at most; the push
  // that brings it back onto the start from its counted side plays `stopSound`.
  float takeBackToStart(float s, float sense, const std::string& stopSound);

  // Text for log lines: the object's path and the class.
  std::string who() const;

 private:
  void prepare();
  // Past the total angle: the finger is let go, the step finished, the touch target off.
  void complete();
  bool prepared_ = false;
};

// The plain cranks wound clockwise only (FatiaoAction00, KeyRotAction14): counter-clockwise
// sweeps are ignored, not subtracted, so they never turn back; below `passAngle` completes
// them, tested on every late step while dragged. Clicks "varn_seg1" every 15 degrees.
class ClockwiseCrank : public OneWayCrank {
 public:
  static constexpr const char* kClickSound = "varn_seg1";

 protected:
  explicit ClockwiseCrank(float passAngle) : passAngle_(passAngle) {}

 public:
  float totalAngle() const override { return passAngle_; }

 protected:
  const char* clickSound() const override { return kClickSound; }
  float take(float s) override { return takeOneWay(s, -1); }
  bool passed() const override { return curRotDis < passAngle_; }
  bool testsEveryStep() const override { return true; }

 private:
  float passAngle_;
};
