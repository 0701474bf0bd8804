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
  // Another file among the scenes, by its path below them: the template files the source's
  // scenes include ("parts/rooms.json"). False when the source has no such file (or no files
  // besides its scenes).
  virtual bool readSceneFile(std::string_view path, std::string& text, std::string& where) const {
    (void)path, (void)text, (void)where;
    return false;
  }
  // Any other file of the source by its path below it (a model: "models/ch15/lamp.glb"), read
  // whole; false when the source has no such file or it cannot be read (logged then).
  virtual bool hasFile(std::string_view path) const {
    (void)path;
    return false;
  }
  virtual bool readFile(std::string_view path, std::string& bytes, std::string& where) const {
    (void)path, (void)bytes, (void)where;
    return false;
  }
};

}  // namespace eng
