#pragma once
// The block puzzle of the city tower (chapter 14): eight blocks that slide in and out of the
// tower's second stage. They start in; when the stage-1 flight of the tower ends they all
// come out (setInitPos). Tapping a block moves it and the blocks linked to it in connArr,
// each to the other end (in -> outPos, out -> initPos) over the block's moveTimes; the
// puzzle is solved when all eight are in again. A block's isIn flips when its move starts,
// so the state is always the one the blocks are heading to.
//
// The blocks (Tower2Item) are the touch targets and take no finger themselves; the puzzle's
// own object takes none either. A tap while a move runs (canDown false, 1.01 s) is ignored.
//
// From all out, blocks 0, 1 and 6 (in any order) bring every block in: a solution toggles
// each block an odd number of times.
//
// Hint (it solves the puzzle): input off, every block that is out moves in, the step
// finishes 1.25 s later. Restore: every block is put in at once; its running moves are
// dropped first, so a stage-1 restore of the tower (which starts the out moves) in the same
// frame does not carry the blocks out again.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class Tower2Game;

// One block of the block puzzle.
class Tower2Item : public BaseTouchObject {
  VEL_TYPE(Tower2Item)

 public:
  eng::Ref<Tower2Game> game;             // set by the puzzle at start when the scene leaves it empty
  eng::Vec3 outPos{0.096f, 0.096f, 0.132f};  // local position when out
  eng::Vec3 initPos{0.0f};               // local position when in (read at init)
  bool isIn = true;
  int id = 0;                            // the block's entry in the puzzle's allItem
  float moveTimes = 1;                   // seconds of one move

  void fields(eng::FieldVisitor& v) override;
  // Takes the block's id and its present local position as the in position; the block is in.
  void init(int id);
  // Starts the move to the other end and flips isIn now. A move still running is dropped.
  void move();
  // In at once: running moves dropped, local position initPos, isIn true.
  void end();
  // Hands the tap to the puzzle; the block takes no finger.
  BaseTouchObject* onDown(const eng::Finger& f) override;
};

class Tower2Game : public BaseActionItem {
  VEL_TYPE(Tower2Game)
  VEL_INVOKABLE(Tower2Game)

 public:
  static constexpr const char* kMoveSnd = "varn_stone_move";
  static constexpr float kTipFinishDelay = 1.25f;

  // ---- scene fields and state ----
  std::vector<eng::Ref<Tower2Item>> allItem;
  eng::Ref<Tower2Item> curItem;  // the block tapped last
  float moveTimes = 1.01f;       // seconds from a tap to the win check
  bool canDown = true;           // false while a move runs
  std::vector<std::vector<int>> connArr;  // per block: the blocks that move with it (set at start)

  // The blocks that move with each block.
  static const std::vector<std::vector<int>>& linkedBlocks();

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  void turnOff() override;
  // The stage-1 flight has ended: every block that is in comes out. A solved puzzle keeps
  // its blocks in.
  void setInitPos();
  // A block tapped: it and its linked blocks move, and the win check follows after moveTimes.
  void checkItem(Tower2Item* block);
  // The puzzle's own object takes no finger (only its blocks react).
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void checkWin() override;
  void showTip() override;
  // The end of the hint: the step finishes.
  void tipFinish();
  void doSaveFinish() override;

  // Every block in.
  bool allIn() const;

 private:
  void blocksOn(bool on);
};
