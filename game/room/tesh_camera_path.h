#pragma once
// The camera path player: one authored flight of the camera through a few waypoints, played
// on request by room scripts and scrubbed by the camera-path timeline clip.
//
// Segment i runs from waypoint i to the next one (GetNextIndex); a looped path adds a
// closing segment from the last waypoint back to the first. Along a segment the position
// follows the cubic Bezier curve through the two waypoints and their handles, the rotation
// the raw (unclamped, not sign-corrected) normalised lerp of the two waypoint rotations; each
// is timed by the waypoint's easing curve.
//
// While a path plays finger input is off. At its end the path either leaves the camera
// where it stopped (the room script goes on in pathStop and switches input on again, usually
// by moving the rig) or, with EndGotoRoom, hands the camera back to the rig at endGotoRoom.
//
// Waypoint rotations are normalised before every play: pitch and yaw are kept, the roll
// becomes 0, and a yaw above 270 is rebuilt with a roll of -360, which gives the negated
// quaternion and so decides which way the lerp turns toward and away from that waypoint.
//
// In the scene a waypoint's rotation is written either as the quaternion "rotation"
// [x, y, z, w] or as Euler degrees "rotationEuler" [pitch, yaw, roll] (the latter wins when
// both are given). Easing curves are lists of keys { "t", "value" }, read linearly between
// the keys and held before the first and after the last; only Custom curves keep them.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"

class BaseRoomPart;

enum class Tesh_ECurveType { EaseInAndOut = 0, Linear = 1, Custom = 2 };
enum class Tesh_EAfterLoop { Continue = 0, Stop = 1 };

// One key of an easing curve.
struct Tesh_CurveKey {
  float t = 0;
  float value = 0;
  void fields(eng::FieldVisitor& v);
};

// An easing curve from segment progress (0..1) to the curve parameter.
class Tesh_Curve {
 public:
  enum class Shape { Keys, SmoothInOut, Line };

  // The authored keys (the scene's list); read as they are when the shape is Keys.
  std::vector<Tesh_CurveKey> keys;

  // The smooth ease-in-out from (0, 0) to (1, 1) with zero slope at both ends
  // (3t^2 - 2t^3), or the straight line from (0, 0) to (1, 1); both hold outside [0, 1].
  void setSmoothInOut();
  void setLinear();
  Shape shape() const { return shape_; }

  // Linear between keys, held before the first and after the last; no keys give 0.
  float evaluate(float t) const;

 private:
  Shape shape_ = Shape::Keys;
};

// One waypoint, authored in the scene.
struct Tesh_Point {
  eng::Vec3 position{0.0f};            // world
  eng::Quat rotation{1, 0, 0, 0};      // world
  eng::Vec3 handleprev{0.0f};          // incoming Bezier handle, relative to position
  eng::Vec3 handlenext{0.0f};          // outgoing Bezier handle, relative to position
  Tesh_ECurveType curveTypeRotation = Tesh_ECurveType::EaseInAndOut;
  Tesh_Curve rotationCurve;
  Tesh_ECurveType curveTypePosition = Tesh_ECurveType::EaseInAndOut;
  Tesh_Curve positionCurve;
  bool chained = false;  // authoring flag only

  void fields(eng::FieldVisitor& v);
};

// Colours of the path's editor drawing; not used at run time.
struct Tesh_PathVisual {
  eng::Vec4 pathColor{1, 1, 0, 1};
  eng::Vec4 inactivePathColor{0.5f, 0.5f, 0.5f, 1};
  eng::Vec4 frustrumColor{1, 1, 1, 1};
  eng::Vec4 handleColor{0, 1, 1, 1};
  void fields(eng::FieldVisitor& v);
};

class Tesh_CameraPath : public eng::Component {
  VEL_TYPE(Tesh_CameraPath)

 public:
  // ---- scene fields, in declaration order ----
  bool useMainCamera = true;             // drive the scene's main camera
  eng::Ref<eng::Camera> selectedCamera;  // the camera the path moves
  bool lookAtTarget = false;             // face `target` instead of the waypoint rotations
  eng::Ref<eng::SceneObject> target;
  bool playOnAwake = false;
  float playOnAwakeTime = 10;  // seconds, for the start-up play
  std::vector<Tesh_Point> points;
  Tesh_PathVisual visual;  // editor drawing only
  bool looped = false;     // add the closing segment back to the first waypoint
  bool alwaysShow = true;  // editor drawing only
  Tesh_EAfterLoop afterLoop = Tesh_EAfterLoop::Continue;  // not read while playing
  bool EndGotoRoom = false;                // at the end, give the camera back to the rig...
  eng::Ref<BaseRoomPart> endGotoRoom;      // ...at this room part
  float playTime = 10;                     // seconds, when a play request gives none

  // ---- state ----
  int currentWaypointIndex = 0;       // the segment being travelled
  float currentTimeInWaypoint = 0;    // progress through it, 0 to 1 (may end a little past 1)
  float timePerSegment = 0;           // seconds
  bool paused = false;
  bool playing = false;
  std::function<void(int)> updateIndex;  // told each new segment index
  std::function<void()> pathStop;        // runs when the path stops

  void fields(eng::FieldVisitor& v) override;
  void start() override;

  // Plays the path over `time` seconds (<= 0: playTime) divided by scaleT. With needLerp
  // the flight starts where the camera is (waypoint 0 takes the camera's pose for this
  // play); without, the camera jumps to the authored waypoint 0 first. A path of fewer than
  // two waypoints or a duration that is not positive is logged and not played (input stays
  // as it was). A play while playing starts again from waypoint 0.
  void PlayPath(float time, bool needLerp, float scaleT);
  // Stops at once and runs the end actions (pathStop, then the hand-over to the rig).
  void StopPath();
  void PausePath() { paused = true; }
  void ResumePath() { paused = false; }
  bool IsPaused() const { return paused; }
  bool IsPlaying() const { return playing; }

  int GetCurrentWayPoint() const { return currentWaypointIndex; }
  void SetCurrentWayPoint(int i) { currentWaypointIndex = i; }
  float GetCurrentTimeInWaypoint() const { return currentTimeInWaypoint; }
  void SetCurrentTimeInWaypoint(float t) { currentTimeInWaypoint = t; }

  // Puts the camera at the pose of the current segment and progress, as one step of play.
  void RefreshTransform();
  // timePerSegment = seconds / (waypoints - 1, plus 1 when looped).
  void UpdateTimeInSeconds(float seconds);
  // 0 for the last waypoint's index, else i + 1.
  int GetNextIndex(int i) const;
  eng::Vec3 GetBezierPosition(int i, float t) const;
  eng::Quat GetLerpRotation(int i, float t) const;

  // The camera the path moves (resolved on first use when the path has not started yet).
  eng::Camera* camera();

 private:
  eng::Routine playRoutine(float duration, std::uint64_t generation);
  // Curves replaced by their shapes and rotations normalised (start, or the first use).
  void prepare();
  void prepareCurves();
  void normaliseRotations();
  // Resolves the camera and checks the look-at target (start, or the first use).
  void resolveCamera();
  void stopRoutine();
  std::string where() const;
  // The waypoint index clamped into the list (the list is not empty).
  std::size_t clampIndex(int i) const;

  eng::RoutineId routine_ = 0;
  std::uint64_t generation_ = 0;  // bumped by every play and stop, so a replaced routine ends
  bool prepared_ = false;
  bool cameraResolved_ = false;
  // A play that starts from the camera replaces waypoint 0 only for itself: the authored
  // pose is kept here and put back when that play stops or another play begins.
  void restoreStart();
  bool startReplaced_ = false;
  eng::Vec3 savedStartPosition_{0.0f};
  eng::Quat savedStartRotation_{1, 0, 0, 0};
  bool refreshWarned_ = false;
};
