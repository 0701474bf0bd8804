#pragma once
// Gesture generators of chapter 14 and 15 pieces whose hint only points: the one-way cranks
// (game/puzzles/one_way_crank.h), the screw-top lid and the turning layers, registered in
// puzzles_gestures.cpp (the cranks, the layers) and ch14/ch14_gestures.cpp (the lid).
// Each reads the live item when the context has one, and falls back to the class's defaults
// (and to the item's point) when it has none.
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// ---- the cranks ----

// Largest step of the circling finger, and how far past its total angle a crank is turned
// (turning on past it does nothing).
inline constexpr float kCrankDegreesPerSample = 10;
inline constexpr float kCrankMargin = 30;
// Radii (pixels from the sweep's centre) tried, largest first, for a press point that the
// touch dispatch's ray finds on the crank's own object; the circle must stay on the screen.
inline constexpr float kCrankPressRadii[] = {80, 60, 40, 30, 20, 12, 6};
// Longest hold before the release while a smoothed crank catches up.
inline constexpr float kCrankMaxHoldSeconds = 10;

// The total angle of a crank, counter-clockwise positive (OneWayCrank::totalAngle): the
// live item's, or without one a crank of the class named, as the component registry makes
// it (FatiaoAction00 and BashouAction027 -1080, KeyRotAction14 -360, BashouAction10 its
// passData); 0 for another class.
float crankTotalAngle(const GestureContext& c);

// A one-way crank (FatiaoAction00, KeyRotAction14, BashouAction027, BashouAction10): pressed
// on the crank, circled around the screen point of the part it turns (BashouAction10: its
// ruyiZhuan) by its total angle and kCrankMargin more, in its counted direction, held while a
// smoothed crank catches up, lifted. Nothing for a finished crank or another class.
FingerTrace turnOneWayCrank(const GestureContext& c);

// ---- the screw-top lid ----

// Pixels the lid is dragged past what it needs, the finger's pace, and the room kept from
// the screen's right edge; a stroke shorter than kLidMinStroke is not worth a press.
inline constexpr float kLidOvershoot = 24;
inline constexpr float kLidPace = 12;
inline constexpr float kLidEdge = 8;
inline constexpr float kLidMinStroke = 20;

// RotTempTop024: only rightward movement turns the lid, and the turn it has made persists,
// so it is dragged rightward from where the hint points in strokes up to the screen's right
// edge, (totalDis - disx) / Multiplier pixels and kLidOvershoot more in total (1035 and a
// little on a fresh lid). Nothing for a finished lid, or one that has no room to its right.
FingerTrace dragLidRight(const GestureContext& c);

// ---- the turning layers ----

// How far the layer is dragged, in how many samples, and how long it is held before the release.
inline constexpr float kLayerDrag = 30;
inline constexpr int kLayerDragSamples = 5;
inline constexpr float kLayerHoldSeconds = 2 * kSampleSeconds;

// ZhuanCengGame: a short rightward drag on a layer, then the release (the snap that follows
// completes it). Pressed where the hint points when a layer is there, else on the first
// layer the ray finds at its own screen point.
FingerTrace turnLayerOnce(const GestureContext& c);

}  // namespace autoplay
