/*
 * Runs a five-cell sliding board. A tap goes through checkItem and checkMove to changeItem, which
 * updates the cells at once and then starts a chain of tweens: the end of one calls step1, then
 * step2, then checkWin. canDown stays false along that chain, so one frog moves at a time, and
 * curItem names it. The hint uses the same path: passFun calls checkItem as a tap would, and
 * checkWin calls passFun again after a move that has not solved the board. tempArr, filled in
 * ready, keeps the starting order.
 */
#include "game/chapters/ch15/qing_wa_qi_game.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

// ---- a frog (or the placeholder) ----

void QiDownItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("index", index);
  v.field("type", type);
  v.field("dir", dir);
  v.field("game", game);
}

void QiDownItem::init(QingWaQiGame* g, int cell) {
  game = g;
  index = cell;
  // checkMove multiplies by dir and isSolved compares it with -1, so another value is cut down to
  // its sign: -3 becomes -1, 0 becomes 1.
  if (dir != 1 && dir != -1) {
    const int fixed = dir < 0 ? -1 : 1;
    eng::log::warning(object()->path(), " QiDownItem: dir ", dir, " is not +1 or -1; using ", fixed);
    dir = fixed;
  }
  initIndex = index;
  initDir = dir;
  initPos = object()->localPosition();
}

void QiDownItem::reset() {
  // The tweens stop before the position is set, or a running one would carry the piece away from
  // initPos again.
  world().tweens().killAll(object());
  object()->setLocalPosition(initPos);
  index = initIndex;
  dir = initDir;
}

BaseTouchObject* QiDownItem::onDown(const eng::Finger&) {
  if (QingWaQiGame* g = game.get()) g->checkItem(this);
  return nullptr;
}

// ---- the board ----

VEL_INVOKES(QingWaQiGame, BaseActionItem, VEL_CALL(passFun))

void QingWaQiGame::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("arr", arr);
  v.field("canDown", canDown);
  v.field("emptyIndex", emptyIndex);
  v.field("upZPos", upZPos);
  v.field("downZPos", downZPos);
  v.field("passStep", passStep);
  v.field("passIndex", passIndex);
  v.field("isPass", isPass);
}

void QingWaQiGame::ready() {
  gameType = true;
  const std::string where = object()->path() + " QingWaQiGame: ";
  // A wrong size or a null cell only bars taps; showTip can still complete the step.
  playable_ = arr.size() == std::size_t(kCells);
  if (!playable_) eng::log::error(where, "the board has ", arr.size(), " cells, it needs ", kCells);
  for (std::size_t i = 0; i < arr.size(); ++i)
    if (!arr[i]) {
      eng::log::error(where, "arr[", i, "] is empty");
      playable_ = false;
    }
  if (emptyIndex < 0 || emptyIndex >= kCells) {
    eng::log::error(where, "emptyIndex ", emptyIndex, " is not a cell 0..", kCells - 1, "; using 2");
    emptyIndex = 2;
  }
  // A value copy: the demonstration puts the board back to exactly these cells.
  tempArr = arr;
  // The placeholder is recorded too, so reset can put it back with the frogs. The position in arr
  // replaces whatever index the scene gave.
  for (std::size_t i = 0; i < arr.size(); ++i)
    if (QiDownItem* p = arr[i].get()) p->init(this, int(i));
  initEmptyIndex_ = emptyIndex;
  emptyItem = cell(emptyIndex);
  // Hidden, yet its local position still matters: step1 reads the slide's end from it.
  if (QiDownItem* e = emptyItem.get()) e->object()->setActive(false);
  for (std::size_t i = 0; i < passStep.size(); ++i)
    if (passStep[i] < 0 || passStep[i] >= int(tempArr.size()) || passStep[i] == emptyIndex)
      eng::log::warning(where, "passStep[", i, "] = ", passStep[i], " names no frog's start cell");
}

void QingWaQiGame::turnOn() {
  BaseActionItem::turnOn();
  piecesOn(true);
}

void QingWaQiGame::turnOff() {
  piecesOn(false);
  BaseActionItem::turnOff();
}

void QingWaQiGame::piecesOn(bool on) {
  for (auto& p : tempArr)
    if (p) on ? p->setOn() : p->setOff();
}

// The four tries name four different cells, so at most one is the empty cell. For a frog on cell 1
// facing +1 with cell 3 empty, the first try gives 2 and fails, the second gives 3 and moves it.
void QingWaQiGame::checkItem(QiDownItem* piece) {
  if (!canDown || hasFinish || !playable_ || !piece || piece == emptyItem.get()) return;
  if (cell(piece->index) != piece) return;  // not on the board
  for (int s : kTries)
    if (checkMove(piece, s)) return;
}

bool QingWaQiGame::checkMove(QiDownItem* piece, int step) {
  const int target = piece->index + step * piece->dir;
  if (target < 0 || target >= kCells || target != emptyIndex) return false;
  changeItem(piece);
  return true;
}

void QingWaQiGame::changeItem(QiDownItem* piece) {
  curItem = piece;
  canDown = false;
  const int from = piece->index;
  // Fetched before the swap, because its cell is about to be overwritten by the frog. A frog going
  // from cell 3 to cell 2 leaves the placeholder, and emptyIndex, at 3.
  QiDownItem* placeholder = cell(emptyIndex);
  arr[std::size_t(from)] = placeholder;
  if (placeholder) placeholder->index = from;
  arr[std::size_t(emptyIndex)] = piece;
  piece->index = emptyIndex;
  emptyIndex = from;
  // Taken before the lift starts, so it is the resting place that checkWin later hands to the
  // placeholder.
  tempPos = piece->object()->localPosition();

  playSnd(kLiftSnd);
  eng::Ref<QingWaQiGame> self(this);
  world().tweens().localMoveAxis(piece->object(), 2, upZPos, kLiftSeconds).ease(eng::Ease::InOutBack).onComplete([self] {
    if (QingWaQiGame* g = self.get()) g->step1();
  });
}

void QingWaQiGame::step1() {
  QiDownItem* piece = curItem.get();
  if (!piece) return;
  playSnd(kSlideSnd);
  // The placeholder's index has already changed, but its object still stands at the frog's
  // destination until checkWin moves it.
  const float x = emptyItem ? emptyItem->object()->localPosition().x : tempPos.x;
  eng::Ref<QingWaQiGame> self(this);
  // The pause is the slide's own delay: stopping the frog's tweens cancels it with the slide.
  world().tweens().localMoveAxis(piece->object(), 0, x, kSlideSeconds).delay(kSlidePause).onComplete([self] {
    if (QingWaQiGame* g = self.get()) g->step2();
  });
}

void QingWaQiGame::step2() {
  QiDownItem* piece = curItem.get();
  if (!piece) return;
  eng::Ref<QingWaQiGame> self(this);
  world().tweens().localMoveAxis(piece->object(), 2, downZPos, kLowerSeconds).onComplete([self] {
    if (QingWaQiGame* g = self.get()) g->checkWin();
  });
}

// Cells 3 and 4 are not looked at: with two left-facing frogs on 0 and 1 and cell 2 empty, the
// other two can only be there.
bool QingWaQiGame::isSolved() const {
  const QiDownItem* a = cell(0);
  const QiDownItem* b = cell(1);
  return emptyIndex == 2 && a && b && a != emptyItem.get() && b != emptyItem.get() && a->dir == -1 && b->dir == -1;
}

void QingWaQiGame::checkWin() {
  // Cleared before passFun can run, since passFun takes a set curItem as proof that its own move
  // has started.
  curItem = nullptr;
  if (hasFinish) return;
  if (isSolved()) {
    solved();
    return;
  }
  // This must come before passFun, whose next move reads its slide's end from the placeholder.
  if (QiDownItem* e = emptyItem.get()) e->object()->setLocalPosition(tempPos);
  canDown = true;
  if (isPass) {
    passIndex += 1;
    passFun();
  }
}

void QingWaQiGame::solved() {
  canDown = false;
  finishStep();
  piecesOn(false);
}

void QingWaQiGame::stopMoves() {
  eng::TweenManager& tw = world().tweens();
  for (auto& p : tempArr)
    if (p) tw.killAll(p->object());
  // With no current frog, step1 and step2 return at once and moving() is false.
  curItem = nullptr;
}

void QingWaQiGame::showTip() {
  if (hasFinish || isPass) return;
  if (!playable_) {
    eng::log::error(object()->path(), " QingWaQiGame: the board is not whole; the hint completes the step without a demonstration");
    solved();
    return;
  }
  setCanotClick();
  // A move under way would land in the middle of the demonstration: it stops here, with the
  // pause before its slide.
  stopMoves();
  isPass = true;
  passIndex = 0;
  canDown = false;
  for (auto& p : tempArr)
    if (p) p->reset();
  // The cells and emptyIndex go back together, before emptyItem is looked up from both.
  arr = tempArr;
  emptyIndex = initEmptyIndex_;
  emptyItem = cell(emptyIndex);
  invoke("passFun", kPassDelay);
}

void QingWaQiGame::passFun() {
  if (hasFinish) return;
  // checkItem refuses while canDown is false, so it is opened for this call; changeItem closes it
  // again when the move starts.
  canDown = true;
  const std::string where = object()->path() + " QingWaQiGame: ";
  if (passIndex < 0 || passIndex >= int(passStep.size())) {
    // The solution is played out and the board is not solved: input must come back.
    eng::log::error(where, "the demonstration ran out of moves after ", passStep.size(),
                    " without solving the board; the step is completed");
    solved();
    return;
  }
  const int at = passStep[std::size_t(passIndex)];
  // Looked up in tempArr, which moves do not reorder, because passStep names start cells. The
  // default fourth entry is 3 again: that frog stands on cell 2 by then and jumps to cell 0.
  QiDownItem* piece = at >= 0 && at < int(tempArr.size()) ? tempArr[std::size_t(at)].get() : nullptr;
  if (piece) checkItem(piece);
  // checkItem returns nothing, but an accepted move sets curItem before it returns, so this tells
  // whether the move was made.
  if (moving()) return;
  eng::log::error(where, "demonstration move ", passIndex, " (the frog from cell ", at,
                  ") cannot be made; the step is completed");
  solved();
}

void QingWaQiGame::doSaveFinish() {
  stopMoves();
  canDown = false;
  piecesOn(false);
  eng::log::info(object()->name(), "::doSaveFinish");
}
