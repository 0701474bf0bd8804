/*
 * Links finished items to what follows them: a held item is released, an index is relayed to part
 * 14_0, or the clock turns. The drawers work the other way round, as their update0 receives the
 * signal that unlocks them.
 */
#include "game/chapters/ch14/courtyard_rooms.h"

#include "game/interaction/base_action_item.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room1400, BaseRoomPart, )
VEL_INVOKES(Room1400, BaseRoomPart, VEL_CALL(runAn))
VEL_REACTIONS(Room1401, BaseRoomPart, )
VEL_REACTIONS(RattlingDrawerRoom, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room1404, RattlingDrawerRoom, )
VEL_REACTIONS(Room1405, RattlingDrawerRoom, )

namespace {
const char* kCourtyard = "14_0";
}  // namespace

// ---- the clock ----

void Room1400::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("min", min);
  v.field("hour", hour);
}

void Room1400::ready() {
  room_script::holdItem(*this, 1);
}

void Room1400::step0(bool) { room_script::makeReady(room_script::itemOf(*this, 1)); }

void Room1400::step1(bool isNow) {
  room_script::relay(kCourtyard, 0, isNow);
  // Only live play waits kRunDelay; a restore turns the hands within this call.
  if (isNow)
    invoke("runAn", kRunDelay);
  else
    turnClock(false);
}

void Room1400::runAn() { turnClock(true); }

// Two hours are 2 x 360 = 720 degrees for the minute hand and 2 x 30 = 60 for the hour hand. Both
// take 12 s, which keeps them in step.
void Room1400::turnClock(bool isNow) {
  BaseActionItem* spring = room_script::itemOf(*this, 1);
  room_script::turnBy(spring ? spring->object() : nullptr, eng::Vec3(0, 0, -360), 6, 0, isNow);
  room_script::turnBy(min.get(), eng::Vec3(0, -720, 0), 12, 0, isNow);
  room_script::turnBy(hour.get(), eng::Vec3(0, -60, 0), 12, 0, isNow);
}

// ---- the dial's stand ----

void Room1401::step0(bool isNow) { room_script::relay(kCourtyard, 1, isNow); }

// ---- the drawers ----

void RattlingDrawerRoom::ready() {
  if (BaseActionItem* drawer = room_script::itemOf(*this, 0)) drawer->canFinish = false;
  room_script::holdItem(*this, 1);
}

void RattlingDrawerRoom::step0(bool) { room_script::makeReady(room_script::itemOf(*this, 1)); }

// Lifts the canFinish lock set in ready(). A drawer not yet ready or already finished only gets
// the flag.
void RattlingDrawerRoom::update0(bool isNow) {
  BaseActionItem* drawer = room_script::itemOf(*this, 0);
  if (!drawer) return;
  drawer->canFinish = true;
  // The drawer sets its track at turn-on: when the player stands here, turn it on again.
  if (isNow && room_script::isCurrent(*this) && drawer->hasReady && !drawer->hasFinish) drawer->turnOn();
}
