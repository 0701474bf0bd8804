#pragma once
// A picture (or, with no sprite, a plain rectangle of its colour). The sprite is a path under
// assets/, e.g. "Tool/14/item3.png".
//
// Filled images show part of the picture: Horizontal and Vertical fills cut it from one
// side (fillOrigin 0 = left / bottom, 1 = right / top); Radial360 sweeps a sector around
// the centre starting at fillOrigin 0 = bottom, 1 = right, 2 = top, 3 = left. The radial
// angles are measured in the image's own unit square, so 0.125 always reaches a corner.
//
// Drawing: take the rect (screenRect() of the UiRect), fit it with drawRect(), then for a
// Filled image crop it with fillRect()/fillUv() or draw radialFillPolygon() as a fan.
#include <string>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class UiImage : public UiGraphic {
  VEL_TYPE(UiImage)

 public:
  // Stored as plain ints (the scene files write numbers); compare with these names.
  enum Type : int { Simple = 0, Filled = 1 };
  enum FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 4 };

  std::string sprite;
  int imageType = Simple;
  int fillMethod = Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void fields(FieldVisitor& v) override;
  // Unknown kinds and origins and a fill outside [0, 1] are logged and set to defaults.
  void awake() override;

  // The sprite's pixel size from its file's header; (0, 0) without a sprite or when the file
  // is missing or not a PNG (logged once per sprite name).
  Vec2 spriteSize() const;
  // Sizes the element to the sprite's pixel size; with no readable sprite it stays as it is.
  void setNativeSize();
  // The sprite's file: assets root / sprite.
  std::string spritePath() const;

  // ---- geometry for drawing ----
  // fillAmount clamped to [0, 1] (tweens may overshoot).
  float clampedFill() const;
  // Where the picture goes in `full`: all of it, or with preserveAspect the largest rect of
  // the sprite's shape inside it, placed by the UiRect's pivot.
  Rect drawRect(const Rect& full) const;
  // The shown part of `full` and of the picture (uv 0..1, origin bottom-left) for a
  // Horizontal or Vertical fill; all of it otherwise.
  Rect fillRect(const Rect& full) const;
  Rect fillUv() const;

  struct RadialSweep {
    float startDeg = 0;  // counter-clockwise from +x, in the unit square
    float sweepDeg = 0;  // negative: clockwise
  };
  RadialSweep radialSweep() const;
  // The shown part of `full` for a Radial360 fill as a triangle fan: the centre first, then
  // the rim from the start of the sweep to its end (empty when nothing shows).
  std::vector<Vec2> radialFillPolygon(const Rect& full) const;

 private:
  mutable std::string sizeOf_;  // sprite name the cached size belongs to
  mutable Vec2 cachedSize_{0.0f};
  mutable bool cached_ = false;
};

}  // namespace eng
