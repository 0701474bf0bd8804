#pragma once
// Colliders: shapes ray casts can hit, placed by their object's world transform.
//
// A collider joins its world's physics when it awakes and leaves it when destroyed; while it
// is disabled, or its object is hidden, it stays known but is never hit. Triggers are hit
// like any other collider.
#include <optional>

#include "engine/math/math.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace eng {

class Physics;

class Collider : public Component {
  VEL_TYPE(Collider)

 public:
  // Centre of the shape in the object's local space.
  Vec3 center{0.0f};
  bool isTrigger = false;

  void fields(FieldVisitor& v) override;

  // Distance along a world ray (direction normalised) to the first point of the shape in
  // front of the origin, with the outward surface normal there. A ray that starts inside
  // the shape hits it where it leaves it. Hits at distance <= 0 do not count. Whether the
  // collider is enabled or its object active does not matter here.
  virtual std::optional<float> intersect(const Ray& worldRay, Vec3* normal) const = 0;

  // Enabled, on an object active in the hierarchy.
  bool hittable() const { return isActiveAndEnabled(); }

  void awake() override;
  void onDestroy() override;

 protected:
  Collider() = default;

 private:
  friend class Physics;
  Physics* physics_ = nullptr;  // the physics this collider is registered with
};

// A box of `size` around `center` in the object's local space, so the world box follows the
// object's position, rotation and (lossy, possibly non-uniform) scale.
class BoxCollider : public Collider {
  VEL_TYPE(BoxCollider)

 public:
  Vec3 size{1.0f};

  void fields(FieldVisitor& v) override;
  std::optional<float> intersect(const Ray& worldRay, Vec3* normal) const override;
  void awake() override;
};

// A sphere around `center`; its world radius is `radius` times the largest absolute
// component of the object's lossy scale.
class SphereCollider : public Collider {
  VEL_TYPE(SphereCollider)

 public:
  float radius = 0.5f;

  void fields(FieldVisitor& v) override;
  std::optional<float> intersect(const Ray& worldRay, Vec3* normal) const override;
  void awake() override;

  Vec3 worldCenter() const;
  float worldRadius() const;
};

}  // namespace eng
