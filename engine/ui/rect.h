#pragma once
// An axis-aligned rectangle in 2D (canvas units or screen pixels, origin bottom-left, y up).
#include <algorithm>

#include "engine/math/math.h"

namespace eng {

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  // The rectangle spanned by two corners given in any order.
  static Rect fromCorners(Vec2 a, Vec2 b) { return Rect{glm::min(a, b), glm::max(a, b)}; }
  static Rect fromMinSize(Vec2 min, Vec2 size) { return fromCorners(min, min + size); }

  // Edges count as inside.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  // The point at a fraction of the rectangle: (0, 0) is min, (1, 1) is max.
  Vec2 pointAt(Vec2 fraction) const { return min + (max - min) * fraction; }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
