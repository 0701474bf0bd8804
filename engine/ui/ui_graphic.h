#pragma once
// The common base of everything an interface tree draws (images, texts). A graphic is
// drawn and hit through the UiRect on its object; without one it is neither (logged once).
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class UiRect;

class UiGraphic : public Component {
  VEL_TYPE(UiGraphic)

 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  void fields(FieldVisitor& v) override;

  // color.a times the alpha of every enabled UiCanvasGroup on this object and above.
  float effectiveAlpha() const;
  // The UiRect on the same object, or null (logged once per graphic).
  UiRect* rect() const;

 protected:
  UiGraphic() = default;

 private:
  mutable bool noRectLogged_ = false;
};

}  // namespace eng
