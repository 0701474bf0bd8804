#pragma once
// Where scenes come from besides assets/scenes: a content bundle in memory adds its own.
#include <string>
#include <string_view>

namespace eng {

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool hasScene(std::string_view name) const = 0;
  // The scene file's text; `where` names it in logs (e.g. "pack1.zip:pack1/scenes/lvl2.json").
  virtual bool readScene(std::string_view name, std::string& text, std::string& where) const = 0;
};

}  // namespace eng
