#pragma once
// What the renderer draws of a world, found once for the renderer and for the ray casts
// against drawn surfaces: every MeshRenderer that is enabled and visible, on an object active
// in the hierarchy, whose surface shows (surface_params.h), with a usable model matrix (the
// object's world matrix scaled by the renderer's size). The cameras met on the way are handed
// out too, in the order of the walk.
#include <functional>

#include "engine/math/math.h"
#include "engine/render/surface_params.h"

namespace eng {

class Camera;
class MeshRenderer;
class SceneObject;
class World;

struct DrawnRenderer {
  const MeshRenderer* renderer = nullptr;
  SceneObject* object = nullptr;
  Mat4 model{1.0f};
  SurfaceParams surface;
};

void visitDrawn(const World& world, const std::function<void(const DrawnRenderer&)>& onDrawn,
                const std::function<void(Camera*)>& onCamera = {});

}  // namespace eng
