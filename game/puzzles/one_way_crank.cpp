/*
 * Turns a part by the angle a finger sweeps around its screen centre. onDrag passes each swept
 * angle through take, which applies the subclass's direction rule and gives the target rotDis.
 * lateUpdate eases curRotDis towards that target, plays clicks, rotates the part by the difference
 * and completes the step once passed() holds.
 */
#include "game/puzzles/one_way_crank.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/primary_pointer.h"

void OneWayCrank::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Dampening", Dampening);
  dragFields(v);
  v.field("isDrag", isDrag);
  v.field("sndIndex", sndIndex);
  v.field("sndSegment", sndSegment);
}

std::string OneWayCrank::who() const { return object()->path() + " " + typeName(); }

eng::SceneObject* OneWayCrank::turnedPart() { return object(); }

void OneWayCrank::ready() { prepare(); }

void OneWayCrank::prepare() {
  prepared_ = true;
  sndName = clickSound();
  cam = eng::Camera::main(world());
  checkClickSpacing(who(), sndSegment, kClickSpacing);
  checkAxis(who(), Axis, eng::Vec3(0, 1, 0));
  prepareMore();
}

BaseTouchObject* OneWayCrank::onDown(const eng::Finger& f) {
  if (!prepared_) prepare();  // pressed before its room part made it ready
  if (!findCamera(world())) {
    eng::log::error(who(), ": no main camera to find the crank's centre on the screen");
    return nullptr;
  }
  isDrag = true;
  grab(world(), turnedPart()->position(), f);
  rotDis = curRotDis;  // a lag left from the last press is dropped: it turns on from where it shows
  return this;
}

void OneWayCrank::onDrag(const eng::Finger& f) {
  if (!isDrag) return;  // finished under the finger
  float a = 0;
  if (sweep(f, primaryPointer(world(), f.screenPosition), a)) rotDis = take(a);
}

void OneWayCrank::onUp(const eng::Finger&) { isDrag = false; }

// Movement against sense is ignored. With sense -1 and rotDis -30, a sweep of -4 gives -34, while
// +4 leaves -30.
float OneWayCrank::takeOneWay(float s, float sense) const { return s * sense > 0 ? rotDis + s : rotDis; }

// Clamps at the start and knocks once on arrival. With sense -1, rotDis -3 and a sweep of +5, t is
// 2, past the start, so the sound plays and 0 is returned; a further push from 0 is silent.
float OneWayCrank::takeBackToStart(float s, float sense, const std::string& stopSound) {
  float t = rotDis + s;
  if (t * sense < 0) {
    if (rotDis * sense > 0) playSnd(stopSound);
    t = 0;
  }
  return t;
}

void OneWayCrank::lateUpdate() {
  // Easing stops with the release, so the part stays at the angle it shows even if the target was
  // further on.
  if (!isDrag) return;
  const bool moved = followStep(Dampening, world().time().deltaTime);
  if (moved) {
    checkPlaySnd();
    turnBy(curRotDis - tempDis);
  }
  if ((moved || testsEveryStep()) && passed()) complete();
}

void OneWayCrank::complete() {
  // Cleared so that lateUpdate cannot complete the step again while the finger is still down.
  isDrag = false;
  finishStep();
  setOff();
}

void OneWayCrank::checkPlaySnd() {
  if (clickStepped(sndIndex, sndSegment)) playSnd(sndName);
}

void OneWayCrank::turnBy(float delta) { turnedPart()->rotate(Axis, delta, eng::Space::Self); }
