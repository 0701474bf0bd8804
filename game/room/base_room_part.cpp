/*
 * Builds the room tree by recursion and runs the reactions to finished steps. init names a part,
 * prepares its steps, descends into its go-to parts and ends with everything switched off; turnOn
 * later enables the direct go-to parts and the steps that are ready and unfinished. finishOneStep
 * looks up the reaction by name in the concrete class's table, then moves curAction to the next
 * open step.
 */
#include "game/room/base_room_part.h"

#include <charconv>
#include <utility>

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

// The root table: step0 .. step6 dispatch to the virtual methods, so room scripts may
// override them or register further names of their own.
const ReactionTable& BaseRoomPart::classReactions() {
  using Self = BaseRoomPart;
  static const ReactionTable table = [] {
    ReactionTable t(nullptr);
    // VEL_REACT adds to a local named t and casts to Self, so both names must exist in this scope.
    VEL_REACT(step0) VEL_REACT(step1) VEL_REACT(step2) VEL_REACT(step3) VEL_REACT(step4) VEL_REACT(step5)
        VEL_REACT(step6) return t;
  }();
  return table;
}

void BaseRoomPart::fields(eng::FieldVisitor& v) {
  v.field("allGotoRoomPart", allGotoRoomPart);
  v.field("allActionItem", allActionItem);
  v.field("id", id);
  v.field("canOn", canOn);
  v.field("lookAtPoint", lookAtPoint);
  v.field("lookAtDistance", lookAtDistance);
  v.field("lockPitch", lockPitch);
  v.field("pitchMin", pitchMin);
  v.field("pitchMax", pitchMax);
  v.field("lockYaw", lockYaw);
  v.field("yawMin", yawMin);
  v.field("yawMax", yawMax);
  v.field("needLookDir", needLookDir);
  v.field("dofStart", dofStart);
  v.field("dofEnd", dofEnd);
  v.field("backTar", backTar);
  v.field("canBack", canBack);
}

std::vector<int> splitIdPath(const std::string& id) {
  std::vector<int> out;
  std::size_t start = 0;
  // The bound includes the end of the string, so an empty piece still yields a number: "14_" gives
  // [14, 0] and an empty id gives [0].
  while (start <= id.size()) {
    const std::size_t us = id.find('_', start);
    const std::size_t end = us == std::string::npos ? id.size() : us;
    int n = 0;
    std::from_chars(id.data() + start, id.data() + end, n);
    out.push_back(n);
    if (us == std::string::npos) break;
    start = us + 1;
  }
  return out;
}

// ---- tree ----

void BaseRoomPart::init(const std::string& newId, BaseRoomPart* parent) {
  type = typeName();
  if (KestRoomManager* rm = KestRoomManager::instance()) rm->allRoomPart.emplace_back(this);
  parentRoomPart = parent;
  // Set before initGotoPart, which builds the children's ids from it; likewise parentRoomPart must
  // be set before its search for loops.
  id = newId;
  idPath = splitIdPath(id);
  resetRot();
  ready();
  initAction();
  initGotoPart();
  findCurStep();
  turnOff();
}

// Unlike init, this sets no parent, idPath or view limits and does not descend into go-to parts.
void BaseRoomPart::initPop(int index) {
  id = "pop_" + std::to_string(index);
  isPop = true;
  type = typeName();
  if (KestRoomManager* rm = KestRoomManager::instance()) rm->allRoomPart.emplace_back(this);
  ready();
  initAction();
  findCurStep();
  turnOff();
}

void BaseRoomPart::resetRot() {
  rot = object()->eulerAngles();
  rot.x = eng::wrapAbove(rot.x, 220);
  rot.y = eng::wrapAbove(rot.y, 220);
  // yMin and yMax bound the pitch and come from rot.x; xMin and xMax bound the yaw and come from
  // rot.y. An entry pitch of 10 with the default 0 to 40 gives 10 to 50.
  yMin = pitchMin + rot.x;
  yMax = pitchMax + rot.x;
  xMin = yawMin + rot.y;
  xMax = yawMax + rot.y;
}

void BaseRoomPart::initAction() {
  for (std::size_t i = 0; i < allActionItem.size(); ++i) {
    if (BaseActionItem* a = allActionItem[i].get())
      a->init(this, static_cast<int>(i));
    else
      eng::log::error(object()->name(), " allActionItem[", i, "] is empty");
  }
}

void BaseRoomPart::initGotoPart() {
  for (std::size_t i = 0; i < allGotoRoomPart.size(); ++i) {
    BaseRoomPart* p = allGotoRoomPart[i].get();
    if (!p) {
      eng::log::error(object()->name(), " allGotoRoomPart[", i, "] is empty");
      continue;
    }
    // A part on the way down to this one would make the tree endless.
    bool above = false;
    // The walk starts at this part itself, so a part that lists itself is caught as well as one
    // that lists an ancestor.
    for (const BaseRoomPart* q = this; q && !above; q = q->parentRoomPart.get()) above = q == p;
    if (above) {
      eng::log::error(object()->name(), " allGotoRoomPart[", i, "] is ", p->object()->name(),
                      ", a part above it in the room tree; skipped");
      continue;
    }
    // i is the position in the list, so a skipped entry leaves a gap and the ids after it do not
    // shift.
    p->init(id + "_" + std::to_string(i), this);
  }
}

// List order decides the current step: the first unfinished entry wins, empty ones are passed
// over, and the result is null once none is left.
BaseActionItem* BaseRoomPart::findCurStep() {
  curAction = nullptr;
  for (auto& a : allActionItem)
    if (a && !a->hasFinish) {
      curAction = a;
      break;
    }
  return curAction.get();
}

// ---- on and off ----

void BaseRoomPart::turnOn() {
  for (auto& p : allGotoRoomPart)
    if (p && p->canOn) p->setOn();
  turnOnAction();
}

void BaseRoomPart::turnOff() {
  for (auto& a : allActionItem)
    if (a) a->turnOff();
  for (auto& p : allGotoRoomPart)
    if (p) p->setOff();
}

void BaseRoomPart::turnOnAction() {
  for (auto& a : allActionItem)
    if (a && !a->hasFinish && a->hasReady) a->turnOn();
}

// ---- steps ----

void BaseRoomPart::finishOneStep(int index, bool isNow) {
  // The reaction runs before turnOnAction, so a step it makes ready is switched on in the same
  // call.
  doStep(index, isNow);
  if (isNow) turnOnAction();
  findCurStep();
}

namespace {
BaseRoomPart::MissingReactionListener& missingReactionListener() {
  static BaseRoomPart::MissingReactionListener l;
  return l;
}
}  // namespace

BaseRoomPart::MissingReactionListener BaseRoomPart::setMissingReactionListener(MissingReactionListener listener) {
  // Handing back the previous listener lets a caller put it back when done.
  return std::exchange(missingReactionListener(), std::move(listener));
}

void BaseRoomPart::doStep(int stepIndex, bool isNow) {
  const std::string name = "step" + std::to_string(stepIndex);
  // The root table ends at step6, so a higher step is found only if the script's own table, or one
  // it builds on, lists it.
  if (auto fn = reactions().find(name)) {
    fn(this, isNow);
    return;
  }
  eng::log::error(object()->name(), "doStep not find fun:", name);
  if (const auto& l = missingReactionListener()) l(*this, name);
}

void BaseRoomPart::doUpdate(int stepIndex, bool isNow) {
  const std::string name = "update" + std::to_string(stepIndex);
  if (auto fn = reactions().find(name)) {
    fn(this, isNow);
    return;
  }
  eng::log::error("doUpdate not find fun:", name, " Name:", object()->name());
  if (const auto& l = missingReactionListener()) l(*this, name);
}

// ---- touch ----

BaseTouchObject* BaseRoomPart::onDown(const eng::Finger& f) {
  // Two presses with consecutive tap counts are needed. From -2, a count of 1 is only stored; a
  // count of 2 then matches and moves the camera. The reset to -2 makes a count of 3 start over
  // instead of moving it again.
  if (f.tapCount == tempTapIndex + 1) {
    tempTapIndex = -2;
    resetRot();
    if (KestCamerManager* cam = KestCamerManager::instance()) cam->gotoRoomOn(this);
  } else {
    tempTapIndex = f.tapCount;
  }
  // Null on both paths: a room part never keeps the finger, even when the press moves the camera.
  return nullptr;
}
