#pragma once
// A part dragged along a fixed track (path): the finger's ray pulls it to the track's
// closest point, at most 1 scene unit per frame along the track. The track's first point
// is the start stop, its last the goal; reaching the goal completes the step.
//
// The track's points are in the space of the part's local position (its parent's), so a
// part is at a point when its local position is (squared distance below 1e-10).
//
// Per frame while turned on and not finished, with the finger held: the part's screen
// point moved by the finger's delta (plus the movement it could not follow so far,
// deltaDifference) is cast into the scene and the part goes to the track's closest point.
// With a positive Dampening the part eases toward that place (remainingDelta is what is
// left) and keeps gliding after the finger lifts; a negative one follows exactly.
//
// Sounds: the loop sliderSndName while the part moves, hitSndName at either end (once per
// arrival). Restored finished: at the goal.
//
// The camera is the one the touch dispatch casts from (the main camera, or the close-ups'
// while one is open).
#include <string>

#include "engine/input/finger_path.h"
#include "game/interaction/base_action_item.h"

namespace eng {
class Camera;
}

class KestRoomDragPath : public BaseActionItem {
  VEL_TYPE(KestRoomDragPath)

 public:
  // Largest move along the track per query, in scene units.
  static constexpr float kMaxStep = 1;
  // Squared distance below which two positions are the same.
  static constexpr float kSame = 1e-10f;

  KestRoomDragPath() { setProcess(kUpdate); }

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> Target;  // the moving part; none: this object
  eng::FingerPath path;
  float Dampening = -1;
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};
  std::string sliderSndName = "varn_metal_slider";
  std::string hitSndName = "varn_hit_limit_0";

  // ---- set at ready ----
  eng::Ref<eng::SceneObject> finalTransform;
  eng::Ref<eng::Camera> curCamera;
  eng::Vec3 tarPos{0.0f};
  eng::Vec3 initPos{0.0f};

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  void update() override;
  void doSaveFinish() override;

  // Moves the part toward the finger (the finger held by this item).
  virtual void UpdateTranslation();
  // `position` (the part's local position) to the track's point under `screenPoint`,
  // from where it is now; false when there is none (no camera, an empty track).
  bool tryConvert(eng::Vec3& position, eng::Vec2 screenPoint);
  // At the goal: the hit sound and the step done; at the start: the hit sound.
  void checkWin() override;

  // The moving part (finalTransform once ready; Target or this object before).
  eng::SceneObject* part();
  // The camera the drag is seen by (null when the scene has none; logged once).
  eng::Camera* camera();
  // The track's space (the part's parent) to the world.
  eng::Mat4 pathToWorld();

 protected:
  // The finger's screen delta this frame (zero without a finger).
  eng::Vec2 fingerDelta() const;
  eng::Vec2 screenOf(const eng::Vec3& world);
  static float dist2(const eng::Vec3& a, const eng::Vec3& b) { return glm::dot(a - b, a - b); }

 private:
  bool noCameraLogged_ = false;
};
