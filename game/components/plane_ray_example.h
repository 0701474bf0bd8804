#pragma once
// Moves m_Cube over a plane under the primary pointer: at start the plane is fixed through
// m_Cube's position, facing m_Cube's forward direction; every frame the pointer is held,
// m_Cube goes to the point where the main camera's ray through the pointer meets that plane
// in front of the camera. m_DistanceFromCamera (the camera position moved by m_DistanceZ in z
// at start) is kept for the scene but not used.
#include "engine/math/math.h"
#include "engine/scene/component.h"

class PlaneRayExample : public eng::Component {
  VEL_TYPE(PlaneRayExample)

 public:
  struct Plane {
    eng::Vec3 normal{0, 0, 1};
    float distance = 0;  // dot(normal, p) + distance = 0 on the plane
  };

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> m_Cube;
  float m_DistanceZ = 0;

  // ---- state ----
  Plane m_Plane;
  eng::Vec3 m_DistanceFromCamera{0.0f};

  PlaneRayExample() { setProcess(kUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;
};
