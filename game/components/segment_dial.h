#pragma once
// What the two segmented dials share (BaseDragRotCircleSeg and DeerDragRotCircleSeg): a
// dial turned by circling the finger around its centre on the screen, that snaps on release
// to the nearest multiple of `Segment` with a glide and finishes its step when it comes to
// rest on `tarIndex`.
//
// The finger: on the press the dial's screen centre is taken (through the main camera) and
// kept for the whole drag; each frame the angle the finger swept around it since the last
// frame is added to `rotDis`. The late per-frame step (after the touch dispatch, which runs
// with the frame's finger input, so a sweep shows in the same frame) lets `curRotDis`
// follow `rotDis` with the damping of `Dampening` (negative: at once) and turns the dial by
// the change about `Axis` in its own axes. On release `rotDis` becomes the snapped angle
// `Segment` x `tempIndex`, and the dial glides there by a fifth of the remaining angle per
// frame; once closer than 0.1 it snaps, and on `tarIndex` plays the rest sound and finishes
// its step. A press during the glide cancels it and starts a new drag from the shown angle.
//
// Clicks sound each time curRotDis / sndSegment, truncated toward zero, changes, while
// following and while gliding.
//
// A finished or disabled dial does not take the finger. There is no restore of its own: a
// restored step leaves the dial in its scene pose (the base restore logs that).
#include <string>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/interaction/base_action_item.h"

class SegmentDial : public BaseActionItem {
  VEL_TYPE(SegmentDial)

 public:
  // ---- scene fields and state, in this order ----
  eng::Vec3 Axis{0, 1, 0};  // turning axis in the dial's own axes
  float Segment = 90;       // segment angle
  int offNum = 4;           // segments per full turn (set at start from Segment)
  int tempIndex = 0;        // the segment snapped to, from the start pose, any sign
  float Dampening = -1;     // smoothing of the follow; negative: none
  int tarIndex = 0;         // the solving segment, 0 .. offNum - 1
  int checkIndex = 0;       // tempIndex reduced into 0 .. offNum - 1
  float mVelocity = 0;      // the glide's next angle
  eng::Vec3 screenCenterPos{0.0f};  // the dial's centre on the screen (taken on the press)
  float startx = 0, starty = 0;     // the finger's previous screen position
  float rotDis = 0;         // target angle
  float curRotDis = 0;      // shown angle
  float tempDis = 0;        // curRotDis before this frame's step
  eng::Vec3 newv{0.0f}, oldv{0.0f};  // the finger's offset from the centre, now and before
  eng::Ref<eng::Camera> cam;         // the main camera (taken at start)
  bool isDrag = false;      // a finger turns the dial
  bool isBack = false;      // the release glide runs
  int sndIndex = 0;         // click counter
  float sndSegment = 5;     // click spacing in degrees

  SegmentDial() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void lateUpdate() override;

  // A click when the shown angle has passed into another click step.
  void checkPlaySnd();
  static float AngleSigned(const eng::Vec3& from, const eng::Vec3& to);

 protected:
  // The click sound, set at start; the click spacing a bad sndSegment falls back to.
  virtual const char* clickSound() const = 0;
  virtual float defaultClickSpacing() const = 0;
  // Sounds of the press (none by default) and of coming to rest on tarIndex.
  virtual void playGrabSound() {}
  virtual const std::string& restSound() const = 0;
  // Where the finger was, for the next frame's sweep.
  virtual eng::Vec2 previousPosition(const eng::Finger& f) const { return f.screenPosition; }

 private:
  // The start work (also done on a press that comes before the dial's start has run).
  void prepare();
  void turnBy(float angle);
  bool prepared_ = false;
};
