#pragma once
// Turns finger 0 into pointer events on interface elements (see UiPointerHandler): the
// element under the finger is the front-most hit, or its nearest parent with an enabled
// handler component. One per scene at most.
//
// A press over A: enter A, down A. Moving to B while pressed: exit A, enter B. Lifting over
// B: up A (the element that got the down), click A only when B is A, then exit B (a lifted
// finger hovers nothing). Buttons are not clicked here; the game's touch dispatch does that.
#include "engine/input/finger.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace eng {

class UiEvents : public Component {
  VEL_TYPE(UiEvents)

 public:
  // The layers the pointer sees.
  unsigned layerMask = kAllLayers;

  UiEvents() { setProcess(kUpdate); }

  void awake() override;
  void update() override;
  // A hidden or disabled UiEvents lets go: exit and up (without click) are sent.
  void onDisable() override;

  SceneObject* hovered() const { return hovered_.get(); }
  SceneObject* pressed() const { return pressed_.get(); }

 private:
  SceneObject* elementAt(Vec2 px);
  void setHovered(SceneObject* o, const Finger& f);
  void release(const Finger& f, SceneObject* under);

  Ref<SceneObject> hovered_;
  Ref<SceneObject> pressed_;
  Finger last_;
};

}  // namespace eng
