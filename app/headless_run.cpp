#include "app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/room/room_tree_text.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/game_player.h"
#include "tools/autoplay/scripted_finger.h"

namespace {
// The session on the headless screen (the window size asked for is the screen's size);
// null, with the reason on standard error, when it cannot start.
std::unique_ptr<GameSession> startOn(eng::HeadlessPlatform& platform, const AppOptions& opt) {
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

namespace {

void printStep(const autoplay::StepDone& s) {
  std::printf("%s\n", autoplay::formatStep(s).c_str());
  std::fflush(stdout);
}

// The whole game from the logo: one line per finished step and per chapter, then the outcome.
int runGame(GameSession& session, eng::HeadlessPlatform& platform, const autoplay::Options& o) {
  autoplay::ScriptedFinger finger(platform.fingers(), o.touchId);
  autoplay::GamePlayer game(session.world(), finger, o);
  const autoplay::GameResult r = game.run(printStep, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  std::printf("%s\n", autoplay::formatGameResult(r).c_str());
  return r.ok ? 0 : 3;
}

}  // namespace

int runAutoplay(const AppOptions& opt) {
  // The game's information lines would bury the progress; warnings and errors still show.
  eng::log::setMinLevel(eng::log::Level::Warning);
  eng::HeadlessPlatform platform;
  const bool wholeGame = opt.scene == kWholeGame;
  AppOptions start = opt;
  if (wholeGame) start.scene.clear();  // the logo
  auto session = startOn(platform, start);
  if (!session) return 1;
  autoplay::Options o;
  o.maxSeconds = opt.maxSeconds;
  o.stallSeconds = opt.stallSeconds;
  o.stopAfterSteps = opt.stopAfterSteps;
  o.frameSeconds = opt.frameSeconds;
  o.noSkip = opt.noSkip;
  if (opt.trace)
    o.onAction = [](double seconds, const std::string& what) {
      std::printf("  %8.2fs %s\n", seconds, what.c_str());
      std::fflush(stdout);
    };
  if (wholeGame) return runGame(*session, platform, o);
  autoplay::Autoplayer player(session->world(), platform.fingers(), o);
  const autoplay::Result r = player.run(printStep);
  std::printf("%s\n", autoplay::formatResult(r).c_str());
  switch (r.outcome) {
    case autoplay::Outcome::Finished:
    case autoplay::Outcome::Stopped: return 0;
    case autoplay::Outcome::NoChapter: return 1;
    case autoplay::Outcome::Stuck:
    case autoplay::Outcome::LeftChapter:
    case autoplay::Outcome::Unreachable:
    case autoplay::Outcome::NotRecorded: return 3;
  }
  return 3;
}
