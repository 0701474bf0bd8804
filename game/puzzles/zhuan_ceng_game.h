#pragma once
// The turning layers of chapter 15: the ring puzzle of the city tower (Tower1Game) with its
// layers as the rings, except that the first snap after any release completes the step (so
// turning any layer once, or only tapping it, and letting go solves it). It is an ordinary
// step for the hint system, not a puzzle: no skip offer, no hint of its own (the base tap
// marker on the puzzle's origin) and no restore of its own (a restored step leaves the
// layers in their scene pose). Fields and defaults are the ring puzzle's.
#include "game/puzzles/tower1_game.h"

// One turning layer.
class ZhuanCengItem : public Tower1Item {
  VEL_TYPE(ZhuanCengItem)
};

class ZhuanCengGame : public Tower1Game {
  VEL_TYPE(ZhuanCengGame)

 public:
  // The ring puzzle's start, without making it a puzzle for the hint system.
  void ready() override;
  // Run when the first snap ends: always completes.
  void checkWin() override;
  void doSaveFinish() override;
  void showTip() override;
};
