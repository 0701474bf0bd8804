/*
 * Turns finger drags into piston heights and decides when those heights solve the puzzle. A press
 * makes a piston the puzzle's curItem; each drag then moves it along its track and passes the
 * height change to updateItem, which shifts the linked piston. A release goes through checkWin,
 * which closes input with canMove and snaps the pair, and checkStep either reopens input or
 * finishes the puzzle. The hint and the restore skip the drag and set stepNum themselves. Pistons
 * and puzzle share curItem, canMove and tipping_, so a piston reacts only while the puzzle accepts
 * it.
 */
#include "game/chapters/ch14/tower4_game.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"
#include "game/room/kest_touch_manager.h"

namespace {

float dist2(const eng::Vec3& a, const eng::Vec3& b) { return glm::dot(a - b, a - b); }

}  // namespace

// ---- a piston's track ----

void Tower4Depth::fields(eng::FieldVisitor& v) {
  v.field("points", path.points);
  // The mask goes through a signed int and back, so a visitor that writes to the field still
  // updates layers.
  int mask = static_cast<int>(layers);
  v.field("layers", mask);
  layers = static_cast<unsigned>(mask);
  v.field("distance", distance);
  v.field("camera", camera);
}

// ---- a piston ----

void Tower4Item::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("ScreenDepth", ScreenDepth);
  v.field("Dampening", Dampening);
  v.field("deltaDifference", deltaDifference);
  v.field("remainingDelta", remainingDelta);
  v.field("connData", connData);
  v.field("game", game);
  v.field("stepNum", stepNum);
}

eng::SceneObject* Tower4Item::piston() const { return finalTransform ? finalTransform.get() : object(); }

float Tower4Item::height() const { return piston()->localPosition().z; }

void Tower4Item::ready(Tower4Game* g) {
  game = g;
  finalTransform = object();
  deltaDifference = eng::Vec2(0.0f);
  cameraSelf = ScreenDepth.camera ? ScreenDepth.camera.get() : KestTouchManager::touchCamera(world());
  if (ScreenDepth.path.count() == 0)
    eng::log::error(object()->path(), " Tower4Item: ScreenDepth has no track points; the piston cannot move");
}

// Keeps the last camera found in cameraSelf, so a lookup that yields none falls back to it.
eng::Camera* Tower4Item::camera() {
  if (eng::Camera* c = camera_.get(world(), ScreenDepth.camera.get())) cameraSelf = c;
  return cameraSelf.get();
}

BaseTouchObject* Tower4Item::onDown(const eng::Finger&) {
  Tower4Game* g = game.get();
  if (!g || !g->setCurItem(this)) return nullptr;
  deltaDifference = eng::Vec2(0.0f);
  return this;
}

void Tower4Item::onDrag(const eng::Finger& f) {
  Tower4Game* g = game.get();
  // A later press on another piston replaces curItem, and from then on this one ignores its own
  // finger.
  if (!g || g->hasFinish || !g->canMove || g->curItem.get() != this) return;
  moveDelta(f.screenDelta.x, f.screenDelta.y, true);
}

void Tower4Item::onUp(const eng::Finger&) {
  Tower4Game* g = game.get();
  if (g && g->curItem.get() == this) g->checkWin();
  deltaDifference = eng::Vec2(0.0f);
}

// Track points live in the parent's space, so the start point is taken there and the result
// brought back to world space. On failure position is left untouched.
bool Tower4Item::tryConvert(eng::Vec3& position, eng::Vec2 screenPoint) {
  eng::Camera* c = camera();
  if (!c || ScreenDepth.path.count() == 0) return false;
  const eng::Ray ray = c->screenPointToRay(screenPoint, world().platform().screenSize());
  eng::SceneObject* parent = piston()->parent();
  const eng::Mat4 toWorld = parent ? parent->localToWorld() : eng::Mat4(1.0f);
  const eng::Vec3 from = parent ? parent->inverseTransformPoint(position) : position;
  const std::optional<eng::Vec3> p = ScreenDepth.path.closestToRay(ray, from, -1, toWorld);
  if (!p) return false;
  position = parent ? parent->transformPoint(*p) : *p;
  return true;
}

// deltaDifference holds the finger travel the piston has not followed yet. If the finger moves 10
// pixels and the piston only 6 on screen, 4 remain; a next move of 5 then aims 9 pixels from the
// piston. This keeps the aim with the finger when the track bends or ends.
void Tower4Item::moveDelta(float dx, float dy, bool check) {
  eng::Camera* c = camera();
  if (!c) return;
  eng::SceneObject* o = piston();
  const eng::Vec2 size = world().platform().screenSize();
  const eng::Vec2 delta(dx, dy);
  const eng::Vec3 before = o->position();
  const eng::Vec2 s0(c->worldToScreenPoint(before, size));
  eng::Vec3 w = before;
  if (tryConvert(w, s0 + delta + deltaDifference)) {
    o->setPosition(w);
    if (dist2(w, before) >= kSame && check)
      if (Tower4Game* g = game.get()) g->updateItem(w.y - before.y);
  }
  const eng::Vec2 s1(c->worldToScreenPoint(o->position(), size));
  deltaDifference += delta - (s1 - s0);
}

// ---- the puzzle ----

VEL_INVOKES(Tower4Game, BaseActionItem, VEL_CALL(tipFinish))

void Tower4Game::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("curItem", curItem);
  v.field("allItem", allItem);
  v.field("canMove", canMove);
  v.field("sliderSndName", sliderSndName);
  v.field("offStep", offStep);
}

void Tower4Game::ready() {
  gameType = true;
  canMove = true;
  // Written as a negation so that NaN is caught too; stepOf divides by this value.
  if (!(offStep > 0)) {
    eng::log::error(object()->path(), " Tower4Game: offStep ", offStep, " is no step; using 0.044");
    offStep = 0.044f;
  }
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    Tower4Item* p = piston(i);
    if (!p) {
      eng::log::error(object()->path(), " Tower4Game: allItem[", i, "] is empty");
      continue;
    }
    p->ready(this);
    if (p->connData.empty())
      eng::log::error(p->object()->path(), " Tower4Item: connData names no linked piston; it moves alone");
    else if (p->connData[0] < 0 || std::size_t(p->connData[0]) >= allItem.size() || !piston(std::size_t(p->connData[0])))
      eng::log::error(p->object()->path(), " Tower4Item: connData[0] = ", p->connData[0],
                      " is no piston of the puzzle (it has ", allItem.size(), "); it moves alone");
  }
}

void Tower4Game::pistonsOn(bool on) {
  for (auto& p : allItem)
    if (p) on ? p->setOn() : p->setOff();
}

void Tower4Game::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  pistonsOn(true);
  setOn();
}

void Tower4Game::turnOff() {
  pistonsOn(false);
  setOff();
}

BaseTouchObject* Tower4Game::onDown(const eng::Finger&) { return nullptr; }

bool Tower4Game::setCurItem(Tower4Item* p) {
  if (!p || hasFinish || !canMove || tipping_) return false;
  curItem = p;
  return true;
}

Tower4Item* Tower4Game::linkedOf(const Tower4Item* p) const {
  if (!p || p->connData.empty() || p->connData[0] < 0) return nullptr;
  return piston(std::size_t(p->connData[0]));
}

void Tower4Game::updateItem(float offPos) {
  Tower4Item* linked = linkedOf(curItem.get());
  // A piston linked to itself would have its own drag undone here.
  if (!linked || linked == curItem.get()) return;
  eng::SceneObject* o = linked->piston();
  eng::Vec3 w = o->position();
  // The move is made in world height but the limits are local, so the position is set first and
  // then read back for the clamp. With an unscaled parent, a linked piston at -0.02 pushed up by
  // 0.05 stops at 0; the excess is dropped, so the pair's heights need not stay mirrored.
  w.y -= offPos;
  o->setPosition(w);
  eng::Vec3 local = o->localPosition();
  local.z = std::clamp(local.z, kMinZ, kMaxZ);
  o->setLocalPosition(local);
  if (offPos != 0) drag_sound::keepPlaying(0);
}

// With offStep 0.044, a height of -0.07 gives -1.59 and so step -2.
int Tower4Game::stepOf(const Tower4Item* p) const { return eng::roundHalfEven(p->height() / offStep); }

void Tower4Game::snap(Tower4Item* p, int step, std::function<void()> then) {
  eng::SceneObject* o = p->piston();
  // stepNum takes the target at once, before the piston arrives, so it tells where the piston is
  // heading. Older tweens are killed first so that two never drive the same piston.
  p->stepNum = step;
  eng::TweenManager& tw = world().tweens();
  tw.killAll(o);
  eng::TweenHandle h = tw.localMoveAxis(o, 2, offStep * float(step), kSnapTime);
  if (then) h.onComplete(std::move(then));
}

void Tower4Game::checkWin() {
  Tower4Item* p = curItem.get();
  if (!p || hasFinish || tipping_) return;  // a release that reaches no piston changes nothing
  // Stays false until checkStep runs at the end of the snap, so no press or drag can disturb the
  // moving pair.
  canMove = false;
  eng::Ref<Tower4Game> self(this);
  auto next = [self] {
    if (Tower4Game* g = self.get()) g->checkStep();
  };
  const int f = stepOf(p);
  // Measured before the snap starts. A release at -0.07 is 0.018 away from step -2 at -0.088,
  // beyond the tolerance, so the loop sounds.
  if (std::abs(offStep * float(f) - p->height()) > kSnapTolerance) drag_sound::keepPlaying(kOffStepLoopFrames);
  Tower4Item* linked = linkedOf(p);
  if (!linked || linked == p) {
    snap(p, f, next);
    return;
  }
  // Only the linked piston's snap carries the check, so it runs once per release; both snaps last
  // kSnapTime.
  snap(p, f, nullptr);
  snap(linked, stepOf(linked), next);
}

// One piston off the goal is enough to reopen input. Empty entries are skipped and do not block
// the solution.
void Tower4Game::checkStep() {
  if (hasFinish || tipping_) return;
  for (auto& p : allItem)
    if (p && p->stepNum != kGoalStep) {
      canMove = true;
      return;
    }
  solved();
}

void Tower4Game::solved() {
  drag_sound::disposeLoop(sliderSndName);
  finishStep();
  pistonsOn(false);
}

void Tower4Game::doSaveFinish() {
  const float goal = offStep * float(kGoalStep);
  for (auto& p : allItem) {
    if (!p) continue;
    eng::SceneObject* o = p->piston();
    // A snap still running would otherwise pull the piston away from the restored height.
    world().tweens().killAll(o);
    eng::Vec3 local = o->localPosition();
    local.z = goal;
    o->setLocalPosition(local);
    p->stepNum = kGoalStep;
  }
  pistonsOn(false);
  eng::log::info(object()->name(), "::doSaveFinish");
}

void Tower4Game::showTip() {
  if (hasFinish || tipping_) return;
  // Set before anything moves: from here presses, releases and a second hint are refused until
  // tipFinish.
  tipping_ = true;
  canMove = false;
  setCanotClick();
  drag_sound::keepPlaying(kTipLoopFrames);
  const float goal = offStep * float(kGoalStep);
  eng::TweenManager& tw = world().tweens();
  for (auto& p : allItem) {
    if (!p) continue;
    eng::SceneObject* o = p->piston();
    // A snap still running is dropped with its step check; the piston goes on from where it is.
    tw.killAll(o);
    // The height is compared as well because stepNum may already be -2 for a piston whose snap was
    // just cut short on its way there.
    if (p->stepNum != kGoalStep || p->height() != goal) tw.localMoveAxis(o, 2, goal, kTipMoveTime);
    p->stepNum = kGoalStep;
  }
  // The delay of 0.65 s outlasts the 0.4 s moves, so the pistons are at rest when the puzzle
  // finishes. The name must match the one registered with VEL_CALL.
  invoke("tipFinish", kTipFinishDelay);
}

// canMove stays false, so the pistons remain locked after the hint.
void Tower4Game::tipFinish() {
  tipping_ = false;
  solved();
}
