#include "game/chapters/ch14/init_room14.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_config.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/tutorial_info.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

VEL_REACTIONS(InitRoom14, BaseRoomPart, )
VEL_INVOKES(InitRoom14, BaseRoomPart, VEL_CALL(showTipForTool) VEL_CALL(hideInfoStep) VEL_CALL(showNextStep))

// ---- the guide ----

namespace ch14 {

int guideStep() {
  const KestData* data = KestData::existing();
  return data ? data->isTStep : kGuideOver;
}

void setGuideStep(int t) {
  if (KestData* data = KestData::existing())
    data->setIsTStep(t);
  else
    eng::log::error("chapter 14 guide: no game state; the guide step ", t, " is not kept");
}

void showGuide(int text) {
  if (TutorialInfo* panel = TutorialInfo::instance())
    panel->showStep(text);
  else
    eng::log::warning("chapter 14 guide: no guide panel (TutorialInfo) in the scene; text ", text, " not shown");
}

void hideGuide() {
  if (TutorialInfo* panel = TutorialInfo::instance()) panel->hideStep();
}

void setBackAllowed(bool allowed) {
  if (GameManager* gm = GameManager::instance()) gm->canBack = allowed;
}

}  // namespace ch14

// ---- the initial room ----

void InitRoom14::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("needTipClick", needTipClick);
  v.field("isRun", isRun);
}

void InitRoom14::ready() {
  ToolData::curToolArr = ToolData::Tool_14;
  if (GameConfig::isTestT) ch14::setGuideStep(0);
  // The guide texts come with the menu room; a chapter started on its own loads them here.
  if (TutorialInfo::infoArr.empty() && ch14::guideStep() < ch14::kGuideOver && GameHooks::loadGuideDataInfo)
    GameHooks::loadGuideDataInfo();
}

void InitRoom14::turnOn() {
  const int t = ch14::guideStep();
  if (t >= 8) {
    for (std::size_t i = 0; i <= kBoxPart; ++i) room_script::openGoto(*this, i);
  } else if (t >= 1 && t <= 5) {
    room_script::closeGoto(*this, 0);
    room_script::closeGoto(*this, 1);
    // The box is where the guide leads: open also after a restart (whatever the scene says).
    room_script::openGoto(*this, kBoxPart);
  } else {
    for (std::size_t i = 0; i <= kBoxPart; ++i) room_script::closeGoto(*this, i);
  }
  GameManager* gm = GameManager::instance();
  if (t <= 7 && gm && gm->hintBtn) gm->hintBtn->setActive(false);

  if (t == 0) {
    ch14::showGuide(1);
    cancelInvoke("showNextStep");
    cancelInvoke("hideInfoStep");
    invoke("hideInfoStep", kFirstTextTime);
  } else if (t == 6) {
    cancelInvoke("showTipForTool");
    invoke("showTipForTool", kToolTipDelay);
  } else if (t >= 1 && t <= 4) {
    ch14::showGuide(2);
  }
  BaseRoomPart::turnOn();

  if (t == 5 || t == 7 || t == 8 || t == 9) {
    // After the base turn-on: the flight turns this room off again, so nothing of it stays
    // touchable behind the camera.
    BaseRoomPart* front = room_script::gotoOf(*this, 0);
    BaseRoomPart* lock = front ? room_script::gotoOf(*front, 3) : nullptr;
    if (!lock)
      if (KestRoomManager* rm = KestRoomManager::instance()) lock = rm->findPartById(id + "_0_3");
    KestCamerManager* rig = KestCamerManager::instance();
    if (lock && rig)
      rig->gotoRoomOn(lock, nullptr, kLockFlightTime, false, nullptr);
    else
      eng::log::error(object()->name(), " InitRoom14: ", lock ? "no camera rig" : "no part 14_0_3",
                      "; the guide cannot lead to the lock");
  }
}

void InitRoom14::turnOff() {
  // Nothing of the guide's timing may land after the room is left.
  cancelInvoke("hideInfoStep");
  cancelInvoke("showNextStep");
  cancelInvoke("showTipForTool");
  if (isRun || gotoRoom2_ != 0) {
    needTipClick = false;
    if (GameManager* gm = GameManager::instance()) gm->RemoveTips();
    stopGotoRoom2();
  }
  ch14::hideGuide();
  BaseRoomPart::turnOff();
}

void InitRoom14::hideInfoStep() {
  ch14::hideGuide();
  invoke("showNextStep", kNextStepDelay);
}

void InitRoom14::showNextStep() {
  ch14::showGuide(2);
  room_script::openGoto(*this, kBoxPart);  // and its touch target on: this room is current
  if (ch14::guideStep() <= 2 && !isRun) {
    isRun = true;
    gotoRoom2_ = world().scheduler().start(this, showGotoRoom2());
  }
}

void InitRoom14::showTipForTool() {
  // Only while the guide still waits for the key's close-up (it may have been opened already).
  if (ch14::guideStep() != 6) return;
  if (Inventory* bar = Inventory::instance()) bar->canUseItem = true;
  ch14::showGuide(6);
  if (GameManager* gm = GameManager::instance(); gm && !gm->tipForShowTool(0))
    eng::log::warning(object()->name(), " InitRoom14: tool 0 is not in the item bar; nothing to point at");
}

eng::Routine InitRoom14::showGotoRoom2() {
  while (needTipClick) {
    GameManager* gm = GameManager::instance();
    BaseRoomPart* box = room_script::gotoOf(*this, kBoxPart);
    if (gm && box) gm->tipForClick(box->object()->position());
    co_await eng::nextFrame();
  }
  isRun = false;
  gotoRoom2_ = 0;
}

void InitRoom14::stopGotoRoom2() {
  if (gotoRoom2_ != 0) world().scheduler().stop(gotoRoom2_);
  gotoRoom2_ = 0;
  isRun = false;
}
