/*
 * Brings a chapter up in stages and then tracks where the player is. awake() publishes the
 * instance, start() prepares the initial room and the close-ups and hands the room to the camera
 * rig, and the delayed doSaveStep() loads progress before the current part is first turned on.
 * From then on curRoom is the active part, curPopRoom the open close-up, and tempCurRoom the part
 * that backToMain() returns to after ShowToolWin().
 */
#include "game/room/kest_room_manager.h"

#include <charconv>

#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/frontend/sound_names.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_touch_manager.h"

VEL_INVOKES(KestRoomManager, eng::Component, VEL_CALL(doSaveStep))

void KestRoomManager::fields(eng::FieldVisitor& v) {
  v.field("initRoom", initRoom);
  v.field("allPopRoom", allPopRoom);
}

void KestRoomManager::awake() {
  setInstance(this);
  // Set before start() gives the room to the camera rig, because in the initial room the camera
  // stands at the pivot itself.
  if (initRoom) initRoom->lookAtDistance = 0;
  else eng::log::error(object()->name(), " KestRoomManager: initRoom is not set");
}

void KestRoomManager::start() {
  if (!initRoom) return;
  initRoom->init(initRoom->id, nullptr);
  for (std::size_t i = 0; i < allPopRoom.size(); ++i) {
    BaseRoomPart* pop = allPopRoom[i].get();
    if (!pop) {
      eng::log::error(object()->name(), " allPopRoom[", i, "] is empty");
      continue;
    }
    // The close-up gets its slot number, so an empty slot shifts nothing: with slot 0 empty, the
    // one in slot 1 still gets 1.
    pop->initPop(static_cast<int>(i));
    pop->object()->setActive(false);
  }
  if (KestCamerManager* cam = KestCamerManager::instance()) cam->setInitRoom(initRoom.get());
  // Only recorded here; its turnOn() waits for the end of doSaveStep(), after the saved steps are
  // in place.
  curRoom = initRoom;
  if (GameHooks::playGameBG)
    GameHooks::playGameBG(std::string(sound_names::sceneMusic(initRoom->id)), 0.1f);
  invoke("doSaveStep", 0.35f);
}

void KestRoomManager::doSaveStep() {
  int chapter = 0;
  const std::string& id = initRoom ? initRoom->id : std::string();
  auto [p, ec] = std::from_chars(id.data(), id.data() + id.size(), chapter);
  // The whole id must be a number. For "12a" parsing stops at the letter with 12 already stored,
  // which is why chapter is reset to 0.
  if (ec != std::errc() || p != id.data() + id.size()) {
    eng::log::error("doSaveStep: the initial room's id \"", id, "\" is not a chapter number; using 0");
    chapter = 0;
  }
  GameManager* gm = GameManager::instance();
  const int steps = gm ? static_cast<int>(gm->allStepArr.size()) : 0;
  if (KestData* data = KestData::Instance()) data->getCurLevelData(chapter, steps);
  if (gm) gm->doSaveStep();
  if (curRoom) curRoom->turnOn();
}

BaseRoomPart* KestRoomManager::findPartById(const std::string& id) const {
  for (auto& p : allRoomPart)
    if (p && p->id == id) return p.get();
  return nullptr;
}

bool KestRoomManager::updateRoomPartById(const std::string& id, int stepIndex, bool isNow) {
  BaseRoomPart* p = findPartById(id);
  if (!p) return false;
  p->doUpdate(stepIndex, isNow);
  return true;
}

void KestRoomManager::setCurRoomPart(BaseRoomPart* part) {
  if (!part) return;
  if (curRoom.get() != part) {
    // Assigned before turnOn(), so code run from there that asks for the current part already sees
    // this one.
    curRoom = part;
    part->turnOn();
  } else {
    part->turnOn();
    eng::log::warning("Set the same RoomPart!!!");
  }
}

void KestRoomManager::ShowToolWin(const std::string& roomName) {
  if (GameManager* gm = GameManager::instance()) gm->RemoveTips();
  BaseRoomPart* found = nullptr;
  // The loop runs to the end, so among close-ups sharing a name the last one wins.
  for (auto& p : allPopRoom)
    if (p && p->object()->name() == roomName) found = p.get();
  if (!found) {
    eng::log::error("ShowToolWin: no close-up named \"", roomName, "\"");
    return;
  }
  // Touches go through the close-ups' camera while one is open.
  if (KestTouchManager* touch = KestTouchManager::instance()) touch->setPopCam();
  // A pop-up already open: hide it unless it is the one asked for; the part to return to
  // stays the one remembered when the first pop-up opened.
  if (BaseRoomPart* open = curPopRoom.get()) {
    if (open != found) {
      open->turnOff();
      open->object()->setActive(false);
    }
  } else {
    tempCurRoom = curRoom;
  }
  curRoom = found;
  found->object()->setActive(true);
  found->turnOn();
  curPopRoom = found;
}

void KestRoomManager::backToMain() {
  if (!curPopRoom && !(curRoom && curRoom->isPop)) return;  // no close-up is open
  if (BaseRoomPart* pop = curRoom.get(); pop && pop->isPop) {
    pop->turnOff();
    pop->object()->setActive(false);
  }
  curPopRoom = nullptr;
  // If close-up A was opened from room R and B then replaced A, this is R, not A.
  curRoom = tempCurRoom;
  if (curRoom) curRoom->turnOn();
  if (GameManager* gm = GameManager::instance()) gm->RemoveTips();
}

bool chapterHasStarted(const GameManager* gm, const KestRoomManager* rm) {
  // Both tests are needed for each manager: before its start nothing is pending yet, and after it
  // the delayed call may still be waiting.
  return gm && gm->hasStarted() && !gm->isInvoking("StartGame") && rm && rm->hasStarted() &&
         !rm->isInvoking("doSaveStep");
}
