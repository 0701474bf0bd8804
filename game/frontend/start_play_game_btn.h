#pragma once
// The start control of the menu room's title view. Touching it flies the camera to
// `firstRoom` (the hall), hides the control, stops the two decorations and fades the title
// out. Starting it (with its scene, and again on touch) asks the hall to move on to the
// current door (autoGoCurLevel).
#include "game/room/base_touch_object.h"

class BaseRoomPart;

class StartPlayGameBtn : public BaseTouchObject {
  VEL_TYPE(StartPlayGameBtn)
  VEL_INVOKABLE(StartPlayGameBtn)

 public:
  // ---- scene fields ----
  eng::Ref<BaseRoomPart> firstRoom;
  eng::Ref<eng::SceneObject> uiCont;
  eng::Ref<eng::SceneObject> btnCont;
  eng::Ref<eng::SceneObject> an0;
  eng::Ref<eng::SceneObject> an1;
  float fadeTime = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  void start() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;

  // What a touch does (also for an interface button calling it by name).
  void startPlay();
};
