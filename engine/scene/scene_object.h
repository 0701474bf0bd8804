#pragma once
// A scene object: a name, an active flag, a layer, a place in the hierarchy, a transform and
// components. Objects own their children and components through shared pointers; everything
// else holds them through Refs, which read as null once the object is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {

class Component;
class World;

enum class Space { Self, World };

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Path from the scene root, "Room/Wall/Door".
  std::string path() const;

  // Active flags: an object is active in the hierarchy when it and all its parents are.
  // Hidden objects get no lifecycle calls, no per-frame work and no ray-cast hits.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  // Persistent objects survive scene changes (only roots can be persistent).
  bool persistent() const { return persistent_; }

  World* world() const { return world_; }

  // ---- hierarchy ----
  SceneObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Re-parents this object (null: to the scene root). With keepWorld the world pose stays.
  void setParent(SceneObject* parent, bool keepWorld = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(int(1u << 30)); }
  // The first direct child with this name, active or not.
  SceneObject* findChild(std::string_view name) const;
  // A child path "A/B/C" below this object, active or not.
  SceneObject* find(std::string_view path) const;
  bool isChildOf(const SceneObject* ancestor) const;

  // ---- transform ----
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) { localPos_ = p; }
  void setLocalRotation(const Quat& q) { localRot_ = glm::normalize(q); }
  void setLocalScale(const Vec3& s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return quatToEuler(localRot_); }
  void setLocalEulerAngles(const Vec3& e) { localRot_ = eulerToQuat(e); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(eulerToQuat(e)); }

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  // Turns by Euler angles: in the object's own axes (local <- local * r) or in world axes.
  void rotate(const Vec3& eulerDeg, Space space = Space::Self);
  void rotate(const Vec3& axis, float deg, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float deg);
  void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

  // ---- components ----
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Adds a component; when the object is live and active, its lifecycle starts at once.
  Component* addComponent(std::shared_ptr<Component> c);
  template <class T, class... A>
  T* addComponent(A&&... a) {
    return static_cast<T*>(addComponent(std::make_shared<T>(std::forward<A>(a)...)));
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) out.push_back(t);
    return out;
  }
  // The first live component of this object whose class has the named operation (the
  // receiver of a call by name: button records, animation events, timeline signals).
  Component* componentWithOperation(std::string_view operation) const;
  // This object and its descendants, depth first; hidden ones only with includeHidden.
  template <class T>
  T* getComponentInChildren(bool includeHidden = false) const {
    T* found = nullptr;
    visit(includeHidden, [&](const SceneObject& o) {
      if (!found) found = o.getComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
    std::vector<T*> out;
    visit(includeHidden, [&](const SceneObject& o) {
      for (T* t : o.getComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Depth-first walk; `fn` returns false to stop. Hidden subtrees are skipped unless asked.
  template <class F>
  bool visit(bool includeHidden, F&& fn) const {
    if (!includeHidden && !active_) return true;
    if (!fn(*this)) return false;
    for (auto& c : children_)
      if (!c->visit(includeHidden, fn)) return false;
    return true;
  }

 private:
  friend class World;
  friend class Component;
  static bool isGone(const Component* c);
  void attachTo(World* w);
  // Runs the activation lifecycle of this subtree after it became active in the hierarchy.
  void propagateActive(bool nowActive);

  std::string name_;
  bool active_ = true;
  bool persistent_ = false;
  int layer_ = 0;
  World* world_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPos_{0.0f};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
};

}  // namespace eng
