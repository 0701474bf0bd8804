#pragma once
// A track for parts dragged by a finger: a polyline of points and the query that moves a
// part along it toward the finger's ray.
//
// Frames: the points are given in the coordinates of the moving part's parent (the space
// its local position lives in), so a part on the track compares its local position with
// the points directly. The query takes the matrix from that space to the world: distances
// to the ray and the length moved are measured in the world, the result comes back in the
// points' space. A point of the polyline reached exactly (its end, a corner) comes back as
// that very point, not a recomputed one.
//
// Not smoothed: the track is the straight segments between the points.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/ray.h"
#include "engine/scene/field_visitor.h"

namespace eng {

struct FingerPath {
  // Scene field "points".
  std::vector<Vec3> points;

  void fields(FieldVisitor& v) { v.field("points", points); }

  std::size_t count() const { return points.size(); }
  // Replaces point `index`; an index past the end is logged (with `where`) and changes nothing.
  bool setPoint(std::size_t index, const Vec3& point, std::string_view where = {});

  // The point of the track closest to `ray`, reached from `from` by moving along the track
  // at most `maxDelta` world units (a negative maxDelta: no limit). `from` is first put on
  // the track (its closest point). When several places are as close to the ray, the one
  // nearest along the track to `from` wins. `from` and the result are in the points'
  // space; `toWorld` maps that space to the world. None when the track has no point.
  std::optional<Vec3> closestToRay(const Ray& ray, const Vec3& from, float maxDelta,
                                   const Mat4& toWorld = Mat4(1.0f)) const;

  // The distance along the track (world units) of its point closest to `p` (points' space).
  float distanceAlong(const Vec3& p, const Mat4& toWorld = Mat4(1.0f)) const;
  // The track's point at a distance along it (world units), clamped to its two ends.
  Vec3 pointAt(float distance, const Mat4& toWorld = Mat4(1.0f)) const;
  // The track's length in the world.
  float length(const Mat4& toWorld = Mat4(1.0f)) const;
};

}  // namespace eng
