#include "game/interaction/base_action_item.h"

#include <charconv>
#include <cmath>

#include "engine/math/math.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

void BaseActionItem::fields(eng::FieldVisitor& v) {
  v.field("canFinish", canFinish);
  v.field("hasReady", hasReady);
  v.field("gameType", gameType);
  v.field("sndName", sndName);
  v.field("tip", tip);
}

// Reads the number between the first underscore and the end: "pop_12" gives 12. "pop", "pop_",
// "pop_12a", "pop_1_2" and "pop_-3" all give -1.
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

// A tool that names this pop part wins over the number in the part's id. Tools with an empty
// popRoomPartId are passed over, so an empty popName cannot match them.
int popToolIdFor(const std::string& popName, const std::string& roomPartId) {
  for (const ToolItem& t : ToolData::curToolArr)
    if (!t.popRoomPartId.empty() && t.popRoomPartId == popName) return t.itemid;
  return popToolId(roomPartId);
}

void BaseActionItem::init(BaseRoomPart* part, int i) {
  roomPart = part;
  index = i;
  idPath = part->idPath;
  if (part->isPop) needPopByToolId = popToolIdFor(part->object()->name(), part->id);
  if (tip) tip->setActive(false);
  // Called last, so it finds the part, index and path set and the tip hidden. The part must not be
  // null.
  ready();
}

void BaseActionItem::doSaveFinish() {
  if (saveIndex != -1) eng::log::warning("Need override doSaveFinish:", object()->name());
}

void BaseActionItem::showTip() {
  GameManager* gm = GameManager::instance();
  if (tip && !hasFinish) {
    tip->setActive(true);
    if (gm) gm->setTipObj(tip.get());
    return;
  }
  if (gm) gm->tipForClick(object()->position());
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
  if (hasFinish) return;
  if (!isNow) {
    setOff();
    hasFinish = true;
    if (BaseRoomPart* part = roomPart.get()) part->finishOneStep(index, false);
    return;
  }
  // The step, the tools it gives or uses up and whatever its reaction stores (the chapter's
  // end included) land together.
  KestData::ProgressChange change;
  setOff();
  hasFinish = true;
  if (saveIndex < 0)
    eng::log::error(object()->name(), " finishStep: the item is not in the chapter's step list; not saved");
  else if (GameManager* gm = GameManager::instance())
    gm->saveOneStep(saveIndex);
  else
    eng::log::error(object()->name(), " finishStep: no chapter controller; step not saved");
  if (BaseRoomPart* part = roomPart.get()) part->finishOneStep(index, true);
}

void BaseActionItem::reactAgainLive() {
  if (hasFinish) return;
  KestData::ProgressChange change;
  setOff();
  hasFinish = true;
  doSaveFinish();
  if (BaseRoomPart* part = roomPart.get()) part->finishOneStep(index, true);
}

void BaseActionItem::setReady() {
  // Recorded even when the item's part is not the current room; only turnOn depends on that.
  hasReady = true;
  KestRoomManager* rm = KestRoomManager::instance();
  if (rm && roomPart && rm->curRoom == roomPart.get()) turnOn();
}

// ---- the hint's camera turn ----

void BaseActionItem::turnCameraForHint(std::function<void()> then) {
  world().scheduler().start(this, hintTurn(std::move(then)));
}

// The callback is taken by value so that it lives in the routine's frame across the waits.
eng::Routine BaseActionItem::hintTurn(std::function<void()> then) {
  float turned = 0;
  // NAN equals nothing, so the first pass cannot count as a held target.
  float lastTarget = NAN;
  int heldFrames = 0;
  for (;;) {
    KestCamerManager* rig = KestCamerManager::instance();
    if (!rig) break;
    // The short way round: yaws read with the rig's wrap can lie almost 360 apart.
    const float d = eng::wrap180(rig->object()->eulerAngles().y - object()->eulerAngles().y);
    // With the rig at 350 and the item at 10, the difference of 340 wraps to -20, so the step is
    // negative.
    if (std::abs(d) <= kHintTurnCloseEnough) break;
    rig->Rotate(eng::Vec2(kHintTurnDelta * (d > 0 ? 1.0f : -1.0f), 0), true);
    // A target yaw that stops changing is held by the part's yaw limits: the item cannot be
    // reached, so the hint goes on from here.
    if (rig->y == lastTarget) {
      // Three unchanged targets in a row are needed; one that moves starts the count again.
      if (++heldFrames >= 3) break;
    } else {
      heldFrames = 0;
    }
    lastTarget = rig->y;
    // Counts seconds spent turning, not degrees.
    turned += world().time().deltaTime;
    if (turned > kHintTurnTimeout) {
      eng::log::warning(object()->name(), " hint: the camera did not come round in ", kHintTurnTimeout,
                        " s; showing the hint from here");
      break;
    }
    co_await eng::nextFrame();
  }
  co_await eng::waitSeconds(kHintTurnPause);
  // The rig is looked up again because it may have gone during the pause. Every way out of the
  // loop leads here, so the follow-up runs even if the item was not reached.
  if (KestCamerManager* rig = KestCamerManager::instance()) rig->endTipRot();
  if (then) then();
}
