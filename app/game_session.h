#pragma once
// The start-up every run of the game shares, windowed or headless: the data folder and its
// settings store, the world on a platform, the game's types and the first scene.
#include <memory>
#include <string>

#include "app/options.h"

namespace eng {
class Platform;
class SqliteStore;
class World;
}  // namespace eng

class GameSession {
 public:
  // Opens the store, builds the world on `platform` and loads opt.scene (default: the
  // workshop). Null, with the reason in `problem`, when the scene cannot be loaded.
  static std::unique_ptr<GameSession> start(const AppOptions& opt, eng::Platform& platform, std::string& problem);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  eng::World& world() { return *world_; }
  // Whether the store held no game yet when the session started.
  bool firstRun() const { return firstRun_; }

  // The file a --scene value names: an existing file as given, else NAME under assets/scenes;
  // an empty value names the workshop of the source tree.
  static std::string scenePath(const std::string& scene);

 private:
  GameSession() = default;

  std::unique_ptr<eng::SqliteStore> store_;
  std::unique_ptr<eng::World> world_;
  bool firstRun_ = false;
};
