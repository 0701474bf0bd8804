#pragma once
// The start-up every run of the game shares, windowed or headless: the data folder and its
// settings store, the world on a platform, the game's types and the first scene.
#include <memory>
#include <string>

#include "app/options.h"

namespace eng {
class HttpClient;
class Platform;
class SqliteStore;
class World;
}  // namespace eng

class GameSession {
 public:
  // The scene a run starts in when none is named: the logo, which leads to the menu room.
  static constexpr const char* kFirstScene = "Logo";

  // Opens the store, builds the world on `platform`, chooses the content-pack service and
  // loads opt.scene (default: the logo). Null, with the reason in `problem`, when the scene
  // cannot be loaded.
  static std::unique_ptr<GameSession> start(const AppOptions& opt, eng::Platform& platform, std::string& problem);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  eng::World& world() { return *world_; }
  // Whether the store held no game yet when the session started.
  bool firstRun() const { return firstRun_; }

 private:
  GameSession() = default;

  std::unique_ptr<eng::SqliteStore> store_;
  std::unique_ptr<eng::World> world_;
  std::shared_ptr<eng::HttpClient> http_;  // the online client's requests
  bool firstRun_ = false;
};
