#pragma once
// Component types by name, for the scene loader, the scene checker and debug dumps.
// Each type is registered once with VEL_REGISTER_COMPONENT(Class), which writes the name once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;

  // Registers a type; a second registration of the same name replaces the first.
  static bool add(const char* name, Factory factory);
  // A new component of the named type, or null for an unknown name.
  static std::shared_ptr<Component> create(std::string_view name);
  static bool has(std::string_view name);
  static std::vector<std::string> names();
};

// Registers the engine's own component types (colliders, cameras, mesh renderers, ...).
// Safe to call more than once.
void registerEngineTypes();

}  // namespace eng

#define VEL_REGISTER_COMPONENT(Class)          \
  ::eng::ComponentRegistry::add(Class::kTypeName, \
                                []() -> std::shared_ptr<::eng::Component> { return std::make_shared<Class>(); })
