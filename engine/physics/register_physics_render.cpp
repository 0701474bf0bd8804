/*
 * Enters the two collider shapes, the camera, the mesh renderer and the scene lighting into the
 * component registry, one macro call per concrete type.
 */
#include "engine/physics/register_physics_render.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_lighting.h"
#include "engine/scene/component_registry.h"

namespace eng {

void registerPhysicsAndRenderTypes() {
  VEL_REGISTER_COMPONENT(BoxCollider);
  VEL_REGISTER_COMPONENT(SphereCollider);
  VEL_REGISTER_COMPONENT(Camera);
  VEL_REGISTER_COMPONENT(MeshRenderer);
  VEL_REGISTER_COMPONENT(SceneLighting);
}

}  // namespace eng
