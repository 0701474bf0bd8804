#pragma once
// Solvers of the puzzles whose pieces turn like segmented dials (chapter 14): the trigram
// dials (registered in ch14/ch14_gestures.cpp), and the way such a piece is turned.
#include "engine/math/math.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace autoplay {

// Radii (pixels from the piece's centre on the screen) tried, largest first, for a press on
// the piece whose circle stays on the screen; the finger's step round the circle.
inline constexpr float kTurnRadii[] = {40, 30, 22, 15, 10};
inline constexpr float kTurnDegreesPerSample = 10;
// Longest hold before the release while a smoothed piece catches up.
inline constexpr float kTurnMaxHoldSeconds = 10;

// A piece turned by circling the finger around `centre` (the piece's centre on the screen, as
// the piece takes it on the press) by `sweep` degrees (counter-clockwise positive): pressed
// on the piece itself off the centre (pressesPiece), circled, held until a piece smoothed by
// `dampening` has caught up within a tenth of `segment`, lifted. Empty (logged) when a
// smoothed piece never follows.
FingerTrace turnPieceAround(const GestureContext& c, const eng::SceneObject& piece, eng::Vec2 centre, float sweep,
                            float dampening, float segment);
// Where `cam` shows a world point (the context's projection when there is no camera).
eng::Vec2 screenCentre(const GestureContext& c, const eng::Camera* cam, const eng::Vec3& world);

// BaGuaGame: each dial must rest on its fixed target segment (what the key tablet shows).
// The first dial off its target is turned the short way round to the middle of the target
// segment. Nothing while a dial turns or glides.
FingerTrace setTrigramDials(const GestureContext& c);

}  // namespace autoplay
