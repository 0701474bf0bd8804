#pragma once
// The whole game as a person plays it, from the logo: "Tap to begin" on the title, the hall,
// the open door of the next chapter (a double tap on it from the hall, the way up when the
// camera stands elsewhere), its entry, the loading scene, the chapter itself (played by the
// Autoplayer, in the same way: with hints or without skips), back in the hall, the next open
// door, and so on while a door leads to a chapter of the game. The same reach rule holds for
// every touch in the hall.
//
// It succeeds only when every chapter it entered is recorded in the store (the count of
// finished chapters raised, the chapter's progress deleted) and the game came back to the
// hall; a chapter whose end was lost fails the run, whatever steps were seen.
//
//   autoplay::GamePlayer game(world, finger, options);
//   autoplay::GameResult r = game.run(onStep, onChapter);
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/autoplay.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng
class BaseRoomPart;

namespace autoplay {

struct GameResult {
  bool ok = false;
  bool stopped = false;           // Options::stopAfterSteps ended it in a chapter
  double seconds = 0;             // simulated, in all
  std::vector<Result> chapters;   // each chapter entered, in order
  std::string reason;             // why it ended, for people
  std::string lastAction;
};

// "game finished: chapter 14 played and recorded (...); ..." or what went wrong.
std::string formatGameResult(const GameResult& r);

class GamePlayer {
 public:
  // The world runs the logo (or the menu room); `finger` is the player's touch (not owned).
  // Options::maxSeconds bounds each chapter; stallSeconds bounds every wait outside them.
  GamePlayer(eng::World& world, FingerTracePlayer::Finger& finger, Options options = {});

  // Plays until no door leads further, or something goes wrong. `onStep` hears of each
  // finished step of a chapter; `onLine` of what happens between them ("entered chapter 14").
  GameResult run(const std::function<void(const StepDone&)>& onStep = {},
                 const std::function<void(const std::string&)>& onLine = {});

  static constexpr const char* kMenuScene = "SelectScene";

 private:
  // One decision in the menu room (nothing while it is busy); false once the game is over
  // (`r` says how).
  bool decideInMenu(GameResult& r, bool& finished);
  bool tap(FingerTrace t, const std::string& what, Aim aim, GameResult& r);
  void frame();
  double seconds() const { return seconds_; }
  bool menuIdle() const;
  // The hall of the menu room, and its door i.
  BaseRoomPart* hall() const;
  // Plays the chapter whose scene is loaded; false when it failed (`r` says why).
  bool playChapter(GameResult& r, const std::function<void(const StepDone&)>& onStep,
                   const std::function<void(const std::string&)>& onLine);

  eng::World& world_;
  FingerTracePlayer::Finger& finger_;
  Options options_;
  ReachRule reach_;
  FingerTracePlayer trace_;
  double seconds_ = 0;
  double progressAt_ = 0;  // when something last moved the game on
  double nextActionAt_ = 0;
  std::vector<int> entered_;  // chapters entered, in order
};

}  // namespace autoplay
