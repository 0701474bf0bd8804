/*
 * Works out which part of a rectangle an image covers and which part of the picture goes there; it
 * draws nothing itself. awake() repairs loaded values once, while the geometry methods clamp the
 * fill again because code may change it at any time. Straight fills are cut as fractions shared by
 * rect and picture; radial fills become a polygon built in a unit square and then stretched onto
 * the target. The sprite's size, needed for aspect and native size, is read from disk on first use
 * and remembered by name.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/files/assets.h"
#include "engine/ui/png_size.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"

namespace eng {
namespace {

std::string where(const UiImage& i) { return i.object() ? i.object()->path() : std::string("?"); }

// Degrees in [0, 360).
float wrap360(float a) {
  // fmod keeps the sign of its input: -450 becomes -90, and the added turn makes it 270.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Where the ray from the centre of the unit square (-0.5 .. 0.5) at `deg` meets its edge.
Vec2 squareRim(float deg) {
  const Vec2 d(std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad));
  // Stretches the direction until its larger component is 0.5. At 45 degrees both are about 0.707,
  // giving the corner (0.5, 0.5); at 0 degrees the result is (0.5, 0). The larger component is
  // never below about 0.707, so the division cannot hit zero.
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
}

void UiImage::awake() {
  if (imageType != Simple && imageType != Filled) {
    log::errorIn("ui", "UiImage on ", where(*this), ": unknown imageType ", imageType,
                 " (0 Simple, 1 Filled); using Simple");
    imageType = Simple;
  }
  if (fillMethod != Horizontal && fillMethod != Vertical &&
      fillMethod != Radial360) {
    log::errorIn("ui", "UiImage on ", where(*this), ": unknown fillMethod ", fillMethod,
                 " (0 Horizontal, 1 Vertical, 4 Radial360); using Horizontal");
    fillMethod = Horizontal;
  }
  // Must follow the fillMethod repair, since the range depends on it: origin 3 is kept for
  // Radial360 but reset to 0 for Horizontal.
  const int origins = fillMethod == Radial360 ? 4 : 2;
  if (fillOrigin < 0 || fillOrigin >= origins) {
    log::errorIn("ui", "UiImage on ", where(*this), ": fillOrigin ", fillOrigin, " is out of range 0..",
                 origins - 1, "; using 0");
    fillOrigin = 0;
  }
  // Written as a negation so that NaN, which fails both comparisons, also enters the branch. NaN
  // becomes a full image here, but an empty one in clampedFill().
  if (!(fillAmount >= 0.0f && fillAmount <= 1.0f)) {
    log::errorIn("ui", "UiImage on ", where(*this), ": fillAmount ", fillAmount, " is outside 0..1; clamping");
    fillAmount = std::isnan(fillAmount) ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  }
}

std::string UiImage::spritePath() const { return (std::filesystem::path(assets::root()) / sprite).string(); }

Vec2 UiImage::spriteSize() const {
  if (sprite.empty()) return Vec2(0.0f);
  // Failures are cached too, as (0, 0), so a missing file is neither reopened nor logged on every
  // call. Only a changed sprite name triggers a new read; a file replaced under the same name goes
  // unnoticed.
  if (cached_ && sizeOf_ == sprite) return cachedSize_;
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
  // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so the width stays 100 and the
  // height drops to 50.
  if (aspect > size.x / size.y)
    fit.y = size.x / aspect;
  else
    fit.x = size.y * aspect;
  const UiRect* r = object() ? object()->getComponent<UiRect>() : nullptr;
  const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
  // The pivot divides the leftover space: with 50 units spare in height, pivot y 0 puts the
  // picture at the bottom, 0.5 leaves 25 below it and 1 puts it at the top.
  const Vec2 min = full.min + (size - fit) * pivot;
  return Rect{min, min + fit};
}

Rect UiImage::fillUv() const {
  Rect uv{Vec2(0.0f), Vec2(1.0f)};
  if (imageType != Filled || fillMethod == Radial360) return uv;
  const int axis = fillMethod == Horizontal ? 0 : 1;
  const float f = clampedFill();
  // A Horizontal fill of 0.25 shows uv x 0.75..1 from origin 1, and 0..0.25 from origin 0.
  if (fillOrigin == 1)
    uv.min[axis] = 1.0f - f;
  else
    uv.max[axis] = f;
  return uv;
}

Rect UiImage::fillRect(const Rect& full) const {
  const Rect uv = fillUv();
  return Rect{full.pointAt(uv.min), full.pointAt(uv.max)};
}

UiImage::RadialSweep UiImage::radialSweep() const {
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  RadialSweep s;
  // The clamp keeps the index inside the table when code sets fillOrigin after awake().
  s.startDeg = kStart[std::clamp(fillOrigin, 0, 3)];
  s.sweepDeg = 360.0f * clampedFill() * (fillClockwise ? -1.0f : 1.0f);
  return s;
}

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
    // How far the sweep travels before reaching this corner, whichever way it turns. From the top
    // (90) clockwise with fill 0.25 the sweep is 90: the corner at 45 lies 45 along and is kept,
    // the one at 135 lies 315 along and is dropped.
    const float along = wrap360(dir * (a - s.startDeg));
    if (along > 0.0f && along < sweep) corners.push_back({along, squareRim(a)});
  }
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [along, p] : corners) unit.push_back(p);
  unit.push_back(squareRim(s.startDeg + s.sweepDeg));
  std::vector<Vec2> out;
  out.reserve(unit.size());
  // The unit square is centred on zero, while pointAt() is given fractions from 0 to 1, hence the
  // shift by a half.
  for (const Vec2& u : unit) out.push_back(full.pointAt(u + Vec2(0.5f)));
  return out;
}

}  // namespace eng
