#pragma once
// A wheel driven by an applied tool (a medallion set into it). Dropping the held tool itemId
// on the wheel (or tapping it while that tool is selected) uses the tool up, shows it in place
// (showObj), plays the placing sound and completes the step at once; 0.2 s later the wheel
// turns in 12 steps of `off` (0.225 s each, 0.23 s apart) while each linked gear of connRot
// turns (0, 0, -5) with it. At the fourth step the camera moves back to the parent of the
// wheel's room part, with the view seeInfo, over 2.5 s. Finger input stays off from the
// tool's drop until the twelfth step. A wrong tool, a tap without the tool, or a second try
// does nothing.
//
// The touch dispatch hands it a dropped tool as a ToolDropTarget.
#include <vector>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"
#include "game/room/tool_drop.h"

namespace eng {
class Collider;
}

class RotWheel0 : public BaseActionItem, public ToolDropTarget {
  VEL_TYPE(RotWheel0)
  VEL_INVOKABLE(RotWheel0)

 public:
  static constexpr float kStartDelay = 0.2f;
  static constexpr float kStepTime = 0.225f;
  static constexpr float kStepPause = 0.23f;
  static constexpr int kSteps = 12;
  static constexpr int kCameraStep = 4;
  static constexpr float kCameraTime = 2.5f;
  static constexpr const char* kPlacedSnd = "FOY_Box_Medallion placed";
  static constexpr const char* kTurnsSnd = "FOY_BoxShell anim_medallion_turns";
  // What each linked gear turns per step.
  static inline const eng::Vec3 kGearStep{0, 0, -5};

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> showObj;  // the placed tool, hidden until used
  bool canPlay = true;
  eng::Vec3 off{-15, 0, 0};  // Euler step of the wheel
  int step = 0;
  eng::Ref<eng::SceneObject> seeInfo;  // the camera's view at the fourth step
  std::vector<eng::Ref<eng::SceneObject>> connRot;  // linked gears
  int itemId = 0;  // the tool that starts it

  // ---- state ----
  eng::Ref<eng::Collider> _collider;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  // Only the collider: the wheel keeps turning while its part is left.
  void turnOn() override;
  void turnOff() override;
  // Applies the selected tool when it is itemId. Returns none.
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // Restored finished: the tool in place, the wheel and its gears turned all twelve steps.
  void doSaveFinish() override;

  void startPlay();
  // One step after `dely` seconds: the wheel and its gears, then countStep.
  void doRotStep(float dely);
  void countStep();

  // ---- ToolDropTarget ----
  void onToolDrop(const eng::Finger& f) override { onDown(f); }
  int acceptsToolId() const override { return canPlay && !hasFinish ? itemId : -1; }
};
