/*
 * Flies a camera rig between room parts and lets a finger turn it in place. Drags change only the
 * targets x (pitch) and y (yaw); lateUpdate() clamps them to the current part's limits and eases
 * the rig after them. A move is either a scheduler routine or a set of tweens, runs with finger
 * input off, and first ends the one before it through stopMoves(). Flights end in gotoLayer(),
 * which takes over the new angles, turns input on and reports the part to the room manager. The
 * rig sits on the part, with the camera lookAtDistance behind it.
 */
#include "game/room/kest_camer_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"

namespace {
// Clamp that tolerates limits given the wrong way round (no undefined behaviour on bad data).
float clampAngle(float v, float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::min(std::max(v, lo), hi);
}

float wrapRead(float angle) { return eng::wrapAbove(angle, static_cast<float>(KestCamerManager::baseOff)); }

// A hint turn counts as settled once the view is this close to its target (degrees).
constexpr float kTipSettled = 0.01f;
}  // namespace

void KestCamerManager::fields(eng::FieldVisitor& v) {
  v.field("camTransform", camTransform);
  v.field("tar", tar);
  v.field("tarCam", tarCam);
  v.field("ySensitivity", ySensitivity);
  v.field("xSensitivity", xSensitivity);
  v.field("moveSpeed", moveSpeed);
  v.field("minMoveTime", minMoveTime);
}

void KestCamerManager::awake() { setInstance(this); }

void KestCamerManager::ensureHelpers() {
  if (!tar) {
    eng::log::warning(object()->name(), " KestCamerManager: tar is not set; using a helper of its own");
    tar = world().createObject(object()->name() + "Tar", object()->parent());
  }
  if (!tarCam) {
    eng::log::warning(object()->name(), " KestCamerManager: tarCam is not set; using a helper of its own");
    tarCam = world().createObject(object()->name() + "TarCam", tar.get());
  }
  // tarCam has to hang under tar, because gotoRoomOn() gives it a local offset and reads its world
  // position as the camera's end point.
  if (tarCam->parent() != tar.get()) tarCam->setParent(tar.get(), false);
}

void KestCamerManager::start() {
  ensureHelpers();
  // Beside the rig instead of under it, tar keeps its pose while the rig moves.
  tar->setParent(object()->parent(), true);
  if (camTransform) {
    camTransform->setParent(object(), false);
    camTransform->setLocalPosition(eng::Vec3(0.0f));
    camTransform->setLocalRotation(eng::Quat(1, 0, 0, 0));
  } else {
    eng::log::error(object()->name(), " KestCamerManager: camTransform is not set; the rig moves without a camera");
  }
  if (KestRoomManager* rm = KestRoomManager::instance(); rm && rm->initRoom) {
    object()->setPosition(rm->initRoom->object()->position());
    object()->setRotation(rm->initRoom->object()->rotation());
  }
  if (initRoom) updateCam();
}

// The room manager's initial room takes precedence over the one set here. The result decides where
// goBack() stops and which drag direction applies.
const BaseRoomPart* KestCamerManager::firstRoom() const {
  KestRoomManager* rm = KestRoomManager::instance();
  return rm && rm->initRoom ? rm->initRoom.get() : initRoom.get();
}

eng::SceneObject* KestCamerManager::camObject() const { return camTransform ? camTransform.get() : object(); }

void KestCamerManager::setInput(bool on) {
  if (on)
    world().input().setOn();
  else
    world().input().setOff();
}

// ---- state ----

void KestCamerManager::setInitRoom(BaseRoomPart* part) {
  if (!part) {
    eng::log::error("KestCamerManager::setInitRoom: no room part");
    return;
  }
  initRoom = part;
  object()->setPosition(part->object()->position());
  object()->setRotation(part->object()->rotation());
  dofStart = part->dofStart;
  dofEnd = part->dofEnd;
  updateData(part);
  // Reads the angles back from the rig, so it must come after the rig has been posed.
  updateCam();
}

void KestCamerManager::updateData(BaseRoomPart* part) {
  xLimit = part->lockPitch;
  // The axes swap names here: a part's y limits are its pitch, which this class calls x, and its x
  // limits are the yaw, called y here.
  xMinLimit = part->yMin;
  xMaxLimit = part->yMax;
  yLimit = part->lockYaw;
  yMinLimit = part->xMin;
  yMaxLimit = part->xMax;
  curRoom = part;
}

void KestCamerManager::updateCam() {
  const eng::Vec3 e = object()->localEulerAngles();
  // Target and smoothed angle are made equal, so the view rests where the move left it. With the
  // old values kept, lateUpdate() would swing the rig back towards them.
  x = currentX = wrapRead(e.x);
  y = currentY = wrapRead(e.y);
}

// ---- turning ----

void KestCamerManager::dragRotate(const eng::Vec2& delta) {
  // In the first room the view turns the opposite way at three quarters of the speed. With
  // xSensitivity 1, a delta.x of 10 changes the yaw by -7.5 there and by 10 elsewhere.
  if (isFirstLayer) {
    x += 0.75f * ySensitivity * delta.y;
    y -= 0.75f * xSensitivity * delta.x;
  } else {
    x -= ySensitivity * delta.y;
    y += xSensitivity * delta.x;
  }
  isTipForRot = false;
}

void KestCamerManager::Rotate(const eng::Vec2& delta, bool flag) {
  x -= ySensitivity * delta.y;
  y += xSensitivity * delta.x;
  // The flag lets lateUpdate() turn the rig even while finger input is off. The frame number shows
  // it when these calls have stopped.
  isTipForRot = flag;
  if (flag) tipRotFrame_ = world().time().frameCount;
}

void KestCamerManager::setDown() {
  // Dropping the targets back to the present view stops any easing still under way.
  x = currentX;
  y = currentY;
}

void KestCamerManager::lateUpdate() {
  // A hint turn is over once the hint has stopped turning and the view has caught up.
  if (isTipForRot && world().time().frameCount > tipRotFrame_ + 1 && std::abs(x - currentX) < kTipSettled &&
      std::abs(y - currentY) < kTipSettled)
    isTipForRot = false;
  if (!world().input().isOn() && !isTipForRot) return;  // holds still during moves and animations
  if (isMoving()) return;                              // a move owns the rig until it ends
  // The limits apply to the targets, not to the view, so a view that starts outside them eases in
  // and does not jump.
  if (xLimit) x = clampAngle(x, xMinLimit, xMaxLimit);
  if (yLimit) y = clampAngle(y, yMinLimit, yMaxLimit);
  const float f = eng::dampingFactor(10, world().time().deltaTime);
  // Each frame covers the fraction f of what is left: with f at 0.2 and 10 degrees to go, it turns
  // 2 degrees, then 1.6.
  currentX += (x - currentX) * f;
  currentY += (y - currentY) * f;
  object()->setLocalRotation(eng::eulerToQuat(eng::Vec3(currentX, currentY, 0)));
}

// ---- moves ----

bool KestCamerManager::isMoving() const {
  // tweenMove_ covers the tween moves, which the scheduler knows nothing about; lerpId_ covers the
  // flight routine.
  if (tweenMove_) return true;
  return lerpId_ != 0 && world().scheduler().isRunning(lerpId_);
}

void KestCamerManager::stopMoves() {
  if (lerpId_ != 0) world().scheduler().stop(lerpId_);
  lerpId_ = 0;
  for (eng::TweenId id : moveTweens_) world().tweens().kill(id);
  moveTweens_.clear();
  tweenMove_ = false;
  // Callbacks of earlier tweens hold the old number and return when it no longer matches, so a
  // stopped move cannot start its follow-up flight.
  ++moveGen_;
}

void KestCamerManager::gotoRoomOn(int index) {
  BaseRoomPart* part = curRoom.get();
  if (!part || index < 0 || static_cast<std::size_t>(index) >= part->allGotoRoomPart.size()) {
    eng::log::warning("gotoRoomOn: ", part ? part->object()->name() : std::string("no part"), " has no go-to part ",
                      index);
    return;
  }
  if (BaseRoomPart* next = part->allGotoRoomPart[static_cast<std::size_t>(index)].get())
    gotoRoomOn(next);
  else
    eng::log::warning("gotoRoomOn: go-to part ", index, " of ", part->object()->name(), " is empty");
}

bool KestCamerManager::leaveCurrentFor(BaseRoomPart* part, const char* move) {
  if (!part) {
    eng::log::error("KestCamerManager::", move, ": no room part");
    return false;
  }
  stopMoves();
  isTipForRot = false;
  // Has to happen before updateData() replaces curRoom; afterwards the new part would be switched
  // off in place of the old one.
  if (BaseRoomPart* old = curRoom.get()) old->turnOff();
  return true;
}

void KestCamerManager::gotoRoomOn(BaseRoomPart* part, eng::SceneObject* tarObj, float times, bool isBack,
                                  std::function<void()> callBack) {
  if (!leaveCurrentFor(part, "gotoRoomOn")) return;
  const bool needLookDir = part->needLookDir;
  if (GameManager* gm = GameManager::instance()) gm->RemoveTips();
  moveOverCall = std::move(callBack);
  updateData(part);

  if (!tarObj && part->lookAtPoint) tarObj = part->lookAtPoint.get();
  ensureHelpers();
  eng::SceneObject* cam = camObject();
  const eng::Vec3 camPos = cam->position();
  const eng::Vec3 partPos = part->object()->position();
  const BaseRoomPart* first = firstRoom();

  // The end orientation comes from the first case that fits: a target object (passed in or the
  // part's lookAtPoint), the first room's own rotation, the part's yaw with a middle pitch, or
  // else the line from the camera to the part, held within the locked limits. When going back, the
  // last case keeps the camera's present direction and does not turn to face the part.
  eng::Quat rot;
  if (tarObj) {
    rot = tarObj->rotation();
  } else if (part == first) {
    rot = part->object()->rotation();
  } else if (needLookDir) {
    eng::Vec3 e = part->object()->eulerAngles();
    // Pitch limits of 0 and 40 give a view pitched at 20.
    e.x = (part->yMin + part->yMax) * 0.5f;
    rot = eng::eulerToQuat(e);
  } else {
    const eng::Quat from = isBack ? cam->rotation() : eng::lookRotation(partPos - camPos);
    const eng::Vec3 e = eng::quatToEuler(from);
    float pitch = wrapRead(e.x);
    float yaw = wrapRead(e.y);
    if (part->lockYaw) yaw = clampAngle(yaw, part->xMin, part->xMax);
    if (part->lockPitch) pitch = clampAngle(pitch, part->yMin, part->yMax);
    rot = eng::eulerToQuat(eng::Vec3(pitch, yaw, e.z));
  }
  tar->setPosition(partPos);
  tar->setRotation(rot);
  tarCam->setLocalPosition(eng::Vec3(0, 0, -part->lookAtDistance));

  setInput(false);
  // Without a given time the flight lasts as long as its distance takes at moveSpeed, but at least
  // minMoveTime. With a distance of 6, a speed of 3 and a minimum of 1 it takes 2 seconds. tar and
  // tarCam must already be placed, since the end point is read from them.
  if (times <= 0) times = std::max(minMoveTime, glm::distance(camPos, tarCam->position()) / moveSpeed);
  lastMoveTime = times;
  if (times > 0.5f && GameHooks::playZoom) GameHooks::playZoom();
  lerpId_ = world().scheduler().start(this, LerpCamera(tar->position(), tar->rotation(),
                                                       eng::Vec3(0, 0, -part->lookAtDistance), times,
                                                       part->dofStart, part->dofEnd));
}

eng::Routine KestCamerManager::LerpCamera(eng::Vec3 endPosition, eng::Quat endRotation, eng::Vec3 endDis,
                                          float duration, float endDofStart, float endDofEnd) {
  eng::SceneObject* rig = object();
  const eng::Vec3 startPos = rig->position();
  const eng::Quat startRot = rig->rotation();
  const eng::Vec3 startOff = camTransform ? camTransform->localPosition() : eng::Vec3(0.0f);
  float t = 0;
  while (t < 1) {
    // A duration of zero or less completes in a single pass.
    t = duration > 0 ? t + world().time().deltaTime / duration : 1.0f;
    // Eases in and out: t of 0.25 gives about 0.10, and 0.5 gives 0.5.
    const float s = t * t * t * (t * (6 * t - 15) + 10);
    // The last frame can carry t past 1, where the curve exceeds 1 too (t of 1.1 gives about
    // 1.01). The clamp keeps the position from overshooting.
    const float c = std::clamp(s, 0.0f, 1.0f);
    rig->setPosition(glm::mix(startPos, endPosition, c));
    // Along the shorter arc: angles near the wrap never spin the long way round.
    rig->setRotation(eng::nlerpShortest(startRot, endRotation, s));
    if (camTransform) camTransform->setLocalPosition(glm::mix(startOff, endDis, c));
    // The loop waits here at least once, so lerpId_ is cleared below only after gotoRoomOn() has
    // stored it.
    co_await eng::nextFrame();
  }
  rig->setPosition(endPosition);
  rig->setRotation(endRotation);
  if (camTransform) camTransform->setLocalPosition(endDis);
  dofStart = endDofStart;
  dofEnd = endDofEnd;
  // Cleared before gotoLayer(), whose callback may start another flight. That flight must not stop
  // this routine from within itself, and its new id must not be wiped afterwards.
  lerpId_ = 0;
  gotoLayer();
}

void KestCamerManager::gotoLayer() {
  isFirstLayer = curRoom.get() == firstRoom();
  // Input comes on only after this, so the first drag starts from the angles the rig really has.
  updateCam();
  setInput(true);
  if (KestRoomManager* rm = KestRoomManager::instance(); rm && curRoom) rm->setCurRoomPart(curRoom.get());
  if (moveOverCall) {
    // Taken out of the member before the call, because the callback may start a flight that stores
    // a callback of its own. It also makes each one run just once.
    std::function<void()> fn = std::move(moveOverCall);
    moveOverCall = nullptr;
    fn();
  }
  if (GameManager* gm = GameManager::instance()) gm->setAllCanClick();
}

void KestCamerManager::gotoRoomOnNow(BaseRoomPart* part) {
  if (!leaveCurrentFor(part, "gotoRoomOnNow")) return;
  updateData(part);
  eng::log::info("gotoRoomOnNow:", part->object()->name());
  if (part == firstRoom()) resetToCamera();
  // A callback left by an interrupted flight must not fire in the gotoLayer() below.
  moveOverCall = nullptr;
  eng::Quat rot;
  if (part->lookAtPoint) {
    rot = part->lookAtPoint->rotation();
  } else {
    eng::Vec3 e = part->object()->eulerAngles();
    e.x = (part->yMin + part->yMax) * 0.5f;
    rot = eng::eulerToQuat(e);
  }
  ensureHelpers();
  tar->setPosition(part->object()->position());
  tar->setRotation(rot);
  object()->setPosition(tar->position());
  object()->setRotation(tar->rotation());
  if (camTransform) camTransform->setLocalPosition(eng::Vec3(0, 0, -part->lookAtDistance));
  gotoLayer();
}

void KestCamerManager::goBack() {
  GameManager* gm = GameManager::instance();
  // Only this overload asks the game manager; the other one goes by the part's own canBack.
  if (gm && !gm->canBack) return;
  goBack(nullptr);
}

// doBackFun travels with the flight and runs on arrival in gotoLayer(). Each early return here
// drops it uncalled.
void KestCamerManager::goBack(std::function<void()> doBackFun) {
  BaseRoomPart* part = curRoom.get();
  if (!part) {
    eng::log::warning("goBack: the camera is in no room part");
    return;
  }
  eng::log::info("curRoom.canBack:", part->canBack, ":::", part->object()->name());
  if (!part->canBack) return;
  KestTouchManager* touch = KestTouchManager::instance();
  // An open pop-up takes the back action first. With a touch manager, needBackPop() tells whether
  // the camera should still go back; without one, the room manager closes the pop-up and the
  // method ends.
  if (touch) touch->backDone();
  if (touch) {
    if (!touch->needBackPop()) return;  // the back action closed the pop-up
  } else if (KestRoomManager* rm = KestRoomManager::instance(); rm && rm->curPopRoom) {
    rm->backToMain();
    return;
  }
  if (part == firstRoom()) return;
  BaseRoomPart* parent = part->parentRoomPart.get();
  if (!parent) {
    eng::log::warning("goBack: ", part->object()->name(), " has no part above it");
    return;
  }
  setInput(false);
  if (!part->backTar) {
    eng::log::info("3333333");
    gotoRoomOn(parent, nullptr, 0, true, std::move(doBackFun));
    return;
  }
  eng::log::info("4444444:", part->object()->name());
  stopMoves();
  isTipForRot = false;
  // The rig turns to backTar's orientation, taken in the rig's own parent space, so the
  // flight that follows (which aims at backTar's world orientation) starts where this ends.
  eng::SceneObject* rig = object();
  const eng::Quat parentRot = rig->parent() ? rig->parent()->rotation() : eng::Quat(1, 0, 0, 0);
  // Under a parent turned 90 degrees about the y axis, a backTar at 120 gives a local yaw of 30.
  const eng::Quat local = glm::inverse(parentRot) * part->backTar->rotation();
  tweenMove_ = true;
  // Taken after stopMoves(), which raises the count; a number read earlier would make this move's
  // own callback return at once.
  const std::uint64_t gen = moveGen_;
  eng::Ref<KestCamerManager> self(this);
  eng::Ref<BaseRoomPart> parentRef(parent);
  eng::Ref<eng::SceneObject> backTar = part->backTar;
  eng::TweenHandle h = world().tweens().localRotateTo(rig, eng::quatToEuler(local), 0.55f);
  h.onComplete([self, gen, parentRef, backTar, fn = std::move(doBackFun)]() mutable {
    KestCamerManager* me = self.get();
    if (!me || me->moveGen_ != gen) return;
    me->moveTweens_.clear();
    me->tweenMove_ = false;
    // The part above may have been destroyed during the turn. Input is given back then, as no
    // flight follows to do it.
    if (!parentRef) {
      me->setInput(true);
      return;
    }
    me->gotoRoomOn(parentRef.get(), backTar.get(), 0, true, std::move(fn));
  });
  moveTweens_.push_back(h.id());
}

void KestCamerManager::updateByTrans(eng::SceneObject* tarObj, float t, BaseRoomPart* newRoomPart) {
  if (!tarObj) {
    eng::log::error("updateByTrans: no target");
    return;
  }
  stopMoves();
  isTipForRot = false;
  setInput(false);
  eng::SceneObject* cam = camObject();
  tweenMove_ = true;
  const std::uint64_t gen = moveGen_;
  // The camera itself moves while the rig stays behind. resetToCamera() later brings the rig to
  // it, so the flight that follows starts from the pose on screen.
  eng::TweenHandle a = world().tweens().move(cam, tarObj->position(), t);
  eng::TweenHandle b = world().tweens().rotateTo(cam, tarObj->rotation(), t);
  moveTweens_ = {a.id(), b.id()};
  eng::Ref<KestCamerManager> self(this);
  eng::Ref<BaseRoomPart> next(newRoomPart);
  world().tweens().whenAll({a.id(), b.id()}, [self, gen, next] {
    KestCamerManager* me = self.get();
    if (!me || me->moveGen_ != gen) return;  // stopped by another move
    me->moveTweens_.clear();
    me->tweenMove_ = false;
    me->resetToCamera();
    // With no new part, or one destroyed meanwhile, the camera returns to the part it was in.
    BaseRoomPart* part = next ? next.get() : me->curRoom.get();
    if (part)
      me->gotoRoomOn(part, nullptr, 0, false, nullptr);
    else
      me->setInput(true);
  });
}

void KestCamerManager::updateRotByTrans(eng::SceneObject* tarObj, std::function<void()> backCall, float t) {
  if (!tarObj) {
    eng::log::error("updateRotByTrans: no target");
    return;
  }
  // The short way round: the yaw difference wrapped into (-180, 180].
  const float d = eng::wrap180(tarObj->eulerAngles().y - object()->eulerAngles().y);
  stopMoves();
  isTipForRot = false;
  setInput(false);
  tweenMove_ = true;
  const std::uint64_t gen = moveGen_;
  eng::Ref<KestCamerManager> self(this);
  // Only the yaw turns. From 350 to 10 the plain difference is -340, which d holds as 20.
  eng::TweenHandle h = world().tweens().localRotateAdd(object(), eng::Vec3(0, d, 0), t);
  h.onComplete([self, gen, fn = std::move(backCall)] {
    KestCamerManager* me = self.get();
    if (!me || me->moveGen_ != gen) return;
    me->moveTweens_.clear();
    me->tweenMove_ = false;
    me->resetToCamera();
    if (BaseRoomPart* part = me->curRoom.get())
      me->gotoRoomOn(part, nullptr, 0, false, nullptr);
    else
      me->setInput(true);
    // Runs when the turn ends, while the flight back to the current part has only begun, so input
    // is normally still off at this point.
    if (fn) fn();
  });
  moveTweens_.push_back(h.id());
}

void KestCamerManager::resetToCamera() {
  if (!camTransform) return;
  // The world pose is read before the rig moves, because the camera is its child and would be
  // carried along. Clearing the local offset afterwards leaves the camera where it was.
  const eng::Vec3 p = camTransform->position();
  const eng::Quat r = camTransform->rotation();
  object()->setPosition(p);
  object()->setRotation(r);
  camTransform->setLocalPosition(eng::Vec3(0.0f));
  camTransform->setLocalRotation(eng::Quat(1, 0, 0, 0));
}
