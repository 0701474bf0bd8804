#include "app/game_session.h"

#include <filesystem>

#include "engine/files/assets.h"
#include "engine/files/data_folder.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "game/core/base_resolution.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_manager.h"
#include "game/core/save_local_data.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"

std::string GameSession::scenePath(const std::string& scene) {
  if (scene.empty()) return std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/scenes/workshop.json";
  std::error_code ec;
  if (std::filesystem::exists(scene, ec)) return scene;
  return eng::assets::scenePath(scene);
}

std::unique_ptr<GameSession> GameSession::start(const AppOptions& opt, eng::Platform& platform, std::string& problem) {
  std::unique_ptr<GameSession> s(new GameSession());
  const std::string folder = eng::DataFolder::resolve(opt.dataDir);
  s->store_ = eng::SqliteStore::open(eng::DataFolder::settingsPath(folder));
  SaveLocalData::setStore(s->store_.get());
  s->firstRun_ = SaveLocalData::GetInt("Init", 0) == 0;

  s->world_ = std::make_unique<eng::World>(platform, s->store_.get());
  registerGameTypes();
  // The text tables and the interface texts live for the whole run; they are there before
  // the game state applies the saved language.
  KestLocalization::Instance();
  // The run's start-up belongs to the application manager (KestManager::init, run by the
  // first scene's chapter controller): it loads the game state, then starts the managers
  // below in its own order.
  GameHooks::initResolution = [] {
    if (BaseResolution* r = BaseResolution::Instance()) r->init();
  };
  GameHooks::initAudio = [] {
    if (AudioManager* audio = AudioManager::Instance()) audio->init();
  };
  if (!s->world_->loadSceneFile(scenePath(opt.scene))) {
    problem = "cannot load the scene " + (opt.scene.empty() ? scenePath(opt.scene) : opt.scene);
    return nullptr;
  }
  // A first scene without a chapter controller still gets the run's start-up.
  if (KestManager* km = KestManager::Instance()) km->init();
  return s;
}

GameSession::~GameSession() {
  // The game stops writing before the world goes, as it always has.
  SaveLocalData::setStore(nullptr);
}
