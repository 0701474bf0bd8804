/*
 * Runs a puzzle of two linked sliding pieces, by finger, by hint and on restore. A press makes a
 * piece curItem through setCurItem; its onDrag moves it and hands the mirrored offset to
 * updateItem, which shifts the other piece and then tests for the win. The hint sets tipping_,
 * which shuts dragging out, and sends each piece along its route in chained tweens until passEnd
 * has counted them all. DengzhuGame::ready has to come first, as it gives each piece its puzzle,
 * start position and route shift.
 */
#include "game/chapters/ch15/dengzhu_game.h"

#include <limits>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"
#include "game/room/kest_touch_manager.h"

// ---- a piece ----

void DengzhuItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("ScreenDepth", ScreenDepth);
  v.field("Dampening", Dampening);
  v.field("deltaDifference", deltaDifference);
  v.field("remainingDelta", remainingDelta);
  v.field("game", game);
  v.field("path", path);
  v.field("passStep", passStep);
}

eng::SceneObject* DengzhuItem::body() const { return finalTransform ? finalTransform.get() : object(); }

void DengzhuItem::ready(DengzhuGame* g) {
  game = g;
  finalTransform = object();
  const eng::SceneObject* route = path.object.get();
  // Without a route object the shift is just the lift. With the object at local (1, 2, 5), the
  // point (0.2, 0.1, 0) becomes (1.2, 2.1, 0.0115); the object's own z is left out.
  baseOffPos = eng::Vec3(route ? route->localPosition().x : 0, route ? route->localPosition().y : 0, kRouteLift);
  // Read before any drag, because pass puts the piece back to exactly this position.
  initPos = object()->localPosition();
  deltaDifference = eng::Vec2(0.0f);
  cameraSelf = ScreenDepth.camera ? ScreenDepth.camera.get() : KestTouchManager::touchCamera(world());
  if (ScreenDepth.path.count() == 0)
    eng::log::error(object()->path(), " DengzhuItem: ScreenDepth has no groove points; the piece cannot be dragged");
  if (path.count() == 0)
    eng::log::warning(object()->path(), " DengzhuItem: the route has no points; the hint and the restore leave the piece at its start");
}

eng::Camera* DengzhuItem::camera() {
  // The camera found is remembered in cameraSelf, so when a lookup gives none the last one is
  // used, or the one chosen in ready.
  if (eng::Camera* c = camera_.get(world(), ScreenDepth.camera.get())) cameraSelf = c;
  return cameraSelf.get();
}

BaseTouchObject* DengzhuItem::onDown(const eng::Finger&) {
  DengzhuGame* g = game.get();
  // The puzzle refuses the piece once it is solved or while the hint runs; null then means the
  // press is not taken.
  if (!g || !g->setCurItem(this)) return nullptr;
  deltaDifference = eng::Vec2(0.0f);
  return this;
}

void DengzhuItem::onDrag(const eng::Finger& f) {
  DengzhuGame* g = game.get();
  // Tested again on each drag, since the win or the hint can come while the finger is still down.
  // Both clear curItem, which ends the drag here.
  if (!g || g->hasFinish || g->tipping() || g->curItem.get() != this) return;
  eng::Camera* c = camera();
  if (!c) return;
  const eng::Vec3 d =
      TrackDepth::drag(*body(), ScreenDepth.path, *c, f.screenDelta, deltaDifference, world().platform().screenSize(), -1);
  // Squared lengths are compared, so 1e-10 stands for a move of 0.00001 units; anything smaller
  // neither moves the other piece nor tests the win. A move of (0.3, 0.1, 0) is passed on as
  // (-0.3, 0.1, 0).
  if (glm::dot(d, d) >= kSame) g->updateItem(eng::Vec3(-d.x, d.y, d.z));
}

void DengzhuItem::onUp(const eng::Finger&) { deltaDifference = eng::Vec2(0.0f); }

void DengzhuItem::pass() {
  // Stops a tween still running on the piece, which would otherwise pull it away from initPos
  // again.
  world().tweens().killAll(body());
  body()->setLocalPosition(initPos);
  passStep = 0;
  runStep();
}

void DengzhuItem::runStep() {
  // A route without points ends here on the first call, so the piece is still counted and the hint
  // can finish.
  if (std::size_t(passStep) >= path.count()) {
    if (DengzhuGame* g = game.get()) g->passEnd();
    return;
  }
  const eng::Vec3 to = routePoint(std::size_t(passStep));
  // Advanced before the tween starts, so its completion goes on to the next point. With 3 points
  // the calls use 0, 1 and 2, and the fourth, after about 0.75 s, reports to the puzzle.
  passStep += 1;
  eng::Ref<DengzhuItem> self(this);
  world().tweens().localMove(body(), to, kRouteStepTime).onComplete([self] {
    if (DengzhuItem* p = self.get()) p->runStep();
  });
}

void DengzhuItem::end() {
  world().tweens().killAll(body());
  // count() is unsigned, so on an empty route count() - 1 would wrap to a huge index. The piece
  // stays where it is instead.
  if (path.count() == 0) return;
  body()->setLocalPosition(routePoint(path.count() - 1));
  passStep = int(path.count());
}

// ---- the puzzle ----

void DengzhuGame::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("item0", item0);
  v.field("item1", item1);
  v.field("curItem", curItem);
  v.field("slidersndname", slidersndname);
  v.field("passStep", passStep);
  v.field("tar0", tar0);
}

void DengzhuGame::ready() {
  gameType = true;
  const std::string where = object()->path();
  if (!item0) eng::log::error(where, " DengzhuGame: item0 is missing; only the hint solves the puzzle");
  if (!item1) eng::log::error(where, " DengzhuGame: item1 is missing; item0 moves alone");
  // With one piece in both fields, other would return the dragged piece itself, and it would get
  // its own mirrored move on top of the drag.
  if (item0 && item0 == item1) {
    eng::log::error(where, " DengzhuGame: item0 and item1 are the same piece; it moves alone");
    item1 = nullptr;
  }
  if (!tar0) eng::log::error(where, " DengzhuGame: tar0 (item0's mark) is missing; only the hint solves the puzzle");
  for (DengzhuItem* p : {item0.get(), item1.get()})
    if (p) p->ready(this);
}

void DengzhuGame::piecesOn(bool on) {
  for (DengzhuItem* p : {item0.get(), item1.get()})
    if (p) on ? p->setOn() : p->setOff();
}

void DengzhuGame::turnOn() {
  drag_sound::registerLoop(slidersndname);
  setOn();
  piecesOn(true);
}

void DengzhuGame::turnOff() {
  setOff();
  piecesOn(false);
}

BaseTouchObject* DengzhuGame::onDown(const eng::Finger&) { return nullptr; }

bool DengzhuGame::setCurItem(DengzhuItem* piece) {
  if (!piece || hasFinish || tipping_) return false;
  curItem = piece;
  return true;
}

DengzhuItem* DengzhuGame::other(const DengzhuItem* piece) const {
  if (!piece) return nullptr;
  if (piece == item0.get()) return item1.get();
  if (piece == item1.get()) return item0.get();
  return nullptr;
}

void DengzhuGame::updateItem(const eng::Vec3& offPos) {
  // A lone piece has no counterpart, so just the mirroring is skipped and the win is still tested
  // below.
  if (DengzhuItem* o = other(curItem.get())) {
    eng::SceneObject* b = o->body();
    b->setPosition(b->position() + offPos);
  }
  if (!hasFinish && offPos != eng::Vec3(0.0f)) checkWin();
}

float DengzhuGame::goalDistance() const {
  // The largest float can't be within kGoal, so a missing piece or mark never counts as a win.
  if (!item0 || !tar0) return std::numeric_limits<float>::max();
  return glm::length(item0->body()->position() - tar0->position());
}

void DengzhuGame::checkWin() {
  if (hasFinish || tipping_) return;
  // At a distance of 0.009 the puzzle is solved; at 0.011 the move just keeps the drag loop
  // sounding.
  if (goalDistance() <= kGoal) {
    drag_sound::disposeLoop(slidersndname);
    solved();
  } else {
    drag_sound::keepPlaying(0);
  }
}

void DengzhuGame::solved() {
  tipping_ = false;
  curItem = nullptr;
  finishStep();
  turnOff();
}

void DengzhuGame::showTip() {
  if (hasFinish || tipping_) return;
  // Input off lets go of a piece being dragged; from here on no piece takes a finger.
  tipping_ = true;
  curItem = nullptr;
  setCanotClick();
  passStep = 0;
  // Counted before the pieces start, because one with an empty route calls passEnd from inside
  // pass.
  tipPieces_ = (item0 ? 1 : 0) + (item1 ? 1 : 0);
  if (tipPieces_ == 0) {
    eng::log::error(object()->path(), " DengzhuGame: no piece to move; the hint completes the step at once");
    solved();
    return;
  }
  for (DengzhuItem* p : {item0.get(), item1.get()})
    if (p) p->pass();
}

void DengzhuGame::passEnd() {
  if (hasFinish) return;
  passStep += 1;
  // During the hint the target is the number of pieces that set out, so a single piece completes
  // the step on its first call and two pieces on the later arrival.
  if (passStep >= (tipping_ ? tipPieces_ : 2)) solved();
}

// Puts the pieces in place and takes their input away; unlike solved, it does not call finishStep.
void DengzhuGame::doSaveFinish() {
  tipping_ = false;
  for (DengzhuItem* p : {item0.get(), item1.get()})
    if (p) p->end();
  turnOff();
}
