#pragma once
// The 2D layout of an interface element. The object's 3D transform is not used for layout,
// except its localScale x and y, which scale the element (and everything below it) about
// its pivot.
//
// The element's rect is placed in its parent's rect: the anchors are fractions of the
// parent rect; with both anchors equal the element has the fixed size sizeDelta, with
// anchors apart it stretches with the parent and sizeDelta is added to the stretched size.
// anchoredPosition is the pivot's offset from the anchor point (the anchors' rect at the
// pivot fraction). The parent rect is that of the nearest ancestor with a UiRect or the
// root Canvas; ancestors with neither are passed over. The object carrying the root Canvas
// always spans the whole canvas, whatever its own UiRect says. An element with no Canvas
// above it is laid out on a reference-sized canvas at scale 1.
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace eng {

class Canvas;

class UiRect : public Component {
  VEL_TYPE(UiRect)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  void fields(FieldVisitor& v) override;

  // The rect in the parent's units, origin at the parent rect's bottom-left corner, this
  // element's own scale applied (the parent's not).
  Rect rectInParent() const;
  // The rect in canvas units, every scale on the way applied.
  Rect canvasRect() const;
  // The rect in screen pixels.
  Rect screenRect() const;
  bool containsScreenPoint(Vec2 px) const { return screenRect().contains(px); }

  // The rect's corners relative to the anchor corners (lower-left and upper-right).
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
  // Move one corner, leaving the other in place.
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // The pivot's position relative to the parent rect's pivot, in the parent's units.
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);
  // Puts the pivot at a screen point (through the parents' scales).
  void setScreenPosition(Vec2 px);
  // Moves the element by a distance in screen pixels.
  void moveByScreenDelta(Vec2 dpx);

  // The unscaled size: the anchors' span of the parent plus sizeDelta.
  Vec2 size() const;
  // Changes sizeDelta so that size() becomes `s`; the pivot stays where it is.
  void setSize(Vec2 s);
  // The product of the scales from the canvas down to this element (canvas units per unit).
  Vec2 lossyScale() const;

  // The root Canvas above (or on) this object, or null.
  Canvas* canvas() const;
  // The UiRect whose rect this one is laid out in, or null (on the canvas object without a
  // UiRect, or without any canvas).
  UiRect* parentRect() const;

  // The local frame of a rect: canvas point = origin + scale * local, where local (0, 0) is
  // the rect's bottom-left corner and local `size` its top-right one, before scaling.
  struct Frame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Vec2 size{0.0f};
    Vec2 pivot{0.5f};
  };
  Frame frame() const;
  // The frame this element is laid out in.
  Frame parentFrame() const;

 private:
  // The pivot's position in the parent frame's local units.
  Vec2 pivotIn(const Frame& parent) const;
  Vec2 scale2() const;
};

}  // namespace eng
