#pragma once
// A scene loading in the background of the running one. The world reads the file in one
// frame and parses it in the next; progress() then stays at 0.9 until the scene is allowed
// to activate, and the change happens at the end of the frame in which it is allowed.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class World;
class SceneSource;

class SceneLoadOp {
 public:
  explicit SceneLoadOp(std::string name) : name_(std::move(name)) {}

  // 0 .. 0.9 while loading, 0.9 when ready to activate, 1 once the scene has changed.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // The scene could not be read or is not a scene: nothing will change.
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return name_; }

  bool allowSceneActivation = false;

 private:
  friend class World;
  enum class Stage { Read, Parse, Ready, Done };
  std::string name_;
  std::string text_;
  std::string where_;
  std::shared_ptr<SceneSource> from_;  // the scene source it is read from (null: the packaged files)
  std::optional<nlohmann::json> doc_;
  Stage stage_ = Stage::Read;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace eng
