#include "game/chapters/ch14/drag_line_conn_game.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"
#include "game/components/primary_pointer.h"

VEL_INVOKES(DragLineConnGame, BaseActionItem, VEL_CALL(tipFinish))

namespace {
// How far (degrees) a tile's scene pose may lie from the quarter its curIndex names.
constexpr float kPoseTolerance = 1.0f;
}  // namespace

// ---- the tile ----

void LineItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("curIndex", curIndex);
  v.field("game", game);
  v.field("tarIndex", tarIndex);
}

void LineItem::init(DragLineConnGame* g) { game = g; }

BaseTouchObject* LineItem::onDown(const eng::Finger& f) {
  DragLineConnGame* g = game.get();
  return g ? g->setItem(this, f) : nullptr;
}

bool LineItem::hasFit() const { return std::find(tarIndex.begin(), tarIndex.end(), curIndex) != tarIndex.end(); }

void LineItem::pass(const eng::Vec3& segV, float rotT) {
  if (hasFit()) return;
  if (tarIndex.empty()) {
    eng::log::error(object()->name(), " LineItem: no accepted quarter to turn to");
    return;
  }
  curIndex = tarIndex.front();
  const eng::Vec3 angles = segV * float(curIndex);
  eng::TweenManager& tweens = world().tweens();
  tweens.killAll(object());
  if (rotT <= 0)
    object()->setLocalEulerAngles(angles);
  else
    tweens.localRotateTo(object(), angles, rotT);
}

// ---- the puzzle ----

void DragLineConnGame::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  segmentFields(v, &tarIndex);
  v.field("passSegSnd", passSegSnd);
  v.field("k", k);
  v.field("fric", fric);
  v.field("force", force);
  v.field("curItem", curItem);
  v.field("canDrag", canDrag);
  v.field("allItem", allItem);
}

void DragLineConnGame::ready() {
  gameType = true;
  sndName = kClickSound;
  cam = eng::Camera::main(world());
  checkTurning(object()->name() + " DragLineConnGame", 90, eng::Vec3(0, 0, -1), kClickSpacing, false);
  if (allItem.empty()) eng::log::error(object()->name(), " DragLineConnGame: no tiles");
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    LineItem* t = allItem[i].get();
    if (!t) {
      eng::log::error(object()->name(), " DragLineConnGame: allItem[", i, "] is empty");
      continue;
    }
    t->init(this);
    const std::string& name = t->object()->name();
    if (t->tarIndex.empty())
      eng::log::error(object()->name(), " DragLineConnGame: tile ", name, " accepts no quarter; the puzzle cannot be solved");
    for (int q : t->tarIndex)
      if (q < 0 || q >= offNum)
        eng::log::warning(object()->name(), " DragLineConnGame: tile ", name, " accepts quarter ", q,
                          ", which a turn never rests on (0..", offNum - 1, ")");
    // The hint and the restore set absolute angles from quarter 0 = the identity pose.
    const eng::Quat shown = eng::angleAxis(Segment * float(t->curIndex), Axis);
    if (eng::quatAngle(t->object()->localRotation(), shown) > kPoseTolerance)
      eng::log::warning(object()->name(), " DragLineConnGame: tile ", name, "'s scene rotation does not show its curIndex ",
                        t->curIndex, " (", Segment * float(t->curIndex), " degrees about the turning axis from rest)");
  }
  canDrag = true;
}

void DragLineConnGame::turnOn() {
  setOn();
  for (auto& t : allItem)
    if (t) t->setOn();
}

void DragLineConnGame::turnOff() {
  setOff();
  for (auto& t : allItem)
    if (t) t->setOff();
}

BaseTouchObject* DragLineConnGame::setItem(LineItem* tile, const eng::Finger& f) {
  if (!tile || !enabled() || hasFinish || !canDrag) return nullptr;
  if (!findCamera(world())) {
    eng::log::error(object()->name(), " DragLineConnGame: no main camera to find the tile's centre on the screen");
    return nullptr;
  }
  curItem = tile;
  grabSegment(world(), tile->object()->position(), f);
  rotDis = curRotDis = Segment * float(tile->curIndex);
  // Clicks count from the tile's quarter, not from the last tile turned.
  sndIndex = DialMath::clickIndex(curRotDis, sndSegment);
  return this;
}

void DragLineConnGame::onDrag(const eng::Finger& f) {
  // Only a drag that a tile started (a finger that reached the puzzle's own object turns nothing).
  if (!isDrag || !curItem) return;
  dragBy(f, primaryPointer(world(), f.screenPosition));
}

void DragLineConnGame::onUp(const eng::Finger&) {
  if (!isDrag) return;
  isDrag = false;
  LineItem* tile = curItem.get();
  if (!tile) {  // the tile went away under the finger
    canDrag = true;
    return;
  }
  snap();
  tile->curIndex = checkIndex;
  canDrag = false;
}

void DragLineConnGame::lateUpdate() {
  if (!isDrag && !isBack) return;
  if (!curItem) {  // the tile went away: nothing to turn, the other tiles may be pressed
    isDrag = isBack = false;
    canDrag = true;
    return;
  }
  lateStep(world().time().deltaTime);
}

void DragLineConnGame::checkWin() {
  if (hasFinish) return;
  bool all = true;
  for (auto& t : allItem)
    if (t && !t->hasFit()) all = false;
  if (all && !allItem.empty()) {
    finishStep();
    turnOff();
  } else {
    canDrag = true;
  }
}

void DragLineConnGame::doSaveFinish() {
  isDrag = isBack = false;
  for (auto& t : allItem)
    if (t) t->pass(quarterAngles(), 0);
}

void DragLineConnGame::showTip() {
  if (hasFinish) return;
  setCanotClick();
  // A tile still turning or gliding lands on its quarter now, so that a fitting tile is not
  // left between quarters and no check follows the hint's own completion.
  if (LineItem* t = curItem.get(); t && (isDrag || isBack)) {
    const float rest = isBack ? rotDis : Segment * float(t->curIndex);
    turnDial(rest - curRotDis);
    curRotDis = rotDis = rest;
  }
  isDrag = isBack = false;
  canDrag = false;
  for (auto& t : allItem)
    if (t) t->pass(quarterAngles(), kTipTurnTime);
  invoke("tipFinish", kTipFinishDelay);
}

void DragLineConnGame::tipFinish() {
  finishStep();
  turnOff();
}

void DragLineConnGame::turnDial(float angle) {
  if (LineItem* t = curItem.get()) t->object()->rotate(Axis, angle, eng::Space::Self);
}
