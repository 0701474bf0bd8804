#include "app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/autoplay_run.h"
#include "app/game_session.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/room/room_tree_text.h"
#include "tools/autoplay/scripted_finger.h"

namespace {
// The session on the headless screen (the window size asked for is the screen's size);
// null, with the reason on standard error, when it cannot start.
std::unique_ptr<GameSession> startOn(eng::HeadlessPlatform& platform, const AppOptions& opt) {
  // Set before the session starts, so the first scene already loads on a screen of the requested
  // size.
  platform.setScreenSize(eng::Vec2(float(opt.windowWidth), float(opt.windowHeight)));
  std::string problem;
  auto session = GameSession::start(opt, platform, problem);
  if (!session) std::fprintf(stderr, "vellamar: %s\n", problem.c_str());
  return session;
}
}  // namespace

int runHeadless(const AppOptions& opt) {
  eng::HeadlessPlatform platform;
  auto session = startOn(platform, opt);
  if (!session) return 1;
  eng::World& world = session->world();
  const float dt = 1.0f / 60.0f;
  // The step is fixed at a sixtieth of a second and does not follow the wall clock. With --seconds
  // 0 the loop takes no step, and the tree shows the scene as start-up left it.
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

int runAutoplay(const AppOptions& opt) {
  // The game's information lines would bury the progress; warnings and errors still show.
  eng::log::setMinLevel(eng::log::Level::Warning);
  eng::HeadlessPlatform platform;
  AppOptions start = opt;
  if (opt.scene == kWholeGame) start.scene.clear();  // the logo
  auto session = startOn(platform, start);
  if (!session) return 1;
  autoplay::ScriptedFinger finger(platform.fingers(), 1);
  return playAutoplay(*session, finger, opt);
}
