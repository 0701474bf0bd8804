#include "game/test_rooms/test_rooms.h"

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/scene/component_registry.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_play_an.h"
#include "game/core/kest_timeline_manager.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/tesh_camera_path.h"

VEL_REACTIONS(Room90, BaseRoomPart, VEL_REACT(update0))
VEL_INVOKES(Room90, BaseRoomPart, VEL_CALL(openChestLid) VEL_CALL(finaleDone) VEL_CALL(backToMenu))
VEL_REACTIONS(Room900, BaseRoomPart, VEL_REACT(update1))
VEL_REACTIONS(Room9000, BaseRoomPart, )
VEL_REACTIONS(Room901, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room91, BaseRoomPart, )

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
  v.field("chestFlight", chestFlight);
  v.field("chestLid", chestLid);
  v.field("finale", finale);
}

void Room90::ready() { ToolData::curToolArr = ToolData::Tool_90; }

void Room91::ready() { ToolData::curToolArr = ToolData::Tool_91; }

void Room90::step0(bool isNow) { reveal(shelf.get(), isNow); }

namespace {
BaseActionItem* chestOf(const std::vector<eng::Ref<BaseActionItem>>& items) {
  return items.size() > 4 ? items[4].get() : nullptr;
}
}  // namespace

void Room90::update0(bool isNow) {
  if (BaseActionItem* chest = chestOf(allActionItem); chest && !chest->hasReady) {
    if (isNow)
      chest->setReady();
    else
      chest->hasReady = true;
  }
}

void Room90::step4(bool isNow) {
  KestTimelineManager* timelines = KestTimelineManager::instance();
  if (!isNow) {
    // Restored: the lid stands open and the glow is lit, without playing anything.
    if (chestLid) {
      chestLid->play("open", 0, 1);
      chestLid->evaluate(0);
    }
    if (timelines && finale) timelines->setTimeEnd(finale.get(), 0);
    return;
  }
  if (!chestFlight) {
    openChestLid();
    return;
  }
  // At the end of the flight the rig takes the camera where it is and glides back into the
  // hall. The lid opens in the frame after it arrives: the end of a move opens the gate, and
  // the lid keeps it closed while it moves.
  eng::Ref<Room90> self(this);
  chestFlight->pathStop = [self] {
    KestCamerManager* rig = KestCamerManager::instance();
    if (!self) return;
    if (!rig) return self->openChestLid();
    rig->resetToCamera();
    rig->gotoRoomOn(self.get(), nullptr, 0.8f, false, [self] {
      if (self) self->invoke("openChestLid", 0);
    });
  };
  chestFlight->PlayPath(0, true, 1);
}

void Room90::pathsFollowedByCameraMove(std::vector<const Tesh_CameraPath*>& out) const {
  if (chestFlight) out.push_back(chestFlight.get());
}

void Room90::openChestLid() {
  if (!chestLid) return;
  if (GameManager* gm = GameManager::instance()) gm->setAllCanNotClick();
  eng::Ref<Room90> self(this);
  KestPlayAn::Instance()->playAn(chestLid.get(), "open", [self] {
    KestTimelineManager* t = KestTimelineManager::instance();
    if (self && t && self->finale) t->play(self->finale.get(), 0, 0, 1);
  });
}

void Room90::finaleDone() {
  eng::log::info("workshop finished");
  // The chapter record goes to the configuration server, as at every chapter's end.
  if (GameHooks::sendLevelData) GameHooks::sendLevelData();
  // A moment to look at the lit chest, then back to the hall.
  invoke("backToMenu", kBackToMenuDelay);
}

void Room90::backToMenu() {
  if (GameManager* gm = GameManager::instance()) gm->restartGame();
}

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

void Room901::step0(bool isNow) {
  eng::log::info("book read, isNow=", isNow);
  if (KestRoomManager* rm = KestRoomManager::instance()) rm->updateRoomPartById("90", 0, isNow);
}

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
  VEL_REGISTER_COMPONENT(Room91);
}
