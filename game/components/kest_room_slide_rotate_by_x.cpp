/*
 * Turns an object about a single limited axis from horizontal finger movement. RotateX leaves the
 * turning and the tracking of disx to slide_handle::turnOneAxis, then reacts to a limit with the
 * hit sound and possibly completion. onUp springs an unfinished handle back, with canDown closed
 * until backEnd clears the angle.
 */
#include "game/components/kest_room_slide_rotate_by_x.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"
#include "game/components/slide_handle.h"

void KestRoomSlideRotateByX::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("autoFinish", autoFinish);
  v.field("autoBack", autoBack);
  v.field("Axis", Axis);
  v.field("Multiplier", Multiplier);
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

void KestRoomSlideRotateByX::ready() { slide_handle::checkLimits(object()->name(), "x", xMinLimit, xMaxLimit); }

void KestRoomSlideRotateByX::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  BaseActionItem::turnOn();
}

BaseTouchObject* KestRoomSlideRotateByX::onDown(const eng::Finger&) {
  if (!canDown) return nullptr;
  trueDis = disx;
  return this;
}

void KestRoomSlideRotateByX::onDrag(const eng::Finger& f) {
  if (hasFinish) return;
  RotateX(f.screenDelta.x);
}

void KestRoomSlideRotateByX::RotateX(float delta) {
  // A zero result stops here, so a drag that turns nothing does not reach the hit sound below.
  if (slide_handle::turnOneAxis(object(), Axis, trueDis, disx, Multiplier, delta, xMinLimit, xMaxLimit) == 0) return;
  if (disx != xMinLimit && disx != xMaxLimit) return;
  playSnd(hitSndName);
  // Both limits sound, but rest does not complete the step: with limits 0 and 60, reaching 60 can
  // finish it, while returning to 0 only plays the hit.
  if (canFinish && autoFinish && disx != 0) {
    finishStep();
    setOff();
    if (needAutoDisposSnd) drag_sound::disposeLoop(sliderSndName);
  }
}

void KestRoomSlideRotateByX::onUp(const eng::Finger&) {
  // A finished handle stays at its limit, and one at rest needs no tween.
  if (disx == 0 || !autoBack || hasFinish) return;
  curSndTimes = slide_handle::returnLoopSnd(disx);
  canDown = false;
  eng::Ref<KestRoomSlideRotateByX> self(this);
  world()
      .tweens()
      .localRotateAdd(object(), -Axis * disx, slide_handle::returnTime(disx, slide_handle::kReturnSpeed))
      .onComplete([self] {
        if (KestRoomSlideRotateByX* me = self.get()) me->backEnd();
      });
}

void KestRoomSlideRotateByX::backEnd() {
  playSnd(hitSndName);
  curSndTimes = 0;
  disx = 0;
  canDown = true;
}

void KestRoomSlideRotateByX::doSaveFinish() {
  // The turn is added to the current rotation, so it lands correctly only from the rest pose;
  // running it twice would turn the object twice. disx is not updated here.
  world().tweens().localRotateAdd(object(), Axis * restoreAngle(), 0);
  eng::log::info(object()->name(), "::doSaveFinish");
}
