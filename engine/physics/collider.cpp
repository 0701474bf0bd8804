#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {

// ---- Collider ----

void Collider::fields(FieldVisitor& v) {
  v.field("center", center);
  v.field("isTrigger", isTrigger);
}

void Collider::awake() { world().physics().add(this); }

void Collider::onDestroy() {
  if (physics_) physics_->remove(this);
}

// ---- BoxCollider ----

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("size", size);
}

void BoxCollider::awake() {
  if (size.x < 0 || size.y < 0 || size.z < 0) {
    log::warning("BoxCollider on ", object()->path(), ": negative size (", size.x, ", ", size.y, ", ", size.z,
                 "), using its absolute value");
    size = glm::abs(size);
  }
  Collider::awake();
}

std::optional<float> BoxCollider::intersect(const Ray& worldRay, Vec3* normal) const {
  if (!object()) return std::nullopt;
  // Work in the object's local space, where the box is axis aligned. The map is affine, so
  // the ray parameter (the world distance, the direction being unit) is the same there.
  const Mat4 toWorld = object()->localToWorld();
  const glm::mat3 linear(toWorld);
  if (std::abs(glm::determinant(linear)) < 1e-12f) return std::nullopt;  // flattened to nothing
  const Mat4 toLocal = glm::inverse(toWorld);
  const Vec3 o = Vec3(toLocal * Vec4(worldRay.origin, 1.0f));
  const Vec3 d = Vec3(toLocal * Vec4(worldRay.direction, 0.0f));
  const Vec3 half = glm::abs(size) * 0.5f;
  const Vec3 lo = center - half;
  const Vec3 hi = center + half;

  constexpr float kInf = std::numeric_limits<float>::infinity();
  float tEnter = -kInf, tExit = kInf;
  int enterAxis = -1, exitAxis = -1;
  float enterSign = 0, exitSign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;  // parallel to this slab, outside it
      continue;
    }
    const float tLo = (lo[i] - o[i]) / d[i];
    const float tHi = (hi[i] - o[i]) / d[i];
    // Moving toward +axis the ray enters through the low face and leaves through the high one.
    const float nearT = std::min(tLo, tHi), farT = std::max(tLo, tHi);
    const float nearSign = d[i] > 0 ? -1.0f : 1.0f;
    if (nearT > tEnter) {
      tEnter = nearT;
      enterAxis = i;
      enterSign = nearSign;
    }
    if (farT < tExit) {
      tExit = farT;
      exitAxis = i;
      exitSign = -nearSign;
    }
    if (tEnter > tExit) return std::nullopt;
  }

  float t;
  int axis;
  float sign;
  if (tEnter > 0 && enterAxis >= 0) {
    t = tEnter, axis = enterAxis, sign = enterSign;
  } else if (tExit > 0 && exitAxis >= 0) {
    t = tExit, axis = exitAxis, sign = exitSign;  // started inside: the exit point
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(t)) return std::nullopt;
  if (normal) {
    Vec3 n(0.0f);
    n[axis] = sign;
    // Normals transform with the inverse transpose of the linear part.
    *normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * n);
  }
  return t;
}

// ---- SphereCollider ----

void SphereCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("radius", radius);
}

void SphereCollider::awake() {
  if (radius < 0) {
    log::warning("SphereCollider on ", object()->path(), ": negative radius ", radius,
                 ", using its absolute value");
    radius = -radius;
  }
  Collider::awake();
}

Vec3 SphereCollider::worldCenter() const { return object() ? object()->transformPoint(center) : center; }

float SphereCollider::worldRadius() const {
  const Vec3 s = object() ? glm::abs(object()->lossyScale()) : Vec3(1.0f);
  return std::abs(radius) * std::max({s.x, s.y, s.z});
}

std::optional<float> SphereCollider::intersect(const Ray& worldRay, Vec3* normal) const {
  const Vec3 c = worldCenter();
  const float r = worldRadius();
  if (r <= 0) return std::nullopt;
  // |o + t d - c|^2 = r^2 with |d| = 1:  t^2 + 2 b t + k = 0.
  const Vec3 oc = worldRay.origin - c;
  const float b = glm::dot(oc, worldRay.direction);
  const float k = glm::dot(oc, oc) - r * r;
  const float disc = b * b - k;
  if (disc < 0) return std::nullopt;
  const float root = std::sqrt(disc);
  float t = -b - root;
  if (t <= 0) t = -b + root;  // started inside (or behind): the exit point
  if (t <= 0 || !std::isfinite(t)) return std::nullopt;
  if (normal) *normal = glm::normalize(worldRay.at(t) - c);
  return t;
}

}  // namespace eng
