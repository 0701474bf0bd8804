/*
 * Plays a timed chain of wheel and gear turns after the right tool is applied. onDown accepts the
 * tool, blocks input and schedules startPlay; from there doRotStep and countStep call each other
 * through tween completion until step reaches kSteps. Midway, countStep also sends the camera to
 * the parent room part. doSaveFinish sets the same end pose without the animation.
 */
#include "game/components/rot_wheel0.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/interaction/inventory.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"

VEL_INVOKES(RotWheel0, BaseActionItem, VEL_CALL(startPlay))

void RotWheel0::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("showObj", showObj);
  v.field("canPlay", canPlay);
  v.field("off", off);
  v.field("step", step);
  v.field("seeInfo", seeInfo);
  v.field("connRot", connRot);
  v.field("itemId", itemId);
}

void RotWheel0::ready() {
  if (showObj) showObj->setActive(false);
  _collider = object()->getComponent<eng::Collider>();
  if (!_collider) eng::log::warning(object()->name(), ": RotWheel0 has no collider; it cannot be touched");
  for (std::size_t i = 0; i < connRot.size(); ++i)
    if (!connRot[i]) eng::log::warning(object()->name(), ": RotWheel0 connRot[", i, "] is empty; that gear is left out");
}

void RotWheel0::turnOn() {
  if (_collider) _collider->setEnabled(true);
}

void RotWheel0::turnOff() {
  if (_collider) _collider->setEnabled(false);
}

BaseTouchObject* RotWheel0::onDown(const eng::Finger&) {
  if (!canPlay) return nullptr;
  Inventory* bar = Inventory::instance();
  if (!bar || !bar->chooseRightItem(itemId, true)) return nullptr;
  // Cleared before anything else, so acceptsToolId answers -1 and a second press is refused while
  // the animation runs.
  canPlay = false;
  if (showObj) showObj->setActive(true);
  playSnd(kPlacedSnd);
  setCanotClick();
  invoke("startPlay", kStartDelay);
  // Saved and answered by the room part now; input comes back with the twelfth step, not
  // here (finishStep() would give it back at once, in the middle of the animation).
  finishStep(true);
  return nullptr;
}

void RotWheel0::startPlay() {
  doRotStep(0);
  playSnd(kTurnsSnd);
}

void RotWheel0::doRotStep(float dely) {
  eng::TweenManager& tweens = world().tweens();
  // The tween may outlive the wheel, so the callback holds a Ref and checks it instead of keeping
  // a raw this.
  eng::Ref<RotWheel0> self(this);
  tweens.localRotateAdd(object(), off, kStepTime).delay(dely).onComplete([self] {
    if (RotWheel0* me = self.get()) me->countStep();
  });
  // Gears get the same delay and duration as the wheel to stay in step; only the wheel's tween
  // counts, so an empty entry can't stall the chain.
  for (auto& gear : connRot) {
    if (eng::SceneObject* g = gear.get())
      tweens.localRotateAdd(g, kGearStep, kStepTime).delay(dely);
  }
}

void RotWheel0::countStep() {
  ++step;
  // Tested by equality after the increment, so step must start below kCameraStep for the camera
  // move to happen. A missing rig or parent skips just that move; the turning goes on.
  if (step == kCameraStep) {
    KestCamerManager* rig = KestCamerManager::instance();
    BaseRoomPart* part = roomPart.get();
    BaseRoomPart* parent = part ? part->parentRoomPart.get() : nullptr;
    if (!rig || !parent) {
      eng::log::warning(object()->name(), ": RotWheel0 has no ", rig ? "parent room part" : "camera rig",
                        " to move the camera to");
    } else {
      // The end of the move gives input back; the wheel is still turning, so it goes off again.
      eng::Ref<RotWheel0> self(this);
      rig->gotoRoomOn(parent, seeInfo.get(), kCameraTime, false, [self] {
        // Steps end 0.455 s apart (0.23 pause plus 0.225 turn), so the 2.5 s move ends around the
        // ninth step and input must be blocked again. After the last step it must stay on, hence
        // the step < kSteps test.
        if (RotWheel0* me = self.get(); me && me->step < kSteps) me->setCanotClick();
      });
    }
  }
  if (step == kSteps) {
    setCanClick();
    return;
  }
  doRotStep(kStepPause);
}

void RotWheel0::doSaveFinish() {
  canPlay = false;
  step = kSteps;
  if (showObj) showObj->setActive(true);
  // The twelve added turns of the live play, at once.
  auto turn = [](eng::SceneObject* o, const eng::Vec3& by) {
    const eng::Quat q = eng::eulerToQuat(by);
    eng::Quat r = o->localRotation();
    // Multiplying on the right adds each turn in the object's own axes. With the initial off of
    // -15 the wheel ends 180 degrees round, each gear 60.
    for (int i = 0; i < kSteps; ++i) r = r * q;
    o->setLocalRotation(r);
  };
  turn(object(), off);
  for (auto& gear : connRot)
    if (eng::SceneObject* g = gear.get()) turn(g, kGearStep);
}
