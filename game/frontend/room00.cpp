/*
 * Decides where the camera goes when the menu hall is turned on. ready() first bars the doors
 * above the highest open chapter; turnOn() then tries the guide's door, next the current chapter's
 * door, and falls back to the plain hall. A door that is missing or whose chapter is not in the
 * game is passed over, and the next choice is tried.
 */
#include "game/frontend/room00.h"

#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/frontend/goto_level_item.h"
#include "game/frontend/kest_localization.h"
#include "game/interaction/tutorial_info.h"
#include "game/room/kest_camer_manager.h"


void Room00::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("autoMoveAnTimes", autoMoveAnTimes);
}

BaseRoomPart* Room00::door(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= allGotoRoomPart.size()) return nullptr;
  return allGotoRoomPart[static_cast<std::size_t>(i)].get();
}

void Room00::ready() {
  const KestData* data = KestData::Instance();
  // Without saved data just door 0 stays open to the player. With maxLevel 2, doors 0, 1 and 2
  // keep their canOn and doors 3 and 4 lose it.
  const int maxLevel = data ? data->maxLevel : 0;
  for (std::size_t i = 0; i < allGotoRoomPart.size(); ++i)
    if (static_cast<int>(i) > maxLevel && allGotoRoomPart[i]) allGotoRoomPart[i]->canOn = false;
}

bool Room00::canMoveTo(int i) const {
  BaseRoomPart* d = door(i);
  if (!d) {
    eng::log::error(object()->path(), " Room00: no door ", i, " (", allGotoRoomPart.size(), " go-to parts)");
    return false;
  }
  if (!doorChapterInGame(d)) {
    eng::log::info(object()->path(), " Room00: door ", i, " is shut (its chapter is not in the game)");
    return false;
  }
  return true;
}

void Room00::moveTo(int i) {
  KestCamerManager* rig = KestCamerManager::instance();
  if (!rig) {
    eng::log::error(object()->path(), " Room00: no camera rig to move to door ", i);
    // The caller returns right after moveTo, so the hall has to be turned on here or it would stay
    // off.
    BaseRoomPart::turnOn();
    return;
  }
  rig->gotoRoomOn(door(i), nullptr, autoMoveAnTimes);
}

void Room00::turnOn() {
  KestData* data = KestData::Instance();
  if (!data) {
    BaseRoomPart::turnOn();
    return;
  }
  if (data->isTStep <= kGuideLastStep) {
    if (KestLocalization* lan = KestLocalization::Instance()) TutorialInfo::setInfoArr(lan->LoadGuideDataInfo());
  }
  if (data->isTStep < kGuideDoorStepsFrom && canMoveTo(kGuideDoor)) {
    moveTo(kGuideDoor);
    return;
  }
  const bool toCurrent = (data->needShowOpenLvl && data->maxLevel < kAllFinished) ||
                         (data->autoGoCurLevel && data->maxLevel != kAllFinished);
  // Cleared after toCurrent has read it and before the door is checked, so a refused door does not
  // leave the request behind for the next visit. needShowOpenLvl is left set, because the door
  // room reads it on arrival.
  data->autoGoCurLevel = false;
  if (toCurrent && canMoveTo(data->maxLevel)) {
    moveTo(data->maxLevel);
    return;
  }
  BaseRoomPart::turnOn();
}
