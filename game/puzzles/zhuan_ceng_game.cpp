/*
 * Keeps the ring puzzle's turning, but checkWin skips the alignment test, and hint and restore
 * bypass Tower1Game's.
 */
#include "game/puzzles/zhuan_ceng_game.h"

void ZhuanCengGame::ready() { prepareRings(); }

void ZhuanCengGame::checkWin() {
  if (hasFinish) return;
  solved();
}

void ZhuanCengGame::doSaveFinish() { BaseActionItem::doSaveFinish(); }

void ZhuanCengGame::showTip() { BaseActionItem::showTip(); }
