#pragma once
// The root of an interface tree. Everything below the object carrying the Canvas is laid
// out in canvas units on the reference canvas (1224 x 684 by default), scaled to the window
// so that the whole reference canvas fits: scaleFactor = the smaller of screen height /
// reference height and screen width / reference width. A window wider than the reference
// shape gives the canvas more width (heights match), a narrower one (4 : 3, 5 : 4, upright)
// more height (widths match), so an element placed inside 1224 x 684 is never cut off.
// Canvas space and screen pixels both have their origin at the bottom-left corner, y up; the
// canvas spans (0, 0) .. screenSize / scaleFactor.
//
// Canvases are drawn by sortingOrder (higher on top), ties in hierarchy order. A Canvas
// below another Canvas has no effect of its own (it is logged): its subtree belongs to the
// outer one.
//
// Every Canvas registers with its world's CanvasRegistry on awake and leaves it on destroy,
// so the interface passes find the root canvases without walking the scene.
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace eng {

class CanvasRegistry;

class Canvas : public Component {
  VEL_TYPE(Canvas)

 public:
  static constexpr Vec2 kReferenceResolution{1224.0f, 684.0f};

  Vec2 referenceResolution = kReferenceResolution;
  int sortingOrder = 0;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void onDestroy() override;

  // min(screen height / reference height, screen width / reference width); 1 (logged once)
  // when a size is not positive.
  float scaleFactor() const;
  // The window in pixels (the reference resolution when there is no world at all).
  Vec2 screenSize() const;
  // The canvas in canvas units: screenSize() / scaleFactor().
  Vec2 canvasSize() const;
  Rect canvasRect() const { return Rect{Vec2(0.0f), canvasSize()}; }
  Vec2 screenToCanvas(Vec2 px) const { return px / scaleFactor(); }
  Vec2 canvasToScreen(Vec2 c) const { return c * scaleFactor(); }

  // False for a Canvas inside another Canvas's subtree.
  bool isRoot() const;

 private:
  friend class CanvasRegistry;
  CanvasRegistry* registry_ = nullptr;  // the registry this canvas is listed in
  mutable bool badScaleLogged_ = false;
};

}  // namespace eng
