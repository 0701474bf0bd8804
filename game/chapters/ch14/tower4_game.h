#pragma once
// The tower's piston puzzle (chapter 14, the fourth floor of the city tower).
//
// Pistons are dragged up and down along their tracks. Each piston is linked to another one
// (connData[0], its index in allItem) that moves the same height the opposite way, held to
// local z -0.176 .. 0 (steps -4 .. 0). On release both snap in 0.25 s to the nearest step of
// offStep (0.044, halves to even); the puzzle is solved when every piston rests on step -2
// (local z -0.088). A piston's stepNum only changes when it is snapped, so every piston must
// have moved (itself or as the linked one) before the puzzle can be solved.
//
// Scene layout:
//   - the pistons' parent is turned so that their local z is the world's up (local z -0.088
//     lies 0.088 x the parent's scale below local z 0);
//   - each piston carries a collider; the Tower4Game object carries none (a press that
//     reaches it is not taken, so no release ever works on an unset piston);
//   - each piston's track is ScreenDepth.points, in the space of the piston's parent (where
//     its local position lives): the piston goes to the track's point closest to the ray
//     through the finger's screen point. ScreenDepth.camera is optional (default: the camera
//     the touch dispatch casts from).
//
// Sounds: the metal drag loop sliderSndName, registered on turn-on, kept going while the
// linked piston moves, for 12 frames when a release lands more than 0.015 off a step, and
// released when solved.
//
// Hint (it solves the puzzle): with input off, every piston not on step -2 goes there in
// 0.4 s and the step finishes 0.65 s after the hint. Restore: every piston at step -2 at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/finger_path.h"
#include "engine/physics/layers.h"
#include "game/components/drag_camera.h"
#include "game/interaction/base_action_item.h"

namespace eng {
class Camera;
}
class Tower4Game;

// A piston's screen-to-world conversion: the point of its track closest to the finger's ray.
struct Tower4Depth {
  eng::FingerPath path;  // in the piston's parent's space
  unsigned layers = eng::kDefaultRaycastMask;  // not read
  float distance = 0;                          // not read
  eng::Ref<eng::Camera> camera;

  // Scene fields "points", "layers", "distance", "camera".
  void fields(eng::FieldVisitor& v);
};

class Tower4Item : public BaseTouchObject {
  VEL_TYPE(Tower4Item)

 public:
  // Squared distance below which the piston has not moved.
  static constexpr float kSame = 1e-10f;

  // ---- scene fields ----
  Tower4Depth ScreenDepth;
  float Dampening = -1;  // not read
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};  // not read
  eng::Ref<eng::SceneObject> finalTransform;
  std::vector<int> connData;  // [0]: the linked piston's index in allItem
  eng::Ref<Tower4Game> game;
  eng::Ref<eng::Camera> cameraSelf;
  int stepNum = 0;

  void fields(eng::FieldVisitor& v) override;

  // Called by the puzzle's ready.
  void ready(Tower4Game* g);
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  // Moves the piston by a screen delta along its track; with `check` the linked piston
  // follows the opposite way.
  void moveDelta(float dx, float dy, bool check);

  // The piston (finalTransform once ready, else this object).
  eng::SceneObject* piston() const;
  // Its local z (the height along its track).
  float height() const;

 private:
  eng::Camera* camera();
  // `position` (world) to the track's point closest to the ray through `screenPoint`.
  bool tryConvert(eng::Vec3& position, eng::Vec2 screenPoint);

  DragCamera camera_;
};

class Tower4Game : public BaseActionItem {
  VEL_TYPE(Tower4Game)
  VEL_INVOKABLE(Tower4Game)

 public:
  static constexpr float kMinZ = -0.176f;
  static constexpr float kMaxZ = 0;
  static constexpr int kGoalStep = -2;
  static constexpr float kSnapTime = 0.25f;
  static constexpr float kSnapTolerance = 0.015f;
  static constexpr int kOffStepLoopFrames = 12;
  static constexpr int kTipLoopFrames = 24;
  static constexpr float kTipMoveTime = 0.4f;
  static constexpr float kTipFinishDelay = 0.65f;

  // ---- scene fields ----
  eng::Ref<Tower4Item> curItem;  // the piston pressed last
  std::vector<eng::Ref<Tower4Item>> allItem;
  bool canMove = true;  // false while a release snaps
  std::string sliderSndName = "varn_metal_slider_loop";
  float offStep = 0.044f;

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  void turnOff() override;
  // The puzzle's own object takes no finger (only its pistons do).
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // A piston pressed: true (it becomes curItem) when the puzzle takes it now.
  bool setCurItem(Tower4Item* p);
  // The dragged piston moved `offPos` in world height: its linked piston moves back as much.
  void updateItem(float offPos);
  // A release: the dragged piston and its linked one snap to their steps. Nothing without a
  // dragged piston.
  void checkWin() override;
  // After a snap: solved when every piston is on step -2, else the pistons take fingers.
  void checkStep();
  void doSaveFinish() override;
  void showTip() override;
  // The end of the hint.
  void tipFinish();

  // The piston linked to `p` (null when its connData names none).
  Tower4Item* linkedOf(const Tower4Item* p) const;

 private:
  Tower4Item* piston(std::size_t i) const { return i < allItem.size() ? allItem[i].get() : nullptr; }
  // The step nearest to `p`'s height.
  int stepOf(const Tower4Item* p) const;
  // Snaps `p` to `step`; `then` runs when the snap ends.
  void snap(Tower4Item* p, int step, std::function<void()> then);
  void solved();
  void pistonsOn(bool on);

  bool tipping_ = false;
};
