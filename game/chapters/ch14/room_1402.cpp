/*
 * Shows the tower's rise as eight stages, each one a camera flight paired with a segment of one
 * long timeline. An update call switches the go-to parts and sets step, and playPath reads step to
 * pick the segment, the flight and the end call. End calls take no argument, so they learn from
 * isPlayNow whether to animate with sound or set the result at once. ready prepares the flights
 * and hides what stage 6 later brings in.
 */
#include "game/chapters/ch14/room_1402.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Room1402, BaseRoomPart,
              VEL_REACT(update0) VEL_REACT(update1) VEL_REACT(update2) VEL_REACT(update3) VEL_REACT(update4)
                  VEL_REACT(update5) VEL_REACT(update6) VEL_REACT(update7) VEL_REACT(update8))

void Room1402::StageTime::fields(eng::FieldVisitor& v) {
  v.field("start", start);
  v.field("end", end);
}

const std::vector<Room1402::StageTime>& Room1402::defaultTimeList() {
  // Stage 1 covers 18.3 to 35.3, which is 17 s of timeline and about 9.7 s on screen at 1.75 times
  // speed. The stretches between segments, such as 15 to 18.3, belong to no stage.
  static const std::vector<StageTime> list = {{0, 15},         {18.3f, 35.3f},   {40, 57},        {58.3f, 75.3f},
                                              {78.3f, 108.3f}, {108.58f, 116.58f}, {116.6f, 131.6f}, {132.16f, 147.16f}};
  return list;
}

void Room1402::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("chengLou", chengLou);
  v.field("chengLouPath", chengLouPath);
  v.field("tower0", tower0);
  v.field("tower1", tower1);
  v.field("tower2", tower2);
  v.field("tower3", tower3);
  v.field("allTower", allTower);
  v.field("shengLou", shengLou);
  v.field("jiangLou", jiangLou);
  v.field("louDing", louDing);
  v.field("timeList", timeList);
  v.field("step", step);
  v.field("tower2Game", tower2Game);
  v.field("tower3Game", tower3Game);
  v.field("isPlayNow", isPlayNow);
}

Room1402::EndCall Room1402::endCallOf(int stage) {
  switch (stage) {
    case 1: return &Room1402::path1EndCall;
    case 2: return &Room1402::path2EndCall;
    case 6: return &Room1402::lastSecPathEnd;
    case 7: return &Room1402::lastPathEnd;
    default: return nullptr;
  }
}

void Room1402::ready() {
  room_script::setShown(allTower.get(), false);
  room_script::setShown(jiangLou.get(), false);
  // Starts at 1 because part 0 has to stay open for the first stage.
  for (std::size_t i = 1; i < allGotoRoomPart.size() && i < kStages; ++i) room_script::closeGoto(*this, i);
  if (chengLouPath.size() != kStages)
    eng::log::warning(object()->name(), " Room1402: ", chengLouPath.size(), " stage flights for ", kStages,
                      " stages");
  if (timeList.size() != kStages)
    eng::log::warning(object()->name(), " Room1402: ", timeList.size(), " stage times for ", kStages, " stages");
  // Bounded by both counts, so a short flight list, which only draws a warning above, is not read
  // past its end.
  for (int stage = 0; stage < kStages && stage < int(chengLouPath.size()); ++stage)
    if (EndCall call = endCallOf(stage)) room_script::endsWith(chengLouPath[std::size_t(stage)].get(), this, call);
}

void Room1402::update0(bool isNow) {
  step = 0;
  playPath(isNow);
}

void Room1402::nextStage(int k, bool isNow) {
  // For k = 3, part 2 closes, part 3 opens and stage 3 plays. k must be at least 1, or k - 1 would
  // wrap round as an unsigned index.
  room_script::closeGoto(*this, std::size_t(k - 1));
  room_script::openGoto(*this, std::size_t(k));
  step = k;
  playPath(isNow);
}

void Room1402::update8(bool) { room_script::closeGoto(*this, kStages - 1); }

void Room1402::playPath(bool isNow) {
  // Catches step still at -1 as well as a timeList loaded with fewer entries than there are
  // stages.
  if (step < 0 || step >= int(timeList.size())) {
    eng::log::error(object()->name(), " Room1402: no stage ", step);
    return;
  }
  const StageTime& span = timeList[std::size_t(step)];
  // A stage without a flight gets null here, and its timeline segment is still played.
  Tesh_CameraPath* path = step < int(chengLouPath.size()) ? chengLouPath[std::size_t(step)].get() : nullptr;
  const EndCall call = endCallOf(step);
  // Must be set before any end call runs, because those calls read it.
  isPlayNow = isNow;
  if (!isNow) {
    if (call) (this->*call)();
    room_script::holdTimelineAt(chengLou.get(), span.end, "Room1402 chengLou");
    return;
  }
  const std::string what = object()->name() + " Room1402 stage " + std::to_string(step);
  room_script::playPath(path, room_script::kSceneSpeed, what.c_str(), [this, call] {
    if (call) (this->*call)();
  });
  room_script::playTimeline(chengLou.get(), span.start, span.end, room_script::kSceneSpeed, "Room1402 chengLou");
}

void Room1402::path1EndCall() {
  if (isPlayNow) playSnd(kMoveSnd);
  Tower2Game* blocks = tower2Game.get();
  if (!blocks) {
    eng::log::error(object()->name(), " Room1402: no tower2Game to bring out");
    return;
  }
  // Comes before the loop below, which acts on the blocks' tweens and so needs them to exist.
  blocks->setInitPos();
  if (isPlayNow) return;
  // Restored: the blocks stand out at once.
  for (auto& b : blocks->allItem)
    if (b) world().tweens().killAll(b->object(), true);
}

void Room1402::path2EndCall() {
  eng::SceneObject* shell = tower3Game.get();
  if (!shell) {
    eng::log::error(object()->name(), " Room1402: no tower3Game to turn");
    return;
  }
  eng::TweenManager& tw = world().tweens();
  // Clears earlier tweens first, so that none competes with the half turn, whether it is set or
  // animated.
  tw.killAll(shell);
  if (!isPlayNow) {
    shell->setLocalEulerAngles(kShellTurn);
    return;
  }
  playSnd(kMoveSnd);
  tw.localRotateTo(shell, kShellTurn, kShellTurnSeconds);
}

// The reverse of ready for allTower and jiangLou: they appear while the rising tower and the four
// puzzle bodies go, so the two versions do not overlap.
void Room1402::lastSecPathEnd() {
  room_script::setShown(jiangLou.get(), true);
  room_script::setShown(shengLou.get(), false);
  room_script::setShown(allTower.get(), true);
  for (auto* t : {tower0.get(), tower1.get(), tower2.get(), tower3.get()}) room_script::setShown(t, false);
}

void Room1402::lastPathEnd() { room_script::setShown(louDing.get(), false); }
