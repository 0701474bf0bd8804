/*
 * Finds a component's reference field by name, with RefTag as its type key so that a value field
 * of the same name cannot match.
 */
#include "tools/autoplay/field_reader.h"

namespace autoplay {

struct RefTag {};

void FieldReader::ref(const char* name, const eng::RefSlot& slot) {
  if (found_ || name_ != name || want_ != typeKey<RefTag>()) return;
  found_ = true;
  // An empty reference still counts as found.
  eng::SceneObject* o = slot.current ? slot.current() : nullptr;
  onFound_(&o);
}

eng::SceneObject* FieldReader::readRef(eng::Component& c, std::string_view name) {
  FieldReader r(name, typeKey<RefTag>());
  eng::SceneObject* out = nullptr;
  r.onFound_ = [&out](const void* p) { out = *static_cast<eng::SceneObject* const*>(p); };
  r.visit(c);
  return out;
}

}  // namespace autoplay
