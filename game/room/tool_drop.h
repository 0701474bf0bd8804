#pragma once
// The two seams between the touch dispatch and the item bar, which drags held tools onto
// the room.
//
// ToolDropTarget: implemented by every component that takes a dragged tool (use-targets, the
// hint's use-targets, the tool-driven wheel). When a tool is released, the touch dispatch
// casts a ray under the finger and calls onToolDrop on the first such component of the hit
// object; the target checks the tool itself. While the tool is dragged, acceptsToolId()
// tells whether the ghost may show that a release here will work.
//
// HeldToolDrag: implemented by the item bar. It registers itself with setCurrent() when it
// starts and is forgotten as soon as its component is destroyed, so the touch dispatch never
// reaches a bar of an ended scene. With no bar registered no tool is ever selected.
#include "engine/input/finger.h"
#include "engine/scene/component.h"

struct ToolDropTarget {
  virtual ~ToolDropTarget() = default;
  // A held tool was released over this target.
  virtual void onToolDrop(const eng::Finger& f) = 0;
  // The tool id this target expects (-1: none).
  virtual int acceptsToolId() const = 0;
};

struct HeldToolDrag {
  virtual ~HeldToolDrag() = default;
  // A tool of the bar is selected (being dragged or shown).
  virtual bool hasSelection() const = 0;
  virtual int selectedToolId() const = 0;
  // Whether releasing the dragged tool here would apply it (the ghost brightens).
  virtual void setDragCanUse(bool canUse) = 0;
  // Drops the selection and hides the dragged tool.
  virtual void hideSelectItem() = 0;

  // The bar of the running scene; `owner` is the bar's component (null bar: none).
  static void setCurrent(HeldToolDrag* bar, eng::Component* owner) {
    bar_ = owner ? bar : nullptr;
    owner_ = owner;
  }
  static HeldToolDrag* current() { return owner_ ? bar_ : nullptr; }
  // The registered bar with a tool selected, or null.
  static HeldToolDrag* selected() {
    HeldToolDrag* b = current();
    return b && b->hasSelection() ? b : nullptr;
  }

 private:
  static inline HeldToolDrag* bar_ = nullptr;
  static inline eng::Ref<eng::Component> owner_;
};
