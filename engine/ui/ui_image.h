#pragma once
// A picture (or, with no sprite, a plain rectangle of its colour). The sprite is a path under
// assets/, e.g. "Tool/14/item3.png".
//
// Filled images show part of the picture: Horizontal and Vertical fills cut it from one
// side (fillOrigin 0 = left / bottom, 1 = right / top); Radial360 sweeps a sector around
// the centre starting at fillOrigin 0 = bottom, 1 = right, 2 = top, 3 = left. The radial
// angles are measured in the image's own unit square, so 0.125 always reaches a corner.
//
// Sliced images (nine-slice) keep the sprite's border at its size and stretch only the
// rest: `border` (left, bottom, right, top, in sprite pixels) cuts the picture into four
// corners drawn at their size, four edges stretched along their length and a middle
// stretched both ways (left out when fillCenter is off, for a frame around something).
// `pixelsPerUnit` sprite pixels make one interface unit, so a picture drawn at twice the
// size keeps its corners sharp on large windows. A rect too small for two borders shrinks
// both in proportion. Without a sprite, a Sliced image is a plain rectangle.
//
// Drawing: take the rect (screenRect() of the UiRect), fit it with drawRect(), then for a
// Filled image crop it with fillRect()/fillUv() or draw radialFillPolygon() as a fan; for a
// Sliced one draw slicedQuads().
#include <string>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class UiImage : public UiGraphic {
  VEL_TYPE(UiImage)

 public:
  // Stored as plain ints (the scene files write numbers); compare with these names.
  enum Type : int { Simple = 0, Filled = 1, Sliced = 2 };
  enum FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 4 };

  std::string sprite;
  int imageType = Simple;
  int fillMethod = Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  Vec4 border{0.0f};  // Sliced: left, bottom, right, top, in sprite pixels
  float pixelsPerUnit = 1.0f;
  bool fillCenter = true;

  void fields(FieldVisitor& v) override;
  // Unknown kinds and origins, a fill outside [0, 1], a negative border and a pixelsPerUnit
  // not above 0 are logged and set to defaults.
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

  // One piece of a sliced image: where it goes and which part of the picture it shows
  // (uv 0..1, origin bottom-left).
  struct SliceQuad {
    Rect rect;
    Rect uv;
  };
  // The pieces of a Sliced image over `full` (screen pixels), in rows from the bottom: up to
  // nine, fewer where a border is 0 or the middle is left out. One piece of the whole picture
  // for an image that is not Sliced or has no readable sprite.
  std::vector<SliceQuad> slicedQuads(const Rect& full) const;
  // The same from the numbers alone: the sprite's pixel size, its border (left, bottom, right,
  // top) and how many screen pixels one sprite pixel covers across and up.
  static std::vector<SliceQuad> sliceQuads(const Rect& full, Vec2 spriteSize, Vec4 border, Vec2 screenPerSpritePixel,
                                           bool fillCenter);

 private:
  mutable std::string sizeOf_;  // sprite name the cached size belongs to
  mutable Vec2 cachedSize_{0.0f};
  mutable bool cached_ = false;
};

}  // namespace eng
