#include "app/windowed_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/autoplay_run.h"
#include "app/game_session.h"
#include "app/room_look.h"
#include "engine/platform/sdl/sdl_mouse_injector.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/util/log.h"
#include "engine/scene/world.h"

namespace {

// The autoplayer's finger in the window: mouse events through SDL's queue.
class WindowFinger : public autoplay::FingerTracePlayer::Finger {
 public:
  explicit WindowFinger(const eng::SdlPlatform& platform) : mouse_(platform) {}
  void press(eng::Vec2 at) override { mouse_.press(at); }
  void move(eng::Vec2 at) override { mouse_.move(at); }
  void release() override { mouse_.release(); }
  bool isPressed() const override { return mouse_.isPressed(); }

 private:
  eng::SdlMouseInjector mouse_;
};

}  // namespace

int runWindowed(const AppOptions& opt) {
  eng::SdlPlatformOptions po;
  po.width = opt.windowWidth;
  po.height = opt.windowHeight;
  po.fullScreen = opt.fullScreen;
  // A counted run (screenshots, checks) and an autoplay run neither wait for the display nor
  // open the sound device.
  const bool counted = opt.frames > 0 || opt.autoplay;
  po.unlimited = counted;
  po.sound = !counted;
  std::string problem;
  auto platform = eng::SdlPlatform::create(po, problem);
  if (!platform) {
    std::fprintf(stderr, "vellamar: %s\n", problem.c_str());
    return 1;
  }
  AppOptions start = opt;
  if (opt.autoplay && opt.scene == kWholeGame) start.scene.clear();  // the logo
  auto session = GameSession::start(start, *platform, problem);
  if (!session) {
    std::fprintf(stderr, "vellamar: %s\n", problem.c_str());
    return 1;
  }
  if (opt.autoplay) {
    // The game's information lines would bury the progress; warnings and errors still show.
    eng::log::setMinLevel(eng::log::Level::Warning);
    WindowFinger finger(*platform);
    const int status = playAutoplay(*session, finger, opt);
    if (!opt.screenshot.empty() && !platform->screenshot(opt.screenshot)) return 1;
    return status;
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
