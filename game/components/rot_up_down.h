#pragma once
// A screw or plug that backs out while it is turned: dragging turns it as a ManualRotate (the
// finger's screen delta, damped), and every degree it turns in a frame moves it along its own
// z axis and adds to its travel `dis`. The angle is unsigned, so turning either way backs it
// out: while `dis` is not negative the direction `dir` flips each frame, then it settles at
// -1. It clicks every sndSegment of travel, and at a travel of -0.15 it comes free: it stops
// taking the finger, slides out to a local z of -1.886 over 1.15 s and completes the step.
//
// The travel per frame is scalet * frame time * degrees turned, so the turning it needs
// depends on the frame rate: 900 degrees at 60 frames per second with the initial values.
#include "game/components/manual_rotate.h"

class RotUpDown : public ManualRotate {
  VEL_TYPE(RotUpDown)

 public:
  // The travel at which it comes free, and where and how fast it slides out then.
  static constexpr float kFreeAt = -0.15f;
  static constexpr float kEndZ = -1.886f;
  static constexpr float kEndTime = 1.15f;
  static constexpr const char* kClickSnd = "FOY_Box_BottomDial_Rotate_click_04";

  // ---- scene fields ----
  int dir = 1;
  float dis = 0;  // accumulated travel
  float scalet = 0.01f;
  float sndSegment = 0.01f;  // travel between two clicks

  // ---- state ----
  bool canRun = false;
  int curSndIndex = 0;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  void turnOff() override;
  void onDrag(const eng::Finger& f) override;
  void update() override;
  // Restored finished: already out (local z at kEndZ) and no longer turning.
  void doSaveFinish() override;

  // Slides out and completes the step.
  void showEnd();
};
