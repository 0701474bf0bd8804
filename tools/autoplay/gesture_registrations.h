#pragma once
// Every registration of the autoplayer's class table (gesture_table.h): one function per
// folder of the game whose classes complete steps, each in a file beside the others under
// tools/autoplay. A new chapter adds its file (tools/autoplay/chNN/chNN_gestures.cpp), its
// function here and one line in registerGameGestures.
namespace autoplay {

class GestureTable;

// game/interaction: the tap, double-tap and tool items (interaction_gestures.cpp).
void registerInteractionGestures(GestureTable& t);
// game/components: the drag components, dials and slide-rotate handles (components_gestures.cpp).
void registerComponentGestures(GestureTable& t);
// The puzzle families more than one chapter uses: the one-way cranks and the turning layers
// (puzzles_gestures.cpp).
void registerPuzzleGestures(GestureTable& t);
// game/chapters/ch14 (ch14/ch14_gestures.cpp).
void registerCh14Gestures(GestureTable& t);
// game/chapters/ch15 (ch15/ch15_gestures.cpp).
void registerCh15Gestures(GestureTable& t);

// All of the above, in this order.
void registerGameGestures(GestureTable& t);

}  // namespace autoplay
