#include "game/components/segment_dial.h"

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"

void SegmentDial::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Segment", Segment);
  v.field("offNum", offNum);
  v.field("tempIndex", tempIndex);
  v.field("Dampening", Dampening);
  v.field("tarIndex", tarIndex);
  v.field("checkIndex", checkIndex);
  v.field("mVelocity", mVelocity);
  v.field("screenCenterPos", screenCenterPos);
  v.field("startx", startx);
  v.field("starty", starty);
  v.field("rotDis", rotDis);
  v.field("curRotDis", curRotDis);
  v.field("tempDis", tempDis);
  v.field("newv", newv);
  v.field("oldv", oldv);
  v.field("cam", cam);
  v.field("isDrag", isDrag);
  v.field("isBack", isBack);
  v.field("sndIndex", sndIndex);
  v.field("sndSegment", sndSegment);
}

float SegmentDial::AngleSigned(const eng::Vec3& from, const eng::Vec3& to) { return DialMath::AngleSigned(from, to); }

void SegmentDial::start() {
  if (!prepared_) prepare();
}

void SegmentDial::prepare() {
  prepared_ = true;
  sndName = clickSound();
  cam = eng::Camera::main(world());
  if (!(Segment > 0) || !std::isfinite(Segment)) {
    eng::log::error(object()->name(), " ", typeName(), ": Segment ", Segment, " is not a positive angle; using 90");
    Segment = 90;
  }
  if (glm::length(Axis) <= 1e-5f) {
    eng::log::error(object()->name(), " ", typeName(), ": Axis is zero; turning about (0, 1, 0)");
    Axis = eng::Vec3(0, 1, 0);
  }
  offNum = DialMath::segmentsPerTurn(Segment);
  if (offNum < 1) {
    eng::log::error(object()->name(), " ", typeName(), ": Segment ", Segment,
                    " is more than two turns; the dial has a single segment");
    offNum = 1;
  }
  if (!(sndSegment > 0) || !std::isfinite(sndSegment)) {
    eng::log::error(object()->name(), " ", typeName(), ": sndSegment ", sndSegment,
                    " is not a positive angle; using ", defaultClickSpacing());
    sndSegment = defaultClickSpacing();
  }
  if (tarIndex < 0 || tarIndex >= offNum)
    eng::log::warning(object()->name(), " ", typeName(), ": tarIndex ", tarIndex, " is not a segment 0..", offNum - 1,
                      "; the dial can never finish");
}

BaseTouchObject* SegmentDial::onDown(const eng::Finger& f) {
  if (!enabled() || hasFinish) return nullptr;
  if (!prepared_) prepare();
  if (!cam) cam = eng::Camera::main(world());
  if (!cam) {
    eng::log::error(object()->name(), " ", typeName(), ": no main camera to find the dial's centre on the screen");
    return nullptr;
  }
  playGrabSound();
  isDrag = true;
  isBack = false;
  screenCenterPos = cam->worldToScreenPoint(object()->position(), world().platform().screenSize());
  startx = f.screenPosition.x;
  starty = f.screenPosition.y;
  oldv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  rotDis = curRotDis;  // a glide in progress stops where it stands
  return this;
}

void SegmentDial::onDrag(const eng::Finger& f) {
  if (f.screenPosition.x == startx && f.screenPosition.y == starty) return;
  newv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  rotDis += AngleSigned(oldv, newv);
  oldv = newv;
  const eng::Vec2 prev = previousPosition(f);
  startx = prev.x;
  starty = prev.y;
}

void SegmentDial::onUp(const eng::Finger&) {
  if (!prepared_) prepare();
  isDrag = false;
  isBack = true;
  tempIndex = DialMath::snapIndex(curRotDis, Segment);
  mVelocity = 0;
  rotDis = Segment * float(tempIndex);
  checkIndex = DialMath::checkIndex(tempIndex, offNum);
}

void SegmentDial::lateUpdate() {
  if (isDrag) {
    if (curRotDis == rotDis) return;
    tempDis = curRotDis;
    curRotDis = DialMath::follow(curRotDis, rotDis, Dampening, world().time().deltaTime);
    if (curRotDis != tempDis) {
      checkPlaySnd();
      turnBy(curRotDis - tempDis);
    }
  } else if (isBack) {
    mVelocity = DialMath::glide(curRotDis, rotDis);
    turnBy(mVelocity - curRotDis);
    curRotDis = mVelocity;
    checkPlaySnd();
    if (DialMath::glideSettled(curRotDis, rotDis)) {
      isBack = false;
      turnBy(rotDis - curRotDis);
      curRotDis = rotDis;
      if (tarIndex == checkIndex) {
        playSnd(restSound());
        finishStep();
      }
    }
  }
}

void SegmentDial::checkPlaySnd() {
  const int i = DialMath::clickIndex(curRotDis, sndSegment);
  if (i != sndIndex) {
    sndIndex = i;
    playSnd(sndName);
  }
}

void SegmentDial::turnBy(float angle) { object()->rotate(Axis, angle, eng::Space::Self); }
