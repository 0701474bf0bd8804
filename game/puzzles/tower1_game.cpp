/*
 * Presses land on a ring, which passes itself to checkItem; the puzzle answers with itself as the
 * touch target, so drags and the release come here and act on curItem. A release rounds the
 * dragged angle to a step and starts the snap, whose end calls checkWin. canDown closes on release
 * and reopens only in checkWin when the rings differ, so one snap is judged before the next press.
 * The hint bypasses that test and reaches solved through tipFinish.
 */
#include "game/puzzles/tower1_game.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"
#include "game/components/drag_sound.h"

VEL_INVOKES(Tower1Game, BaseActionItem, VEL_CALL(tipFinish))

namespace {
// The local rotation of step `step` (the identity turned about `axis`), as the Euler angles
// the rotation tween takes. The tween runs on rotations, so it goes the short way round.
eng::Vec3 stepAngles(const eng::Vec3& axis, int step, int segmentAng) {
  return eng::quatToEuler(eng::angleAxis(float(step) * float(segmentAng), axis));
}
}  // namespace

// ---- Tower1Item ----

void Tower1Item::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("game", game);
  v.field("index", index);
}

BaseTouchObject* Tower1Item::onDown(const eng::Finger&) {
  Tower1Game* g = game.get();
  if (!g) {
    eng::log::error(object()->name(), " Tower1Item: the ring belongs to no ring puzzle");
    return nullptr;
  }
  return g->checkItem(this);
}

// ---- Tower1Game ----

void Tower1Game::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Multiplier", Multiplier);
  v.field("segmentAng", segmentAng);
  v.field("stepIndex", stepIndex);
  v.field("totalIndex", totalIndex);
  v.field("disx", disx);
  v.field("allItem", allItem);
  v.field("curItem", curItem);
  v.field("canDown", canDown);
  v.field("sliderSndName", sliderSndName);
}

void Tower1Game::ready() {
  gameType = true;
  prepareRings();
}

void Tower1Game::prepareRings() {
  // Whole-number division: 45 gives 8 steps, 50 gives 7, while 400 gives 0 and -90 gives -4, both
  // refused below. Zero is caught first because it cannot divide.
  totalIndex = segmentAng != 0 ? 360 / segmentAng : 0;
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    Tower1Item* ring = allItem[i].get();
    if (!ring) {
      eng::log::error(object()->name(), " ", typeName(), ": allItem[", i, "] is empty");
      continue;
    }
    // Linked before segmentAng is judged, so a press on a refused puzzle still reaches checkItem
    // and is turned down there by playable_.
    if (!ring->game) ring->game = this;
  }
  if (totalIndex <= 0) {
    playable_ = false;
    eng::log::error(object()->name(), " ", typeName(), ": segmentAng ", segmentAng, " leaves ", totalIndex,
                    " steps in a turn; the puzzle stays off");
    return;
  }
  if (360 % segmentAng != 0)
    eng::log::warning(object()->name(), " ", typeName(), ": segmentAng ", segmentAng,
                      " does not divide a turn; the last step snaps back to step 0");
  playable_ = true;
  for (auto& r : allItem) {
    Tower1Item* ring = r.get();
    if (!ring) continue;
    ring->index = DialMath::checkIndex(ring->index, totalIndex);
    // This turn adds to the pose the ring already has, so it must run once, from the identity; a
    // second run would leave the pose ahead of index.
    ring->object()->rotate(Axis, float(segmentAng) * float(ring->index), eng::Space::Self);
  }
}

void Tower1Game::ringsOn(bool on) {
  for (auto& r : allItem)
    if (Tower1Item* ring = r.get()) on ? ring->setOn() : ring->setOff();
}

void Tower1Game::turnOn() {
  if (!playable_) return;  // refused at start: the rings take no finger
  drag_sound::registerLoop(sliderSndName);
  ringsOn(true);
  setOn();
}

void Tower1Game::turnOff() {
  ringsOn(false);
  setOff();
}

BaseTouchObject* Tower1Game::checkItem(Tower1Item* ring) {
  if (!ring || !playable_ || !canDown || hasFinish || tipping_) return nullptr;
  curItem = ring;
  // The angle is seeded from the step, not read from the pose: step 3 of 45 degrees starts the
  // drag at 135.
  disx = float(ring->index) * float(segmentAng);
  return this;
}

BaseTouchObject* Tower1Game::onDown(const eng::Finger&) { return nullptr; }

void Tower1Game::onDrag(const eng::Finger& f) {
  if (hasFinish) return;
  RotateX(f.screenDelta.x);
}

void Tower1Game::RotateX(float delta) {
  Tower1Item* ring = curItem.get();
  if (!ring || tipping_) return;
  const float d = Multiplier * delta;
  disx += d;
  ring->object()->rotate(Axis, d, eng::Space::Self);
  if (d != 0) drag_sound::keepPlaying(0);
}

void Tower1Game::onUp(const eng::Finger&) {
  Tower1Item* ring = curItem.get();
  // A release during the hint must do nothing, or its snap would kill the hint's turn back to step
  // 0.
  if (!ring || hasFinish || tipping_ || !playable_) return;
  const int rounded = DialMath::snapIndex(disx, float(segmentAng));
  eng::log::info(disx, "::", rounded);
  // disx is never wrapped while dragging, so the step is reduced here. With 45-degree steps, 400
  // rounds to 9 and becomes step 1; -30 rounds to -1 and becomes step 7.
  stepIndex = DialMath::checkIndex(rounded, totalIndex);
  ring->index = stepIndex;
  canDown = false;
  eng::TweenManager& tw = world().tweens();
  tw.killAll(ring->object());
  // The tween's callback may run after the puzzle is gone, so it holds a Ref and tests it instead
  // of capturing a bare pointer.
  eng::Ref<Tower1Game> self(this);
  tw.localRotateTo(ring->object(), stepAngles(Axis, stepIndex, segmentAng), kSnapTime).onComplete([self] {
    if (Tower1Game* me = self.get()) me->checkWin();
  });
  drag_sound::keepPlaying(kSnapLoopFrames);
}

bool Tower1Game::ringsAligned() const {
  const Tower1Item* first = nullptr;
  for (const auto& r : allItem) {
    const Tower1Item* ring = r.get();
    if (!ring) continue;
    if (!first)
      first = ring;
    else if (ring->index != first->index)
      return false;
  }
  // A list without a single ring does not count as solved; one lone ring does.
  return first != nullptr;
}

void Tower1Game::checkWin() {
  if (hasFinish || tipping_) return;
  if (ringsAligned())
    solved();
  else
    canDown = true;
}

void Tower1Game::solved() {
  finishStep();
  drag_sound::disposeLoop(sliderSndName);
  ringsOn(false);
}

void Tower1Game::doSaveFinish() {
  for (auto& r : allItem) {
    Tower1Item* ring = r.get();
    if (!ring) continue;
    world().tweens().killAll(ring->object());
    // index must be read before it is cleared below, otherwise the test could never hold and
    // turned rings would keep their pose.
    if (ring->index != 0) ring->object()->setLocalRotation(eng::Quat(1, 0, 0, 0));
    ring->index = 0;
  }
  ringsOn(false);
  eng::log::info(object()->name(), "::doSaveFinish");
}

void Tower1Game::showTip() {
  if (hasFinish) return;
  tipping_ = true;
  canDown = false;
  drag_sound::keepPlaying(kTipLoopFrames);
  eng::TweenManager& tw = world().tweens();
  for (auto& r : allItem) {
    Tower1Item* ring = r.get();
    if (!ring) continue;
    // A snap still running is dropped (with its win check); the turn back starts from
    // wherever the ring stands.
    tw.killAll(ring->object());
    // index alone is not enough: a ring held in mid-drag still carries its last step, so one at
    // step 0 dragged by 30 degrees needs turning back too.
    const bool atRest = eng::quatAngle(ring->object()->localRotation(), eng::Quat(1, 0, 0, 0)) == 0;
    if (ring->index != 0 || !atRest) tw.localRotateTo(ring->object(), eng::Vec3(0.0f), kTipTurnTime);
    ring->index = 0;
  }
  setCanotClick();
  // The name must match the VEL_CALL entry at the top. The delay outlasts the turn by 0.3 s.
  invoke("tipFinish", kTipFinishDelay);
}

void Tower1Game::tipFinish() {
  tipping_ = false;
  solved();
}
