#pragma once
// The screen-to-world conversion of the chapter's pieces that a finger drags along a track (the
// finger-input library's path-closest mode): the piece goes to the point of its track closest
// to the camera's ray through the finger. The track's points are in the space of the piece's
// parent, where its local position lives.
//
// drag() is one frame of the free drag with track compensation: the piece's screen point moved
// by the finger's delta and by what the piece could not follow before (deltaDifference) is
// converted; the part of the finger's movement the piece did not follow this frame is added to
// deltaDifference, so that the piece catches up where its track allows. The caller drops
// deltaDifference on release.
#include "engine/input/finger_path.h"
#include "engine/math/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

struct TrackDepth {
  eng::FingerPath path;                        // scene "points"
  unsigned layers = eng::kDefaultRaycastMask;  // not read
  float distance = 0;                          // not read
  eng::Ref<eng::Camera> camera;                // none: the touch dispatch's camera

  // Scene fields "points", "layers", "distance", "camera".
  void fields(eng::FieldVisitor& v);

  // One drag frame of `piece` along `track`, seen by `cam` on a screen of `screenSize`, the
  // finger having moved `fingerDelta`; the piece goes at most `maxStep` world units along the
  // track (negative: no limit). Returns how far the piece moved in the world (zero when the
  // track has no point: the piece stays).
  static eng::Vec3 drag(eng::SceneObject& piece, const eng::FingerPath& track, const eng::Camera& cam,
                        eng::Vec2 fingerDelta, eng::Vec2& deltaDifference, eng::Vec2 screenSize, float maxStep);

  // The world length of `length` units of `o`'s parent's space (its smallest axis), for a
  // step limit given in those units.
  static float worldLength(const eng::SceneObject& o, float length);
};
