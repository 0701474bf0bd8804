// The autoplayer's lines for chapter 15's own classes.
#include "game/chapters/ch15/dengzhu_game.h"
#include "game/chapters/ch15/lei_zhen_zi_game.h"
#include "game/chapters/ch15/qing_wa_qi_game.h"
#include "game/chapters/ch15/swipe_line_game.h"
#include "tools/autoplay/ch15/dengzhu_solvers.h"
#include "tools/autoplay/ch15/eye_dial_solver.h"
#include "tools/autoplay/ch15/frog_board_solver.h"
#include "tools/autoplay/ch15/swipe_line_solvers.h"
#include "tools/autoplay/gesture_registrations.h"
#include "tools/autoplay/gesture_table.h"

namespace autoplay {

void registerCh15Gestures(GestureTable& t) {
  // The frog chess board, and the eye dial with its flip tiles.
  t.solver<QingWaQiGame>(swapFrogs);
  t.solver<LeiZhenZiGame>(matchEyeTiles);
  // The lotus pad line and the mirrored lamp sliders.
  t.solver<SwipeLineGame>(leadFlowerToLastPad);
  t.solver<DengzhuGame>(slideLampOntoMark);
}

}  // namespace autoplay
