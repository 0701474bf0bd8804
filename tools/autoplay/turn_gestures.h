#pragma once
// Pieces the turning gestures share: the frame time the game runs at, the object the touch
// dispatch's ray hits, and how long a finger must hold still for a smoothed part to catch up.
#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/room/kest_touch_manager.h"
#include "tools/autoplay/finger_trace.h"

namespace autoplay {

// The frame time the game runs at (a frame not yet run: 60 Hz).
inline float gameFrameTime(const eng::World& w) {
  const float dt = w.time().deltaTime;
  return dt > 0 ? dt : 1.0f / 60.0f;
}

// What the touch dispatch's ray hits first at a screen point (null: nothing, or no camera).
inline eng::SceneObject* touchHitAt(eng::World& w, eng::Vec2 p, eng::Vec2 screen) {
  const eng::Camera* cam = KestTouchManager::touchCamera(w);
  if (!cam) return nullptr;
  auto hit = w.physics().raycast(cam->screenPointToRay(p, screen));
  return hit ? hit->object : nullptr;
}

// Seconds the follow of `dampening` (per second, as eng::dampingFactor takes it) needs to
// bring a lag of `lag` degrees within `within`, at most `maxSeconds` (0: it follows at once;
// -1: it never follows).
inline float followHoldSeconds(float dampening, float lag, float within, float maxSeconds) {
  if (dampening < 0 || std::abs(lag) <= within) return 0;
  if (!(dampening > 0)) return -1;
  return std::min(maxSeconds, float(std::log(std::abs(double(lag)) / double(within)) / double(dampening)));
}

}  // namespace autoplay
