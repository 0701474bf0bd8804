#include "game/chapters/ch14/drag_line_conn_game.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/platform.h"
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
  v.field("Axis", Axis);
  v.field("Segment", Segment);
  v.field("offNum", offNum);
  v.field("tempIndex", tempIndex);
  v.field("Dampening", Dampening);
  v.field("tarIndex", tarIndex);
  v.field("checkIndex", checkIndex);
  v.field("mVelocity", mVelocity);
  v.field("screenCenterPos", screenCenterPos);
  v.field("startx", startx);
  v.field("starty", starty);
  v.field("rotDis", rotDis);
  v.field("curRotDis", curRotDis);
  v.field("tempDis", tempDis);
  v.field("newv", newv);
  v.field("oldv", oldv);
  v.field("cam", cam);
  v.field("isDrag", isDrag);
  v.field("isBack", isBack);
  v.field("sndIndex", sndIndex);
  v.field("sndSegment", sndSegment);
  v.field("passSegSnd", passSegSnd);
  v.field("k", k);
  v.field("fric", fric);
  v.field("force", force);
  v.field("curItem", curItem);
  v.field("canDrag", canDrag);
  v.field("allItem", allItem);
}

float DragLineConnGame::AngleSigned(const eng::Vec3& from, const eng::Vec3& to) {
  return DialMath::AngleSigned(from, to);
}

void DragLineConnGame::ready() {
  gameType = true;
  sndName = kClickSound;
  cam = eng::Camera::main(world());
  if (!(Segment > 0) || !std::isfinite(Segment)) {
    eng::log::error(object()->name(), " DragLineConnGame: Segment ", Segment, " is not a positive angle; using 90");
    Segment = 90;
  }
  if (glm::length(Axis) <= 1e-5f) {
    eng::log::error(object()->name(), " DragLineConnGame: Axis is zero; turning about (0, 0, -1)");
    Axis = eng::Vec3(0, 0, -1);
  }
  if (!(sndSegment > 0) || !std::isfinite(sndSegment)) {
    eng::log::error(object()->name(), " DragLineConnGame: sndSegment ", sndSegment, " is not a positive angle; using ",
                    kClickSpacing);
    sndSegment = kClickSpacing;
  }
  offNum = std::max(1, DialMath::segmentsPerTurn(Segment));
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
  if (!cam) cam = eng::Camera::main(world());
  if (!cam) {
    eng::log::error(object()->name(), " DragLineConnGame: no main camera to find the tile's centre on the screen");
    return nullptr;
  }
  curItem = tile;
  isDrag = true;
  isBack = false;
  screenCenterPos = cam->worldToScreenPoint(tile->object()->position(), world().platform().screenSize());
  startx = f.screenPosition.x;
  starty = f.screenPosition.y;
  oldv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  rotDis = curRotDis = Segment * float(tile->curIndex);
  // Clicks count from the tile's quarter, not from the last tile turned.
  sndIndex = DialMath::clickIndex(curRotDis, sndSegment);
  return this;
}

void DragLineConnGame::onDrag(const eng::Finger& f) {
  // Only a drag that a tile started (a finger that reached the puzzle's own object turns nothing).
  if (!isDrag || !curItem) return;
  if (f.screenPosition.x == startx && f.screenPosition.y == starty) return;
  newv = eng::Vec3(f.screenPosition.x - screenCenterPos.x, f.screenPosition.y - screenCenterPos.y, 0);
  rotDis += AngleSigned(oldv, newv);
  oldv = newv;
  const eng::Vec2 prev = primaryPointer(world(), f.screenPosition);
  startx = prev.x;
  starty = prev.y;
}

void DragLineConnGame::onUp(const eng::Finger&) {
  if (!isDrag) return;
  isDrag = false;
  LineItem* tile = curItem.get();
  if (!tile) {  // the tile went away under the finger
    canDrag = true;
    return;
  }
  isBack = true;
  const int n = DialMath::snapIndex(curRotDis, Segment);
  tempIndex = n;
  rotDis = Segment * float(n);
  mVelocity = 0;
  checkIndex = DialMath::checkIndex(n, offNum);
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
  if (isDrag) {
    if (curRotDis == rotDis) return;
    tempDis = curRotDis;
    curRotDis = DialMath::follow(curRotDis, rotDis, Dampening, world().time().deltaTime);
    if (curRotDis != tempDis) {
      checkPlaySnd();
      turnItemBy(curRotDis - tempDis);
    }
    return;
  }
  mVelocity = DialMath::glide(curRotDis, rotDis);
  turnItemBy(mVelocity - curRotDis);
  curRotDis = mVelocity;
  checkPlaySnd();
  if (DialMath::glideSettled(curRotDis, rotDis)) {
    isBack = false;
    turnItemBy(rotDis - curRotDis);
    curRotDis = rotDis;
    checkWin();
  }
}

void DragLineConnGame::checkPlaySnd() {
  const int i = DialMath::clickIndex(curRotDis, sndSegment);
  if (i != sndIndex) {
    sndIndex = i;
    playSnd(sndName);
  }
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
    turnItemBy(rest - curRotDis);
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

void DragLineConnGame::turnItemBy(float angle) {
  if (LineItem* t = curItem.get()) t->object()->rotate(Axis, angle, eng::Space::Self);
}
