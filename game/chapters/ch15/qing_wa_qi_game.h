#pragma once
// The frog chess board (chapter 15): a row of five cells, four stone frogs and one empty cell
// in the middle. Two frogs face right (+1) and two left (-1, the two that start on cells 3 and
// 4); the player swaps the two groups. A tap on a frog moves it into the empty cell when that
// cell is one or two cells away on either side (its facing only orders the tries: one ahead,
// two ahead, one back, two back). A move lifts the frog (0.55 s), slides it along its local x
// to where the empty cell is (0.9 s, after a 0.1 s pause) and sets it down (0.45 s); taps
// during a move are ignored. Solved when the frogs on cells 0 and 1 both face left and the
// empty cell is cell 2 again: from the start A B _ C D that is C D _ A B, eight moves away.
//
// The empty cell has a hidden placeholder, an element of `arr` like the frogs: the model keeps
// element i of `arr` on cell i (its `index`), the placeholder at `emptyIndex`. The
// placeholder stays where the empty cell was until the move has ended, then takes the place
// the frog left.
//
// Scene layout: the five cells' objects (the frogs and the placeholder) under one parent, in
// a row along that parent's x; a frog moves only along its local x and lifts along its local
// z (upZPos lifted, downZPos set down). Only the frogs carry colliders.
//
// The hint plays the solution with input off: every move in flight stops (its tweens, the
// pause before its slide included), the frogs go back to their start cells, and after 0.5 s
// the eight moves of `passStep` (the start cells of the frogs to move) play one after the
// other; the eighth solves the board. A demonstration move that cannot be made (a scene
// whose start is not the one passStep solves) is logged and the step completes, so input
// always comes back. Solved, live or by the hint, the frogs take no more taps.
//
// There is no restore of the layout: a chapter restored with the step done leaves the frogs
// where the scene puts them (the room script moves the board out of play); they take no taps.
#include <array>
#include <vector>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"
#include "game/room/base_touch_object.h"

class QingWaQiGame;

class QiDownItem : public BaseTouchObject {
  VEL_TYPE(QiDownItem)

 public:
  // ---- scene fields ----
  int index = 0;  // its cell (set by init)
  int type = 1;   // not read
  int dir = 1;    // the way it faces: +1 or -1
  eng::Ref<QingWaQiGame> game;
  // ---- recorded by init ----
  int initIndex = 0;
  int initDir = 1;
  eng::Vec3 initPos{0.0f};

  void fields(eng::FieldVisitor& v) override;
  // Records the puzzle, the cell and the starting cell, facing and local position.
  void init(QingWaQiGame* g, int cell);
  // Back to the start: position, cell and facing; its tweens stop.
  void reset();
  // A tap goes to the puzzle; nothing captures the finger.
  BaseTouchObject* onDown(const eng::Finger& f) override;
};

class QingWaQiGame : public BaseActionItem {
  VEL_TYPE(QingWaQiGame)
  VEL_INVOKABLE(QingWaQiGame)

 public:
  static constexpr int kCells = 5;
  static constexpr float kLiftSeconds = 0.55f;
  static constexpr float kSlidePause = 0.1f;
  static constexpr float kSlideSeconds = 0.9f;
  static constexpr float kLowerSeconds = 0.45f;
  // The hint's pause before its first move.
  static constexpr float kPassDelay = 0.5f;
  // The tries of a tap, in steps along the frog's facing.
  static constexpr std::array<int, 4> kTries = {1, 2, -1, -2};
  static constexpr const char* kLiftSnd = "varn_seg3";
  static constexpr const char* kSlideSnd = "varn_stone_slider_loop";

  // ---- scene fields and state ----
  std::vector<eng::Ref<QiDownItem>> arr;      // the cells 0..4
  std::vector<eng::Ref<QiDownItem>> tempArr;  // the starting arr (ready)
  eng::Ref<QiDownItem> curItem;               // the frog being moved
  eng::Ref<QiDownItem> emptyItem;             // the empty cell's placeholder (ready)
  bool canDown = true;
  int emptyIndex = 2;
  float upZPos = 0.05f;
  float downZPos = -0.0076f;
  std::vector<int> passStep{3, 1, 0, 3, 4, 1, 0, 4};
  int passIndex = 0;
  bool isPass = false;
  eng::Vec3 tempPos{0.0f};

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  // The frogs' touch targets on or off.
  void turnOn() override;
  void turnOff() override;
  // A tap on a frog: it moves when the empty cell is in reach.
  void checkItem(QiDownItem* piece);
  // Moves the frog when the cell `step` along its facing is the empty cell.
  bool checkMove(QiDownItem* piece, int step);
  // The move: the model at once, then lift, slide and set down.
  void changeItem(QiDownItem* piece);
  void step1();
  void step2();
  // At the end of every move.
  void checkWin() override;
  void showTip() override;
  // The next move of the hint's demonstration.
  void passFun();
  void doSaveFinish() override;

  // The layout is solved: the frogs on cells 0 and 1 face left and cell 2 is empty.
  bool isSolved() const;
  // A frog is on its way (a move has started and not yet ended).
  bool moving() const { return curItem.get() != nullptr; }
  // The five cells are set (the board can be played).
  bool playable() const { return playable_; }

 private:
  QiDownItem* cell(int i) const { return i >= 0 && i < int(arr.size()) ? arr[std::size_t(i)].get() : nullptr; }
  void piecesOn(bool on);
  // Stops every frog's tweens (a move in flight and the pause before its slide).
  void stopMoves();
  void solved();

  bool playable_ = false;
  int initEmptyIndex_ = 2;
};
