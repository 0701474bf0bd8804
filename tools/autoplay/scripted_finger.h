#pragma once
// One touch of the headless platform's scripted fingers, as the autoplayer's finger.
#include "engine/input/scripted_fingers.h"
#include "tools/autoplay/finger_trace.h"

namespace autoplay {

class ScriptedFinger : public FingerTracePlayer::Finger {
 public:
  ScriptedFinger(eng::ScriptedFingers& fingers, int touchId) : fingers_(fingers), id_(touchId) {}
  void press(eng::Vec2 at) override { fingers_.press(id_, at); }
  void move(eng::Vec2 at) override { fingers_.move(id_, at); }
  void release() override { fingers_.release(id_); }
  bool isPressed() const override { return fingers_.isPressed(id_); }

 private:
  eng::ScriptedFingers& fingers_;
  int id_;
};

}  // namespace autoplay
