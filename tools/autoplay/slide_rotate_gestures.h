#pragma once
// Gesture generators for the slide-rotate handles, the screw and the tool-driven wheel: each
// reads the live component (the item of the context) and returns the finger trace that
// completes its step, or an empty trace (logged) when the component cannot complete it by a
// gesture. Registered for their classes in components_gestures.cpp.
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// Finger speed of the handle drags, pixels per sample, and how long the finger holds still
// before the release (so the last movement is in before it lifts).
inline constexpr float kHandlePace = 8;
inline constexpr float kHandleHoldSeconds = 2 * kSampleSeconds;
// How far past a limit a handle is pushed, in pixels (the handle clamps).
inline constexpr float kLimitOvershoot = 6;
// The screw is circled at this radius around its screen point, at this finger speed, for this
// multiple of the turning it needs (the damping keeps a little back; turning past the point
// where it comes free does nothing).
inline constexpr float kScrewRadius = 100;
inline constexpr float kScrewPace = 8;
inline constexpr float kScrewMargin = 1.5f;

// KestRoomSlideRotate: pressed on the handle and dragged along its working axis (horizontal
// for AxisX, else vertical) to the nearer of its non-zero limits.
FingerTrace pushSlideRotateToLimit(const GestureContext& c);
// KestRoomSlideRotateByX: dragged horizontally to the nearer of its non-zero limits.
FingerTrace pushSlideRotateByXToLimit(const GestureContext& c);
// DragLong: dragged horizontally onto segment -3 and released there (it snaps and completes).
FingerTrace pullDragLongThreeSegments(const GestureContext& c);
// RotUpDown: pressed on the screw, then circled around it until it has turned enough to come
// free at the current frame time.
FingerTrace turnRotUpDownFree(const GestureContext& c);
// RotWheel0: its tool dragged from the bar slot onto the wheel and held there before the
// release (past the bar's tap time).
FingerTrace dropToolOnRotWheel0(const GestureContext& c);
// AutoMove completes by itself once its room part is entered: nothing to do.
FingerTrace waitForAutoMove(const GestureContext& c);

}  // namespace autoplay
