#pragma once
// Screen point -> world point for parts dragged by a finger, in one of three ways:
//   FixedDistance   the point `distance` in front of the camera, along its forward;
//   DepthIntercept  where the camera's ray through the point meets the world plane
//                   z = distance (the default);
//   PhysicsRaycast  where that ray first hits a collider on `layers`, lifted `distance`
//                   along the hit's surface normal.
// A conversion can fail (a ray parallel to the plane, a plane or hit behind the camera, no
// hit); the position is then left as it was and false is returned.
//
// The camera is `camera` when set, else the one the caller passes (its main camera).
#include "engine/math/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/ref.h"

namespace eng {

class Camera;
class Physics;

struct ScreenDepth {
  enum class Conversion { FixedDistance = 0, DepthIntercept = 1, PhysicsRaycast = 2 };

  // Scene fields "conversion" (0, 1, 2), "layers" (a layer mask), "distance", "camera".
  Conversion conversion = Conversion::DepthIntercept;
  unsigned layers = kDefaultRaycastMask;
  float distance = 0;
  Ref<Camera> camera;

  void fields(FieldVisitor& v);

  // `camera`, else `fallback` (may be null).
  Camera* cameraOr(Camera* fallback) const;
  // Converts `screenPoint` (pixels, origin bottom-left) seen by `cam` on a screen of
  // `screenSize`; PhysicsRaycast needs `physics`. On success `position` is the world point.
  bool tryConvert(Vec3& position, const Camera& cam, Vec2 screenPoint, Vec2 screenSize,
                  const Physics* physics = nullptr) const;
};

}  // namespace eng
