#pragma once
// The solver of the turning line tiles (chapter 14, DragLineConnGame), registered in
// ch14/ch14_gestures.cpp.
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// DragLineConnGame: every tile must rest on one of its accepted quarters (where its piece of
// line joins the ends). The first tile that does not fit is turned, circling the finger round
// it, onto the accepted quarter the shortest turn reaches. Nothing while a tile turns or
// glides.
FingerTrace joinLineTiles(const GestureContext& c);

}  // namespace autoplay
