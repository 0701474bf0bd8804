#pragma once
// Gesture generators of the drag components that complete steps (game/components),
// registered for their classes in components_gestures.cpp. Each reads the live component
// (c.item) to shape its motion, and starts where the hint points.
#include "tools/autoplay/gesture_generators.h"

namespace autoplay {

// Pixels a drag goes past what its component needs, so that it surely gets there.
inline constexpr float kDragOvershoot = 24;

// KestRoomChouTi: pulled down by its remaining travel (dragDis - curDis) / Multiplier
// pixels and a little more; where the screen ends below, the drag goes on sideways (a
// sideways drag opens a drawer as well). Nothing for a locked or finished drawer.
FingerTrace pullDrawer(const GestureContext& c);
// KestRoomDragPath and KestRoomDragPathBaShou: dragged along the screen projection of the
// rest of the part's track, from where the part is now to the goal and a little beyond,
// held there a few frames, released.
FingerTrace dragAlongTrack(const GestureContext& c);
// KestRoomSwipeDir: a short stroke in its direction.
FingerTrace swipeItsWay(const GestureContext& c);

}  // namespace autoplay
