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

// Frames the follow of `dampening` needs to bring a lag of `lag` degrees within `within`, at
// most `maxFrames` (0: it follows at once; -1: it never follows).
inline int followHoldFrames(float dampening, float dt, float lag, float within, int maxFrames) {
  const float f = eng::dampingFactor(dampening, dt);
  if (f >= 1.0f || std::abs(lag) <= within) return 0;
  if (f <= 0.0f) return -1;
  const double n = std::ceil(std::log(double(within) / std::abs(double(lag))) / std::log(1.0 - double(f)));
  return int(std::min<double>(n, maxFrames));
}

// Keeps the last contact of a trace for `frames` more frames before its lift.
inline void holdBeforeLift(FingerTrace& t, int frames) {
  if (frames <= 0 || t.size() < 2) return;
  const FingerFrame last = t[t.size() - 2];
  t.pop_back();
  t.insert(t.end(), std::size_t(frames), last);
  t.push_back(FingerFrame::lifted());
}

}  // namespace autoplay
