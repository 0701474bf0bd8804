#pragma once
// The finger pointer of the first chapter's guide (placed near the back control): hidden as
// soon as it is created, shown and hidden by the guide's scripts. One per scene:
// FingerObjIn::instance(). Its object must start active in the scene, so that it is created
// (it hides itself); an object that starts hidden is never created and the guide finds no
// pointer.
#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class FingerObjIn : public eng::Component, public SceneSingleton<FingerObjIn> {
  VEL_TYPE(FingerObjIn)

 public:
  void awake() override;
  void show();
  void hide();
  bool shown() const;
};
