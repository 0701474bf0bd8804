/*
 * Moves a camera along Bezier segments between waypoints, one step per frame, inside a scheduler
 * coroutine. PlayPath checks the request, prepares curves and rotations and starts playRoutine,
 * which advances the segment index and progress and lets RefreshTransform turn them into a camera
 * pose. Both the natural end and an outside stop go through StopPath, which restores waypoint 0,
 * runs pathStop and may hand over to the rig. Callbacks can play or stop the path again from
 * inside, so generation_ is compared after each callback to see whether the caller is still the
 * current play.
 */
#include "game/room/tesh_camera_path.h"

#include <algorithm>
#include <cmath>

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/room_script.h"

namespace {

// Yaw above which a waypoint's rotation is rebuilt with a roll of -360.
constexpr float kNegatedYaw = 270;
// Shortest quaternion that can still be taken for a rotation.
constexpr float kMinQuatLength = 1e-6f;
// Duration of the rig's hand-over move at the end of a path.
constexpr float kEndGotoRoomTime = 0.01f;

const char* curveTypeName(Tesh_ECurveType t) {
  switch (t) {
    case Tesh_ECurveType::EaseInAndOut: return "EaseInAndOut";
    case Tesh_ECurveType::Linear: return "Linear";
    case Tesh_ECurveType::Custom: return "Custom";
  }
  return "?";
}

}  // namespace

// ---- curves ----

void Tesh_CurveKey::fields(eng::FieldVisitor& v) {
  v.field("t", t);
  v.field("value", value);
}

// Overwrites the authored keys. The two end keys are just a record of the shape, since evaluate
// works from shape_ and reads keys for Shape::Keys alone.
void Tesh_Curve::setSmoothInOut() {
  keys = {{0, 0}, {1, 1}};
  shape_ = Shape::SmoothInOut;
}

void Tesh_Curve::setLinear() {
  keys = {{0, 0}, {1, 1}};
  shape_ = Shape::Line;
}

// The smooth shape at t = 0.25 gives 0.0625 * 2.5 = 0.15625, a slow start. With keys (0, 0), (0.5,
// 0.8), (1, 1), t = 0.75 lies halfway between the last two and gives 0.9. Key values are not
// clamped, so a custom curve may return less than 0 or more than 1.
float Tesh_Curve::evaluate(float t) const {
  switch (shape_) {
    case Shape::SmoothInOut: {
      const float c = std::clamp(t, 0.0f, 1.0f);
      return c * c * (3 - 2 * c);
    }
    case Shape::Line: return std::clamp(t, 0.0f, 1.0f);
    case Shape::Keys: break;
  }
  if (keys.empty()) return 0;
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Tesh_CurveKey& a = keys[i];
    const Tesh_CurveKey& b = keys[i + 1];
    // Skips every pair that ends at or before t, so a.t <= t < b.t holds below and the span is
    // positive. Of two inner keys at the same time the later one wins at that time, which makes a
    // step in the curve.
    if (t >= b.t) continue;
    const float span = b.t - a.t;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((t - a.t) / span);
  }
  return keys.back().value;
}

// ---- scene records ----

void Tesh_Point::fields(eng::FieldVisitor& v) {
  v.field("position", position);
  // The quaternion as [x, y, z, w]; kept raw here and checked when the path is prepared.
  eng::Vec4 q(rotation.x, rotation.y, rotation.z, rotation.w);
  // The value before the visit shows whether the visitor supplied a rotation. If nothing changed,
  // the stored quaternion is left exactly as it was.
  const eng::Vec4 qBefore = q;
  v.field("rotation", q);
  if (q != qBefore) rotation = eng::Quat(q.w, q.x, q.y, q.z);
  // Or as Euler degrees; given, it wins over the quaternion.
  const float len = std::sqrt(rotation.w * rotation.w + rotation.x * rotation.x + rotation.y * rotation.y +
                              rotation.z * rotation.z);
  // The Euler angles offered to the visitor come from a unit copy of the quaternion. One too short
  // to normalise offers zero angles instead of dividing by almost nothing.
  eng::Vec3 e = len > kMinQuatLength ? eng::quatToEuler(rotation * (1.0f / len)) : eng::Vec3(0.0f);
  const eng::Vec3 eBefore = e;
  v.field("rotationEuler", e);
  if (e != eBefore) rotation = eng::eulerToQuat(e);
  v.field("handleprev", handleprev);
  v.field("handlenext", handlenext);
  v.field("curveTypeRotation", curveTypeRotation);
  v.field("rotationCurve", rotationCurve.keys);
  v.field("curveTypePosition", curveTypePosition);
  v.field("positionCurve", positionCurve.keys);
  v.field("chained", chained);
}

void Tesh_PathVisual::fields(eng::FieldVisitor& v) {
  v.field("pathColor", pathColor);
  v.field("inactivePathColor", inactivePathColor);
  v.field("frustrumColor", frustrumColor);
  v.field("handleColor", handleColor);
}

// ---- the component ----

void Tesh_CameraPath::fields(eng::FieldVisitor& v) {
  v.field("useMainCamera", useMainCamera);
  v.field("selectedCamera", selectedCamera);
  v.field("lookAtTarget", lookAtTarget);
  v.field("target", target);
  v.field("playOnAwake", playOnAwake);
  v.field("playOnAwakeTime", playOnAwakeTime);
  v.field("points", points);
  v.field("visual", visual);
  v.field("looped", looped);
  v.field("alwaysShow", alwaysShow);
  v.field("afterLoop", afterLoop);
  v.field("EndGotoRoom", EndGotoRoom);
  v.field("endGotoRoom", endGotoRoom);
  v.field("playTime", playTime);
}

std::string Tesh_CameraPath::where() const { return object() ? object()->path() : std::string("(no object)"); }

// The camera and curves are made ready before the start-up play, which needs both. That play
// starts from the camera's current pose at scene speed: the default 10 s takes 10 / 1.75, about
// 5.7 s.
void Tesh_CameraPath::start() {
  resolveCamera();
  if (EndGotoRoom && !endGotoRoom)
    eng::log::warning(where(), " Tesh_CameraPath: EndGotoRoom is set but endGotoRoom is not; the camera stays where "
                               "the path ends");
  if (afterLoop != Tesh_EAfterLoop::Continue && afterLoop != Tesh_EAfterLoop::Stop) {
    eng::log::warning(where(), " Tesh_CameraPath: afterLoop ", static_cast<int>(afterLoop),
                      " is not a Tesh_EAfterLoop; using Continue");
    afterLoop = Tesh_EAfterLoop::Continue;
  }
  prepare();
  if (playOnAwake) PlayPath(playOnAwakeTime, true, room_script::kSceneSpeed);
}

void Tesh_CameraPath::resolveCamera() {
  // Set before the lookups, so that camera() does not repeat them and their errors on each call
  // when no camera is found.
  cameraResolved_ = true;
  eng::Camera* main = eng::Camera::main(world());
  if (!main) eng::log::error("There is no main camera in the scene!");
  if (useMainCamera) {
    selectedCamera = main;
  } else if (!selectedCamera) {
    selectedCamera = main;
    eng::log::error("No camera selected for following path, defaulting to main camera");
  }
  if (lookAtTarget && !target) {
    lookAtTarget = false;
    eng::log::error("No target selected to look at, defaulting to normal rotation");
  }
}

// May return null, and callers check for it. Before the component has awoken, world() is not
// touched and the selected camera is returned as it stands.
eng::Camera* Tesh_CameraPath::camera() {
  if (!hasAwoken()) return selectedCamera.get();
  if (!cameraResolved_) resolveCamera();
  // The main camera of a path that follows it may have been replaced since.
  if (useMainCamera && !selectedCamera) selectedCamera = eng::Camera::main(world());
  return selectedCamera.get();
}

void Tesh_CameraPath::prepare() {
  prepareCurves();
  normaliseRotations();
  prepared_ = true;
}

void Tesh_CameraPath::prepareCurves() {
  for (std::size_t i = 0; i < points.size(); ++i) {
    Tesh_Point& p = points[i];
    // Runs again on every play, so it must be repeatable: the shape tests leave a curve that was
    // already replaced alone. An unknown type is corrected first, because the switch below has no
    // default case.
    auto prepareOne = [&](Tesh_ECurveType& type, Tesh_Curve& curve, const char* name) {
      if (type != Tesh_ECurveType::EaseInAndOut && type != Tesh_ECurveType::Linear &&
          type != Tesh_ECurveType::Custom) {
        eng::log::warning(where(), " Tesh_CameraPath: points[", i, "] curve type ", static_cast<int>(type), " of ",
                          name, " is not a Tesh_ECurveType; using EaseInAndOut");
        type = Tesh_ECurveType::EaseInAndOut;
      }
      switch (type) {
        case Tesh_ECurveType::EaseInAndOut:
          if (curve.shape() != Tesh_Curve::Shape::SmoothInOut) curve.setSmoothInOut();
          break;
        case Tesh_ECurveType::Linear:
          if (curve.shape() != Tesh_Curve::Shape::Line) curve.setLinear();
          break;
        case Tesh_ECurveType::Custom:
          if (curve.shape() != Tesh_Curve::Shape::Keys) break;  // already replaced once
          if (curve.keys.empty()) {
            eng::log::warning(where(), " Tesh_CameraPath: points[", i, "].", name, " is ", curveTypeName(type),
                              " but has no keys; using a straight line");
            curve.setLinear();
          } else if (!std::is_sorted(curve.keys.begin(), curve.keys.end(),
                                     [](const Tesh_CurveKey& a, const Tesh_CurveKey& b) { return a.t < b.t; })) {
            eng::log::warning(where(), " Tesh_CameraPath: points[", i, "].", name,
                              " keys are not in time order; sorting them");
            // Stable, because evaluate lets the later of two keys with equal times win; their
            // authored order has to survive the sort.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const Tesh_CurveKey& a, const Tesh_CurveKey& b) { return a.t < b.t; });
          }
          break;
      }
    };
    prepareOne(p.curveTypeRotation, p.rotationCurve, "rotationCurve");
    prepareOne(p.curveTypePosition, p.positionCurve, "positionCurve");
  }
}

void Tesh_CameraPath::normaliseRotations() {
  for (std::size_t i = 0; i < points.size(); ++i) {
    eng::Quat& q = points[i].rotation;
    const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written as a negated comparison so that a NaN length also fails it; an infinite length is
    // caught by isfinite.
    if (!(len > kMinQuatLength) || !std::isfinite(len)) {
      eng::log::warning(where(), " Tesh_CameraPath: points[", i, "].rotation is not a rotation; using identity");
      q = eng::Quat(1, 0, 0, 0);
    } else {
      q = q * (1.0f / len);
    }
    // Pitch and yaw kept, roll 0; a yaw above 270 takes the roll -360 (the negated quaternion).
    const eng::Vec3 e = eng::quatToEuler(q);
    // A roll of -360 halves to -180 in the quaternion, flipping all four signs but not the
    // orientation. For yaw 350 followed by yaw 10, the flip puts both quaternions on the same
    // side, so the uncorrected lerp turns 20 degrees through 0 and not 340 the other way.
    q = eng::eulerToQuat(eng::Vec3(e.x, e.y, e.y > kNegatedYaw ? -360.0f : 0.0f));
  }
}

void Tesh_CameraPath::restoreStart() {
  if (!startReplaced_) return;
  startReplaced_ = false;
  if (points.empty()) return;
  points[0].position = savedStartPosition_;
  points[0].rotation = savedStartRotation_;
}

// A routine_ of 0 means that none is running, so repeated calls do nothing.
void Tesh_CameraPath::stopRoutine() {
  if (routine_ != 0 && hasAwoken()) world().scheduler().stop(routine_);
  routine_ = 0;
}

// Replacing a running play does not go through StopPath, so pathStop does not run for the play
// that is cut short.
void Tesh_CameraPath::PlayPath(float time, bool needLerp, float scaleT) {
  if (!hasAwoken() || !object()) {
    eng::log::error("Tesh_CameraPath.PlayPath: the path is not in a live scene; not played");
    return;
  }
  if (points.size() < 2) {
    eng::log::error(where(), " Tesh_CameraPath.PlayPath: ", points.size(),
                    " waypoint(s); a path needs at least two; not played");
    return;
  }
  if (time <= 0) time = playTime;
  const float duration = time / scaleT;
  // Catches a zero, negative or NaN scaleT as well: dividing by 0 gives infinity, which isfinite
  // rejects.
  if (!(duration > 0) || !std::isfinite(duration)) {
    eng::log::error(where(), " Tesh_CameraPath.PlayPath: duration ", time, " s / scaleT ", scaleT,
                    " is not a positive time; not played");
    return;
  }

  // Placed after all the checks, since a refused play has no end at which anything would switch
  // input on again.
  world().input().setOff();
  prepareCurves();
  // Must come before the start pose is saved below. Otherwise a play that interrupts another would
  // save the earlier camera pose as the authored waypoint 0.
  restoreStart();
  eng::Camera* cam = camera();
  // Without a camera the play still runs its full time and reaches StopPath, so scripts waiting on
  // pathStop go on.
  if (cam) {
    eng::SceneObject* camObj = cam->object();
    if (needLerp) {
      savedStartPosition_ = points[0].position;
      savedStartRotation_ = points[0].rotation;
      startReplaced_ = true;
      points[0].position = camObj->position();
      points[0].rotation = camObj->rotation();
    } else {
      camObj->setPosition(points[0].position);
      camObj->setRotation(points[0].rotation);
    }
  }
  // Repeated after waypoint 0 may have taken the camera's rotation, so that this pose follows the
  // same roll rule as the authored ones.
  normaliseRotations();
  prepared_ = true;

  paused = false;
  playing = true;
  stopRoutine();
  ++generation_;
  routine_ = world().scheduler().start(this, playRoutine(duration, generation_));
}

eng::Routine Tesh_CameraPath::playRoutine(float duration, std::uint64_t generation) {
  UpdateTimeInSeconds(duration);
  currentWaypointIndex = 0;
  while (currentWaypointIndex < static_cast<int>(points.size())) {
    currentTimeInWaypoint = 0;
    // Each step counts the frame it runs in: a play asked for between frames moves first in
    // the next one, so the camera is seen at waypoint 0 before it leaves.
    while (currentTimeInWaypoint < 1) {
      co_await eng::nextFrame();
      // A paused path keeps waking each frame but adds no time, so it resumes from the same
      // progress.
      if (paused) continue;
      // With 2 s per segment, a 0.5 s frame adds 0.25. The last step may pass 1; the built-in
      // shapes clamp it and keyed curves hold their last value, so nothing overshoots in time.
      currentTimeInWaypoint += world().time().deltaTime / timePerSegment;
      RefreshTransform();
    }
    ++currentWaypointIndex;
    if (updateIndex) {
      // Called through a copy, so the callback may replace or clear updateIndex while it runs.
      std::function<void(int)> fn = updateIndex;
      fn(currentWaypointIndex);
      if (generation != generation_) co_return;  // the callback stopped or restarted the path
    }
    // An open path of 3 waypoints has 2 segments and ends when the index reaches 2. A looped one
    // goes on through the closing segment and leaves the while loop at index 3, after one round.
    if (currentWaypointIndex == static_cast<int>(points.size()) - 1 && !looped) {
      // Cleared first, so that stopRoutine inside StopPath does not stop the coroutine that is
      // calling it.
      routine_ = 0;  // this routine ends with the stop
      StopPath();
      co_return;
    }
  }
  routine_ = 0;
  StopPath();
}

// Does not test whether the path is playing: a call on an idle path also runs pathStop and the
// hand-over.
void Tesh_CameraPath::StopPath() {
  paused = false;
  playing = false;
  stopRoutine();
  const std::uint64_t generation = ++generation_;
  // Done before pathStop, so a callback that plays the path again finds the authored waypoint 0.
  restoreStart();
  if (pathStop) {
    std::function<void()> fn = pathStop;
    fn();
    if (generation != generation_) return;  // pathStop played the path again
  }
  if (!EndGotoRoom || !endGotoRoom) return;
  KestCamerManager* rig = KestCamerManager::instance();
  if (!rig) {
    eng::log::error(where(), " Tesh_CameraPath.StopPath: no camera rig to take over at ",
                    endGotoRoom->object()->name(), "; finger input switched on");
    // With no rig to take over, input that PlayPath switched off would otherwise stay off.
    if (hasAwoken()) world().input().setOn();
    return;
  }
  rig->resetToCamera();
  rig->gotoRoomOn(endGotoRoom.get(), nullptr, kEndGotoRoomTime, false, nullptr);
}

void Tesh_CameraPath::RefreshTransform() {
  // Lets a caller that sets the index and progress itself, without a play, get prepared curves and
  // rotations too.
  if (!prepared_) prepare();
  if (points.empty()) {
    if (!refreshWarned_) eng::log::warning(where(), " Tesh_CameraPath.RefreshTransform: the path has no waypoints");
    refreshWarned_ = true;
    return;
  }
  eng::Camera* cam = camera();
  if (!cam) return;
  eng::SceneObject* o = cam->object();
  // The position is set first because the look-at direction below is measured from the camera's
  // new place.
  o->setPosition(GetBezierPosition(currentWaypointIndex, currentTimeInWaypoint));
  if (lookAtTarget && target)
    o->setRotation(eng::lookRotation(eng::normalizeOrZero(target->position() - o->position())));
  else
    o->setRotation(GetLerpRotation(currentWaypointIndex, currentTimeInWaypoint));
}

void Tesh_CameraPath::UpdateTimeInSeconds(float seconds) {
  const int segments = static_cast<int>(points.size()) - 1 + (looped ? 1 : 0);
  if (points.size() < 2 || segments <= 0) {
    eng::log::warning(where(), " Tesh_CameraPath.UpdateTimeInSeconds: ", points.size(),
                      " waypoint(s) make no segment; timePerSegment stays ", timePerSegment);
    return;
  }
  timePerSegment = seconds / static_cast<float>(segments);
}

int Tesh_CameraPath::GetNextIndex(int i) const {
  return i >= static_cast<int>(points.size()) - 1 ? 0 : i + 1;
}

// An empty list would give std::clamp an upper bound of -1 below its lower bound of 0, which is
// undefined, so both callers return early when there are no points.
std::size_t Tesh_CameraPath::clampIndex(int i) const {
  return static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(points.size()) - 1));
}

// Repeated linear mixing (de Casteljau). On one axis, with points at 0 and 10 and handles +3 and
// -3, the control points are 0, 3, 7, 10; s = 0.5 gives 1.5, 5, 8.5, then 3.25, 6.75, then 5. The
// easing comes from the waypoint the segment leaves, and an s outside 0 to 1 extrapolates beyond
// the ends.
eng::Vec3 Tesh_CameraPath::GetBezierPosition(int i, float t) const {
  if (points.empty()) return eng::Vec3(0.0f);
  const Tesh_Point& a = points[clampIndex(i)];
  const Tesh_Point& b = points[static_cast<std::size_t>(GetNextIndex(static_cast<int>(clampIndex(i))))];
  const float s = a.positionCurve.evaluate(t);
  const eng::Vec3 p0 = a.position;
  const eng::Vec3 p1 = a.position + a.handlenext;
  const eng::Vec3 p2 = b.position + b.handleprev;
  const eng::Vec3 p3 = b.position;
  const eng::Vec3 q0 = glm::mix(p0, p1, s);
  const eng::Vec3 q1 = glm::mix(p1, p2, s);
  const eng::Vec3 q2 = glm::mix(p2, p3, s);
  const eng::Vec3 r0 = glm::mix(q0, q1, s);
  const eng::Vec3 r1 = glm::mix(q1, q2, s);
  return glm::mix(r0, r1, s);
}

// Uses the leaving waypoint's rotation curve, separate from its position curve, so turning and
// moving can be eased differently over the same segment.
eng::Quat Tesh_CameraPath::GetLerpRotation(int i, float t) const {
  if (points.empty()) return eng::Quat(1, 0, 0, 0);
  const Tesh_Point& a = points[clampIndex(i)];
  const Tesh_Point& b = points[static_cast<std::size_t>(GetNextIndex(static_cast<int>(clampIndex(i))))];
  return eng::nlerpRaw(a.rotation, b.rotation, a.rotationCurve.evaluate(t));
}
