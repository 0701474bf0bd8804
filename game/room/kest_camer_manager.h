#pragma once
// The camera rig of a chapter. The rig object (this component's object) stands at the pivot
// of the current room part and carries the view rotation (pitch, yaw, no roll); the camera
// (camTransform) is its child at (0, 0, -distance). In the initial room the distance is 0
// and the player looks around; in deeper parts the camera orbits the part's pivot within
// the part's pitch and yaw limits.
//
// Naming is crossed on purpose: the rig's x family is pitch and takes the part's y limits
// (yMin, yMax); its y family is yaw and takes the part's x limits (xMin, xMax).
//
// Every Euler angle read back from a transform is wrapped with baseOff: above 220 it reads
// as angle - 360, so angles lie in (-140, 220].
//
// Moves between parts (gotoRoomOn, goBack, the scripted flights) switch finger input off at
// their start and on again at their end (gotoLayer); while input is off the rig holds still
// unless a hint turn is running (isTipForRot).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"
#include "game/core/scene_singleton.h"

class BaseRoomPart;

class KestCamerManager : public eng::Component, public SceneSingleton<KestCamerManager> {
  VEL_TYPE(KestCamerManager)

 public:
  // Wrap threshold of every angle read back from a transform.
  static inline int baseOff = 220;

  // ---- scene fields ----
  eng::Ref<eng::SceneObject> camTransform;
  // Helper holding the destination pivot and orientation of a move, and its child at the
  // destination camera offset (created at start when the scene has none).
  eng::Ref<eng::SceneObject> tar;
  eng::Ref<eng::SceneObject> tarCam;
  // Degrees per pixel of drag: pitch per vertical pixel, yaw per horizontal pixel.
  float ySensitivity = 0.2f, xSensitivity = 0.2f;
  // Scene units per second of a move, and the shortest move.
  float moveSpeed = 28;
  float minMoveTime = 0.25f;

  // ---- state ----
  bool yLimit = false;  // yaw limits apply
  float yMinLimit = 0, yMaxLimit = 0;
  bool xLimit = false;  // pitch limits apply
  float xMinLimit = 0, xMaxLimit = 0;
  float x = 0, y = 0;                // target pitch and yaw
  float currentX = 0, currentY = 0;  // shown pitch and yaw, damped toward x, y
  eng::Ref<BaseRoomPart> curRoom;    // the part the rig is in or moving to
  eng::Ref<BaseRoomPart> initRoom;
  bool isFirstLayer = true;
  float dofStart = 10, dofEnd = 11;
  std::function<void()> moveOverCall;
  // A hint is turning the camera: the rig follows x, y even while input is off. Cleared by
  // a drag, at the start of every move, by endTipRot(), and on its own once the hint has
  // stopped turning and the view has caught up.
  bool isTipForRot = false;
  // Duration of the last move started (seconds).
  float lastMoveTime = 0;

  KestCamerManager() { setProcess(kLateUpdate); }
  static KestCamerManager* GetInstance() { return instance(); }

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void lateUpdate() override;

  // Called once by the room manager at chapter start.
  void setInitRoom(BaseRoomPart* part);

  // ---- turning ----
  // By a finger's screen delta in pixels (first layer: scaled by 0.75, signs inverted).
  void dragRotate(const eng::Vec2& delta);
  // By a delta without the first-layer scaling; the hint's turn passes flag = true.
  void Rotate(const eng::Vec2& delta, bool flag);
  // The hint's turn is over.
  void endTipRot() { isTipForRot = false; }
  // Stop a pending turn: the targets take the shown angles.
  void setDown();
  void stop() { setDown(); }

  // ---- moves ----
  // To go-to part `index` of the current part; nothing when there is no such part.
  void gotoRoomOn(int index);
  // The move to `part`. `tarObj` gives the destination orientation (else the part's
  // lookAtPoint, else computed), `times` the duration (0: from the distance), `isBack` a
  // move up the tree (the camera keeps its own orientation), `callBack` runs once at the end.
  void gotoRoomOn(BaseRoomPart* part, eng::SceneObject* tarObj = nullptr, float times = 0, bool isBack = false,
                  std::function<void()> callBack = {});
  // Jumps to a part without animation.
  void gotoRoomOnNow(BaseRoomPart* part);
  // The back control: only while the chapter controller allows it.
  void goBack();
  // Back up one level (closes an open pop-up instead); doBackFun runs at the end of the move.
  void goBack(std::function<void()> doBackFun);
  // Scripted flight of the camera to `tarObj`'s pose over t seconds, then into newRoomPart.
  void updateByTrans(eng::SceneObject* tarObj, float t, BaseRoomPart* newRoomPart);
  // Scripted turn of the rig to `tarObj`'s yaw (the short way) over t seconds, then the
  // current part is entered again and backCall runs.
  void updateRotByTrans(eng::SceneObject* tarObj, std::function<void()> backCall, float t);
  // The rig takes the camera's world pose; the camera's local offset becomes zero.
  void resetToCamera();

  // A move (flight, back turn or scripted move) is running.
  bool isMoving() const;

  // ---- steps of the moves (public for room scripts and tools) ----
  void updateData(BaseRoomPart* part);
  void updateCam();
  void gotoLayer();

 private:
  eng::Routine LerpCamera(eng::Vec3 endPosition, eng::Quat endRotation, eng::Vec3 endDis, float duration,
                          float endDofStart, float endDofEnd);
  // Ends whatever move is running (routine and tweens), without its end.
  void stopMoves();
  // The start of every move into `part`: the running move stopped and the current part
  // turned off; false (logged, naming `move`) when there is no part.
  bool leaveCurrentFor(BaseRoomPart* part, const char* move);
  // Finger input on or off.
  void setInput(bool on);
  // Where the camera's world pose comes from (the camera, else the rig).
  eng::SceneObject* camObject() const;
  // The chapter's initial room: the room manager's, else the one given to setInitRoom.
  const BaseRoomPart* firstRoom() const;
  void ensureHelpers();

  eng::RoutineId lerpId_ = 0;
  bool tweenMove_ = false;              // the back turn or a scripted flight is running
  std::vector<std::uint64_t> moveTweens_;  // its tweens
  std::uint64_t moveGen_ = 0;           // bumped by every stop, so stale move ends do nothing
  std::uint64_t tipRotFrame_ = 0;       // frame of the last hint Rotate
};
