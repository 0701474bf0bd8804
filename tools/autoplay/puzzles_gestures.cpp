// The autoplayer's lines for the puzzle families that chapters 14 and 15 share: the one-way
// cranks, the turning layers and the rings.
#include "game/puzzles/bashou_action027.h"
#include "game/puzzles/bashou_action10.h"
#include "game/puzzles/fatiao_action00.h"
#include "game/puzzles/key_rot_action14.h"
#include "game/puzzles/tower1_game.h"
#include "game/puzzles/zhuan_ceng_game.h"
#include "tools/autoplay/crank_gestures.h"
#include "tools/autoplay/gesture_registrations.h"
#include "tools/autoplay/gesture_table.h"
#include "tools/autoplay/tower_solvers.h"

namespace autoplay {

void registerPuzzleGestures(GestureTable& t) {
  t.gesture<FatiaoAction00>(turnOneWayCrank);
  t.gesture<KeyRotAction14>(turnOneWayCrank);
  t.gesture<BashouAction027>(turnOneWayCrank);
  t.gesture<BashouAction10>(turnOneWayCrank);
  t.gesture<ZhuanCengGame>(turnLayerOnce);
  t.solver<Tower1Game>(alignRings);
}

}  // namespace autoplay
