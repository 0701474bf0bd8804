/*
 * Turns a lid by finger drags and finishes its step once the summed angle reaches totalDis. onDrag
 * feeds RotateX, which adds to disx and lets turnAndLift apply turn and rise together;
 * doSaveFinish applies whatever is still missing. ready must come before the first turn, as it
 * fixes the rise per degree and its direction.
 */
#include "game/chapters/ch14/rot_temp_top024.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"

void RotTempTop024::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Multiplier", Multiplier);
  v.field("disx", disx);
  v.field("totalDis", totalDis);
  v.field("sliderSndName", sliderSndName);
  v.field("offy", offy);
}

void RotTempTop024::ready() {
  if (totalDis > 0 && std::isfinite(totalDis)) {
    offy = (1 / totalDis) * kLift;
  } else {
    eng::log::error(object()->name(), " RotTempTop024: totalDis ", totalDis,
                    " is not a positive angle; the lid frees at the first turn and does not rise");
    offy = 0;
  }
  liftDir_ = object()->localRotation() * eng::Vec3(0, 0, -1);
}

void RotTempTop024::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  BaseActionItem::turnOn();
}

BaseTouchObject* RotTempTop024::onDown(const eng::Finger&) { return hasFinish ? nullptr : this; }

void RotTempTop024::onDrag(const eng::Finger& f) {
  if (hasFinish) return;
  RotateX(f.screenDelta.x);
}

void RotTempTop024::RotateX(float delta) {
  // Written as a negated test so that NaN is turned away too; it would spoil disx for good.
  if (!(delta > 0) || hasFinish) return;
  const float d = Multiplier * delta;
  disx += d;
  if (disx >= totalDis) {
    // The way left before this frame: with disx at 1030 and d = 12 the sum is 1042, so r = 1035 -
    // (1042 - 12) = 5 degrees.
    const float r = totalDis - (disx - d);
    turnAndLift(r);
    disx = totalDis;
    finishStep();
    setOff();
    drag_sound::disposeLoop(sliderSndName);
    return;
  }
  turnAndLift(d);
  drag_sound::keepPlaying(0);
}

void RotTempTop024::turnAndLift(float deg) {
  eng::SceneObject* o = object();
  o->rotate(Axis, deg, eng::Space::Self);
  o->setLocalPosition(o->localPosition() + liftDir_ * (offy * deg));
}

void RotTempTop024::doSaveFinish() {
  world().tweens().killAll(object());
  // Adds just the rest of the turn, so a lid already at totalDis is not turned again.
  if (disx < totalDis) turnAndLift(totalDis - disx);
  disx = totalDis;
  eng::log::info(object()->name(), "::doSaveFinish");
}
