// The SDL platform's application pause: a minimised window or an application sent to the
// background pauses, restoring it resumes. Needs a display and skips without one (CTest runs
// it again under Xvfb).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"

namespace eng {
namespace {

bool haveDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

class SdlPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs these under Xvfb)";
    SdlPlatformOptions o;
    o.width = 320;
    o.height = 200;
    o.unlimited = true;
    o.sound = false;
    std::string problem;
    platform = SdlPlatform::create(o, problem);
    ASSERT_TRUE(platform) << problem;
    // The window's own first events (shown, exposed, ...) are handled first.
    for (int i = 0; i < 5; ++i) platform->pollEvents();
  }
  void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(platform->window());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void pushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPauseTest, MinimisedOrInTheBackgroundIsPaused) {
  ASSERT_FALSE(platform->applicationPaused());
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  platform->pollEvents();
  EXPECT_TRUE(platform->applicationPaused());
  platform->pollEvents();
  EXPECT_TRUE(platform->applicationPaused()) << "until restored";
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  platform->pollEvents();
  EXPECT_FALSE(platform->applicationPaused());

  pushApp(SDL_APP_WILLENTERBACKGROUND);
  platform->pollEvents();
  EXPECT_TRUE(platform->applicationPaused());
  pushApp(SDL_APP_DIDENTERFOREGROUND);
  platform->pollEvents();
  EXPECT_FALSE(platform->applicationPaused());
}

}  // namespace
}  // namespace eng
