#include "game/test_rooms/test_rooms.h"

#include "engine/scene/component_registry.h"
#include "engine/util/log.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_room_manager.h"

VEL_REACTIONS(Room90, BaseRoomPart, )
VEL_REACTIONS(Room900, BaseRoomPart, VEL_REACT(update1))
VEL_REACTIONS(Room9000, BaseRoomPart, )
VEL_REACTIONS(Room901, BaseRoomPart, VEL_REACT(update0))

namespace {
// Lets a hidden go-to part be entered: now when live, when its parent is next entered on a restore.
void reveal(BaseRoomPart* part, bool isNow) {
  if (!part) return;
  part->canOn = true;
  if (isNow) part->setOn();
}
}  // namespace

void Room90::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("shelf", shelf);
}

void Room90::ready() { ToolData::curToolArr = ToolData::Tool_90; }

void Room90::step0(bool isNow) { reveal(shelf.get(), isNow); }

void Room900::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("box", box);
}

void Room900::step0(bool isNow) {
  if (KestRoomManager* rm = KestRoomManager::instance()) rm->updateRoomPartById("90_1", 0, isNow);
}

void Room900::update1(bool isNow) { reveal(box.get(), isNow && KestRoomManager::instance() &&
                                                   KestRoomManager::instance()->curRoom == this); }

void Room9000::step0(bool isNow) {
  if (KestRoomManager* rm = KestRoomManager::instance()) rm->updateRoomPartById(id.substr(0, id.rfind('_')), 1, isNow);
}

void Room901::step0(bool isNow) { eng::log::info("workshop finished, isNow=", isNow); }

void Room901::update0(bool isNow) {
  for (auto& a : allActionItem)
    if (a && !a->hasReady) {
      if (isNow)
        a->setReady();
      else
        a->hasReady = true;
    }
}

void registerTestRooms() {
  VEL_REGISTER_COMPONENT(Room90);
  VEL_REGISTER_COMPONENT(Room900);
  VEL_REGISTER_COMPONENT(Room9000);
  VEL_REGISTER_COMPONENT(Room901);
}
