/*
 * Copies the command-line options into a player's settings, runs the whole-game player or the
 * single-chapter player on the session's world, and turns the result into an exit status. The
 * player reports a finished step through the printStep callback while it runs, and the outcome is
 * printed after it returns.
 */
#include "app/autoplay_run.h"

#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/game_player.h"

namespace {

// Flushed per line, because standard output into a pipe or file is block-buffered and a long run
// would otherwise show no progress.
void printLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void printStep(const autoplay::StepDone& s) { printLine(autoplay::formatStep(s)); }

int exitStatus(autoplay::Outcome o) {
  switch (o) {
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

}  // namespace

int playAutoplay(GameSession& session, autoplay::FingerTracePlayer::Finger& finger, const AppOptions& opt) {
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
  // The callers clear the scene only in the copy that starts the session, so opt still says "game"
  // here.
  if (opt.scene == kWholeGame) {
    autoplay::GamePlayer game(session.world(), finger, o);
    const autoplay::GameResult r = game.run(printStep, printLine);
    printLine(autoplay::formatGameResult(r));
    return r.ok ? 0 : 3;
  }
  autoplay::Autoplayer player(session.world(), finger, o);
  const autoplay::Result r = player.run(printStep);
  printLine(autoplay::formatResult(r));
  return exitStatus(r.outcome);
}
