#pragma once
// The camera a drag component casts its rays with: its own when the scene gives one, else the
// touch dispatch's (the close-up camera while a close-up is open). When there is none, the
// fixed error text is logged once each time the camera goes missing, and the caller skips
// the frame.
namespace eng {
class Camera;
class World;
}  // namespace eng

class DragCamera {
 public:
  static constexpr const char* kNoCamera =
      "Failed to find camera. Either tag your cameras MainCamera, or set one in this component.";

  // The camera, or null (logged once) when there is none.
  eng::Camera* get(eng::World& world, eng::Camera* own);

 private:
  bool logged_ = false;
};
