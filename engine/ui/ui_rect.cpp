#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/util/log.h"

namespace eng {
namespace {

// The Canvas that lays out the subtree of `o` when `o` carries one, else null.
Canvas* rootCanvasOn(const SceneObject* o) {
  Canvas* c = o->getComponent<Canvas>();
  return c && c->isRoot() ? c : nullptr;
}

// Origin and scale keep their defaults of 0 and 1, because canvas units are the base that all
// frames below are expressed in.
UiRect::Frame canvasFrame(const Canvas* c, const SceneObject* o) {
  UiRect::Frame f;
  f.size = c ? c->canvasSize() : Canvas::kReferenceResolution;
  if (const UiRect* r = o ? o->getComponent<UiRect>() : nullptr) f.pivot = r->pivot;
  return f;
}

// The nearest strict ancestor with a UiRect or the root Canvas.
const SceneObject* layoutParent(const SceneObject* o) {
  for (const SceneObject* p = o->parent(); p; p = p->parent())
    if (p->getComponent<UiRect>() || rootCanvasOn(p)) return p;
  return nullptr;
}

// False (logged) when `parent` is scaled to zero on an axis: screen units cannot be turned
// into its units, so the element on `o` cannot be `done` ("placed", "moved") on the screen.
bool screenUsable(const UiRect::Frame& parent, const SceneObject* o, const char* done) {
  // Guards the divisions by parent.scale in the two screen setters; callers must return without
  // changing anything when this fails.
  if (std::abs(parent.scale.x) < 1e-6f || std::abs(parent.scale.y) < 1e-6f) {
    log::warningIn("ui", "UiRect on ", o ? o->path() : std::string("?"),
                   ": a parent is scaled to zero; the element cannot be ", done, " on the screen");
    return false;
  }
  return true;
}

}  // namespace

void UiRect::fields(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
}

Vec2 UiRect::scale2() const {
  if (!object()) return Vec2(1.0f);
  const Vec3 s = object()->localScale();
  return Vec2(s.x, s.y);
}

UiRect::Frame UiRect::parentFrame() const {
  if (!object()) return canvasFrame(nullptr, nullptr);
  const SceneObject* p = layoutParent(object());
  if (!p) return canvasFrame(nullptr, nullptr);
  // The canvas test comes first because that object may carry a UiRect as well. Past it,
  // layoutParent() can only have matched on a UiRect, so the pointer below is not null.
  if (Canvas* c = rootCanvasOn(p)) return canvasFrame(c, p);
  return p->getComponent<UiRect>()->frame();
}

Vec2 UiRect::pivotIn(const Frame& parent) const {
  const Vec2 aMin = anchorMin * parent.size;
  const Vec2 aMax = anchorMax * parent.size;
  // With a parent 200 wide, anchors 0.25 and 0.75 lie at 50 and 150; pivot 0.5 picks 100, and an
  // anchoredPosition of 10 makes it 110.
  return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

UiRect::Frame UiRect::frame() const {
  if (object())
    if (Canvas* c = rootCanvasOn(object())) return canvasFrame(c, object());
  const Frame p = parentFrame();
  const Vec2 s = scale2();
  Frame f;
  f.size = p.size * (anchorMax - anchorMin) + sizeDelta;
  f.pivot = pivot;
  // Steps back from the pivot by the scaled distance to the corner, so the pivot stays put under
  // scaling. Pivot at 110, size 120, pivot fraction 0.5 and scale 2 give a left edge at -10 and a
  // right edge at 230, still centred on 110.
  f.origin = p.origin + p.scale * (pivotIn(p) - s * pivot * f.size);
  f.scale = p.scale * s;
  return f;
}

Rect UiRect::rectInParent() const {
  if (object())
    if (Canvas* c = rootCanvasOn(object())) return c->canvasRect();
  const Frame p = parentFrame();
  const Vec2 s = scale2();
  const Vec2 sz = p.size * (anchorMax - anchorMin) + sizeDelta;
  const Vec2 at = pivotIn(p);
  return Rect::fromCorners(at - s * pivot * sz, at + s * (Vec2(1.0f) - pivot) * sz);
}

Rect UiRect::canvasRect() const {
  const Frame f = frame();
  // A negative scale puts the second point below or left of the first, so these are corners, not a
  // ready min and max.
  return Rect::fromCorners(f.origin, f.origin + f.scale * f.size);
}

Rect UiRect::screenRect() const {
  const Rect r = canvasRect();
  const Canvas* c = canvas();
  const float k = c ? c->scaleFactor() : 1.0f;
  return Rect{r.min * k, r.max * k};
}

void UiRect::setOffsetMin(Vec2 v) {
  const Vec2 d = v - offsetMin();
  sizeDelta -= d;
  // The lower corner moves by d * (1 - pivot) from the position and d * pivot from the size,
  // together d; at the upper corner the two changes cancel.
  anchoredPosition += d * (Vec2(1.0f) - pivot);
}

void UiRect::setOffsetMax(Vec2 v) {
  const Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += d * pivot;
}

Vec2 UiRect::localPosition() const {
  if (object() && rootCanvasOn(object())) return Vec2(0.0f);
  const Frame p = parentFrame();
  return pivotIn(p) - p.pivot * p.size;
}

// localPosition() follows anchoredPosition one for one, so adding the difference lands exactly on
// v.
void UiRect::setLocalPosition(Vec2 v) { anchoredPosition += v - localPosition(); }

void UiRect::setScreenPosition(Vec2 px) {
  const Canvas* c = canvas();
  const Vec2 target = c ? c->screenToCanvas(px) : px;
  const Frame p = parentFrame();
  if (!screenUsable(p, object(), "placed")) return;
  // Inverts the parent frame to get local units, then adds the distance from the present pivot.
  // Target 300 with origin 100 and scale 2 is local 100; a pivot at 110 moves by -10.
  anchoredPosition += (target - p.origin) / p.scale - pivotIn(p);
}

void UiRect::moveByScreenDelta(Vec2 dpx) {
  const Canvas* c = canvas();
  // A distance goes through the point conversion, which is right only while that conversion is a
  // pure scale without an offset.
  const Vec2 d = c ? c->screenToCanvas(dpx) : dpx;
  const Frame p = parentFrame();
  if (!screenUsable(p, object(), "moved")) return;
  anchoredPosition += d / p.scale;
}

Vec2 UiRect::size() const { return frame().size; }

void UiRect::setSize(Vec2 s) { sizeDelta += s - size(); }

Vec2 UiRect::lossyScale() const { return frame().scale; }

Canvas* UiRect::canvas() const {
  Canvas* found = nullptr;
  // Goes on to the top without stopping at a match, so the outermost of nested canvases wins.
  for (const SceneObject* o = object(); o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  return found;
}

UiRect* UiRect::parentRect() const {
  if (!object() || rootCanvasOn(object())) return nullptr;
  const SceneObject* p = layoutParent(object());
  return p ? p->getComponent<UiRect>() : nullptr;
}

}  // namespace eng
