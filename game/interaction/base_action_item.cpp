#include "game/interaction/base_action_item.h"

#include <charconv>

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"

void BaseActionItem::fields(eng::FieldVisitor& v) {
  v.field("canFinish", canFinish);
  v.field("hasReady", hasReady);
  v.field("gameType", gameType);
  v.field("sndName", sndName);
  v.field("tip", tip);
}

int popToolId(const std::string& roomPartId) {
  const auto us = roomPartId.find('_');
  if (us == std::string::npos) return -1;
  const char* b = roomPartId.data() + us + 1;
  const char* e = roomPartId.data() + roomPartId.size();
  int n = -1;
  auto [p, ec] = std::from_chars(b, e, n);
  if (ec != std::errc() || p != e || n < 0) return -1;
  return n;
}

void BaseActionItem::init(BaseRoomPart* part, int i) {
  roomPart = part;
  index = i;
  idPath = part->idPath;
  if (part->isPop) needPopByToolId = popToolId(part->id);
  if (tip) tip->setActive(false);
  ready();
}

void BaseActionItem::doSaveFinish() {
  if (saveIndex != -1) eng::log::warning("Need override doSaveFinish:", object()->name());
}

void BaseActionItem::showTip() {
  if (tip) tip->setActive(true);
}

bool BaseActionItem::canShowTip() {
  eng::log::info(object()->name(), ">>canShowTip>>", hasReady, ">>>", saveIndex);
  return hasReady && canFinish && saveIndex != -1;
}

void BaseActionItem::finishStep() {
  setCanClick();
  finishStep(true);
}

void BaseActionItem::finishStep(bool isNow) {
  setOff();
  hasFinish = true;
  if (isNow) {
    if (GameManager* gm = GameManager::instance())
      gm->saveOneStep(saveIndex);
    else
      eng::log::error(object()->name(), " finishStep: no chapter controller; step not saved");
  }
  if (BaseRoomPart* part = roomPart.get()) part->finishOneStep(index, isNow);
}

void BaseActionItem::setReady() {
  hasReady = true;
  KestRoomManager* rm = KestRoomManager::instance();
  if (rm && roomPart && rm->curRoom == roomPart.get()) turnOn();
}
