/*
 * Turns finger drags into travel along the object's z axis until it comes free and slides out.
 * onDrag feeds the damped rotation of ManualRotate, and update converts the angle really turned
 * each frame into travel, clicks and movement. Past kFreeAt, showEnd takes over with a tween that
 * finishes the step.
 */
#include "game/components/rot_up_down.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

void RotUpDown::fields(eng::FieldVisitor& v) {
  ManualRotate::fields(v);
  v.field("dir", dir);
  v.field("dis", dis);
  v.field("scalet", scalet);
  v.field("sndSegment", sndSegment);
  v.field("canRun", canRun);
  v.field("curSndIndex", curSndIndex);
}

void RotUpDown::ready() {
  sndName = kClickSnd;
  // update divides by sndSegment, so zero must not get through.
  if (sndSegment <= 0) {
    eng::log::warning(object()->name(), ": RotUpDown sndSegment ", sndSegment, " is not positive; using 0.01");
    sndSegment = 0.01f;
  }
  if (scalet <= 0)
    eng::log::warning(object()->name(), ": RotUpDown scalet ", scalet, " is not positive; it never comes free");
}

void RotUpDown::turnOn() {
  canRun = true;
  setOn();
}

void RotUpDown::turnOff() {
  canRun = false;
  setOff();
}

void RotUpDown::onDrag(const eng::Finger& f) {
  if (canRun) RotateAB(f.screenDelta.x, f.screenDelta.y);
}

void RotUpDown::update() {
  const float u = dampStep();
  if (u == 0) {
    setEnabled(false);
    return;
  }
  const float dt = world().time().deltaTime;
  dis += scalet * dt * u * float(dir);
  // Rounding puts the clicks halfway between multiples: with 0.01 spacing, travel -0.014 gives
  // index -1 and -0.016 gives -2.
  const int i = eng::roundHalfEven(dis / sndSegment);
  if (i != curSndIndex) {
    playSnd(sndName);
    curSndIndex = i;
  }
  if (dis >= 0) {
    dir = -dir;
  } else if (dis <= kFreeAt) {
    // Sleeping and clearing canRun keeps further drags from waking update and starting the slide a
    // second time.
    setEnabled(false);
    turnOff();
    showEnd();
    return;
  }
  eng::SceneObject* o = object();
  o->setPosition(o->position() + o->rotation() * eng::Vec3(0, 0, dt * u * float(dir) * scalet));
}

void RotUpDown::showEnd() {
  eng::Ref<RotUpDown> self(this);
  world().tweens().localMoveAxis(object(), 2, kEndZ, kEndTime).onComplete([self] {
    if (RotUpDown* me = self.get()) me->finishStep();
  });
}

void RotUpDown::doSaveFinish() {
  canRun = false;
  eng::Vec3 p = object()->localPosition();
  p.z = kEndZ;
  object()->setLocalPosition(p);
}
