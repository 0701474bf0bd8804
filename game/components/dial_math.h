#pragma once
// The arithmetic every dial of the game shares: the dial is turned by circling the finger
// around its centre on the screen, the swept angle is added to the dial's target angle, the
// shown angle follows it, and on release the dial glides to the nearest multiple of its
// segment angle. Clicks sound each time the shown angle passes a multiple of the click
// spacing. Angles are in degrees; screen vectors are pixels with y up, so a counter-clockwise
// sweep is positive.
//
// The segmented dials (BaseDragRotCircleSeg, DeerDragRotCircleSeg), the free dial and every
// puzzle whose pieces turn like them use these rules; each states only what it does
// differently.
#include "engine/math/math.h"

struct DialMath {
  // The release glide covers this fraction of the remaining angle each frame (per frame,
  // not per second), and snaps onto the segment once closer than kGlideSnap.
  static constexpr float kGlideFraction = 0.2f;
  static constexpr float kGlideSnap = 0.1f;
  // The free dial follows its target by this fraction of the difference each frame.
  static constexpr float kFreeFollow = 0.1f;

  // Signed angle from `from` to `to` in the screen plane (z is ignored): the component of
  // their cross product along +z against their dot product. A zero vector gives 0.
  static float AngleSigned(const eng::Vec3& from, const eng::Vec3& to);
  // The angle a finger sweeps around `centre` moving from `from` to `to`.
  static float sweep(eng::Vec2 centre, eng::Vec2 from, eng::Vec2 to);

  // Segments per full turn: 360 / segment rounded, halves to even (45 -> 8, 100 -> 4).
  static int segmentsPerTurn(float segment);
  // The segment an angle snaps to, counted from the start pose, any sign: angle / segment
  // rounded, halves to even (134 / 90 -> 1, 135 / 90 -> 2).
  static int snapIndex(float angle, float segment);
  // A segment reduced into 0 .. offNum - 1 (-1 -> offNum - 1, -8 with 4 -> 0). 0 when
  // offNum is not positive.
  static int checkIndex(int tempIndex, int offNum);
  // The click counter of an angle: angle / spacing truncated toward zero, so the zone
  // around 0 is twice as wide (-5 .. 5 with spacing 5).
  static int clickIndex(float angle, float spacing);

  // One frame of the follow while dragging: the shown angle moves toward the target by the
  // damping factor of `dampening` (negative: all the way).
  static float follow(float shown, float target, float dampening, float dt);
  // One frame of the release glide: a fifth of the remaining angle.
  static float glide(float shown, float target) { return shown + (target - shown) * kGlideFraction; }
  // The glide is close enough to snap onto its target.
  static bool glideSettled(float shown, float target);

  // The sweep that brings a dial showing `shown` to rest on segment `tarIndex` (0 ..
  // offNum - 1) the short way round: to the middle of the nearest segment whose reduced
  // index is tarIndex. 0 when offNum or the segment is not positive.
  static float sweepToSegment(float shown, float segment, int offNum, int tarIndex);
};
