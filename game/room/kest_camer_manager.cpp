#include "game/room/kest_camer_manager.h"

#include "engine/util/log.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"

void KestCamerManager::fields(eng::FieldVisitor& v) {
  v.field("camTransform", camTransform);
  v.field("tar", tar);
}

void KestCamerManager::awake() { setInstance(this); }

void KestCamerManager::start() {
  if (tar && object()->parent()) tar->setParent(object()->parent(), true);
  if (camTransform) {
    camTransform->setParent(object(), false);
    camTransform->setLocalPosition(eng::Vec3(0.0f));
    camTransform->setLocalRotation(eng::Quat(1, 0, 0, 0));
  }
  if (KestRoomManager* rm = KestRoomManager::instance(); rm && rm->initRoom) {
    object()->setPosition(rm->initRoom->object()->position());
    object()->setRotation(rm->initRoom->object()->rotation());
  }
}

void KestCamerManager::placeAt(BaseRoomPart* part, bool usePitchMiddle) {
  eng::Quat r = part->object()->rotation();
  if (part->lookAtPoint) {
    r = part->lookAtPoint->rotation();
  } else if (usePitchMiddle) {
    eng::Vec3 e = part->object()->eulerAngles();
    e.x = (part->yMin + part->yMax) * 0.5f;
    r = eng::eulerToQuat(e);
  }
  object()->setPosition(part->object()->position());
  object()->setRotation(r);
  distance = part->lookAtDistance;
  if (camTransform) camTransform->setLocalPosition(eng::Vec3(0, 0, -distance));
  dofStart = part->dofStart;
  dofEnd = part->dofEnd;
}

void KestCamerManager::setInitRoom(BaseRoomPart* part) {
  if (!part) return;
  initRoom = part;
  placeAt(part, false);
}

void KestCamerManager::gotoRoomOn(BaseRoomPart* part) { gotoRoomOnNow(part); }

void KestCamerManager::gotoRoomOnNow(BaseRoomPart* part) {
  if (!part) return;
  KestRoomManager* rm = KestRoomManager::instance();
  if (rm && rm->curRoom) rm->curRoom->turnOff();
  eng::log::info("gotoRoomOnNow:", part->object()->name());
  placeAt(part, true);
  if (rm) rm->setCurRoomPart(part);
}
