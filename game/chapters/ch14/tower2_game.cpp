/*
 * Runs a toggle puzzle in which a tap on one block also moves the blocks linked to it. A
 * Tower2Item passes its tap to checkItem, which starts the moves and shuts out further taps
 * through canDown until checkWin, called later by a timer, either finishes the step or opens them
 * again. The hint and the restore reach the solved state by their own ways, without the links.
 */
#include "game/chapters/ch14/tower2_game.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

VEL_INVOKES(Tower2Game, BaseActionItem, VEL_CALL(checkWin) VEL_CALL(tipFinish))

// ---- Tower2Item ----

void Tower2Item::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("game", game);
  v.field("outPos", outPos);
  v.field("initPos", initPos);
  v.field("isIn", isIn);
  v.field("id", id);
  v.field("moveTimes", moveTimes);
}

void Tower2Item::init(int newId) {
  id = newId;
  initPos = object()->localPosition();
  isIn = true;
}

void Tower2Item::move() {
  eng::TweenManager& tw = world().tweens();
  tw.killAll(object());
  // The move starts from wherever the block is now, so one stopped halfway turns back and still
  // takes the full moveTimes.
  tw.localMove(object(), isIn ? outPos : initPos, moveTimes);
  isIn = !isIn;
}

void Tower2Item::end() {
  world().tweens().killAll(object());
  object()->setLocalPosition(initPos);
  isIn = true;
}

BaseTouchObject* Tower2Item::onDown(const eng::Finger&) {
  if (Tower2Game* g = game.get())
    g->checkItem(this);
  else
    eng::log::error(object()->name(), " Tower2Item: the block belongs to no block puzzle");
  return nullptr;
}

// ---- Tower2Game ----

const std::vector<std::vector<int>>& Tower2Game::linkedBlocks() {
  // Row i lists what moves along with block i. Links need not run both ways: tapping 0 moves 0, 3
  // and 4, but tapping 4 moves 4 and 5.
  static const std::vector<std::vector<int>> links = {{3, 4}, {2, 5}, {1, 6}, {0, 7}, {5}, {4}, {7}, {6}};
  return links;
}

void Tower2Game::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("allItem", allItem);
  v.field("curItem", curItem);
  v.field("moveTimes", moveTimes);
  v.field("canDown", canDown);
  // One record per block: { "arr": [the blocks that move with it] }.
  eng::ListSlot conn{[this] { return connArr.size(); }, [this](std::size_t n) { connArr.resize(n); }};
  v.recordList("connArr", conn, [this](std::size_t i, eng::FieldVisitor& r) { r.field("arr", connArr[i]); });
}

void Tower2Game::ready() {
  gameType = true;
  connArr = linkedBlocks();
  if (allItem.size() != connArr.size())
    eng::log::warning(object()->name(), " Tower2Game: ", allItem.size(), " blocks; the links are made for ",
                      connArr.size());
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    Tower2Item* block = allItem[i].get();
    if (!block) {
      eng::log::error(object()->name(), " Tower2Game: allItem[", i, "] is empty");
      continue;
    }
    if (!block->game) block->game = this;
    // The index becomes the block's id and picks its row in connArr, so the order of allItem
    // matters. The block must stand in the tower at this point, since init stores its position as
    // initPos.
    block->init(int(i));
  }
}

void Tower2Game::blocksOn(bool on) {
  for (auto& b : allItem)
    if (Tower2Item* block = b.get()) on ? block->setOn() : block->setOff();
}

void Tower2Game::turnOn() {
  blocksOn(true);
  setOn();
}

void Tower2Game::turnOff() {
  blocksOn(false);
  setOff();
}

void Tower2Game::setInitPos() {
  if (hasFinish) return;
  // Blocks already out are passed over, so a second call does not send them back in.
  for (auto& b : allItem)
    if (Tower2Item* block = b.get(); block && block->isIn) block->move();
}

void Tower2Game::checkItem(Tower2Item* block) {
  if (!block || !canDown || hasFinish) return;
  playSnd(kMoveSnd);
  curItem = block;
  canDown = false;
  block->move();
  if (block->id >= 0 && std::size_t(block->id) < connArr.size())
    for (int j : connArr[std::size_t(block->id)])
      if (j >= 0 && std::size_t(j) < allItem.size())
        if (Tower2Item* other = allItem[std::size_t(j)].get()) other->move();
  // The isIn flags have flipped already, so the outcome is settled; the wait lets the 1 s moves
  // end before the step finishes or taps open again.
  invoke("checkWin", moveTimes);
}

BaseTouchObject* Tower2Game::onDown(const eng::Finger&) { return nullptr; }

bool Tower2Game::allIn() const {
  for (const auto& b : allItem)
    if (const Tower2Item* block = b.get(); block && !block->isIn) return false;
  return true;
}

void Tower2Game::checkWin() {
  if (hasFinish) return;
  if (!allIn()) {
    canDown = true;
    return;
  }
  finishStep();
  blocksOn(false);
}

void Tower2Game::showTip() {
  if (hasFinish) return;
  setCanotClick();
  cancelInvoke("checkWin");  // a tap's win check would finish early, or open the blocks again
  canDown = false;
  playSnd(kMoveSnd);
  // Blocks still on their way in have isIn true and keep moving, while those heading out are
  // turned round.
  for (auto& b : allItem)
    if (Tower2Item* block = b.get(); block && !block->isIn) block->move();
  invoke("tipFinish", kTipFinishDelay);
}

void Tower2Game::tipFinish() {
  finishStep();
  blocksOn(false);
}

void Tower2Game::doSaveFinish() {
  for (auto& b : allItem)
    if (Tower2Item* block = b.get()) block->end();
  blocksOn(false);
  eng::log::info(object()->name(), "::doSaveFinish");
}
