#pragma once
// A perspective camera looking along its object's +Z.
//
// Screen positions are pixels with the origin at the bottom left and y up; the caller gives
// the screen size. View space is left-handed like the world (+X right, +Y up, +Z forward, so
// points in front have positive z); the projection maps it to OpenGL clip space (NDC x, y
// and z in [-1, 1], z = -1 on the near plane). The camera's object scale is ignored.
#include "engine/math/math.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace eng {

class World;

class Camera : public Component {
  VEL_TYPE(Camera)

 public:
  static constexpr Vec2 kDefaultScreenSize{1224.0f, 684.0f};

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;  // draw order: higher is drawn later, over lower ones
  int cullingMask = -1;  // layers drawn, one bit per layer (-1: all)
  bool isMain = false;
  bool clearDepthOnly = false;
  // Laid over everything drawn before this camera, before it draws (a close-up camera dims
  // the room behind its close-up); alpha 0: nothing.
  Vec4 backdrop{0.0f, 0.0f, 0.0f, 0.0f};

  void fields(FieldVisitor& v) override;
  // Bad lens values from a scene are logged and replaced by the defaults; a backdrop outside
  // 0..1 is logged and clamped.
  void awake() override;

  // The ray from the near plane through a pixel.
  Ray screenPointToRay(Vec2 screenPx, Vec2 screenSize) const;
  // Pixels (x, y) and the distance along the camera's forward (z). Points behind the camera
  // come out mirrored, with z < 0.
  Vec3 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  // The world point at pixel (x, y) and distance z along the camera's forward.
  Vec3 screenToWorldPoint(Vec3 screenPxAndDepth, Vec2 screenSize) const;

  // World -> view (left-handed, +Z forward).
  Mat4 viewMatrix() const;
  // View -> OpenGL clip space; aspect = width / height.
  Mat4 projectionMatrix(float aspect) const;

  // Whether objects on `layer` are drawn by this camera.
  bool seesLayer(int layer) const;

  // The first enabled camera marked main on an active object, else the first enabled camera
  // on an active object, else null. Depth first over the world's roots.
  static Camera* main(World& world);

 private:
  struct Lens {
    float tanHalfFov, nearClip, farClip;
  };
  Lens lens() const;
  Vec2 usableScreen(Vec2 screenSize) const;
  Vec3 eye() const;
  Quat orientation() const;
};

}  // namespace eng
