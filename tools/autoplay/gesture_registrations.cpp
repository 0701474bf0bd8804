/*
 * Fills one table folder by folder; for a repeated class the later folder's line stays.
 */
#include "tools/autoplay/gesture_registrations.h"

namespace autoplay {

void registerGameGestures(GestureTable& t) {
  registerInteractionGestures(t);
  registerComponentGestures(t);
  registerPuzzleGestures(t);
  registerCh14Gestures(t);
  registerCh15Gestures(t);
}

}  // namespace autoplay
