#pragma once
// The solver of the mirrored lamp sliders (chapter 15, DengzhuGame), registered in
// ch15/ch15_gestures.cpp.
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// DengzhuGame: one drag that puts item0 on its mark tar0. When item0's groove passes through
// the mark, item0 is dragged there along the groove's course on the screen; otherwise, when the
// mirror image of the way item0 must go ends on item1's groove, item1 is dragged there (item0
// follows mirrored). Held at the end, let go. Nothing once solved or while the hint plays, or
// when neither drag reaches the mark (logged).
FingerTrace slideLampOntoMark(const GestureContext& c);

}  // namespace autoplay
