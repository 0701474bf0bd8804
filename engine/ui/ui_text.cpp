/*
 * Passes a text's settings to the field visitor, replaces an unusable alignment or font size on
 * waking, and turns the alignment number into a point in the rect.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>

#include "engine/util/log.h"

namespace eng {

void UiText::fields(FieldVisitor& v) {
  UiGraphic::fields(v);
  v.field("text", text);
  v.field("fontSize", fontSize);
  v.field("alignment", alignment);
  v.field("lineSpacing", lineSpacing);
  v.field("wrap", wrap);
}

void UiText::awake() {
  const int a = alignment;
  if (a < 0 || a > 8) {
    log::errorIn("ui", "UiText on ", object()->path(), ": alignment ", a,
                 " is out of range 0..8 (upper-left .. lower-right); using upper-left");
    alignment = UpperLeft;
  }
  if (fontSize < 1) {
    log::errorIn("ui", "UiText on ", object()->path(), ": fontSize ", fontSize, " must be at least 1; using 24");
    fontSize = 24;
  }
}

Vec2 UiText::alignmentPoint() const {
  const int a = std::clamp(alignment, 0, 8);
  // The column is a % 3 and the row a / 3, with y growing upward: alignment 5 (middle-right) gives
  // (1, 0.5).
  return Vec2(0.5f * float(a % 3), 1.0f - 0.5f * float(a / 3));
}

}  // namespace eng
