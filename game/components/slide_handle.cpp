/*
 * Holds the stateless arithmetic of finger-turned handles: the caller owns both angles and the
 * limits, which are updated through references.
 */
#include "game/components/slide_handle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/components/drag_sound.h"

namespace slide_handle {

float turnOneAxis(eng::SceneObject* handle, const eng::Vec3& axis, float& trueDis, float& dis, float multiplier,
                  float delta, float minLimit, float maxLimit) {
  trueDis += multiplier * delta;
  // With limits 0..90 and trueDis 85, a move of +20 gives trueDis 105 but turns only to 90; moving
  // back 10 leaves 95, still clamped, so nothing turns. Ordering the limits here matters because
  // std::clamp requires low <= high.
  const float now = std::clamp(trueDis, std::min(minLimit, maxLimit), std::max(minLimit, maxLimit));
  const float change = now - dis;
  dis = now;
  if (change == 0) return 0;
  if (handle) handle->rotate(axis, change, eng::Space::Self);
  drag_sound::keepPlaying(0);
  return change;
}

int returnLoopSnd(float angle) {
  const int frames = eng::roundHalfEven(std::abs(angle));
  // Strictly greater: 10 degrees returns 0, 11 returns 11.
  if (frames > kShortReturn) {
    drag_sound::keepPlaying(frames);
    return frames;
  }
  return 0;
}

void checkLimits(const std::string& where, const char* pair, float& minLimit, float& maxLimit) {
  if (minLimit <= maxLimit) return;
  eng::log::warning(where, ": ", pair, " limits ", minLimit, " > ", maxLimit, "; swapped");
  std::swap(minLimit, maxLimit);
}

float returnTime(float angle, float degreesPerSecond) { return std::abs(angle) / degreesPerSecond; }

}  // namespace slide_handle
