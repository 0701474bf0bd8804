#pragma once
// A place where a held tool is used: releasing the dragged tool `itemId` on it uses the tool
// up and completes the step. Until then the target is invisible (needHideSelf): `hideObj` is
// hidden, or without one the item's own mesh; applying the tool shows it.
//
// The touch dispatch reaches it as a ToolDropTarget when a tool is released over it.
#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"
#include "game/room/tool_drop.h"

class UseItem : public BaseActionItem, public ToolDropTarget {
  VEL_TYPE(UseItem)

 public:
  int itemId = 0;  // the tool that must be applied
  bool needRotCamForHint = false;
  bool needHideSelf = true;
  eng::Ref<eng::SceneObject> hideObj;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  // Applies the selected tool when it is the right one. Returns none.
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // Shows the applied tool in place.
  void doSaveFinish() override;
  // Ready, in the step list, and the bar holds the tool.
  bool canShowTip() override;
  // The bar flies the held tool here, and it is applied when it arrives.
  void showTip() override;

  // ---- ToolDropTarget ----
  void onToolDrop(const eng::Finger& f) override { onDown(f); }
  int acceptsToolId() const override { return hasFinish ? -1 : itemId; }

 private:
  // True when the tool was applied and the step completed.
  bool applyTool();
  void setShown(bool shown);
  void flyToolHere();
};
