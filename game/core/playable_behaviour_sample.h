#pragma once
// The room scripts' timeline clip kind "PlayableBehaviourSample": a clip with one exposed
// scene reference whose object decides, when the timeline's graph starts, what the clip does:
//
// - an object carrying a camera path (Tesh_CameraPath): CameraPathPlayable scrubs the path.
//   At graph start the path's play time becomes the clip's duration. Each frame, with
//   p = clip time / clip duration and n = the path's waypoint count (plus 1 when it loops)
//   - 1, c = n * p; the segment k is the number of times 1 can be taken from c while c > 1,
//   and what remains (0 < c <= 1, 0 only at the very start) is the progress inside it. The
//   path is put at segment k, progress c, and the camera placed there.
// - anything else: PlayableAnim scrubs the object's animator (logged " type = Animator ", or
//   " type = null " when it has none). At graph start the animator is frozen (speed 0); each
//   frame its current state is put at normalised time p and applied with a zero step, and
//   it is frozen again.
#include <memory>

#include "engine/anim/timeline_clip.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng
class Tesh_CameraPath;

class PlayableBehaviourSample {
 public:
  static constexpr const char* kKindName = "PlayableBehaviourSample";

  // Registers the clip kind with the timeline (the core registration does it).
  static void registerKind();
  // The behaviour for a clip whose exposed reference is `showNumberText`.
  static std::unique_ptr<eng::TimelineClipBehaviour> create(eng::SceneObject* showNumberText, double clipDuration);

  // Segment and progress of a path with `pointCount` waypoints at clip fraction p (clamped
  // to [0, 1]); false when the path has no segment.
  struct PathPlace {
    int segment = 0;
    float fraction = 0;
  };
  static bool pathPlaceAt(int pointCount, bool looped, double p, PathPlace& out);
};

class CameraPathPlayable : public eng::TimelineClipBehaviour {
 public:
  explicit CameraPathPlayable(Tesh_CameraPath* path);
  void graphStart() override;
  void processFrame(double clipTime, double clipDuration) override;
  double clipDuration = 0;

 private:
  eng::Ref<Tesh_CameraPath> path_;
  bool warned_ = false;
};

class PlayableAnim : public eng::TimelineClipBehaviour {
 public:
  explicit PlayableAnim(eng::Animator* animator);
  void graphStart() override;
  void processFrame(double clipTime, double clipDuration) override;

 private:
  eng::Ref<eng::Animator> animator_;
};
