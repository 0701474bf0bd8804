#pragma once
// Reads one scene field of a component by its scene name, through the component's own
// fields(visitor) list, so a gesture generator can look at any component class (its
// handle, its path end, its pass angle) without including its header. Nothing is written:
// lists are not resized and nested records are not entered.
//
//   std::optional<int> pass = FieldReader::read<int>(*item, "passData");
//   eng::SceneObject* hub = FieldReader::readRef(*item, "ruyiZhuan");
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace autoplay {

class FieldReader : public eng::FieldVisitor {
 public:
  // The value of field `name` when the component has one of exactly that type.
  template <class T>
  static std::optional<T> read(eng::Component& c, std::string_view name);
  // The object a reference field names (the component's object for a component
  // reference); null when there is no such field or it is empty.
  static eng::SceneObject* readRef(eng::Component& c, std::string_view name);

  void field(const char* name, bool& v) override { take(name, v); }
  void field(const char* name, int& v) override { take(name, v); }
  void field(const char* name, float& v) override { take(name, v); }
  void field(const char* name, std::string& v) override { take(name, v); }
  void field(const char* name, eng::Vec2& v) override { take(name, v); }
  void field(const char* name, eng::Vec3& v) override { take(name, v); }
  void field(const char* name, eng::Vec4& v) override { take(name, v); }
  void field(const char* name, std::vector<int>& v) override { take(name, v); }
  void field(const char* name, std::vector<float>& v) override { take(name, v); }
  void field(const char* name, std::vector<std::string>& v) override { take(name, v); }
  void field(const char* name, std::vector<eng::Vec3>& v) override { take(name, v); }
  void ref(const char* name, const eng::RefSlot& slot) override;
  void refList(const char*, const eng::ListSlot&, const std::function<eng::RefSlot(std::size_t)>&) override {}
  void record(const char*, const std::function<void(eng::FieldVisitor&)>&) override {}
  void recordList(const char*, const eng::ListSlot&,
                  const std::function<void(std::size_t, eng::FieldVisitor&)>&) override {}
  using eng::FieldVisitor::field;

 private:
  explicit FieldReader(std::string_view name, const void* wantType) : name_(name), want_(wantType) {}
  template <class T>
  static const void* typeKey() {
    static const char k = 0;
    return &k;
  }
  template <class T>
  void take(const char* name, const T& v) {
    if (found_ || name_ != name || want_ != typeKey<T>()) return;
    found_ = true;
    onFound_(&v);
  }
  void visit(eng::Component& c) { c.fields(*this); }

  std::string_view name_;
  const void* want_;
  bool found_ = false;
  // Copies the field out while the visit still holds it (a component may list a local
  // copy, as enumerations do).
  std::function<void(const void*)> onFound_;
};

// ---- template ----

template <class T>
std::optional<T> FieldReader::read(eng::Component& c, std::string_view name) {
  FieldReader r(name, typeKey<T>());
  std::optional<T> value;
  r.onFound_ = [&value](const void* p) { value = *static_cast<const T*>(p); };
  r.visit(c);
  return value;
}

}  // namespace autoplay
