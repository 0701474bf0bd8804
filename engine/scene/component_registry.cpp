/*
 * Keeps one process-wide map from type name to factory, filled by registration and read by the
 * lookups. Creating a component runs the stored factory.
 */
#include "engine/scene/component_registry.h"

#include <algorithm>
#include <map>

#include "engine/scene/component.h"

namespace eng {
namespace {
// A function-local static is built on first use, so registrations made during static
// initialisation already find the map.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
  return t;
}
}  // namespace

bool ComponentRegistry::add(const char* name, Factory factory) {
  table()[name] = std::move(factory);
  return true;
}

std::shared_ptr<Component> ComponentRegistry::create(std::string_view name) {
  auto it = table().find(name);
  if (it == table().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::has(std::string_view name) { return table().find(name) != table().end(); }

std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : table()) out.push_back(k);
  return out;
}

}  // namespace eng
