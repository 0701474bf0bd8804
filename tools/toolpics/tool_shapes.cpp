// Signed distances of the shapes the tool pictures are made of (pixels, negative inside).
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/toolpics/tool_picture.h"

namespace toolpics::shapes {
namespace {

// Builds shapes as closures: the shape functions keep their parameters by value and return an Sdf
// that measures a point only when it is called. Primitives work on the point directly, while
// combiners such as unite, subtract and turn own the shapes handed to them and call them for each
// sample, so deep nesting costs time per pixel. The sign carries the logic: min joins, max
// intersects, and negating a distance swaps inside and outside.
constexpr float kDeg = 3.14159265f / 180.0f;

Vec2 rotated(Vec2 p, float deg) {
  const float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
  return Vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

}  // namespace

Sdf circle(Vec2 c, float r) {
  return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Sdf ellipse(Vec2 c, Vec2 radii, float angleDeg) {
  return [=](Vec2 p) {
    const Vec2 q = rotated(p - c, -angleDeg) / radii;
    const float k = glm::length(q);
    // First-order distance: exact on the axes, close enough around for pictures.
    const Vec2 grad = q / (radii * std::max(k, 1e-6f));
    // With radii (10, 5) and the point (0, 8) from the centre, k is 1.6 and the gradient 0.2,
    // giving 0.6 / 0.2 = 3 pixels. The floors of 1e-6 keep the centre from dividing by zero; it
    // comes out as very deep inside.
    return (k - 1.0f) / std::max(glm::length(grad), 1e-6f);
  };
}

Sdf box(Vec2 c, Vec2 half, float angleDeg, float r) {
  return [=](Vec2 p) {
    // The half size is shrunk by r here and the distance by r below, so rounding the corners
    // leaves the outer size unchanged.
    const Vec2 q = glm::abs(rotated(p - c, -angleDeg)) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

Sdf segment(Vec2 a, Vec2 b, float r) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    // The floor on the squared length makes a segment with a == b a plain circle instead of a
    // division by zero.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
  };
}

Sdf taper(Vec2 a, Vec2 b, float ra, float rb) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - (ra + (rb - ra) * h);
  };
}

Sdf polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    // Distances stay squared until the final root. The list needs at least one point, since v[0]
    // is read unchecked.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const Vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      // The sign flips at each edge crossed level with the point. One end counts with >= and the
      // other with <, so a corner shared by two edges isn't counted twice.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Sdf ring(Vec2 c, float r, float w) {
  return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - w; };
}

Sdf arc(Vec2 c, float r, float w, float fromDeg, float toDeg) {
  const Vec2 a = c + r * Vec2(std::cos(fromDeg * kDeg), std::sin(fromDeg * kDeg));
  const Vec2 b = c + r * Vec2(std::cos(toDeg * kDeg), std::sin(toDeg * kDeg));
  return [=](Vec2 p) {
    const Vec2 q = p - c;
    // atan2 gives -180 to 180, so the angle is moved into the full turn starting at fromDeg: for
    // an arc from 300 to 420, a point at 10 becomes 370 and lies within it.
    float ang = std::atan2(q.y, q.x) / kDeg;
    while (ang < fromDeg) ang += 360;
    while (ang >= fromDeg + 360) ang -= 360;
    if (ang <= toDeg) return std::abs(glm::length(q) - r) - w;
    // Past the ends the nearer end point counts, which gives the band round caps.
    return std::min(glm::length(p - a), glm::length(p - b)) - w;
  };
}

Sdf gear(Vec2 c, float r, int n, float tooth) {
  return [=](Vec2 p) {
    const Vec2 q = p - c;
    const float ang = std::atan2(q.y, q.x);
    // Teeth with flat tops: a clipped wave around the rim.
    const float wave = std::clamp(1.6f * std::cos(ang * float(n)), -1.0f, 1.0f);
    return glm::length(q) - (r + tooth * 0.5f * (wave + 1.0f));
  };
}

Sdf petals(Vec2 c, int n, float len, float width, float angleDeg) {
  std::vector<Sdf> parts;
  for (int i = 0; i < n; ++i) {
    const float a = (angleDeg + 360.0f * float(i) / float(n)) * kDeg;
    const Vec2 dir(std::cos(a), std::sin(a));
    parts.push_back(ellipse(c + dir * (len * 0.5f), Vec2(len * 0.5f, width), angleDeg + 360.0f * float(i) / float(n)));
  }
  return unite(std::move(parts));
}

Sdf unite(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf unite(std::vector<Sdf> parts) {
  return [parts = std::move(parts)](Vec2 p) {
    // An empty list stays at this value, a shape that is outside everywhere.
    float d = 1e9f;
    for (const Sdf& s : parts) d = std::min(d, s(p));
    return d;
  };
}

Sdf subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Sdf intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf blend(Sdf a, Sdf b, float k) {
  return [a = std::move(a), b = std::move(b), k](Vec2 p) {
    const float da = a(p), db = b(p);
    const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
    // Where both distances are 0 and k is 4, h is 0.5 and the result -1, so the joint is filled
    // out by a pixel. k divides above and must not be zero.
    return db + (da - db) * h - k * h * (1.0f - h);
  };
}

Sdf grow(Sdf a, float by) {
  return [a = std::move(a), by](Vec2 p) { return a(p) - by; };
}

Sdf edge(Sdf a, float w) {
  return [a = std::move(a), w](Vec2 p) { return std::abs(a(p)) - w; };
}

Sdf turn(Sdf a, float angleDeg, Vec2 about) {
  // The sample point is turned backwards, which makes the shape appear turned forwards.
  return [a = std::move(a), angleDeg, about](Vec2 p) { return a(about + rotated(p - about, -angleDeg)); };
}

Sdf move(Sdf a, Vec2 by) {
  return [a = std::move(a), by](Vec2 p) { return a(p - by); };
}

}  // namespace toolpics::shapes
