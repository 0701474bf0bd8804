#pragma once
// The finger state of a part turned by circling the finger around its centre on the screen,
// shared by the dials (segmented and free), the trigram dials, the line tiles and the
// one-way cranks. A component takes it as a second base next to its component base, so the
// fields stay the component's own (the scenes set them by name).
//
// The press takes the part's centre on the screen (through the main camera) as the centre of
// the sweep for the whole drag; each move gives the angle the finger swept around it since
// the last move (DialMath: counter-clockwise positive).
#include <string>

#include "engine/input/finger_input.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/field_visitor.h"

namespace eng {
class World;
}

struct CircleDrag {
  eng::Vec3 screenCenterPos{0.0f};  // the turned part's centre on the screen (taken on the press)
  float startx = 0, starty = 0;     // the finger's previous screen position
  float rotDis = 0;                 // target angle
  float curRotDis = 0;              // shown angle
  float tempDis = 0;                // curRotDis before this frame's step
  eng::Vec3 newv{0.0f}, oldv{0.0f};  // the finger's offset from the centre, now and before (z = 0)
  eng::Ref<eng::Camera> cam;         // the main camera

  // How a scene lists newv and oldv: as 3D vectors, or as plain screen vectors.
  enum class Offsets { Vec3, Vec2 };
  // screenCenterPos, startx, starty, rotDis, curRotDis, tempDis, newv, oldv, cam, in this order.
  void dragFields(eng::FieldVisitor& v, Offsets offsets = Offsets::Vec3);

  static float AngleSigned(const eng::Vec3& from, const eng::Vec3& to);

  // The main camera, taken again when there is none yet; null when the world has none.
  eng::Camera* findCamera(eng::World& w);
  // The press with the sweep's centre at `screenCentre`: the finger's place starts the first sweep.
  void grabAt(const eng::Vec3& screenCentre, const eng::Finger& f);
  // The press with the sweep's centre at `worldCentre` seen through cam (which must be set).
  void grab(eng::World& w, const eng::Vec3& worldCentre, const eng::Finger& f);
  // A move: false when the finger is where it was. Else `angle` is the sweep since the last
  // move and `previous` is kept as where the finger was, for the next move.
  bool sweep(const eng::Finger& f, eng::Vec2 previous, float& angle);
  // The follow step: curRotDis moves toward rotDis with the damping of `damping` (negative:
  // at once), tempDis keeps where it was; true when it moved.
  bool followStep(float damping, float deltaTime);
  // True when curRotDis / spacing, truncated toward zero, is no longer `counter` (which
  // then follows it): the shown angle has passed into another click step.
  bool clickStepped(int& counter, float spacing) const;

  // The start checks shared by the turned parts, logged as `who`: a zero `axis` and a click
  // spacing that is not a positive angle fall back to the values given.
  static void checkAxis(const std::string& who, eng::Vec3& axis, const eng::Vec3& fallback);
  static void checkClickSpacing(const std::string& who, float& spacing, float fallback);

 protected:
  ~CircleDrag() = default;
};

// The segmented turn on top of the finger state: the finger turns the part while held; on
// release the target snaps to the nearest multiple of Segment and the part glides there by a
// fifth of the remaining angle per frame, snapping once closer than 0.1. Clicks sound each
// time curRotDis / sndSegment, truncated toward zero, changes, while following and while
// gliding. What turns, the click and what the end of the glide does are the user's.
struct SegmentDrag : CircleDrag {
  eng::Vec3 Axis{0, 1, 0};  // turning axis in the turned part's own axes
  float Segment = 90;       // segment angle
  int offNum = 4;           // segments per full turn (set from Segment)
  int tempIndex = 0;        // the segment snapped to, any sign
  float Dampening = -1;     // smoothing of the follow; negative: none
  int checkIndex = 0;       // tempIndex reduced into 0 .. offNum - 1
  float mVelocity = 0;      // the glide's next angle
  // (the finger state of CircleDrag)
  bool isDrag = false;      // a finger turns the part
  bool isBack = false;      // the release glide runs
  int sndIndex = 0;         // click counter
  float sndSegment = 5;     // click spacing in degrees

  // Axis .. mVelocity (with `tarIndex` after Dampening when there is one), the finger state,
  // then isDrag .. sndSegment.
  void segmentFields(eng::FieldVisitor& v, int* tarIndex);

  // The start checks, logged as `who`: a bad Segment, Axis or sndSegment falls back to the
  // values given; offNum is set from Segment (at least 1, logged when `logSingleSegment`).
  void checkTurning(const std::string& who, float segmentFallback, const eng::Vec3& axisFallback,
                    float clickFallback, bool logSingleSegment);

  // The press: a drag from the shown angle starts (a glide stops where it stands unless the
  // caller sets the angles afterwards).
  void grabSegment(eng::World& w, const eng::Vec3& worldCentre, const eng::Finger& f);
  // A move of the finger adds its sweep to rotDis.
  void dragBy(const eng::Finger& f, eng::Vec2 previous);
  // The release: the snapped segment becomes the glide's target.
  void snap();
  // The late per-frame step: follow while dragged, glide after the release.
  void lateStep(float deltaTime);
  // A click when the shown angle has passed into another click step.
  void checkPlaySnd();

 protected:
  ~SegmentDrag() = default;
  // Turns the part by `angle` degrees about Axis.
  virtual void turnDial(float angle) = 0;
  virtual void playClick() = 0;
  // The glide has come to rest on rotDis (curRotDis = rotDis, the part posed there).
  virtual void glideEnded() = 0;
};
