#include "app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "game/core/kest_data.h"
#include "game/room/room_tree_text.h"

int runHeadless(const AppOptions& opt) {
  eng::HeadlessPlatform platform;
  std::string problem;
  auto session = GameSession::start(opt, platform, problem);
  if (!session) {
    std::fprintf(stderr, "vellamar: %s\n", problem.c_str());
    return 1;
  }
  eng::World& world = session->world();
  const float dt = 1.0f / 60.0f;
  for (float t = 0; t < opt.seconds; t += dt) world.step(dt);

  std::fputs(roomTreeText().c_str(), stdout);
  if (KestData* data = KestData::existing()) {
    std::printf("first run: %s\n", session->firstRun() ? "yes" : "no");
    std::printf("chapter %d: %d of %zu steps finished, tools held: %zu\n", data->curLevel,
                static_cast<int>(std::count(data->finishStepArr.begin(), data->finishStepArr.end(), 1)),
                data->finishStepArr.size(), data->getToolArr.size());
  }
  return 0;
}
