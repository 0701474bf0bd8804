/*
 * Runs the first chapter's door room, whose behaviour turns on the guide step. ready() sets the
 * panel and entry before anyone arrives; turnOn() then readies the entry, sends the camera back to
 * the hall, or plays the guide's opening. The delayed steps are invoked by name, so those names
 * must match the methods listed in VEL_INVOKES. shut_ is worked out in ready() and read by the
 * later steps, so ready() has to run first.
 */
#include "game/frontend/room000.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/frontend/goto_level_item.h"
#include "game/interaction/tutorial_info.h"
#include "game/room/kest_camer_manager.h"

VEL_INVOKES(Room000, BaseRoomPart, VEL_CALL(setCanIn) VEL_CALL(playGotoAn))

namespace {
const char* kSlideSound = "varn_stone_slider_loop";
}

void Room000::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("door", door);
}

GotoLevelItem* Room000::entry() const { return doorEntryOf(this); }

void Room000::ready() {
  GotoLevelItem* in = entry();
  // A room without an entry item counts as shut too, which is why the entry is tested again before
  // use below.
  shut_ = !in || !in->chapterInGame();
  const KestData* data = KestData::Instance();
  const int step = data ? data->isTStep : 0;
  if (shut_) {
    canOn = false;
    if (in) in->hasReady = false;
    eng::log::info(object()->path(), " Room000: the chapter is not in the game; the door stays shut");
    return;
  }
  // From step 5 on the panel is put straight at its open z, with no slide. Up to step 4 it keeps
  // its scene position, so that turnOn() can slide it.
  if (step > kGuideDoorStepsDone) {
    if (door) {
      eng::Vec3 p = door->localPosition();
      p.z = kOpenZ;
      door->setLocalPosition(p);
    }
  } else if (in) {
    in->hasReady = false;
  }
}

void Room000::turnOn() {
  BaseRoomPart::turnOn();
  KestData* data = KestData::Instance();
  if (!data) return;
  if (data->isTStep > kGuideDoorStepsDone) {
    if (!data->needShowOpenLvl) {
      if (!shut_) setCanIn();
      return;
    }
    // Clicks are blocked for the half second before the camera leaves; playGotoAn() gives them
    // back if it cannot move the camera.
    setCanotClick();
    invoke("playGotoAn", kBackDelay);
    return;
  }
  if (shut_) return;
  playSnd(kSlideSound);
  if (TutorialInfo* guide = TutorialInfo::instance())
    guide->showStep(0);
  else
    eng::log::warning(object()->path(), " Room000: no guide panel (TutorialInfo) in the scene");
  if (door)
    world().tweens().localMoveAxis(door.get(), 2, kOpenZ, kSlideTime);
  else
    eng::log::error(object()->path(), " Room000: door is not set; nothing slides");
  // The entry becomes ready at 1 s, a quarter second before the 1.25 s slide ends. This happens
  // even when no panel is set, so the guide can go on.
  invoke("setCanIn", kEntryReadyAfter);
  canBack = false;
}

void Room000::setCanIn() {
  if (shut_) return;
  if (GotoLevelItem* in = entry()) in->setReady();
}

void Room000::playGotoAn() {
  BaseRoomPart* hall = parentRoomPart.get();
  KestCamerManager* rig = KestCamerManager::instance();
  if (!hall || !rig) {
    eng::log::error(object()->path(), " Room000: ", !hall ? "no hall above the door" : "no camera rig",
                    "; the camera stays");
    setCanClick();
    return;
  }
  rig->gotoRoomOn(hall, nullptr, kBackMoveTime, true);
}
