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
// following and while gliding. The press, drag, snap and glide are SegmentDrag's
// (circle_drag.h), which the trigram dials and the line tiles turn with too.
//
// A finished or disabled dial does not take the finger. There is no restore of its own: a
// restored step leaves the dial in its scene pose (the base restore logs that).
#include <string>

#include "engine/math/math.h"
#include "game/components/circle_drag.h"
#include "game/interaction/base_action_item.h"

class SegmentDial : public BaseActionItem, public SegmentDrag {
  VEL_TYPE(SegmentDial)

 public:
  // ---- scene fields: SegmentDrag's, with tarIndex after Dampening ----
  int tarIndex = 0;  // the solving segment, 0 .. offNum - 1

  SegmentDial() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void lateUpdate() override;

 protected:
  // The click sound, set at start; the click spacing a bad sndSegment falls back to.
  virtual const char* clickSound() const = 0;
  virtual float defaultClickSpacing() const = 0;
  // Sounds of the press (none by default) and of coming to rest on tarIndex.
  virtual void playGrabSound() {}
  virtual const std::string& restSound() const = 0;
  // Where the finger was, for the next frame's sweep.
  virtual eng::Vec2 previousPosition(const eng::Finger& f) const { return f.screenPosition; }

  void turnDial(float angle) override;
  void playClick() override { playSnd(sndName); }
  // On tarIndex: the rest sound, and the step finishes.
  void glideEnded() override;

 private:
  // The start work (also done on a press that comes before the dial's start has run).
  void prepare();
  bool prepared_ = false;
};
