#pragma once
// The camera rig: the rig object stands at the pivot of the current room part, the camera
// (camTransform) sits behind it at (0, 0, -distance).
#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class BaseRoomPart;

class KestCamerManager : public eng::Component, public SceneSingleton<KestCamerManager> {
  VEL_TYPE(KestCamerManager)

 public:
  eng::Ref<eng::SceneObject> camTransform;
  eng::Ref<eng::SceneObject> tar;
  eng::Ref<BaseRoomPart> initRoom;
  float dofStart = 10, dofEnd = 11;
  float distance = 0;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  void setInitRoom(BaseRoomPart* part);
  // Enters a room part. Until the camera flights arrive this is the jump of gotoRoomOnNow.
  void gotoRoomOn(BaseRoomPart* part);
  // Jumps to a room part without animation.
  void gotoRoomOnNow(BaseRoomPart* part);

 private:
  void placeAt(BaseRoomPart* part, bool usePitchMiddle);
};
