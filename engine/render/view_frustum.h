#pragma once
// What a camera can see, for drawing only that: axis-aligned boxes in world space, and the
// six planes of a view-projection matrix (OpenGL clip space, as Camera::projectionMatrix
// makes it). No GL here.
#include "engine/math/math.h"

namespace eng {

struct Bounds {
  Vec3 min{-0.5f};
  Vec3 max{0.5f};

  Vec3 center() const { return (min + max) * 0.5f; }
  // The box around this one carried by `m` (the eight corners, transformed).
  Bounds transformed(const Mat4& m) const;
  // Half the box's length along a unit `axis` (from its middle to its furthest corner).
  float extentAlong(Vec3 axis) const;
};

class ViewFrustum {
 public:
  explicit ViewFrustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one of the planes (a box near a corner of
  // the view may be kept although it is not seen: cheap and never wrong the other way).
  bool mayShow(const Bounds& b) const;

 private:
  Vec4 planes_[6];  // inside where dot(xyz, p) + w >= 0
};

}  // namespace eng
