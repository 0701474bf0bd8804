/*
 * Converts finger movement around a screen centre into angles, and builds a snapping, gliding turn
 * on top of that. A press sets the centre and the first offset, and sweeps then feed rotDis, the
 * target that curRotDis follows. In SegmentDrag the press, move and release calls only set targets
 * and flags; lateStep() turns the part through turnDial(), with isDrag choosing the follow and
 * isBack the glide.
 */
#include "game/components/circle_drag.h"

#include <cmath>
#include <string>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"

// ---- the finger state ----

void CircleDrag::dragFields(eng::FieldVisitor& v, Offsets offsets) {
  v.field("screenCenterPos", screenCenterPos);
  v.field("startx", startx);
  v.field("starty", starty);
  v.field("rotDis", rotDis);
  v.field("curRotDis", curRotDis);
  v.field("tempDis", tempDis);
  if (offsets == Offsets::Vec2) {
    // The visitor works on 2D copies, which are written back afterwards with z = 0.
    eng::Vec2 n(newv), o(oldv);
    v.field("newv", n);
    v.field("oldv", o);
    newv = eng::Vec3(n, 0);
    oldv = eng::Vec3(o, 0);
  } else {
    v.field("newv", newv);
    v.field("oldv", oldv);
  }
  v.field("cam", cam);
}

float CircleDrag::AngleSigned(const eng::Vec3& from, const eng::Vec3& to) { return DialMath::AngleSigned(from, to); }

eng::Camera* CircleDrag::findCamera(eng::World& w) {
  if (!cam) cam = eng::Camera::main(w);
  return cam.get();
}

void CircleDrag::grabAt(const eng::Vec3& screenCentre, const eng::Finger& f) {
  screenCenterPos = screenCentre;
  startx = f.screenPosition.x;
  starty = f.screenPosition.y;
  oldv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
}

void CircleDrag::grab(eng::World& w, const eng::Vec3& worldCentre, const eng::Finger& f) {
  grabAt(cam->worldToScreenPoint(worldCentre, w.platform().screenSize()), f);
}

bool CircleDrag::sweep(const eng::Finger& f, eng::Vec2 previous, float& angle) {
  // After the press, startx and starty hold the `previous` passed with the last accepted move, so
  // that is what the finger is compared with. On false, `angle` is left untouched.
  if (f.screenPosition.x == startx && f.screenPosition.y == starty) return false;
  newv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  angle = DialMath::AngleSigned(oldv, newv);
  // Each sweep begins where the last one ended, so four quarter circles add up to 360 and rotDis
  // can pass a full turn.
  oldv = newv;
  startx = previous.x;
  starty = previous.y;
  return true;
}

bool CircleDrag::followStep(float damping, float deltaTime) {
  if (curRotDis == rotDis) return false;
  tempDis = curRotDis;
  curRotDis = DialMath::follow(curRotDis, rotDis, damping, deltaTime);
  // A very small step can be lost in float rounding, so the result is compared again and callers
  // turn the part only on a real change.
  return curRotDis != tempDis;
}

void CircleDrag::checkAxis(const std::string& who, eng::Vec3& axis, const eng::Vec3& fallback) {
  if (!(glm::length(axis) <= 1e-5f)) return;
  eng::log::error(who, ": Axis is zero; turning about (", fallback.x, ", ", fallback.y, ", ", fallback.z, ")");
  axis = fallback;
}

void CircleDrag::checkClickSpacing(const std::string& who, float& spacing, float fallback) {
  // NaN fails the first test and infinity the second, so both fall back.
  if (spacing > 0 && std::isfinite(spacing)) return;
  eng::log::error(who, ": sndSegment ", spacing, " is not a positive angle; using ", fallback);
  spacing = fallback;
}

bool CircleDrag::clickStepped(int& counter, float spacing) const {
  // With a spacing of 5, going from 4 to 6 degrees changes the index from 0 to 1, while going from
  // -4 to 4 keeps it at 0.
  const int i = DialMath::clickIndex(curRotDis, spacing);
  if (i == counter) return false;
  counter = i;
  return true;
}

// ---- the segmented turn ----

void SegmentDrag::segmentFields(eng::FieldVisitor& v, int* tarIndex) {
  v.field("Axis", Axis);
  v.field("Segment", Segment);
  v.field("offNum", offNum);
  v.field("tempIndex", tempIndex);
  v.field("Dampening", Dampening);
  if (tarIndex) v.field("tarIndex", *tarIndex);
  v.field("checkIndex", checkIndex);
  v.field("mVelocity", mVelocity);
  dragFields(v);
  v.field("isDrag", isDrag);
  v.field("isBack", isBack);
  v.field("sndIndex", sndIndex);
  v.field("sndSegment", sndSegment);
}

void SegmentDrag::checkTurning(const std::string& who, float segmentFallback, const eng::Vec3& axisFallback,
                               float clickFallback, bool logSingleSegment) {
  if (!(Segment > 0) || !std::isfinite(Segment)) {
    eng::log::error(who, ": Segment ", Segment, " is not a positive angle; using ", segmentFallback);
    Segment = segmentFallback;
  }
  checkAxis(who, Axis, axisFallback);
  // Segment has to be repaired before this, as offNum is derived from it. offNum is then held at 1
  // or more because snap() reduces tempIndex by it.
  offNum = DialMath::segmentsPerTurn(Segment);
  if (offNum < 1) {
    if (logSingleSegment)
      eng::log::error(who, ": Segment ", Segment, " is more than two turns; the dial has a single segment");
    offNum = 1;
  }
  checkClickSpacing(who, sndSegment, clickFallback);
}

void SegmentDrag::grabSegment(eng::World& w, const eng::Vec3& worldCentre, const eng::Finger& f) {
  isDrag = true;
  isBack = false;
  grab(w, worldCentre, f);
  rotDis = curRotDis;  // a glide in progress stops where it stands
}

void SegmentDrag::dragBy(const eng::Finger& f, eng::Vec2 previous) {
  float a = 0;
  if (sweep(f, previous, a)) rotDis += a;
}

void SegmentDrag::snap() {
  isDrag = false;
  isBack = true;
  // Snaps from the shown angle, not the target, so any lag left by the damping is dropped. With
  // Segment 90, a shown angle of -100 gives tempIndex -1, a target of -90 and, with offNum 4, a
  // checkIndex of 3.
  tempIndex = DialMath::snapIndex(curRotDis, Segment);
  mVelocity = 0;
  rotDis = Segment * float(tempIndex);
  checkIndex = DialMath::checkIndex(tempIndex, offNum);
}

void SegmentDrag::lateStep(float deltaTime) {
  if (isDrag) {
    if (followStep(Dampening, deltaTime)) {
      checkPlaySnd();
      turnDial(curRotDis - tempDis);
    }
  } else if (isBack) {
    // mVelocity holds the next angle, so the part must turn by the difference before curRotDis
    // takes it over. Gliding from 200 to 180 shows 196, then 192.8.
    mVelocity = DialMath::glide(curRotDis, rotDis);
    turnDial(mVelocity - curRotDis);
    curRotDis = mVelocity;
    checkPlaySnd();
    if (DialMath::glideSettled(curRotDis, rotDis)) {
      // Cleared before glideEnded(), so that a flag set by that callback is not overwritten here.
      // The last small turn puts the part exactly on the target.
      isBack = false;
      turnDial(rotDis - curRotDis);
      curRotDis = rotDis;
      glideEnded();
    }
  }
}

void SegmentDrag::checkPlaySnd() {
  // One call plays at most one click: with a spacing of 5, a jump from 4 to 21 degrees clicks
  // once.
  if (clickStepped(sndIndex, sndSegment)) playClick();
}
