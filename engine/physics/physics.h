#pragma once
// Ray casts against the colliders of the world.
//
// Colliders register themselves (on awake) and leave on destroy; the list holds Refs, so a
// collider destroyed by any path simply reads as gone. A cast only hits colliders that are
// enabled, on objects active in the hierarchy, whose object's layer is in the mask.
// Conventions: the ray direction need not be normalised (it is normalised here; a zero
// direction hits nothing); a ray that starts inside a collider hits it where it leaves it;
// hits at distance <= 0 do not count; a hit exactly at maxDistance counts; triggers are hit.
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"
#include "engine/scene/ref.h"

namespace eng {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // outward surface normal at the point
  float distance = 0;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Physics() = default;
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Registers a collider (again: no effect). Null is ignored.
  void add(Collider* collider);
  void remove(Collider* collider);
  // Forgets every collider.
  void clear();
  // Registered colliders not yet destroyed, hittable or not.
  std::size_t colliderCount() const;

  // The nearest hit, if any.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                    unsigned layerMask = kDefaultRaycastMask) const;
  // Every hit (one per collider), nearest first; equal distances keep registration order.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     unsigned layerMask = kDefaultRaycastMask) const;

 private:
  struct Entry {
    Collider* raw;
    Ref<Collider> ref;
  };
  // Calls fn(hit) for every hit within range; false when the ray is unusable.
  template <class F>
  bool cast(const Ray& ray, float maxDistance, unsigned layerMask, F&& fn) const;
  void dropDead();

  std::vector<Entry> colliders_;
};

}  // namespace eng
