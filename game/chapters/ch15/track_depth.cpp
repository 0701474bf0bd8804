/*
 * Moves a piece along its track by casting a camera ray through the shifted screen point, and
 * carries over the screen distance the piece did not cover. drag() relies on the caller keeping
 * deltaDifference between frames.
 */
#include "game/chapters/ch15/track_depth.h"

#include <algorithm>
#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

void TrackDepth::fields(eng::FieldVisitor& v) {
  v.field("points", path.points);
  int mask = static_cast<int>(layers);
  v.field("layers", mask);
  layers = static_cast<unsigned>(mask);
  v.field("distance", distance);
  v.field("camera", camera);
}

eng::Vec3 TrackDepth::drag(eng::SceneObject& piece, const eng::FingerPath& track, const eng::Camera& cam,
                           eng::Vec2 fingerDelta, eng::Vec2& deltaDifference, eng::Vec2 screenSize, float maxStep) {
  const eng::Vec3 before = piece.position();
  const eng::Vec2 s0(cam.worldToScreenPoint(before, screenSize));
  if (track.count() > 0) {
    const eng::Ray ray = cam.screenPointToRay(s0 + fingerDelta + deltaDifference, screenSize);
    eng::SceneObject* parent = piece.parent();
    const eng::Mat4 toWorld = parent ? parent->localToWorld() : eng::Mat4(1.0f);
    if (const std::optional<eng::Vec3> p = track.closestToRay(ray, piece.localPosition(), maxStep, toWorld))
      piece.setLocalPosition(*p);
  }
  const eng::Vec2 s1(cam.worldToScreenPoint(piece.position(), screenSize));
  // If the finger moves 10 pixels and the piece follows for 6, 4 are carried into the next frame's
  // ray. On an empty track the whole delta is carried.
  deltaDifference += fingerDelta - (s1 - s0);
  return piece.position() - before;
}

float TrackDepth::worldLength(const eng::SceneObject& o, float length) {
  const eng::SceneObject* parent = o.parent();
  if (!parent) return length;
  // Mirrored axes count by size: a scale of (2, -1, 3) gives a factor of 1.
  const eng::Vec3 s = glm::abs(parent->lossyScale());
  return length * std::min({s.x, s.y, s.z});
}
