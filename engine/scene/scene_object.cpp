/*
 * Keeps a tree of scene objects and works out world state on demand. Only the local position,
 * rotation and scale are stored; world values come from walking up parent_, so nothing has to be
 * refreshed when a parent moves. Active state is found the same way, from the active_ flags up the
 * chain. In a live world, setActive, setParent and addComponent use that state to decide when
 * components get their lifecycle calls from World. Those hooks may change the tree during the
 * walk, so propagateActive iterates over copies and checks again as it goes.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

// Defined here because the header only forward-declares Component, while its getComponent
// templates need this test.
bool SceneObject::isGone(const Component* c) { return c->isDestroyed(); }

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::setActive(bool on) {
  if (active_ == on) return;
  const bool was = activeInHierarchy();
  active_ = on;
  const bool now = activeInHierarchy();
  // Turning on a child of a hidden parent changes active_ but leaves was and now both false, so no
  // hooks run; they run when the parent is turned on and the walk reaches the child.
  if (was != now && world_ && world_->isLive() && !isDestroyed()) propagateActive(now);
}

void SceneObject::propagateActive(bool nowActive) {
  // Copies: hooks may add or remove components and children.
  auto comps = components_;
  for (auto& c : comps) {
    // An earlier hook may have destroyed this component or moved it to another object.
    if (c->isDestroyed() || c->object_ != this) continue;
    if (nowActive) {
      world_->awaken(c.get());
      // A component that hides its object (or a parent) in its own awake or onEnable wins:
      // the hide has already told what was on, and nothing further turns on.
      if (!activeInHierarchy()) return;
      if (c->enabled_) world_->enableHooks(c.get());
      if (!activeInHierarchy()) return;
    } else {
      world_->disableHooks(c.get());
    }
  }
  // Copied only after the component hooks, so children they added are walked too.
  auto kids = children_;
  for (auto& k : kids) {
    if (nowActive && !activeInHierarchy()) return;
    // A child with its own flag off was hidden before and stays hidden, so its subtree has no
    // change to report.
    if (k->active_ && !k->isDestroyed() && k->parent_ == this) k->propagateActive(nowActive);
  }
}

void SceneObject::attachTo(World* w) {
  world_ = w;
  for (auto& k : children_) k->attachTo(w);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  // Refusing itself and its own descendants keeps the hierarchy free of cycles, which the upward
  // walks need in order to end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // The world pose must be read before relinking, since it is computed through the old parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  const bool was = activeInHierarchy();

  // The old parent's list may hold the last owning pointer; this one keeps the object alive
  // between the two lists.
  std::shared_ptr<SceneObject> self = std::static_pointer_cast<SceneObject>(shared_from_this());
  if (parent_) {
    std::erase_if(parent_->children_, [&](auto& c) { return c.get() == this; });
  } else if (world_) {
    world_->removeRoot(this);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
    if (parent->world_ != world_) attachTo(parent->world_);
  } else if (world_) {
    world_->roots_.push_back(self);
  }
  if (persistent_ && parent) persistent_ = false;

  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local 0.5; a parent scale near zero leaves the
    // value undivided.
    auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    localScale_ = Vec3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
  }
  // Compared last, so hooks see the new parent and the final pose.
  const bool now = activeInHierarchy();
  if (was != now && world_ && world_->isLive()) propagateActive(now);
}

int SceneObject::siblingIndex() const {
  // With neither parent nor world the search runs over the object's own children, finds nothing
  // and gives 0.
  const auto& list = parent_ ? parent_->children_ : (world_ ? world_->roots_ : children_);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return 0;
}

void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
  if (it == list.end()) return;
  auto self = *it;
  list.erase(it);
  // Clamped after the erase: with three siblings, index 5 becomes 2, the last place.
  // setAsLastSibling relies on this with its huge index.
  const std::size_t at = std::min<std::size_t>(std::max(0, index), list.size());
  list.insert(list.begin() + std::ptrdiff_t(at), self);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name && !c->isDestroyed()) return c.get();
  return nullptr;
}

// Empty parts and "." are skipped, so "A//B" equals "A/B" and an empty path gives this object.
// Going ".." above a root gives null.
SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..")
      cur = cur->parent_;
    else if (!part.empty() && part != ".")
      cur = cur->findChild(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// ---- transform ----

Mat4 SceneObject::localMatrix() const {
  // Applied to a point from right to left: scale, then rotation, then translation.
  Mat4 m = glm::translate(Mat4(1.0f), localPos_) * glm::mat4_cast(localRot_);
  return glm::scale(m, localScale_);
}

Mat4 SceneObject::localToWorld() const {
  Mat4 m = localMatrix();
  for (const SceneObject* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
  return m;
}

Mat4 SceneObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 SceneObject::position() const {
  if (!parent_) return localPos_;
  return Vec3(parent_->localToWorld() * Vec4(localPos_, 1.0f));
}

Quat SceneObject::rotation() const {
  Quat q = localRot_;
  for (const SceneObject* o = parent_; o; o = o->parent_) q = o->localRot_ * q;
  return q;
}

// A per-axis product that ignores rotations, so it is only approximate when a rotated object sits
// under a non-uniformly scaled parent.
Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s *= o->localScale_;
  return s;
}

void SceneObject::setPosition(const Vec3& p) {
  localPos_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p;
}

void SceneObject::setRotation(const Quat& q) {
  // Removing the parent's world rotation leaves the local part; normalizing stops rounding errors
  // from building up over repeated turns.
  localRot_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 SceneObject::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 SceneObject::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }

void SceneObject::rotate(const Vec3& eulerDeg, Space space) {
  const Quat r = eulerToQuat(eulerDeg);
  if (space == Space::Self)
    localRot_ = glm::normalize(localRot_ * r);
  else
    setRotation(r * rotation());
}

void SceneObject::rotate(const Vec3& axis, float deg, Space space) {
  const Quat r = angleAxis(deg, axis);
  if (space == Space::Self)
    localRot_ = glm::normalize(localRot_ * r);
  else
    setRotation(r * rotation());
}

void SceneObject::rotateAround(const Vec3& point, const Vec3& axis, float deg) {
  const Quat r = angleAxis(deg, axis);
  // Swings the offset from the point: from (3,0,0) around (1,0,0), 180 degrees about Y turns
  // offset (2,0,0) into (-2,0,0), giving (-1,0,0).
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void SceneObject::lookAt(const Vec3& target, const Vec3& up) { setRotation(lookRotation(target - position(), up)); }

// ---- components ----

Component* SceneObject::addComponent(std::shared_ptr<Component> c) {
  if (!c) return nullptr;
  // Set before the lifecycle calls, so hooks can already reach their object.
  c->object_ = this;
  components_.push_back(c);
  if (world_ && world_->isLive() && activeInHierarchy() && !isDestroyed()) {
    world_->awaken(c.get());
    if (c->enabled_) world_->enableHooks(c.get());
  }
  return c.get();
}

Component* SceneObject::componentWithOperation(std::string_view operation) const {
  if (operation.empty()) return nullptr;
  // Searched in the order components were added, so the earliest match wins.
  for (auto& c : components_)
    if (!isGone(c.get()) && c->invokeTable().find(operation)) return c.get();
  return nullptr;
}

}  // namespace eng
