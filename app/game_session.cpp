#include "app/game_session.h"

#include <cstdlib>
#include <filesystem>

#include "engine/files/assets.h"
#include "engine/files/data_folder.h"
#include "engine/net/http_client.h"
#include "engine/net/http_pump.h"
#include "engine/packs/http_pack_service.h"
#include "engine/packs/local_pack_service.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "engine/util/log.h"
#include "game/core/base_resolution.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/core/save_local_data.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/kest_localization.h"
#include "game/register_game.h"
#include "game/services/json_manager_event.h"
#include "game/services/telemetry_hooks.h"
#include "game/services/telemetry_settings.h"

namespace {
// The packs built with the game: VELLAMAR_PACKS, else packs/ beside the executable.
std::string shippedPacksDir() {
  if (const char* env = std::getenv("VELLAMAR_PACKS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "packs";
  return (exe.parent_path() / "packs").string();
}

std::shared_ptr<eng::PackService> packService(const AppOptions& opt, const std::string& dataFolder) {
  if (opt.packUrl.empty()) return std::make_shared<eng::LocalPackService>(shippedPacksDir());
  eng::HttpPackService::Settings settings;
  settings.baseUrl = opt.packUrl;
  settings.dataDir = dataFolder;
  return std::make_shared<eng::HttpPackService>(settings);
}
}  // namespace

std::unique_ptr<GameSession> GameSession::start(const AppOptions& opt, eng::Platform& platform, std::string& problem) {
  std::unique_ptr<GameSession> s(new GameSession());
  const std::string folder = eng::DataFolder::resolve(opt.dataDir);
  s->store_ = eng::SqliteStore::open(eng::DataFolder::settingsPath(folder));
  SaveLocalData::setStore(s->store_.get());
  if (s->store_->readOnly())
    eng::log::error("The saved game in ", folder, " is shown read-only: new progress cannot be saved there");
  else if (s->store_->inMemory())
    eng::log::error("No saved game can be kept in ", folder, ": progress lasts only until the game ends");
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
  // The login and chapter records: posted to the configuration server when one is set (in
  // telemetry.json of the data folder, or by --server), else only kept in the store.
  TelemetrySettings telemetry = TelemetrySettings::load(folder);
  if (!opt.serverUrl.empty()) {
    telemetry.loginUrl = opt.serverUrl;
    telemetry.levelLogUrl.clear();  // the login address followed by "LevelLog/"
  }
  if (!opt.appCode.empty()) telemetry.playcodestr = opt.appCode;
  JsonManagerEvent::setSettings(telemetry);
  s->http_ = std::make_shared<eng::HttpClient>();
  eng::HttpPump::install(*s->world_, s->http_);
  JsonManagerEvent::setPoster([http = std::weak_ptr<eng::HttpClient>(s->http_)](
                                  const std::string& url, const std::string& json,
                                  std::function<void(bool isError, const std::string& info)> callBack) {
    auto client = http.lock();
    if (!client) return;
    eng::HttpOptions o;
    o.headers = {{"Content-Type", "application/json;charset=utf-8"}};
    client->post(url, json, o, [callBack](const eng::HttpResult& r) { callBack(!r.ok, r.ok ? r.body : r.error); });
  });
  installTelemetryHooks();

  // The chapters' content packs: shipped beside the game, or from a pack server.
  GameAssetPack::setService(packService(opt, folder));
  GameHooks::initPacks = [] {
    if (GameAssetPack* packs = GameAssetPack::Instance()) packs->init();
  };
  // A scene file is loaded as it is; a name goes through the scene lookup, which also
  // knows the scenes of the packs in memory.
  std::error_code ec;
  const bool file = !opt.scene.empty() && std::filesystem::is_regular_file(opt.scene, ec);
  const std::string name = opt.scene.empty() ? kFirstScene : opt.scene;
  // A chapter scene of a content pack: its pack's bundle comes into memory first, as the
  // loading scene brings it before the chapter.
  if (!file && !s->world_->hasScene(name))
    if (GameAssetPack* packs = GameAssetPack::Instance())
      if (const int pack = packs->packHolding(name); pack > 0) packs->loadBundleNow(pack);
  if (!(file ? s->world_->loadSceneFile(opt.scene) : s->world_->loadScene(name))) {
    problem = "cannot load the scene " + name;
    return nullptr;
  }
  // A first scene without a chapter controller still gets the run's start-up.
  if (KestManager* km = KestManager::Instance()) km->init();
  return s;
}

GameSession::~GameSession() {
  // A progress change still waiting for its frame's end is stored, then the game stops
  // writing before the world goes.
  if (KestData* data = KestData::existing()) data->flushProgress();
  SaveLocalData::setStore(nullptr);
  JsonManagerEvent::setPoster({});
  world_.reset();
  http_.reset();
  // The pack service (and any download it runs) ends with the session.
  GameAssetPack::setService(nullptr);
}
