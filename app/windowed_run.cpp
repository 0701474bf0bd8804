#include "app/windowed_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "app/room_look.h"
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

  // A counted run steps by whole frames of the target rate, so that N frames always show
  // the same moment (the screenshots); a played run follows the clock.
  const float frameTime = 1.0f / float(std::max(1, platform->targetFrameRate()));
  double last = platform->clockSeconds();
  float dt = frameTime;  // the first frame has no past
  double played = 0;
  bool lookPending = !opt.look.empty();
  for (int frame = 0; opt.frames == 0 || frame < opt.frames; ++frame) {
    // The look waits for the chapter's start and the replay of its saved progress (0.35 s),
    // or for the last frame of a shorter counted run.
    if (lookPending && (played >= 0.5 || frame + 1 == opt.frames)) {
      lookPending = false;
      lookFromRoom(world, opt.look);
    }
    world.step(dt);
    played += dt;
    if (platform->quitRequested()) break;
    const double now = platform->clockSeconds();
    dt = opt.frames > 0 ? frameTime : float(now - last);
    last = now;
  }
  if (!opt.screenshot.empty()) return platform->screenshot(opt.screenshot) ? 0 : 1;
  return 0;
}
