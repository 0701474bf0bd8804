#pragma once
// What the renderer draws of a world, found once for the renderer and for the ray casts
// against drawn surfaces: every MeshRenderer that is enabled and visible, on an object active
// in the hierarchy, whose surface shows (surface_params.h), with a usable model matrix (the
// object's world matrix scaled by the renderer's size). The cameras met on the way are handed
// out too, in the order of the walk.
//
// A renderer draws either its shape or its model's parts (MeshRenderer::drawsShape): `parts`
// is then its list of meshes, each drawn at model * part.matrix, and a renderer whose model
// could not be loaded and that has no shape to show instead is not handed out.
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/surface_params.h"

namespace eng {

class Camera;
class MeshRenderer;
class SceneObject;
class World;

struct Model;
struct ModelPart;

struct DrawnRenderer {
  const MeshRenderer* renderer = nullptr;
  SceneObject* object = nullptr;
  Mat4 model{1.0f};
  SurfaceParams surface;
  // The model drawn instead of the shape, or null.
  const Model* modelData = nullptr;
  const std::vector<ModelPart>* parts = nullptr;
};

void visitDrawn(const World& world, const std::function<void(const DrawnRenderer&)>& onDrawn,
                const std::function<void(Camera*)>& onCamera = {});

}  // namespace eng
