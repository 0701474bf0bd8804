// The SDL platform: its locale helpers need no display; the window tests (SdlPlatformWindow*)
// need one and skip without it (CTest runs them again under Xvfb).
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/gl/gl_renderer.h"
#include "tests/support/display.h"

namespace eng {
namespace {

// The expected names drop the codeset after the dot and the modifier after the at sign, so
// pt_BR.utf8@euro gives pt_BR. C and POSIX name no language and give an empty string, with or
// without a codeset, as does empty input.
TEST(SdlPlatformLocale, PosixValuesAndLocaleParts) {
  struct Case {
    const char* posix;
    const char* expected;
  };
  for (const Case c : {Case{"zh_CN.UTF-8", "zh_CN"}, Case{"de_DE", "de_DE"}, Case{"sr_RS@latin", "sr_RS"},
                       Case{"pt_BR.utf8@euro", "pt_BR"}, Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""},
                       Case{"", ""}}) {
    SCOPED_TRACE(c.posix);
    EXPECT_EQ(SdlPlatform::localeFromPosix(c.posix), c.expected);
  }
  EXPECT_EQ(SdlPlatform::localeName("zh", "CN"), "zh_CN");
  // An empty country takes the underscore with it: "en", not "en_".
  EXPECT_EQ(SdlPlatform::localeName("en", ""), "en");
}

using vtest::haveDisplay;

// Every test gets its own fixture object and with it a new platform. The push helpers only put
// synthetic events in SDL's queue; a test sees their effect after its next pollEvents call.
class SdlPlatformWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here, like a failed ASSERT below, keeps GoogleTest from running the test body, so the
    // bodies may use platform without a null check.
    if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs these under Xvfb)";
    SdlPlatformOptions o;
    o.width = 320;
    o.height = 200;
    o.unlimited = true;
    o.sound = false;
    std::string problem;
    platform = SdlPlatform::create(o, problem);
    ASSERT_TRUE(platform) << problem;
  }
  void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // The ID ties the event to this platform's own window.
    e.window.windowID = SDL_GetWindowID(platform->window());
    // SDL_PushEvent returns 1 once the event is queued, 0 if a filter dropped it and a negative
    // value on error. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void pushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::unique_ptr<SdlPlatform> platform;
};

// A minimised window or an application sent to the background pauses; restoring resumes.
TEST_F(SdlPlatformWindowTest, MinimisedOrInTheBackgroundIsPaused) {
  // The window's own first events (shown, exposed, ...) are handled first.
  for (int i = 0; i < 5; ++i) platform->pollEvents();
  ASSERT_FALSE(platform->applicationPaused());
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  platform->pollEvents();
  EXPECT_TRUE(platform->applicationPaused());
  // No event is queued for this poll, so it shows that the pause is a lasting state and not one
  // that each poll clears.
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

TEST_F(SdlPlatformWindowTest, WindowSizesAndFullScreen) {
  EXPECT_EQ(platform->screenSize(), Vec2(320, 200));
  platform->setWindowSize(400, 300);
  EXPECT_EQ(platform->screenSize(), Vec2(400, 300));
  platform->setWindowSize(0, 300);  // logged, kept
  EXPECT_EQ(platform->screenSize(), Vec2(400, 300));
  EXPECT_FALSE(platform->isFullScreen());
  platform->setFullScreen(true);
  EXPECT_TRUE(platform->isFullScreen());
  platform->setFullScreen(false);
  EXPECT_FALSE(platform->isFullScreen());

  // A resolution chosen in full screen keeps full screen; the window gets it on leaving.
  platform->setFullScreen(true);
  platform->setWindowSize(500, 360);
  EXPECT_TRUE(platform->isFullScreen());
  platform->setFullScreen(false);
  for (int i = 0; i < 5; ++i) platform->pollEvents();
  EXPECT_FALSE(platform->isFullScreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(platform->window(), &w, &h);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 360);
}

// A chosen size keeps the whole window on its display: a window centred on a 1280-wide
// screen that grows to 1280 wide moves back to the left edge instead of reaching past the
// right one, and a size larger than the display is shrunk evenly to fit it.
TEST_F(SdlPlatformWindowTest, AChosenSizeKeepsTheWholeWindowOnItsDisplay) {
  SDL_Rect area;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(platform->window()), &area), 0) << SDL_GetError();
  auto windowRect = [this] {
    SDL_Rect r;
    SDL_GetWindowPosition(platform->window(), &r.x, &r.y);
    SDL_GetWindowSize(platform->window(), &r.w, &r.h);
    return r;
  };
  auto expectInside = [&area](const SDL_Rect& r) {
    EXPECT_GE(r.x, area.x);
    EXPECT_GE(r.y, area.y);
    EXPECT_LE(r.x + r.w, area.x + area.w);
    EXPECT_LE(r.y + r.h, area.y + area.h);
  };
  // As wide as the display, from a window placed off its centre.
  SDL_SetWindowPosition(platform->window(), area.x + area.w / 4, area.y + 10);
  platform->setWindowSize(area.w, area.h / 2);
  for (int i = 0; i < 3; ++i) platform->pollEvents();
  SDL_Rect r = windowRect();
  EXPECT_EQ(r.w, area.w);
  EXPECT_EQ(platform->screenSize().x, float(area.w));
  expectInside(r);
  // Twice as large as the display, of the shape 16 : 9.
  platform->setWindowSize(2 * area.w, 2 * area.w * 9 / 16);
  for (int i = 0; i < 3; ++i) platform->pollEvents();
  r = windowRect();
  expectInside(r);
  EXPECT_NEAR(double(r.w) / r.h, 16.0 / 9.0, 0.01);
  EXPECT_TRUE(r.w == area.w || r.h == area.h) << r.w << " x " << r.h << " should fill one side";
}

TEST_F(SdlPlatformWindowTest, ServicesAnswerWithoutTheGameRunning) {
  EXPECT_STREQ(platform->name(), "sdl");
  EXPECT_FALSE(platform->systemLanguage().empty());
  const std::string device = platform->deviceDescription();
  EXPECT_NE(device.find("SDL"), std::string::npos) << device;
  // Both calls must be refused: the first is a file address, the second a web address with a raw
  // space in it.
  EXPECT_FALSE(platform->openUrl("file:///etc/passwd"));
  EXPECT_FALSE(platform->openUrl("https://example.org/a b"));
  EXPECT_TRUE(platform->pollEvents());
  EXPECT_FALSE(platform->backKeyDown());
  // Nothing drawn yet: no screenshot.
  EXPECT_FALSE(platform->screenshot((std::filesystem::temp_directory_path() / "vellamar_none.png").string()));
}

TEST_F(SdlPlatformWindowTest, EscapeIsTheBackKeyForOneFrameAndClosingQuits) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  EXPECT_TRUE(platform->pollEvents());
  EXPECT_TRUE(platform->backKeyDown());
  // No key release is pushed, so it is this second poll itself that ends the key press.
  EXPECT_TRUE(platform->pollEvents());
  EXPECT_FALSE(platform->backKeyDown());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // The return value carries the quit: true means carry on, as in the polls above, and false means
  // the application was asked to close.
  EXPECT_FALSE(platform->pollEvents());
  EXPECT_TRUE(platform->quitRequested());
}

}  // namespace
}  // namespace eng
