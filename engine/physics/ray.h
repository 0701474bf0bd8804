#pragma once
// A half line in world space.
#include "engine/math/math.h"

namespace eng {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // normalised

  Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
