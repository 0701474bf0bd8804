// The autoplayer's lines for chapter 14's own classes: the screw-top lid's gesture and the
// solvers of the tower's blocks, shell and pistons, the trigram dials and the line tiles.
#include "game/chapters/ch14/ba_gua_game.h"
#include "game/chapters/ch14/drag_line_conn_game.h"
#include "game/chapters/ch14/rot_temp_top024.h"
#include "game/chapters/ch14/tower2_game.h"
#include "game/chapters/ch14/tower3_game.h"
#include "game/chapters/ch14/tower4_game.h"
#include "tools/autoplay/crank_gestures.h"
#include "tools/autoplay/dial_solvers.h"
#include "tools/autoplay/gesture_registrations.h"
#include "tools/autoplay/gesture_table.h"
#include "tools/autoplay/line_solvers.h"
#include "tools/autoplay/shell_solvers.h"
#include "tools/autoplay/tower_solvers.h"

namespace autoplay {

void registerCh14Gestures(GestureTable& t) {
  t.gesture<RotTempTop024>(dragLidRight);

  t.solver<BaGuaGame>(setTrigramDials);
  t.solver<DragLineConnGame>(joinLineTiles);
  t.solver<Tower2Game>(pushBlocksIn);
  t.solver<Tower3Game>(orderShellBlocks);
  t.solver<Tower4Game>(levelPistons);
}

}  // namespace autoplay
