#pragma once
// The lotus flower of the lotus pad line (SwipeLineGame): pressed, it takes the finger, and
// each frame of the drag it goes to the point of the puzzle's track (SwipeLineGame::path, the
// pads in line around it) closest to the finger's ray, at most SwipeLineGame::kMaxStep of the
// pool's units a frame, with the finger's lead kept for the next frames (TrackDepth::drag).
// Every frame it moves, the puzzle looks for an arrival. Once the puzzle is solved, or while
// its hint plays, it takes no finger and does not move.
#include "engine/math/math.h"
#include "game/chapters/ch15/track_depth.h"
#include "game/components/drag_camera.h"
#include "game/room/base_touch_object.h"

namespace eng {
class Camera;
}
class SwipeLineGame;

class HehuaItem : public BaseTouchObject {
  VEL_TYPE(HehuaItem)

 public:
  // Squared distance below which the flower has not moved.
  static constexpr float kSame = 1e-10f;

  // ---- scene fields ----
  eng::Ref<SwipeLineGame> game;
  TrackDepth ScreenDepth;  // its camera; the track is the puzzle's, its own points are not read
  float Dampening = -1;    // not read
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};  // not read
  eng::Ref<eng::SceneObject> finalTransform;
  eng::Ref<eng::Camera> cameraSelf;

  void fields(eng::FieldVisitor& v) override;

  // Called by the puzzle's ready.
  void ready(SwipeLineGame* g);
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;

  // The flower (finalTransform once ready, else this object).
  eng::SceneObject* body() const;

 private:
  eng::Camera* camera();
  DragCamera camera_;
};
