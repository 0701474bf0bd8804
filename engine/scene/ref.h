#pragma once
// Weak handles. Every scene object and component is owned through a shared pointer by the
// world or its parent; a Ref remembers it without owning it and reads as null as soon as
// the target is destroyed (at once, not at the end of the frame).
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

// Common base of everything a Ref can point at.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  bool isDestroyed() const { return destroyed_; }

 protected:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  friend class World;
  friend class SceneObject;
  bool destroyed_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : raw_(p) {  // NOLINT: implicit on purpose, like a pointer
    if (p) weak_ = static_cast<const Object*>(p)->weak_from_this();
    if (p && weak_.expired()) raw_ = nullptr;  // not owned by a shared pointer: never valid
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const {
    if (!raw_ || weak_.expired() || static_cast<const Object*>(raw_)->isDestroyed()) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    raw_ = nullptr;
    weak_.reset();
  }

 private:
  T* raw_ = nullptr;
  std::weak_ptr<const Object> weak_;
};

}  // namespace eng
