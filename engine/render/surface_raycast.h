#pragma once
// Ray casts against what a camera shows, not against colliders: the drawn surfaces of the
// mesh renderers (their built-in shapes and their models' meshes, triangle by triangle), so that a question such as
// "is this object the first thing the eye meets through this pixel" can be answered the way
// a player would answer it. Only what the renderer would draw counts: renderers that are
// enabled and visible, on active objects, on a layer the camera sees, and at least `minAlpha`
// opaque (glass and glows are seen through; a model's meshes each by their own material).
#include <optional>

#include "engine/math/math.h"
#include "engine/physics/ray.h"

namespace eng {

class Camera;
class MeshRenderer;
class SceneObject;
class World;

struct SurfaceHit {
  const MeshRenderer* renderer = nullptr;
  SceneObject* object = nullptr;
  float distance = 0;  // along the ray, world units
};

// The nearest drawn surface along `ray` (hits at distance <= 0 do not count).
std::optional<SurfaceHit> raycastSurfaces(const World& world, const Camera& camera, const Ray& ray,
                                          float minAlpha = 0.5f);

}  // namespace eng
