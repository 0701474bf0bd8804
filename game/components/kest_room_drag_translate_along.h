#pragma once
// A part dragged freely, without smoothing: on every drag frame the part's screen point
// moved by the finger's delta is turned into a world point by ScreenDepth and the part
// goes there. With TrackScreenPosition the movement the part could not follow is kept
// (deltaDifference) and added to the next frames, so the part catches up with the finger
// where the conversion allows; it is dropped on release. It completes no step.
//
// The slide sound "sliding_loop 1" is prepared at ready and never started; the first move
// sets its pitch and volume from the distance moved (0.05 units or more: full).
// KestRoomDragTranslatePlane behaves the same.
#include <memory>
#include <string>

#include "engine/input/screen_depth.h"
#include "game/components/drag_camera.h"
#include "game/interaction/base_action_item.h"

class Sound;

class KestRoomDragTranslateAlong : public BaseActionItem {
  VEL_TYPE(KestRoomDragTranslateAlong)

 public:
  static constexpr const char* kNoCamera = DragCamera::kNoCamera;
  static constexpr const char* kSlideSnd = "sliding_loop 1";
  // Distance moved in one frame that gives the slide sound full pitch and volume.
  static constexpr float kFullSoundMove = 0.05f;
  static constexpr float kMinPitch = 0.75f;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> Target;  // none: this object
  eng::ScreenDepth ScreenDepth;
  bool TrackScreenPosition = true;
  float Dampening = -1;  // not read
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};  // not read
  int sndTimes = 10;
  int curSndTimes = 0;

  // ---- set at ready ----
  eng::Ref<eng::SceneObject> finalTransform;
  std::shared_ptr<Sound> sliderSnd;
  // What the first move set on the slide sound.
  float sliderPitch = 1;
  float sliderVolume = 1;

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;

  eng::SceneObject* part();

 private:
  DragCamera camera_;
};
