#pragma once
// The fields of a component, by name. A component lists its fields once in `fields(v)`;
// the scene loader, the scene checker and debug dumps are visitors. Field names are the
// names the scene files use.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {

class SceneObject;
class Component;

// A reference field, type-erased: binds the referenced object (or none) and reads it back.
struct RefSlot {
  const char* typeName;                             // "SceneObject" or a component type
  std::function<bool(SceneObject*)> bind;           // false: the object lacks the component
  std::function<SceneObject*()> current;            // the object referenced now (or null)
};

// A list field of nested records or references, type-erased.
struct ListSlot {
  std::function<std::size_t()> size;
  std::function<void(std::size_t)> resize;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, int& v) = 0;
  virtual void field(const char* name, float& v) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec2& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, Vec4& v) = 0;  // colours (r, g, b, a)
  virtual void field(const char* name, std::vector<int>& v) = 0;
  virtual void field(const char* name, std::vector<float>& v) = 0;
  virtual void field(const char* name, std::vector<std::string>& v) = 0;
  virtual void field(const char* name, std::vector<Vec3>& v) = 0;

  // A reference to an object or to a component of type T on an object.
  virtual void ref(const char* name, const RefSlot& slot) = 0;
  // A list of references: `element(i)` gives the slot of element i after resize.
  virtual void refList(const char* name, const ListSlot& list, const std::function<RefSlot(std::size_t)>& element) = 0;
  // A nested record, and a list of nested records.
  virtual void record(const char* name, const std::function<void(FieldVisitor&)>& visit) = 0;
  virtual void recordList(const char* name, const ListSlot& list,
                          const std::function<void(std::size_t, FieldVisitor&)>& visit) = 0;

  // Typed front ends.
  template <class T>
  void field(const char* name, Ref<T>& r) {
    ref(name, makeSlot(r));
  }
  template <class T>
  void field(const char* name, std::vector<Ref<T>>& v) {
    ListSlot list{[&v] { return v.size(); }, [&v](std::size_t n) { v.resize(n); }};
    refList(name, list, [&v](std::size_t i) { return makeSlot(v[i]); });
  }
  // Enumerations are stored as their integer value.
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  void field(const char* name, E& e) {
    int i = static_cast<int>(e);
    field(name, i);
    e = static_cast<E>(i);
  }
  // Records: any type with a `fields(FieldVisitor&)` member.
  template <class S, class = decltype(std::declval<S&>().fields(std::declval<FieldVisitor&>())), class = void>
  void field(const char* name, S& s) {
    record(name, [&s](FieldVisitor& v) { s.fields(v); });
  }
  template <class S, class = decltype(std::declval<S&>().fields(std::declval<FieldVisitor&>())), class = void>
  void field(const char* name, std::vector<S>& list) {
    ListSlot slot{[&list] { return list.size(); }, [&list](std::size_t n) { list.resize(n); }};
    recordList(name, slot, [&list](std::size_t i, FieldVisitor& v) { list[i].fields(v); });
  }

  template <class T>
  static RefSlot makeSlot(Ref<T>& r);
};

}  // namespace eng
