/*
 * Drives the game from the title through the hall into one chapter after another. run() loops over
 * the current scene: in the menu decideInMenu() starts at most one tap, in a chapter playChapter()
 * hands the finger to an Autoplayer, and frame() moves time on outside the chapters. Taps go
 * through tap(), which checks their reach and loads trace_ for frame() to feed. seconds_ is the
 * clock behind both the stall limit and the pause between taps, so it has to advance during
 * chapters too.
 */
#include "tools/autoplay/game_player.h"

#include <cstdio>

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/frontend/goto_level_item.h"
#include "game/frontend/room00.h"
#include "game/frontend/start_play_game_btn.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "tools/autoplay/chapter_record.h"
#include "tools/autoplay/ui_points.h"

namespace autoplay {

namespace {

// The doors of the hall: chapters 14 to 18.
constexpr int kDoors = 5;
// Door i stands for chapter kFirstChapter + i, so door 2 is chapter 16.
constexpr int kFirstChapter = 14;

std::string seconds2(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fs", s);
  return buf;
}

std::string chapterList(const std::vector<Result>& chapters) {
  std::string s;
  for (const Result& c : chapters) s += (s.empty() ? "" : ", ") + std::to_string(c.chapter);
  return s;
}

}  // namespace

// A stop is tested first because run() also sets ok for it, and it would otherwise read as a
// finished game. It gives, for example, "game stopped in chapter 15 as asked at 12.30s".
std::string formatGameResult(const GameResult& r) {
  if (r.stopped) return "game " + r.reason + " at " + seconds2(r.seconds);
  if (r.ok)
    return "game finished: " +
           (r.chapters.empty() ? std::string("no chapter left to play")
                               : "chapter" + std::string(r.chapters.size() > 1 ? "s " : " ") +
                                     chapterList(r.chapters) + " played and recorded") +
           " in " + seconds2(r.seconds) + "; " + r.reason;
  return "game not finished at " + seconds2(r.seconds) + ": " + r.reason +
         (r.lastAction.empty() ? "" : "; last: " + r.lastAction);
}

GamePlayer::GamePlayer(eng::World& world, FingerTracePlayer::Finger& finger, Options options)
    : world_(world), finger_(finger), options_(options), reach_(world) {
  // Zero, negative and NaN frame times are replaced, as seconds_ would otherwise not advance and
  // the stall limits could not end a wait.
  if (!(options_.frameSeconds > 0)) options_.frameSeconds = 1.0f / 60.0f;
}

// The finger is fed before the world steps, so the step already sees the sample meant for this
// frame.
void GamePlayer::frame() {
  trace_.feed(finger_, options_.frameSeconds);
  world_.step(options_.frameSeconds);
  seconds_ += double(options_.frameSeconds);
  if (options_.onFrame) options_.onFrame();
}

GameResult GamePlayer::run(const std::function<void(const StepDone&)>& onStep,
                           const std::function<void(const std::string&)>& onLine) {
  GameResult r;
  std::string lastScene;
  for (;;) {
    const std::string scene = world_.sceneName();
    if (scene != lastScene) {
      lastScene = scene;
      progressAt_ = seconds_;
    }
    const GameManager* gm = GameManager::instance();
    if (scene == kMenuScene) {
      bool finished = false;
      if (!decideInMenu(r, finished)) {
        // A false return ends the run either way; finished tells running out of doors from a
        // failure.
        r.ok = finished;
        break;
      }
    } else if (gm && gm->isGame && !trace_.playing()) {
      // The condition above waits for the running trace to end, so the entry tap has lifted before
      // another player takes over the same finger.
      if (!playChapter(r, onStep, onLine)) {
        // Being stopped on request counts as success, although the loop ends here as it does for a
        // failed chapter.
        r.ok = r.stopped;
        break;
      }
      continue;
    }
    // Scene changes and started taps both reset progressAt_, so this measures the time in which
    // neither happened, such as a menu that never becomes idle.
    if (seconds_ - progressAt_ > options_.stallSeconds) {
      r.reason = "nothing moved the game on for " + std::to_string(int(options_.stallSeconds)) + " s in the scene " +
                 (scene.empty() ? std::string("(none)") : scene);
      break;
    }
    frame();
  }
  trace_.stop(finger_);
  r.seconds = seconds_;
  return r;
}

bool GamePlayer::playChapter(GameResult& r, const std::function<void(const StepDone&)>& onStep,
                             const std::function<void(const std::string&)>& onLine) {
  Options o = options_;
  // frame() does not run while the Autoplayer plays, so this wrapper keeps seconds_ going and
  // still calls the caller's own onFrame.
  o.onFrame = [this] {
    seconds_ += double(options_.frameSeconds);
    if (options_.onFrame) options_.onFrame();
  };
  Autoplayer player(world_, finger_, o);
  Result c = player.run(onStep);
  r.chapters.push_back(c);
  if (onLine) onLine(formatResult(c));
  if (c.outcome == Outcome::Stopped) {
    r.stopped = true;
    r.reason = "stopped in chapter " + std::to_string(c.chapter) + " as asked";
    return false;
  }
  if (!c.ok()) {
    r.reason = "chapter " + std::to_string(c.chapter) + " did not end: " + formatResult(c);
    return false;
  }
  // Back to the hall, through the fade and the loading scene.
  const double from = seconds_;
  while (world_.sceneName() != kMenuScene) {
    // The limit counts from the end of the chapter, not from its start, so a long chapter does not
    // shorten the wait.
    if (seconds_ - from > options_.stallSeconds) {
      r.reason = "chapter " + std::to_string(c.chapter) + " ended, but the game did not come back to the hall within " +
                 std::to_string(int(options_.stallSeconds)) + " s (scene " + world_.sceneName() + ")";
      return false;
    }
    frame();
  }
  const eng::SettingsStore* store = world_.store();
  // A run without a store skips this check. With one, a chapter whose record is absent fails the
  // run even though its play ended well.
  if (store && !ChapterRecord{c.chapter, c.stepCount}.recorded(*store)) {
    r.reason = "back in the hall, the store does not hold chapter " + std::to_string(c.chapter) +
               "'s record: " + ChapterRecord{c.chapter, c.stepCount}.state(*store);
    return false;
  }
  progressAt_ = seconds_;
  return true;
}

// Holds only when a new tap can be decided: the room has started, clicks and input are on, the
// camera is still and the previous trace has ended with the finger up. A scene without a camera
// manager counts as still.
bool GamePlayer::menuIdle() const {
  const GameManager* gm = GameManager::instance();
  const KestRoomManager* rm = KestRoomManager::instance();
  const KestCamerManager* rig = KestCamerManager::instance();
  return gm && rm && chapterHasStarted(gm, rm) && gm->allCanClick && world_.input().isOn() &&
         (!rig || !rig->isMoving()) && !trace_.playing() && !finger_.isPressed();
}

BaseRoomPart* GamePlayer::hall() const { return world_.findComponent<Room00>(); }

bool GamePlayer::tap(FingerTrace t, const std::string& what, Aim aim, GameResult& r) {
  // Set before the reach check, so the message of a refused tap also names what was tried.
  r.lastAction = what;
  if (auto problem = reach_.traceProblem(t, aim)) {
    r.reason = "in the hall, cannot reach " + (aim.target ? ReachRule::describe(*aim.target) : std::string("?")) +
               ": " + *problem;
    return false;
  }
  if (options_.onAction) options_.onAction(seconds_, what);
  // The duration must be read before the trace is moved into the player. A double tap lasts four
  // samples, about 0.07 s, and guidePause is added to that before the next decision.
  nextActionAt_ = seconds_ + double(traceSeconds(t)) + options_.guidePause;
  trace_.start(std::move(t));
  progressAt_ = seconds_;
  return true;
}

bool GamePlayer::decideInMenu(GameResult& r, bool& finished) {
  // True here means only that nothing is decided yet; run() goes on with a frame and its stall
  // check.
  if (!menuIdle() || seconds_ < nextActionAt_) return true;
  // The title: "Tap to begin".
  if (const StartPlayGameBtn* start = world_.findComponent<StartPlayGameBtn>();
      start && start->object()->activeInHierarchy()) {
    const std::optional<eng::Vec2> at = centreOf(start->object());
    return at && tap(tapAt(*at), "tapped " + start->object()->path() + " on the title", Aim::ui(start->object()), r);
  }
  // The downcast holds because hall() returns either a Room00 or null.
  Room00* h = static_cast<Room00*>(hall());
  const KestData* data = KestData::existing();
  const KestRoomManager* rm = KestRoomManager::instance();
  if (!h || !data || !rm) {
    r.reason = !h ? "the menu room has no hall (Room00)" : "the menu room has no game state or room manager";
    return false;
  }
  // The next chapter's door: the one after those finished.
  const int next = data->maxLevel;
  // maxLevel serves directly as the door's index: 2 picks door 2, chapter 16, and 5 is past the
  // last door. A door that is absent or leads to no chapter also ends the run as finished.
  BaseRoomPart* door = next < kDoors ? h->door(next) : nullptr;
  if (!door || !doorChapterInGame(door)) {
    finished = true;
    r.reason = next >= kDoors ? "every chapter is finished"
                              : "door " + std::to_string(next) + " (chapter " + std::to_string(kFirstChapter + next) +
                                    ") leads to no chapter in the game yet";
    return false;
  }
  // The room the camera stands in picks the next tap: at the door its entry, in the hall the door
  // itself, elsewhere a way back. Each pass does one of these, and the next idle pass looks at the
  // new room, so several levels are climbed one by one.
  const BaseRoomPart* here = rm->curRoom.get();
  if (here == door) {
    GotoLevelItem* entry = doorEntryOf(door);
    if (!entry) {
      r.reason = "door " + std::to_string(next) + " has no entry";
      return false;
    }
    if (!entry->hasReady) return true;  // its wings still open
    const Reach at = reach_.findScenePoint(*entry->object());
    if (!at) {
      r.reason = "in the hall, cannot reach " + ReachRule::describe(*entry->object()) + ": " + at.why;
      return false;
    }
    entered_.push_back(kFirstChapter + next);
    return tap(tapAt(*at.at), "entered " + entry->levelName + " through " + door->object()->path(),
               Aim::scene(entry->object()), r);
  }
  if (here == h) {
    const Reach at = reach_.findScenePoint(*door->object());
    if (!at) {
      r.reason = "in the hall, cannot reach " + ReachRule::describe(*door->object()) + ": " + at.why;
      return false;
    }
    return tap(doubleTapAt(*at.at), "double-tapped " + door->object()->path(), Aim::scene(door->object()), r);
  }
  // Elsewhere (another door, the title view): up one level.
  for (const auto& root : world_.roots())
    for (eng::UiButton* b : root->getComponentsInChildren<eng::UiButton>())
      for (const eng::UiButtonCall& call : b->onClick)
        if (call.method == "onBackBtn")
          if (const std::optional<eng::Vec2> at = centreOf(b->object()); at && !reach_.uiProblem(*b->object(), *at))
            return tap(tapAt(*at), "went up from " + (here ? here->id : std::string("?")), Aim::ui(b->object()), r);
  // Comes here only when no button calling onBackBtn had a centre that could be reached.
  r.reason = "in the hall's part " + (here ? here->id : std::string("?")) + ", with no way up and no door to enter";
  return false;
}

}  // namespace autoplay
