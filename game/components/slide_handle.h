#pragma once
// What the finger-turned handles share (KestRoomSlideRotate, KestRoomSlideRotateByX, DragLong):
// the overshoot rule of the one-axis handles, and the loop sound of a return or snap (the drag
// loop itself goes through drag_sound).
//
// Every handle turns about an axis in its own axes; a return or snap is a tween of an added
// rotation in the object's own axes with end value axis * angle.
#include <string>

#include "engine/math/math.h"

namespace eng {
class SceneObject;
}

namespace slide_handle {

// Degrees per second of the one-axis handles' return and snap.
inline constexpr float kReturnSpeed = 60;
// A return shorter than this (rounded degrees) leaves the loop sound to run out by itself.
inline constexpr int kShortReturn = 10;
// A drag delta (or axis) whose squared length is below this counts as zero.
inline constexpr float kZero2 = 1e-10f;

// One drag frame of a one-axis handle, with its overshoot rule: the finger's angle `trueDis`
// moves by multiplier * delta unclamped, the handle's angle `dis` follows it clamped to
// [minLimit, maxLimit] (after pushing past a limit the finger must come back by the excess
// before the handle moves again). When `dis` changed, `handle` turns by the change about `axis`
// in its own axes and the drag loop sound is kept playing. Returns the change.
float turnOneAxis(eng::SceneObject* handle, const eng::Vec3& axis, float& trueDis, float& dis, float multiplier,
                  float delta, float minLimit, float maxLimit);

// The loop sound of a return or snap over `angle` degrees: round(|angle|) (halves to even);
// above kShortReturn the loop sound is kept that many frames (about one frame per degree) and
// the count is returned, otherwise nothing plays and 0 is returned.
int returnLoopSnd(float angle);

// Seconds of a return over `angle` degrees at `degreesPerSecond`.
float returnTime(float angle, float degreesPerSecond);

// Puts a pair of limits the right way round (min <= max), with a warning naming the item
// and the pair when a scene gives them swapped.
void checkLimits(const std::string& where, const char* pair, float& minLimit, float& maxLimit);

}  // namespace slide_handle
