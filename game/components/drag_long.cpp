/*
 * Turns a lever by finger and settles it on a segment. onDown accepts a press while canDown is
 * set, onDrag turns the lever through RotateX, and onUp starts a tween whose end calls backEnd,
 * which either finishes the step or opens the lever to the next press. disx holds the lever's
 * angle, and curStep is worked out from it on release.
 */
#include "game/components/drag_long.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/components/drag_sound.h"
#include "game/components/slide_handle.h"

void DragLong::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("autoFinish", autoFinish);
  v.field("autoBack", autoBack);
  v.field("Axis", Axis);
  v.field("Multiplier", Multiplier);
  v.field("segmentAng", segmentAng);
  v.field("curStep", curStep);
  v.field("toLeft", toLeft);
  v.field("toRight", toRight);
  v.field("xMinLimit", xMinLimit);
  v.field("xMaxLimit", xMaxLimit);
  v.field("disx", disx);
  v.field("canDown", canDown);
  v.field("hitSndName", hitSndName);
  v.field("sliderSndName", sliderSndName);
  v.field("needAutoDisposSnd", needAutoDisposSnd);
  v.field("curSndTimes", curSndTimes);
  v.field("trueDis", trueDis);
}

float DragLong::segment() const { return segmentAng > 0 ? float(segmentAng) : float(kDefaultSegmentAng); }

void DragLong::ready() {
  slide_handle::checkLimits(object()->name(), "x", xMinLimit, xMaxLimit);
  if (segmentAng <= 0) {
    eng::log::warning(object()->name(), ": DragLong segmentAng ", segmentAng, " is not positive; using ",
                      kDefaultSegmentAng);
    segmentAng = kDefaultSegmentAng;
  }
  hideTips();
}

void DragLong::hideTips() {
  if (toLeft) toLeft->setActive(false);
  if (toRight) toRight->setActive(false);
}

void DragLong::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  eng::log::info("turnOnturnOnturnOnturnOn");
  BaseActionItem::turnOn();
}

BaseTouchObject* DragLong::onDown(const eng::Finger&) {
  hideTips();
  if (!canDown) return nullptr;
  // Starting again from the lever's angle drops any overshoot the last drag left in trueDis.
  trueDis = disx;
  return this;
}

void DragLong::onDrag(const eng::Finger& f) {
  if (hasFinish) return;
  RotateX(f.screenDelta.x);
}

void DragLong::RotateX(float delta) {
  // A frame that turned nothing stops here, so a lever held against a limit does not repeat the
  // hit sound.
  if (slide_handle::turnOneAxis(object(), Axis, trueDis, disx, Multiplier, delta, xMinLimit, xMaxLimit) == 0) return;
  if (disx == xMinLimit || disx == xMaxLimit) playSnd(hitSndName);
}

void DragLong::onUp(const eng::Finger&) {
  if (hasFinish) return;
  const float seg = segment();
  // With 30 degree segments, -80 gives step -3 and e = -90 + 80 = -10. A release at exactly -75 is
  // -2.5 segments, which rounds to -2, so the lever goes back by 15 degrees and the step is not
  // completed.
  curStep = eng::roundHalfEven(disx / seg);
  const float e = float(curStep) * seg - disx;
  curSndTimes = slide_handle::returnLoopSnd(e);
  canDown = false;
  eng::Ref<DragLong> self(this);
  world()
      .tweens()
      .localRotateAdd(object(), Axis * e, slide_handle::returnTime(e, slide_handle::kReturnSpeed))
      .onComplete([self] {
        if (DragLong* me = self.get()) me->backEnd();
      });
}

void DragLong::backEnd() {
  curSndTimes = 0;
  // Set from the step, not by adding e, so rounding errors do not build up over many snaps.
  disx = segment() * float(curStep);
  if (curStep == kFinishStep) {
    setOff();
    finishStep();
  } else {
    canDown = true;
  }
}

void DragLong::showTip() {
  const bool right = curStep < -2;
  eng::SceneObject* arrow = right ? toRight.get() : toLeft.get();
  if (!arrow) {
    eng::log::warning(object()->name(), ": DragLong has no ", right ? "toRight" : "toLeft", " arrow; no hint shown");
    return;
  }
  arrow->setActive(true);
  // The chapter controller hides it with its other hints.
  if (GameManager* gm = GameManager::instance()) gm->setTipObj(arrow);
}

void DragLong::doSaveFinish() {
  // The turn is relative, so it counts on the lever standing in its start pose: -3 * 30 = -90
  // degrees about Axis with the default segment.
  world().tweens().localRotateAdd(object(), Axis * (float(kFinishStep) * segment()), 0);
}
