// The built game with a window: options, the one line without a display, and screenshots of
// the workshop checked against where the camera puts its objects. The screenshot tests
// (WindowedApp*) need a display and skip without one; CTest runs them again under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/display.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";
const std::string kWorkshop = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/workshop.json";

using vtest::haveDisplay;
using vtest::quoted;
using vtest::run;
using vtest::RunResult;

TEST(AppOptions, BadWindowOptionsAreRefusedWithTheReason) {
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--window 0x600", "--window needs a size WIDTHxHEIGHT"},
      {"--window 800", "--window needs a size WIDTHxHEIGHT"},
      {"--window 800x", "--window needs a size WIDTHxHEIGHT"},
      {"--window axb", "--window needs a size WIDTHxHEIGHT"},
      {"--frames 0", "--frames needs a whole number"},
      {"--frames 2.5", "--frames needs a whole number"},
      {"--screenshot", "--screenshot needs a value"},
      {"--headless --scene x.json --screenshot a.png", "need the window"},
      {"--headless --scene x.json --frames 3", "need the window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is discarded, so r.out holds only the error text.
    const RunResult r = run(quoted(kBinary) + " " + c.args + " 2>&1 >/dev/null");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  const RunResult help = run(quoted(kBinary) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--screenshot", "--frames", "--window", "--fullscreen", "--headless"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(AppWithoutDisplay, SaysSoInOneLineAndExitsWithOne) {
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  vtest::TempFolder dir("vellamar_window");
  // env -u removes the variables for the child alone, so the game is told of no display even when
  // the tests themselves run on a desktop.
  const RunResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + quoted(kBinary) + " --data-dir " +
                          quoted(dir.path()) + " 2>&1 >/dev/null");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "vellamar: no display found; run the headless mode instead: vellamar --headless --scene FILE\n");
}

// A few of the workshop's objects and their colours.
using vtest::Landmark;

// The sums are done in int, so g + 50 can't wrap: with g = 220 the limit is 270 and no red passes.
bool reddish(SDL_Color c) { return c.r > c.g + 50 && c.r > c.b + 50; }
bool brownish(SDL_Color c) { return c.r > c.g + 10 && c.g > c.b + 10 && c.r > 70; }

const Landmark kLandmarks[] = {
    {"Hall/Switch", reddish, "the red switch"},
    {"Hall/Desk", brownish, "the brown desk"},
};

TEST(WindowedApp, ScreenshotsOfTheWorkshopShowItsObjectsWhereTheCameraPutsThem) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  struct Case {
    const char* window;  // --window value, or empty for the default size
    int width, height;
  };
  for (const Case c : {Case{"", 1224, 684}, Case{"800x500", 800, 500}}) {
    SCOPED_TRACE(c.window);
    vtest::TempFolder dir("vellamar_window");
    const std::string shot = dir.path() + "/shot.png";
    const std::string window = *c.window ? std::string(" --window ") + c.window : std::string();
    const RunResult r = run(quoted(kBinary) + " --scene " + quoted(kWorkshop) + " --data-dir " + quoted(dir.path()) +
                            window + " --screenshot " + quoted(shot) + " --frames 45 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    vtest::Pixels px;
    ASSERT_TRUE(vtest::loadPng(shot, px)) << shot;
    ASSERT_EQ(px.width, c.width);
    ASSERT_EQ(px.height, c.height);

    // Not blank: many colours, and the corner colour (the background) is not everywhere.
    vtest::expectAPicture(px, px.at(0, px.height - 1), 8, 20);

    // 45 frames: the scene's fade-in (0.5 s) is over.
    const std::vector<Landmark> marks(std::begin(kLandmarks), std::end(kLandmarks));
    vtest::expectLandmarks(px, marks,
                           vtest::landmarkPixels(kWorkshop, 45, eng::Vec2(float(c.width), float(c.height)), marks));
  }
}

}  // namespace

// The route a player takes, in a real window and through its mouse: the logo, "Tap to begin",
// the hall, door 14, the loading scene, and the first steps of the chapter (the guide's box).
// A chapter entered from the hall must take touches as when it is started on its own.
TEST(WindowedApp, TheRouteFromTheLogoIntoChapter14IsPlayedByTheWindowsMouse) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
  vtest::TempFolder dir("vellamar_window_route");
  const std::string shot = dir.path() + "/route.png";
  const RunResult r = run(quoted(kBinary) + " --autoplay game --in-window --stop-after-steps 3 --data-dir " +
                          quoted(dir.path()) + " --screenshot " + quoted(shot) + " 2>/dev/null");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("step 0 14_2 DownItem"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stopped as asked after 3 steps"), std::string::npos) << r.out;
  vtest::Pixels px;
  ASSERT_TRUE(vtest::loadPng(shot, px)) << shot;
  vtest::expectAPicture(px, px.at(0, px.height - 1), 8, 20);
}
