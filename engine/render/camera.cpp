/*
 * Converts between world positions and screen pixels, and builds the matrices for drawing. The
 * conversions and the projection share one pose and one checked lens, so a pixel and the world
 * point drawn there agree. The lens fields are public and may change at any time, so lens() checks
 * them on each use, while awake repairs the fields themselves once. An unusable screen size or
 * aspect falls back to the default, which keeps zero out of the divisions.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/physics/layers.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {
namespace {
constexpr float kDefaultFov = 60;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000;

// NaN fails every comparison, so these three tests reject it as well.
bool goodFov(float f) { return f > 0 && f < 180; }
bool goodNear(float n) { return n > 0 && std::isfinite(n); }
bool goodFar(float f, float n) { return f > n && std::isfinite(f); }
}  // namespace

void Camera::fields(FieldVisitor& v) {
  v.field("fieldOfView", fieldOfView);
  v.field("nearClip", nearClip);
  v.field("farClip", farClip);
  v.field("depth", depth);
  v.field("cullingMask", cullingMask);
  v.field("isMain", isMain);
  v.field("clearDepthOnly", clearDepthOnly);
  v.field("backdrop", backdrop);
}

void Camera::awake() {
  const std::string where = object() ? object()->path() : std::string("?");
  if (!goodFov(fieldOfView)) {
    log::warning("Camera on ", where, ": fieldOfView ", fieldOfView, " is not in (0, 180), using ", kDefaultFov);
    fieldOfView = kDefaultFov;
  }
  // Near is repaired before far, because the far test measures against it.
  if (!goodNear(nearClip)) {
    log::warning("Camera on ", where, ": nearClip ", nearClip, " is not positive, using ", kDefaultNear);
    nearClip = kDefaultNear;
  }
  if (!goodFar(farClip, nearClip)) {
    // A near plane of 2000 already lies beyond the default far of 1000, so far becomes 20000
    // instead.
    const float far = goodFar(kDefaultFar, nearClip) ? kDefaultFar : nearClip * 10;
    log::warning("Camera on ", where, ": farClip ", farClip, " is not beyond nearClip ", nearClip, ", using ", far);
    farClip = far;
  }
  const Vec4 clamped = glm::clamp(backdrop, Vec4(0.0f), Vec4(1.0f));
  if (clamped != backdrop || !std::isfinite(backdrop.a)) {
    log::warning("Camera on ", where, ": backdrop (", backdrop.r, ", ", backdrop.g, ", ", backdrop.b, ", ", backdrop.a,
                 ") is outside 0..1, using (", clamped.r, ", ", clamped.g, ", ", clamped.b, ", ", clamped.a, ")");
    backdrop = std::isfinite(backdrop.a) ? clamped : Vec4(0.0f);
  }
}

Camera::Lens Camera::lens() const {
  // Same fallbacks as awake, quietly, for values set from code afterwards.
  const float fov = goodFov(fieldOfView) ? fieldOfView : kDefaultFov;
  const float n = goodNear(nearClip) ? nearClip : kDefaultNear;
  const float f = goodFar(farClip, n) ? farClip : (goodFar(kDefaultFar, n) ? kDefaultFar : n * 10);
  // Half the view's height at distance 1: a field of 60 degrees gives tan(30) = 0.577.
  return Lens{std::tan(fov * 0.5f * kDeg2Rad), n, f};
}

Vec2 Camera::usableScreen(Vec2 s) const {
  if (s.x > 0 && s.y > 0 && std::isfinite(s.x) && std::isfinite(s.y)) return s;
  log::warning("Camera on ", object() ? object()->path() : std::string("?"), ": screen size ", s.x, " x ", s.y,
               " is not usable, using ", kDefaultScreenSize.x, " x ", kDefaultScreenSize.y);
  return kDefaultScreenSize;
}

Vec3 Camera::eye() const { return object() ? object()->position() : Vec3(0.0f); }
Quat Camera::orientation() const { return object() ? object()->rotation() : Quat(1, 0, 0, 0); }

Ray Camera::screenPointToRay(Vec2 px, Vec2 screenSize) const {
  const Vec2 s = usableScreen(screenSize);
  const Lens l = lens();
  const float aspect = s.x / s.y;
  // Maps pixels to -1..1: on a 1224 x 684 screen, (0, 0) gives (-1, -1) and (612, 342) gives (0,
  // 0).
  const Vec2 ndc = px / s * 2.0f - 1.0f;
  // The view-space point at depth 1 under the pixel.
  const Vec3 v(ndc.x * l.tanHalfFov * aspect, ndc.y * l.tanHalfFov, 1.0f);
  const Quat q = orientation();
  // v has depth 1, so scaling it by nearClip lands exactly on the near plane. Normalising it
  // before that would leave the origin short of the plane for pixels off the centre.
  return Ray{eye() + q * (v * l.nearClip), glm::normalize(q * v)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec2 s = usableScreen(screenSize);
  const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(s.x / s.y) * view;
  float w = clip.w;
  if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;  // in the camera's plane: far off screen
  const Vec2 ndc = Vec2(clip) / w;
  const Vec2 px = (ndc + 1.0f) * 0.5f * s;
  // Returns the view-space depth, not the projected one, so that screenToWorldPoint can take the
  // result back.
  return Vec3(px, view.z);
}

Vec3 Camera::screenToWorldPoint(Vec3 p, Vec2 screenSize) const {
  const Vec2 s = usableScreen(screenSize);
  const Lens l = lens();
  const float aspect = s.x / s.y;
  const Vec2 ndc = Vec2(p) / s * 2.0f - 1.0f;
  // The offsets grow with the distance, as the view widens. At z = 0 every pixel gives the eye
  // itself.
  const Vec3 v(ndc.x * l.tanHalfFov * aspect * p.z, ndc.y * l.tanHalfFov * p.z, p.z);
  return eye() + orientation() * v;
}

Mat4 Camera::viewMatrix() const {
  // Inverse of the rigid pose: rotate back, after moving the eye to the origin.
  return glm::mat4_cast(glm::conjugate(orientation())) * glm::translate(Mat4(1.0f), -eye());
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Written as a negated test so that NaN is caught too.
  if (!(aspect > 0) || !std::isfinite(aspect)) {
    log::warning("Camera on ", object() ? object()->path() : std::string("?"), ": aspect ", aspect,
                 " is not usable, using ", kDefaultScreenSize.x / kDefaultScreenSize.y);
    aspect = kDefaultScreenSize.x / kDefaultScreenSize.y;
  }
  const Lens l = lens();
  const float f = 1.0f / l.tanHalfFov;
  const float n = l.nearClip, fa = l.farClip;
  Mat4 m(0.0f);  // m[column][row]
  m[0][0] = f / aspect;
  m[1][1] = f;
  // With m[3][2] this puts near at -1 and far at 1. Example: near 1 and far 3 give 2 and -3, so z
  // = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
  m[2][2] = (fa + n) / (fa - n);
  m[2][3] = 1.0f;  // w = view z: the view looks down +Z
  m[3][2] = -2.0f * fa * n / (fa - n);
  return m;
}

// As unsigned, the default mask of -1 has every bit set.
bool Camera::seesLayer(int layer) const { return layerInMask(layer, unsigned(cullingMask)); }

Camera* Camera::main(World& world) {
  Camera* firstEnabled = nullptr;
  for (auto& root : world.roots()) {
    for (Camera* c : root->getComponentsInChildren<Camera>()) {
      if (!c->enabled()) continue;
      if (c->isMain) return c;
      // Only remembered, since a camera marked main may still follow, even under a later root.
      if (!firstEnabled) firstEnabled = c;
    }
  }
  return firstEnabled;
}

}  // namespace eng
