#include "tools/autoplay/puzzle_solvers.h"

#include <map>
#include <utility>

#include "tools/autoplay/tower_solvers.h"

namespace autoplay {

namespace {

const std::pair<const char*, GestureGenerator> kTable[] = {
    {"Tower1Game", alignRings},
};

const std::map<std::string, GestureGenerator, std::less<>>& registry() {
  static const std::map<std::string, GestureGenerator, std::less<>> m = [] {
    std::map<std::string, GestureGenerator, std::less<>> t;
    for (const auto& [name, g] : kTable) t[name] = g;
    return t;
  }();
  return m;
}

}  // namespace

const GestureGenerator* PuzzleSolvers::find(std::string_view className) {
  const auto& m = registry();
  auto it = m.find(className);
  return it == m.end() ? nullptr : &it->second;
}

std::vector<std::string> PuzzleSolvers::classNames() {
  std::vector<std::string> out;
  for (const auto& [name, g] : registry()) out.push_back(name);
  return out;
}

}  // namespace autoplay
