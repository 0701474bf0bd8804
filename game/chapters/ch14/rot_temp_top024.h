#pragma once
// The screw-top lid on the city tower (chapter 14): dragged to the right it turns about
// `Axis` in its own axes, Multiplier degrees per pixel, and rises as it turns, 0.048 over
// the whole `totalDis` degrees; a leftward drag does nothing. Strokes add up. At totalDis it
// stops exactly there (a last frame that would go past is cut to the rest of the way), the
// step finishes and the lid takes no more fingers.
//
// The lift runs along the lid's own (0, 0, -1) as it stands at rest (in its parent's space),
// so the rise does not spin with the turn and the lid ends at the same pose however the turn
// was dragged. The restore gives that same pose: turned by totalDis, lifted 0.048. With the
// usual Axis (0, 0, +-1), parallel to the lift, this is the same as lifting along the
// turning lid's own axis.
//
// Sounds: the stone drag loop `sliderSndName` (registered on turn-on, kept going while the
// lid turns, released when it is free).
//
// It is an ordinary step for the hint system (gameType stays false): its hint is the base
// tap marker or tip object, since a skip offer would have nothing to do.
#include <string>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class RotTempTop024 : public BaseActionItem {
  VEL_TYPE(RotTempTop024)

 public:
  static constexpr float kLift = 0.048f;  // rise over the whole turn

  // ---- scene fields and state ----
  eng::Vec3 Axis{0, -1, 0};  // turning axis, in the lid's own axes
  float Multiplier = 1;      // degrees per pixel
  float disx = 0;            // angle turned so far
  float totalDis = 1035;     // the angle that frees the lid
  std::string sliderSndName = "varn_stone_move";
  float offy = 0;            // rise per degree (set at start)

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  // Turns by a horizontal drag of `delta` pixels (rightward only).
  void RotateX(float delta);
  void doSaveFinish() override;

 private:
  // Turns by `deg` and rises by offy x deg.
  void turnAndLift(float deg);
  // The lift direction: the lid's own (0, 0, -1) at rest, in its parent's space.
  eng::Vec3 liftDir_{0, 0, -1};
};
