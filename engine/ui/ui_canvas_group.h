#pragma once
// Fades and switches a whole subtree: its alpha multiplies into every graphic below, and
// with interactable or blocksRaycasts off, buttons below stop clicking or graphics below stop
// being hit. Only enabled groups count.
#include "engine/scene/component.h"

namespace eng {

class UiCanvasGroup : public Component {
  VEL_TYPE(UiCanvasGroup)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void fields(FieldVisitor& v) override;

  // The product of the alphas of the groups on `o` and its parents.
  static float alphaAbove(const SceneObject* o);
  // Whether every group on `o` and its parents is interactable / blocks raycasts.
  static bool interactableAbove(const SceneObject* o);
  static bool blocksRaycastsAbove(const SceneObject* o);
};

}  // namespace eng
