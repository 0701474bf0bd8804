#include "engine/input/finger_path.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace eng {

namespace {

// The track in the world: its points and the distance along it at each point.
struct Track {
  std::vector<Vec3> world;
  std::vector<float> at;  // at[i]: distance from the first point to point i

  Track(const std::vector<Vec3>& points, const Mat4& toWorld) {
    world.reserve(points.size());
    at.reserve(points.size());
    for (const Vec3& p : points) world.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
    float s = 0;
    for (std::size_t i = 0; i < world.size(); ++i) {
      if (i > 0) s += glm::length(world[i] - world[i - 1]);
      at.push_back(s);
    }
  }
  float total() const { return at.empty() ? 0.0f : at.back(); }
  // Distance along the track of parameter t on segment i.
  float along(std::size_t i, float t) const {
    if (t <= 0) return at[i];
    if (t >= 1) return at[i + 1];
    return at[i] + (at[i + 1] - at[i]) * t;
  }
};

float length2(const Vec3& v) { return glm::dot(v, v); }

// Closest point of segment a..b to p: the segment parameter.
float closestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  const Vec3 d = b - a;
  const float dd = glm::dot(d, d);
  if (!(dd > 0)) return 0;
  return std::clamp(glm::dot(p - a, d) / dd, 0.0f, 1.0f);
}

// Closest points of segment a..b and the half line o + u dir (u >= 0): the segment
// parameter and the squared distance between the two points.
std::pair<float, float> closestToHalfLine(const Vec3& a, const Vec3& b, const Ray& ray) {
  const Vec3 d1 = b - a;
  const Vec3 d2 = ray.direction;
  const Vec3 r = a - ray.origin;
  const float aa = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float t = 0, u = 0;
  if (!(aa > 0)) {
    u = e > 0 ? std::max(0.0f, f / e) : 0.0f;
  } else {
    const float c = glm::dot(d1, r);
    if (!(e > 0)) {
      t = std::clamp(-c / aa, 0.0f, 1.0f);
    } else {
      const float bb = glm::dot(d1, d2);
      const float denom = aa * e - bb * bb;
      t = denom > 0 ? std::clamp((bb * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      u = (bb * t + f) / e;
      if (u < 0) {
        u = 0;
        t = std::clamp(-c / aa, 0.0f, 1.0f);
      }
    }
  }
  const Vec3 onSeg = a + d1 * t;
  const Vec3 onRay = ray.origin + d2 * u;
  return {t, length2(onSeg - onRay)};
}

// Distance along the track of its point closest to world point p.
float alongOf(const Track& tr, const Vec3& p) {
  if (tr.world.size() < 2) return 0;
  float best = INFINITY, bestAt = 0;
  for (std::size_t i = 0; i + 1 < tr.world.size(); ++i) {
    const float t = closestOnSegment(tr.world[i], tr.world[i + 1], p);
    const float d = length2(tr.world[i] + (tr.world[i + 1] - tr.world[i]) * t - p);
    if (d < best) {
      best = d;
      bestAt = tr.along(i, t);
    }
  }
  return bestAt;
}

// The point (in the points' space) at a distance along the track; the ends and corners
// exactly.
Vec3 pointOf(const std::vector<Vec3>& points, const Track& tr, float s) {
  if (points.size() == 1 || s <= 0) return points.front();
  if (s >= tr.total()) return points.back();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (s > tr.at[i + 1]) continue;
    if (s == tr.at[i + 1]) return points[i + 1];
    const float len = tr.at[i + 1] - tr.at[i];
    if (!(len > 0)) return points[i];
    const float t = (s - tr.at[i]) / len;
    return points[i] + (points[i + 1] - points[i]) * t;
  }
  return points.back();
}

}  // namespace

bool FingerPath::setPoint(std::size_t index, const Vec3& point, std::string_view where) {
  if (index >= points.size()) {
    log::error(where, where.empty() ? "" : ": ", "FingerPath::setPoint: the path has ", points.size(),
               " points, no point ", index, "; unchanged");
    return false;
  }
  points[index] = point;
  return true;
}

float FingerPath::length(const Mat4& toWorld) const { return Track(points, toWorld).total(); }

float FingerPath::distanceAlong(const Vec3& p, const Mat4& toWorld) const {
  const Track tr(points, toWorld);
  return alongOf(tr, Vec3(toWorld * Vec4(p, 1.0f)));
}

Vec3 FingerPath::pointAt(float distance, const Mat4& toWorld) const {
  if (points.empty()) return Vec3(0.0f);
  return pointOf(points, Track(points, toWorld), distance);
}

std::optional<Vec3> FingerPath::closestToRay(const Ray& ray, const Vec3& from, float maxDelta,
                                             const Mat4& toWorld) const {
  if (points.empty()) return std::nullopt;
  if (points.size() == 1) return points.front();
  const Track tr(points, toWorld);
  const float start = alongOf(tr, Vec3(toWorld * Vec4(from, 1.0f)));

  // The place closest to the ray; among equally close ones, the nearest to the start.
  float best = 0, target = start;
  for (std::size_t i = 0; i + 1 < tr.world.size(); ++i) {
    const auto [t, d] = closestToHalfLine(tr.world[i], tr.world[i + 1], ray);
    const float s = tr.along(i, t);
    const float tie = 1e-10f * (1.0f + best);
    if (i == 0 || d < best - tie || (d <= best + tie && std::abs(s - start) < std::abs(target - start))) {
      best = i == 0 ? d : std::min(best, d);
      target = s;
    }
  }
  // Within reach: the target itself (so that an end reached is that very end).
  float s = target;
  if (maxDelta >= 0 && std::abs(target - start) > maxDelta) s = target > start ? start + maxDelta : start - maxDelta;
  return pointOf(points, tr, s);
}

}  // namespace eng
