// The autoplayer's lines for the puzzle families that chapters 14 and 15 share: the one-way
// cranks and the turning layers.
#include "game/chapters/ch14/bashou_action027.h"
#include "game/chapters/ch14/bashou_action10.h"
#include "game/chapters/ch14/fatiao_action00.h"
#include "game/chapters/ch14/key_rot_action14.h"
#include "game/chapters/ch14/zhuan_ceng_game.h"
#include "tools/autoplay/crank_gestures.h"
#include "tools/autoplay/gesture_registrations.h"
#include "tools/autoplay/gesture_table.h"

namespace autoplay {

void registerPuzzleGestures(GestureTable& t) {
  t.gesture<FatiaoAction00>(turnOneWayCrank);
  t.gesture<KeyRotAction14>(turnOneWayCrank);
  t.gesture<BashouAction027>(turnOneWayCrank);
  t.gesture<BashouAction10>(turnOneWayCrank);
  t.gesture<ZhuanCengGame>(turnLayerOnce);
}

}  // namespace autoplay
