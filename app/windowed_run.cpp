/*
 * Runs the game in an SDL window: opens the platform, starts the session on it, then steps the
 * world once per frame until a quit request or the frame count ends the loop. The platform is
 * declared first so that it outlives the session.
 */
#include "app/windowed_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/world.h"

int runWindowed(const AppOptions& opt) {
  eng::SdlPlatformOptions po;
  po.width = opt.windowWidth;
  po.height = opt.windowHeight;
  po.fullScreen = opt.fullScreen;
  // A counted run (screenshots, checks) neither waits for the display nor opens the sound device.
  po.unlimited = opt.frames > 0;
  po.sound = opt.frames == 0;
  std::string problem;
  auto platform = eng::SdlPlatform::create(po, problem);
  if (!platform) {
    std::fprintf(stderr, "vellamar: %s\n", problem.c_str());
    return 1;
  }
  auto session = GameSession::start(opt, *platform, problem);
  if (!session) {
    std::fprintf(stderr, "vellamar: %s\n", problem.c_str());
    return 1;
  }
  eng::World& world = session->world();

  double last = platform->clockSeconds();
  // The guess is one frame at the target rate, such as 1/60 at 60; max keeps a rate of 0 from
  // dividing by zero.
  float dt = 1.0f / float(std::max(1, platform->targetFrameRate()));  // the first frame has no past
  for (int frame = 0; opt.frames == 0 || frame < opt.frames; ++frame) {
    world.step(dt);
    if (platform->quitRequested()) break;
    const double now = platform->clockSeconds();
    // Each step is given the measured length of the frame before it.
    dt = float(now - last);
    last = now;
  }
  if (!opt.screenshot.empty()) return platform->screenshot(opt.screenshot) ? 0 : 1;
  return 0;
}
