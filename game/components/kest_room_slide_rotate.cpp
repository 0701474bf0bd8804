/*
 * Turns an object about one axis from finger deltas and springs it back on release. ready decides
 * which axis works, and RotateAB keeps the tracked angle in step with the rotation it applies,
 * completing the step at a limit. If the step is still open, onUp starts a return tween from that
 * tracked angle and blocks new touches through canDown until backEnd resets the state.
 */
#include "game/components/kest_room_slide_rotate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"
#include "game/components/slide_handle.h"

void KestRoomSlideRotate::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("autoFinish", autoFinish);
  v.field("autoBack", autoBack);
  v.field("backSpeed", backSpeed);
  v.field("AxisX", AxisX);
  v.field("AxisY", AxisY);
  v.field("Multiplier", Multiplier);
  v.field("xLimit", xLimit);
  v.field("xMinLimit", xMinLimit);
  v.field("xMaxLimit", xMaxLimit);
  v.field("yLimit", yLimit);
  v.field("yMinLimit", yMinLimit);
  v.field("yMaxLimit", yMaxLimit);
  v.field("disx", disx);
  v.field("disy", disy);
  v.field("trueDisX", trueDisX);
  v.field("trueDisY", trueDisY);
  v.field("canDown", canDown);
  v.field("hitSndName", hitSndName);
  v.field("sliderSndName", sliderSndName);
  v.field("needAutoDisposSnd", needAutoDisposSnd);
  v.field("curSndTimes", curSndTimes);
}

void KestRoomSlideRotate::ready() {
  rotX = glm::dot(AxisX, AxisX) >= slide_handle::kZero2;
  rotY = glm::dot(AxisY, AxisY) >= slide_handle::kZero2;
  slide_handle::checkLimits(object()->name(), "x", xMinLimit, xMaxLimit);
  slide_handle::checkLimits(object()->name(), "y", yMinLimit, yMaxLimit);
  if (backSpeed <= 0) {
    eng::log::warning(object()->name(), ": KestRoomSlideRotate backSpeed ", backSpeed, " is not positive; using ",
                      kDefaultBackSpeed);
    // The spring-back time is worked out from this speed, so a zero or negative value is replaced
    // before onUp can use it.
    backSpeed = kDefaultBackSpeed;
  }
}

void KestRoomSlideRotate::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  BaseActionItem::turnOn();
}

BaseTouchObject* KestRoomSlideRotate::onDown(const eng::Finger&) {
  if (!canDown) return nullptr;
  trueDisX = disx;
  trueDisY = disy;
  eng::log::info(rotY, "::::", rotX);
  return this;
}

void KestRoomSlideRotate::onDrag(const eng::Finger& f) {
  // The finger may still be down after a limit has completed the step; its further movement is
  // ignored.
  if (hasFinish) return;
  RotateAB(f.screenDelta.x, f.screenDelta.y);
}

void KestRoomSlideRotate::RotateAB(float dx, float dy) {
  dx *= Multiplier;
  dy *= Multiplier;
  // The limit a tracked angle reaches completes the step, unless it is the rest angle.
  auto reachesEnd = [this](float now, float lo, float hi) {
    // The test for 0 matters when a limit is also the rest angle: with limits 0 and 90, dragging
    // back to 0 does not complete the step. The equality is exact because clamp returns the limit
    // itself.
    return canFinish && now != 0 && autoFinish && (now == lo || now == hi);
  };
  if (rotX) {
    if (xLimit) {
      const float now = std::clamp(disx + dx, xMinLimit, xMaxLimit);
      // Only the part of the drag that fits is turned: at 80 with a maximum of 90, a dx of 15
      // becomes 10. The rotation below still runs after doFinishStep, so the handle ends on the
      // limit.
      dx = now - disx;
      disx = now;
      if (reachesEnd(now, xMinLimit, xMaxLimit)) doFinishStep();
    }
    object()->rotate(AxisX, dx, eng::Space::Self);
  } else if (rotY) {
    if (yLimit) {
      const float now = std::clamp(disy + dy, yMinLimit, yMaxLimit);
      dy = now - disy;
      disy = now;
      if (reachesEnd(now, yMinLimit, yMaxLimit)) doFinishStep();
    }
    object()->rotate(AxisY, dy, eng::Space::Self);
  }
  if (dx * dx + dy * dy < slide_handle::kZero2) return;
  // The unused axis still counts in the check above, so this comparison decides whether the
  // tracked angle changed. An unlimited axis leaves disx and disy alone and never gets past it.
  if (disx != trueDisX || disy != trueDisY) {
    trueDisX = disx;
    trueDisY = disy;
    drag_sound::keepPlaying(0);
  }
}

void KestRoomSlideRotate::doFinishStep() {
  eng::log::info("doFinishStep doFinishStep:", object()->name());
  finishStep();
  setOff();
  if (needAutoDisposSnd) drag_sound::disposeLoop(sliderSndName);
}

void KestRoomSlideRotate::onUp(const eng::Finger&) {
  if (!autoBack || hasFinish) return;
  const eng::Vec3* axis = nullptr;
  float angle = 0;
  if (rotX && disx != 0) {
    axis = &AxisX;
    angle = disx;
  } else if (rotY && disy != 0) {
    axis = &AxisY;
    angle = disy;
  }
  if (axis) {
    curSndTimes = eng::roundHalfEven(std::abs(angle));
    // A drag during the tween would change an angle that backEnd then sets to 0, so touches are
    // refused until it ends.
    canDown = false;
    eng::Ref<KestRoomSlideRotate> self(this);
    world()
        .tweens()
        .localRotateAdd(object(), -*axis * angle, slide_handle::returnTime(angle, float(backSpeed)))
        .onComplete([self] {
          if (KestRoomSlideRotate* me = self.get()) me->backEnd();
        });
  }
  // A short return asks for no loop sound; a handle released at rest starts no tween and gets no
  // hit sound from backEnd.
  if (curSndTimes > slide_handle::kShortReturn)
    drag_sound::keepPlaying(curSndTimes);
  else
    curSndTimes = 0;
}

void KestRoomSlideRotate::backEnd() {
  playSnd(hitSndName);
  curSndTimes = 0;
  disx = 0;
  disy = 0;
  canDown = true;
}
