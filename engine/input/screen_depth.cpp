/*
 * Turns a screen point into a world point by the chosen conversion. Callers pick a camera with
 * cameraOr, which may give null, so they must check it before passing it by reference to
 * tryConvert. There, position is written only on paths that return true.
 */
#include "engine/input/screen_depth.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/util/log.h"

namespace eng {

void ScreenDepth::fields(FieldVisitor& v) {
  v.field("conversion", conversion);
  // The mask passes through a signed local and is copied back, so a value the visitor writes
  // reaches layers.
  int mask = static_cast<int>(layers);
  v.field("layers", mask);
  layers = static_cast<unsigned>(mask);
  v.field("distance", distance);
  v.field("camera", camera);
}

Camera* ScreenDepth::cameraOr(Camera* fallback) const { return camera ? camera.get() : fallback; }

bool ScreenDepth::tryConvert(Vec3& position, const Camera& cam, Vec2 screenPoint, Vec2 screenSize,
                             const Physics* physics) const {
  switch (conversion) {
    case Conversion::FixedDistance:
      position = cam.screenToWorldPoint(Vec3(screenPoint, distance), screenSize);
      return true;
    case Conversion::DepthIntercept: {
      const Ray ray = cam.screenPointToRay(screenPoint, screenSize);
      // The plane z = distance; a ray along it, or meeting it behind its start, misses.
      if (ray.direction.z == 0.0f) return false;
      // With origin z -10, direction z 0.5 and distance 0, t is 20.
      const float t = (distance - ray.origin.z) / ray.direction.z;
      // The negated test also rejects NaN, and t = 0 when the ray starts on the plane.
      if (!(t > 0) || !std::isfinite(t)) return false;
      position = ray.at(t);
      // Removes the rounding error ray.at can leave in z.
      position.z = distance;
      return true;
    }
    case Conversion::PhysicsRaycast: {
      if (!physics) {
        log::error("ScreenDepth: a physics ray cast was asked for without a physics world; the position stays");
        return false;
      }
      const Ray ray = cam.screenPointToRay(screenPoint, screenSize);
      auto hit = physics->raycast(ray, Physics::kInfinity, layers);
      if (!hit) return false;
      // A negative distance puts the point behind the surface.
      position = hit->point + hit->normal * distance;
      return true;
    }
  }
  log::error("ScreenDepth: unknown conversion ", static_cast<int>(conversion), "; the position stays");
  return false;
}

}  // namespace eng
