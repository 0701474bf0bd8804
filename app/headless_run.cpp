#include "app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/files/assets.h"
#include "engine/files/data_folder.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/sqlite_store.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"
#include "game/room/room_tree_text.h"

int runHeadless(const AppOptions& opt) {
  const std::string folder = eng::DataFolder::resolve(opt.dataDir);
  auto store = eng::SqliteStore::open(eng::DataFolder::settingsPath(folder));
  SaveLocalData::setStore(store.get());
  const bool firstRun = SaveLocalData::GetInt("Init", 0) == 0;

  eng::HeadlessPlatform platform;
  eng::World world(platform, store.get());
  registerGameTypes();

  std::string path = opt.scene;
  if (!std::filesystem::exists(path)) path = eng::assets::scenePath(opt.scene);
  if (!world.loadSceneFile(path)) {
    std::fprintf(stderr, "vellamar: cannot load the scene %s\n", opt.scene.c_str());
    SaveLocalData::setStore(nullptr);
    return 1;
  }
  const float dt = 1.0f / 60.0f;
  for (float t = 0; t < opt.seconds; t += dt) world.step(dt);

  std::fputs(roomTreeText().c_str(), stdout);
  if (KestData* data = KestData::existing()) {
    std::printf("first run: %s\n", firstRun ? "yes" : "no");
    std::printf("chapter %d: %d of %zu steps finished, tools held: %zu\n", data->curLevel,
                static_cast<int>(std::count(data->finishStepArr.begin(), data->finishStepArr.end(), 1)),
                data->finishStepArr.size(), data->getToolArr.size());
  }
  SaveLocalData::setStore(nullptr);
  return 0;
}
