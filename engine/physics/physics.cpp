/*
 * Keeps the list of registered colliders and tests rays against it. raycast and raycastAll both go
 * through cast, which checks and normalises the ray, filters the colliders and hands accepted hits
 * to a callback. A collider's physics_ points back to the list holding it, so add, remove and
 * clear change both sides together.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/util/log.h"

namespace eng {

Physics::~Physics() { clear(); }

void Physics::add(Collider* c) {
  if (!c || c->isDestroyed()) return;
  if (c->physics_ == this) return;
  if (c->physics_) c->physics_->remove(c);
  // Purges entries whose collider died without a remove; until then cast skips them.
  dropDead();
  colliders_.push_back(Entry{c, Ref<Collider>(c)});
  c->physics_ = this;
}

void Physics::remove(Collider* c) {
  if (!c || c->physics_ != this) return;
  c->physics_ = nullptr;
  // Matches on raw, so the entry is found whatever its ref reads by now.
  std::erase_if(colliders_, [c](const Entry& e) { return e.raw == c; });
}

void Physics::clear() {
  // Goes through ref because raw may point at a collider that no longer exists.
  for (auto& e : colliders_)
    if (Collider* c = e.ref.get(); c && c->physics_ == this) c->physics_ = nullptr;
  colliders_.clear();
}

std::size_t Physics::colliderCount() const {
  return std::size_t(std::count_if(colliders_.begin(), colliders_.end(), [](const Entry& e) { return bool(e.ref); }));
}

void Physics::dropDead() {
  std::erase_if(colliders_, [](const Entry& e) { return !e.ref; });
}

template <class F>
bool Physics::cast(const Ray& ray, float maxDistance, unsigned layerMask, F&& fn) const {
  const float len = glm::length(ray.direction);
  if (!(len > 1e-8f) || !std::isfinite(len)) {
    log::warningIn("physics", "ray cast with an unusable direction (", ray.direction.x, ", ", ray.direction.y,
                   ", ", ray.direction.z, "): no hit");
    return false;
  }
  if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z)) {
    log::warningIn("physics", "ray cast from a non-finite origin: no hit");
    return false;
  }
  if (!(maxDistance > 0)) return true;  // also NaN: nothing lies within range
  // A unit direction makes t a world distance comparable with maxDistance: with (0, 0, 2) scaled
  // to (0, 0, 1), a face 6 units ahead gives t = 6, not 3.
  const Ray unit{ray.origin, ray.direction / len};
  for (const Entry& e : colliders_) {
    const Collider* c = e.ref.get();
    if (!c || !c->enabled()) continue;
    SceneObject* o = c->object();
    if (!o || !layerInMask(o->layer(), layerMask) || !o->activeInHierarchy()) continue;
    Vec3 n;
    const std::optional<float> t = c->intersect(unit, &n);
    if (!t || *t <= 0 || *t > maxDistance) continue;
    fn(RaycastHit{const_cast<Collider*>(c), o, unit.at(*t), n, *t});
  }
  return true;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, unsigned layerMask) const {
  std::optional<RaycastHit> best;
  cast(ray, maxDistance, layerMask, [&](const RaycastHit& h) {
    // Strictly less, so on a tie the collider registered first wins, as in raycastAll.
    if (!best || h.distance < best->distance) best = h;
  });
  return best;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, unsigned layerMask) const {
  std::vector<RaycastHit> hits;
  cast(ray, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace eng
