/*
 * Drags an object across a fixed plane by casting a camera ray through the first finger. The plane
 * is computed once in start from the object's pose, so later turns of the object don't tilt it,
 * and update only intersects the ray with it.
 */
#include "game/components/plane_ray_example.h"

#include <cmath>
#include <limits>

#include "engine/input/finger_input.h"
#include "engine/physics/ray.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

void PlaneRayExample::fields(eng::FieldVisitor& v) {
  v.field("m_Cube", m_Cube);
  v.field("m_DistanceZ", m_DistanceZ);
}

void PlaneRayExample::start() {
  if (eng::Camera* cam = eng::Camera::main(world()))
    m_DistanceFromCamera = cam->object()->position() + eng::Vec3(0, 0, m_DistanceZ);
  eng::SceneObject* cube = m_Cube.get();
  if (!cube) {
    eng::log::warning(object()->name(), ": PlaneRayExample has no m_Cube; nothing follows the pointer");
    return;
  }
  m_Plane.normal = glm::normalize(cube->forward());
  m_Plane.distance = -glm::dot(m_Plane.normal, cube->position());
}

void PlaneRayExample::update() {
  eng::SceneObject* cube = m_Cube.get();
  if (!cube) return;
  const std::vector<eng::Finger>& fingers = world().input().fingers();
  if (fingers.empty() || !fingers.front().set) return;
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return;
  const eng::Ray ray = cam->screenPointToRay(fingers.front().screenPosition, world().platform().screenSize());
  const float den = glm::dot(ray.direction, m_Plane.normal);
  // A ray parallel to the plane has no single meeting point, and the division below would blow up.
  if (std::abs(den) < std::numeric_limits<float>::min()) return;  // along the plane
  // Example: normal (0, 0, 1) through z = 5 gives distance -5; a ray from z = -10 along +z gives t
  // = -(-10 - 5) / 1 = 15, which lands on z = 5.
  const float t = -(glm::dot(ray.origin, m_Plane.normal) + m_Plane.distance) / den;
  if (t > 0) cube->setPosition(ray.at(t));
}
