#pragma once
// A text drawn in its rect. Texts are not hit by default (raycastTarget false), so a label
// on a button lets the button's image take the touch.
#include <string>

#include "engine/ui/ui_graphic.h"

namespace eng {

class UiText : public UiGraphic {
  VEL_TYPE(UiText)

 public:
  // Stored as a plain int (the scene files write numbers); compare with these names.
  enum Alignment : int {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };

  std::string text;
  int fontSize = 24;
  int alignment = UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = true;
  // A vertical colour gradient over the drawn text, in place of `color`'s red, green and blue:
  // the top of the text block gets gradientTop, its bottom gradientBottom, blended in between.
  // The alpha is the gradient's times effectiveAlpha(), so fades through `color` still work.
  // Set by code (TextGradient); not a scene field.
  bool gradient = false;
  Vec4 gradientTop{1.0f};
  Vec4 gradientBottom{1.0f};

  UiText() { raycastTarget = false; }

  void fields(FieldVisitor& v) override;
  // An unknown alignment or a font size below 1 is logged and replaced by the default.
  void awake() override;

  // Where in the rect the text block sits, as a fraction: (0, 1) upper-left .. (1, 0)
  // lower-right, (0.5, 0.5) middle-centre.
  Vec2 alignmentPoint() const;
};

}  // namespace eng
