/*
 * Checks an image's authored values and works out the geometry for drawing it. drawRect() fits the
 * picture into the element; fillUv(), fillRect(), radialFillPolygon() and slicedQuads() give the
 * part or pieces to draw for the image type. awake() repairs bad values once and logs them, but
 * the fields can change later, so several methods guard their inputs again. spriteSize() reads the
 * PNG header and caches the result for the methods that need the picture's size.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/files/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/png_size.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"

namespace eng {
namespace {

std::string where(const UiImage& i) { return i.object() ? i.object()->path() : std::string("?"); }

// Degrees in [0, 360).
float wrap360(float a) {
  // fmod keeps the sign of its input, so -90 stays -90 and the next line turns it into 270.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Where the ray from the centre of the unit square (-0.5 .. 0.5) at `deg` meets its edge.
Vec2 squareRim(float deg) {
  const Vec2 d(std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad));
  // Stretches the unit vector until its larger component reaches 0.5: at 45 degrees the point is
  // (0.5, 0.5), at 0 degrees (0.5, 0).
  const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return d * t;
}

}  // namespace

void UiImage::fields(FieldVisitor& v) {
  UiGraphic::fields(v);
  v.field("sprite", sprite);
  v.field("imageType", imageType);
  v.field("fillMethod", fillMethod);
  v.field("fillOrigin", fillOrigin);
  v.field("fillAmount", fillAmount);
  v.field("fillClockwise", fillClockwise);
  v.field("preserveAspect", preserveAspect);
  v.field("border", border);
  v.field("pixelsPerUnit", pixelsPerUnit);
  v.field("fillCenter", fillCenter);
}

void UiImage::awake() {
  if (imageType != Simple && imageType != Filled && imageType != Sliced) {
    log::errorIn("ui", "UiImage on ", where(*this), ": unknown imageType ", imageType,
                 " (0 Simple, 1 Filled, 2 Sliced); using Simple");
    imageType = Simple;
  }
  for (int i = 0; i < 4; ++i)
    if (!(border[i] >= 0.0f)) {
      log::errorIn("ui", "UiImage on ", where(*this), ": border ", border[i], " (left, bottom, right, top: ", i,
                   ") is not a size; using 0");
      border[i] = 0.0f;
    }
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    log::errorIn("ui", "UiImage on ", where(*this), ": pixelsPerUnit ", pixelsPerUnit, " must be above 0; using 1");
    pixelsPerUnit = 1.0f;
  }
  if (fillMethod != Horizontal && fillMethod != Vertical &&
      fillMethod != Radial360) {
    log::errorIn("ui", "UiImage on ", where(*this), ": unknown fillMethod ", fillMethod,
                 " (0 Horizontal, 1 Vertical, 4 Radial360); using Horizontal");
    fillMethod = Horizontal;
  }
  // Has to follow the fillMethod repair, since the valid range depends on the method: four sides
  // for a radial fill, two ends for a straight one.
  const int origins = fillMethod == Radial360 ? 4 : 2;
  if (fillOrigin < 0 || fillOrigin >= origins) {
    log::errorIn("ui", "UiImage on ", where(*this), ": fillOrigin ", fillOrigin, " is out of range 0..",
                 origins - 1, "; using 0");
    fillOrigin = 0;
  }
  if (!(fillAmount >= 0.0f && fillAmount <= 1.0f)) {
    log::errorIn("ui", "UiImage on ", where(*this), ": fillAmount ", fillAmount, " is outside 0..1; clamping");
    // std::clamp would hand NaN back unchanged, so it is treated apart and becomes a full picture.
    fillAmount = std::isnan(fillAmount) ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  }
}

std::string UiImage::spritePath() const { return (std::filesystem::path(assets::root()) / sprite).string(); }

Vec2 UiImage::spriteSize() const {
  if (sprite.empty()) return Vec2(0.0f);
  if (cached_ && sizeOf_ == sprite) return cachedSize_;
  // The key is stored before the read and a failure leaves the size at zero, so an unreadable file
  // is tried and logged once, until sprite changes.
  sizeOf_ = sprite;
  cached_ = true;
  cachedSize_ = Vec2(0.0f);
  std::string why;
  if (auto s = readPngSize(spritePath(), &why))
    cachedSize_ = Vec2(float(s->width), float(s->height));
  else
    log::errorIn("ui", "UiImage on ", where(*this), ": sprite \"", sprite, "\" (", spritePath(), ") ", why,
                 "; its size is unknown");
  return cachedSize_;
}

void UiImage::setNativeSize() {
  if (sprite.empty()) return;
  const Vec2 s = spriteSize();
  if (s.x <= 0 || s.y <= 0) return;
  UiRect* r = object() ? object()->getComponent<UiRect>() : nullptr;
  if (!r) {
    log::warningIn("ui", "UiImage on ", where(*this), ": setNativeSize needs a UiRect on the object");
    return;
  }
  r->setSize(s);
}

float UiImage::clampedFill() const { return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f); }

Rect UiImage::drawRect(const Rect& full) const {
  if (!preserveAspect || sprite.empty()) return full;
  const Vec2 s = spriteSize();
  const Vec2 size = full.size();
  if (s.x <= 0 || s.y <= 0 || size.x <= 0 || size.y <= 0) return full;
  const float aspect = s.x / s.y;
  Vec2 fit = size;
  // A picture wider in proportion than the rect keeps the full width and loses height: 200x100 in
  // a 100x100 rect becomes 100x50. Otherwise the height is kept and the width shrinks.
  if (aspect > size.x / size.y)
    fit.y = size.x / aspect;
  else
    fit.x = size.y * aspect;
  const UiRect* r = object() ? object()->getComponent<UiRect>() : nullptr;
  const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
  // The pivot splits the spare room: with 50 units left in height, pivot y 0 puts the picture at
  // the bottom, 0.5 leaves 25 below it and 1 puts it at the top.
  const Vec2 min = full.min + (size - fit) * pivot;
  return Rect{min, min + fit};
}

Rect UiImage::fillUv() const {
  Rect uv{Vec2(0.0f), Vec2(1.0f)};
  if (imageType != Filled || fillMethod == Radial360) return uv;
  const int axis = fillMethod == Horizontal ? 0 : 1;
  const float f = clampedFill();
  // Origin 1 fills from the high end, so the low edge moves: a horizontal fill of 0.25 spans u
  // 0.75 to 1, and 0 to 0.25 with origin 0.
  if (fillOrigin == 1)
    uv.min[axis] = 1.0f - f;
  else
    uv.max[axis] = f;
  return uv;
}

Rect UiImage::fillRect(const Rect& full) const {
  // The uv range doubles as fractions of the rectangle, so a partial fill crops the picture
  // instead of squeezing it.
  const Rect uv = fillUv();
  return Rect{full.pointAt(uv.min), full.pointAt(uv.max)};
}

UiImage::RadialSweep UiImage::radialSweep() const {
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  RadialSweep s;
  s.startDeg = kStart[std::clamp(fillOrigin, 0, 3)];
  // Angles grow counterclockwise with y up, so a clockwise fill sweeps negatively: a quarter from
  // the top goes from 90 to 0 degrees.
  s.sweepDeg = 360.0f * clampedFill() * (fillClockwise ? -1.0f : 1.0f);
  return s;
}

// Builds the outline from the centre, the rim point at the start, the corners passed and the rim
// point at the end. A clockwise quarter from the top gives centre, top middle, top right corner
// and right middle.
std::vector<Vec2> UiImage::radialFillPolygon(const Rect& full) const {
  const RadialSweep s = radialSweep();
  const float sweep = std::abs(s.sweepDeg);
  if (sweep <= 0.0f) return {};
  const float dir = s.sweepDeg < 0 ? -1.0f : 1.0f;
  // Work in the unit square around the centre, then map onto `full`.
  std::vector<Vec2> unit{Vec2(0.0f), squareRim(s.startDeg)};
  // The corners lie at 45, 135, 225 and 315 degrees; take those inside the sweep in order.
  std::vector<std::pair<float, Vec2>> corners;
  for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled from the start in the fill direction. Clockwise from 90, the corner at 45
    // is 45 along and the one at 135 is -45, wrapped to 315; a sweep of 90 takes in the first and
    // not the second.
    const float along = wrap360(dir * (a - s.startDeg));
    if (along > 0.0f && along < sweep) corners.push_back({along, squareRim(a)});
  }
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [along, p] : corners) unit.push_back(p);
  unit.push_back(squareRim(s.startDeg + s.sweepDeg));
  std::vector<Vec2> out;
  out.reserve(unit.size());
  for (const Vec2& u : unit) out.push_back(full.pointAt(u + Vec2(0.5f)));
  return out;
}

std::vector<UiImage::SliceQuad> UiImage::sliceQuads(const Rect& full, Vec2 spriteSize, Vec4 border,
                                                    Vec2 screenPerSpritePixel, bool fillCenter) {
  const Rect whole{Vec2(0.0f), Vec2(1.0f)};
  if (!(spriteSize.x > 0 && spriteSize.y > 0)) return {SliceQuad{full, whole}};
  // Per axis: the low and high border in sprite pixels (at most the sprite between them),
  // then on the screen (at most the rect between them).
  float cut[2][2], onScreen[2][2];
  const Vec2 size = full.size();
  for (int axis = 0; axis < 2; ++axis) {
    float lo = std::max(0.0f, border[axis]), hi = std::max(0.0f, border[axis + 2]);
    // Oversized borders shrink in proportion: 60 and 40 on a sprite 50 wide become 30 and 20,
    // leaving no middle.
    if (lo + hi > spriteSize[axis]) {
      const float k = spriteSize[axis] / (lo + hi);
      lo *= k;
      hi *= k;
    }
    cut[axis][0] = lo / spriteSize[axis];
    cut[axis][1] = hi / spriteSize[axis];
    const float s = std::abs(screenPerSpritePixel[axis]);
    float slo = lo * s, shi = hi * s;
    // The same on the screen: 20 and 20 in a rect 30 wide become 15 and 15. The uv cuts stay as
    // they are, so the corners are squeezed, not cropped.
    if (slo + shi > size[axis] && slo + shi > 0) {
      const float k = std::max(0.0f, size[axis]) / (slo + shi);
      slo *= k;
      shi *= k;
    }
    onScreen[axis][0] = slo;
    onScreen[axis][1] = shi;
  }
  const float xs[4] = {full.min.x, full.min.x + onScreen[0][0], full.max.x - onScreen[0][1], full.max.x};
  const float ys[4] = {full.min.y, full.min.y + onScreen[1][0], full.max.y - onScreen[1][1], full.max.y};
  const float us[4] = {0.0f, cut[0][0], 1.0f - cut[0][1], 1.0f};
  const float vs[4] = {0.0f, cut[1][0], 1.0f - cut[1][1], 1.0f};
  std::vector<SliceQuad> out;
  out.reserve(9);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const Rect r{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
      // Drops pieces without area, such as those of a zero border or a squeezed-out middle.
      if (!(r.max.x > r.min.x && r.max.y > r.min.y)) continue;
      out.push_back(SliceQuad{r, Rect{{us[col], vs[row]}, {us[col + 1], vs[row + 1]}}});
    }
  return out;
}

std::vector<UiImage::SliceQuad> UiImage::slicedQuads(const Rect& full) const {
  if (imageType != Sliced || sprite.empty()) return {SliceQuad{full, Rect{Vec2(0.0f), Vec2(1.0f)}}};
  const UiRect* r = object() ? object()->getComponent<UiRect>() : nullptr;
  const Canvas* canvas = r ? r->canvas() : nullptr;
  // Takes canvas units to screen pixels, so `full` has to be in screen pixels too. With a combined
  // scale of 2 and pixelsPerUnit 4, a border of 8 sprite pixels covers 4 on the screen.
  const Vec2 unitsToScreen = (canvas ? canvas->scaleFactor() : 1.0f) * (r ? r->lossyScale() : Vec2(1.0f));
  const float ppu = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
  return sliceQuads(full, spriteSize(), border, unitsToScreen / ppu, fillCenter);
}

}  // namespace eng
