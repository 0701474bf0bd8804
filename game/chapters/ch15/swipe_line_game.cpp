/*
 * Runs a puzzle in which the flower's position drives everything else. Setup checks the scene,
 * gives each pad its index and period, then picks the rule, which reads those periods. In play,
 * upDateItem compares the flower with the neighbouring pads; an arrival goes to changeItem, which
 * toggles pads through checkMove, and a pad asks back through checkIndex before leaving. The track
 * is then rebuilt from canPass and initPos, not from the pads' sliding positions. The hint and a
 * restore bypass the rule and place the flower by initPos alone.
 */
#include "game/chapters/ch15/swipe_line_game.h"

#include <algorithm>
#include <deque>

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/chapters/ch15/hehua_item.h"
#include "game/components/drag_sound.h"

// ---- a pad ----

void HeHuaLineItem::fields(eng::FieldVisitor& v) {
  v.field("type", type);
  v.field("segNum", segNum);
  v.field("canPass", canPass);
  v.field("tarx", tarx);
  v.field("initx", initx);
  v.field("game", game);
  v.field("index", index);
}

void HeHuaLineItem::recordStart() {
  // A second reading could catch a pad halfway through a slide and take that for its place in
  // line, so only the first call counts.
  if (started_) return;
  started_ = true;
  initPos = object()->localPosition();
}

// canPass flips at once while the slide takes 0.45 s, so the rule and the track already use the
// new state during the movement. A pad out of line always returns when due; only leaving needs the
// puzzle's consent.
void HeHuaLineItem::checkMove(int step) {
  if (!SwipeLineRule::due(segNum, step)) return;
  SwipeLineGame* g = game.get();
  if (canPass) {
    if (g && g->checkIndex(index)) return;
    canPass = false;
  } else {
    canPass = true;
  }
  if (g) g->playStoneSound();
  eng::TweenManager& tw = world().tweens();
  // An earlier slide may still be running, and two tweens on the same x would fight over it.
  tw.killAll(object());
  tw.localMoveAxis(object(), 0, canPass ? initx : tarx, kOutTime);
}

void HeHuaLineItem::moveBack() {
  // canPass is left false on purpose of the rule: this moves the pad's picture only, and callers
  // use it once the line no longer matters.
  if (canPass) return;
  eng::TweenManager& tw = world().tweens();
  tw.killAll(object());
  tw.localMoveAxis(object(), 0, initx, kBackTime);
}

// ---- the puzzle ----

VEL_INVOKES(SwipeLineGame, BaseActionItem, VEL_CALL(passStep))

void SwipeLineGame::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("arr", arr);
  v.field("curItem", curItem);
  v.field("path", path);
  v.field("segNumArr", segNumArr);
  v.field("moveIndex", moveIndex);
  v.field("moveTimes", moveTimes);
  v.field("sliderSndName", sliderSndName);
  v.field("stoneSnd", stoneSnd);
  v.field("needPlayStoneSnd", needPlayStoneSnd);
  v.field("dir", dir);
}

HeHuaLineItem* SwipeLineGame::pad(int i) const {
  // An index outside the line gives null just like an empty slot, so callers may ask for the
  // neighbours -1 and padCount() without a check of their own.
  return i >= 0 && i < padCount() && i < SwipeLineRule::kMaxPads ? arr[std::size_t(i)].get() : nullptr;
}

bool SwipeLineGame::padInLine(int i) const {
  const HeHuaLineItem* p = pad(i);
  return p && p->canPass;
}

HehuaItem* SwipeLineGame::flower() const { return curItem.get(); }

SwipeLineState SwipeLineGame::lineState() const {
  SwipeLineState s;
  s.moveIndex = moveIndex;
  s.moveTimes = moveTimes;
  for (int i = 0; i < padCount() && i < SwipeLineRule::kMaxPads; ++i) s.set(i, padInLine(i));
  return s;
}

void SwipeLineGame::ready() {
  gameType = true;
  // Comes first because it resets moveIndex and moveTimes, which chooseGuard later reads through
  // lineState.
  checkScene();
  const int n = std::min(padCount(), SwipeLineRule::kMaxPads);
  for (int i = 0; i < n; ++i) {
    HeHuaLineItem* p = pad(i);
    if (!p) continue;
    p->recordStart();
    p->game = this;
    p->index = i;
    // A pad beyond the end of segNumArr gets period 0, which keeps it in line for good.
    p->segNum = std::size_t(i) < segNumArr.size() ? segNumArr[std::size_t(i)] : 0;
    if (!p->canPass) {
      eng::log::warning(object()->path(), " SwipeLineGame: pad ", i, " starts out of line; every pad starts in line");
      p->canPass = true;
    }
  }
  // The grid, the line snaking back along the middle row.
  allItemArr.assign(std::size_t(mapSize), std::vector<eng::Ref<HeHuaLineItem>>(std::size_t(mapSize)));
  for (int r = 0; r < mapSize; ++r)
    for (int c = 0; c < mapSize; ++c) {
      // The middle row is reversed: for r = 1, column 0 gives 3 + 2 = 5 and column 2 gives 3 + 0 =
      // 3, so neighbours in the line are also neighbours in the grid.
      const int i = r == 1 ? mapSize * r + (mapSize - 1 - c) : mapSize * r + c;
      allItemArr[std::size_t(r)][std::size_t(c)] = pad(i);
    }
  // The flower starts able to travel from pad 0 to pad 1.
  path.points.clear();
  for (int i = 0; i < 2; ++i)
    if (HeHuaLineItem* p = pad(i)) path.points.push_back(p->object()->localPosition());
  if (HehuaItem* f = flower()) f->ready(this);
  chooseGuard();
}

void SwipeLineGame::checkScene() {
  const std::string where = object()->path();
  if (padCount() != kPads)
    eng::log::error(where, " SwipeLineGame: the line has ", padCount(), " pads, it needs ", kPads,
                    padCount() > SwipeLineRule::kMaxPads ? "; the pads past 31 are left out" : "");
  if (padCount() < 2) eng::log::error(where, " SwipeLineGame: with fewer than two pads the flower has nowhere to go");
  for (int i = 0; i < std::min(padCount(), SwipeLineRule::kMaxPads); ++i)
    if (!pad(i))
      eng::log::error(where, " SwipeLineGame: arr[", i, "] is empty; the flower cannot pass there (only the hint solves the line)");
  if (segNumArr.size() != arr.size())
    eng::log::error(where, " SwipeLineGame: segNumArr has ", segNumArr.size(), " periods for ", arr.size(),
                    " pads; a pad without one never moves");
  if (!flower()) eng::log::error(where, " SwipeLineGame: curItem (the flower) is missing; only the hint solves the line");
  // Move 1 is the count before anything has moved, so the first arrival makes it 2 and a pad with
  // period 2 slides on that first move.
  if (moveIndex != 0 || moveTimes != 1) {
    eng::log::warning(where, " SwipeLineGame: the scene starts the flower on pad ", moveIndex, " at move ", moveTimes,
                      "; it starts on pad 0 at move 1");
    moveIndex = 0;
    moveTimes = 1;
  }
  eng::SceneObject* pool = nullptr;
  for (int i = 0; i < padCount(); ++i) {
    HeHuaLineItem* p = pad(i);
    if (!p) continue;
    if (!pool) pool = p->object()->parent();
    if (p->object()->parent() != pool)
      eng::log::warning(where, " SwipeLineGame: pad ", i, " is not under the same parent as pad 0; the line is read in its parent's space");
    // Two arrival circles of radius 0.055 overlap when their centres are less than 0.11 apart, and
    // one flower position could then count for both pads.
    if (HeHuaLineItem* q = pad(i + 1))
      if (glm::length(q->object()->localPosition() - p->object()->localPosition()) <= 2 * kArrive)
        eng::log::warning(where, " SwipeLineGame: pads ", i, " and ", i + 1, " lie within ", 2 * kArrive,
                          " of each other; the flower can arrive on both at once");
  }
  if (HehuaItem* f = flower(); f && pool && f->object()->parent() != pool)
    eng::log::warning(where, " SwipeLineGame: the flower is not under the pads' parent; it follows the line in its own parent's space");
}

// Tries the looser Sides guard first and keeps it only if a completed search shows that the last
// pad can be reached and no play can trap the flower. Otherwise, including when the search was too
// large to finish, it falls back to the Ahead guard and logs the reason.
void SwipeLineGame::chooseGuard() {
  std::uint32_t present = 0;
  std::vector<int> periods;
  for (int i = 0; i < std::min(padCount(), SwipeLineRule::kMaxPads); ++i) {
    // One bit per pad, so pads 0, 1 and 3 alone would give binary 1011; this is why the line is
    // capped at kMaxPads.
    if (pad(i)) present |= 1u << i;
    periods.push_back(pad(i) ? pad(i)->segNum : 0);
  }
  rule_ = SwipeLineRule(periods, present, SwipeLineRule::Guard::Sides);
  if (padCount() < 2) return;
  const std::string where = object()->path();
  const std::string shown = "segNumArr [" + SwipeLineRule::describe(periods) + "]";
  const SwipeLineRule::Check sides = rule_.check(lineState());
  if (sides.searched && sides.solvable && !sides.canTrap) return;
  rule_ = SwipeLineRule(periods, present, SwipeLineRule::Guard::Ahead);
  if (!sides.searched)
    eng::log::error(where, " SwipeLineGame: ", shown, " repeats over too many moves to check; the pad ahead of the flower stays in line");
  else
    eng::log::error(where, " SwipeLineGame: with ", shown, " the flower ",
                    sides.solvable ? "can be led where it never reaches the last pad" : "can never reach the last pad",
                    "; the pad ahead of the flower stays in line");
}

void SwipeLineGame::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  if (HehuaItem* f = flower()) f->setOn();
  setOn();
}

void SwipeLineGame::turnOff() {
  if (HehuaItem* f = flower()) f->setOff();
  setOff();
}

BaseTouchObject* SwipeLineGame::onDown(const eng::Finger&) { return nullptr; }

void SwipeLineGame::upDateItem() {
  drag_sound::keepPlaying(0);
  // The pad behind is tested first, and one call accepts at most one arrival, so moveIndex changes
  // by a single pad at a time.
  if (getNewPos(moveIndex - 1)) {
    moveIndex -= 1;
    dir = -1;
  } else if (getNewPos(moveIndex + 1)) {
    moveIndex += 1;
    dir = 1;
  } else {
    return;
  }
  changeItem();
}

bool SwipeLineGame::getNewPos(int k) {
  const HehuaItem* f = flower();
  if (!f || !padInLine(k)) return false;
  // Measured to the pad's stored place, in local space, which is why pads and flower need the same
  // parent.
  return glm::length(f->body()->localPosition() - pad(k)->initPos) < kArrive;
}

void SwipeLineGame::changeItem() {
  moveTimes += 1;
  eng::log::info(object()->name(), " SwipeLineGame: the flower on pad ", moveIndex, ", move ", moveTimes);
  // The last pad ends the puzzle before any pad is checked, so none slides away during the finish.
  // getNewPos has already shown that this pad exists, so its initPos can be read below.
  if (moveIndex == lastPad()) {
    playSnd(stoneSnd);
    for (auto& p : arr)
      if (p) p->moveBack();
    if (HehuaItem* f = flower()) {
      eng::TweenManager& tw = world().tweens();
      tw.killAll(f->body());
      tw.localMove(f->body(), pad(moveIndex)->initPos, kGlideTime);
    }
    solved();
    return;
  }
  // Arms the sound for this move; the first pad that slides uses it up and the others stay silent.
  needPlayStoneSnd = true;
  // The pad under the flower is skipped whatever its period. The others are taken in line order,
  // and each change shows in lineState at once, so a later pad's guard sees what earlier pads have
  // just done.
  for (int i = 0; i < padCount(); ++i)
    if (i != moveIndex)
      if (HeHuaLineItem* p = pad(i)) p->checkMove(moveTimes);
  rebuildPath();
}

// Builds the track outward from the current pad until a pad is out of line on each side. With the
// flower on pad 4, pads 3 and 5 in line and 2 and 6 out, the track is 3, 4, 5.
void SwipeLineGame::rebuildPath() {
  std::deque<eng::Vec3> points;
  if (const HeHuaLineItem* here = pad(moveIndex)) points.push_back(here->initPos);
  if (const HehuaItem* f = flower()) {
    const eng::Vec3 at = f->body()->localPosition();
    // The flower arrives up to 0.055 short of the pad's centre. If the pad it came from has just
    // left, the track would begin at the centre and miss the flower, so its own position becomes
    // that end.
    if (dir == -1 && !padInLine(moveIndex + 1)) points.push_back(at);
    if (dir == 1 && !padInLine(moveIndex - 1)) points.push_front(at);
  }
  for (int k = moveIndex - 1; k >= 0 && padInLine(k); --k) points.push_front(pad(k)->initPos);
  for (int k = moveIndex + 1; k < padCount() && padInLine(k); ++k) points.push_back(pad(k)->initPos);
  path.points.assign(points.begin(), points.end());
}

bool SwipeLineGame::checkIndex(int curIndex) { return rule_.keepsInLine(lineState(), curIndex); }

void SwipeLineGame::playStoneSound() {
  if (!needPlayStoneSnd) return;
  needPlayStoneSnd = false;
  playSnd(stoneSnd);
}

void SwipeLineGame::solved() {
  // Cleared before the step finishes, so that the hint no longer counts as playing when finishStep
  // runs.
  tipping_ = false;
  finishStep();
  turnOff();
}

void SwipeLineGame::showTip() {
  if (hasFinish || tipping_) return;
  // Input off lets go of a flower being dragged; from here on it takes no finger.
  tipping_ = true;
  setCanotClick();
  if (HehuaItem* f = flower()) {
    f->deltaDifference = eng::Vec2(0.0f);
    // Stops any glide still moving the flower, which would otherwise compete with the hint's hops.
    world().tweens().killAll(f->body());
  }
  for (auto& p : arr)
    if (p) p->moveBack();
  invoke("passStep", kTipDelay);
}

// Each hop's completion calls this again, so the chain runs itself to the end. From pad 0 of nine
// there are eight hops, 2.8 s after the first delay of 1 s; the call after the last hop finds no
// pad left and solves the puzzle.
void SwipeLineGame::passStep() {
  if (hasFinish) return;
  moveIndex += 1;
  while (moveIndex < padCount() && !pad(moveIndex)) moveIndex += 1;  // the hint hops over a missing pad
  if (moveIndex >= padCount()) {
    moveIndex = std::max(lastPad(), 0);
    solved();
    return;
  }
  playStoneSound();
  HehuaItem* f = flower();
  if (!f) {
    // With no flower there is no tween to wait for, so the call repeats directly and runs through
    // the remaining pads at once.
    passStep();
    return;
  }
  eng::Ref<SwipeLineGame> self(this);
  world().tweens().localMove(f->body(), pad(moveIndex)->initPos, kTipHopTime).onComplete([self] {
    if (SwipeLineGame* g = self.get()) g->passStep();
  });
}

void SwipeLineGame::doSaveFinish() {
  tipping_ = false;
  // A restore can come while the hint is waiting; its delayed hop must not move the flower off the
  // last pad afterwards.
  cancelInvoke("passStep");
  int last = lastPad();
  while (last > 0 && !pad(last)) --last;
  // Uses the last pad that exists, found by stepping back over empty slots. Tweens are stopped
  // before the position is set, or a running one would overwrite it.
  if (HehuaItem* f = flower(); f && pad(last)) {
    world().tweens().killAll(f->body());
    f->body()->setLocalPosition(pad(last)->initPos);
  }
  if (last >= 0) moveIndex = last;
  turnOff();
}
