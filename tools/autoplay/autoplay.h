#pragma once
// The autoplayer: plays the loaded chapter the way a person would, through the real finger
// path (a finger of the headless platform's scripted fingers, or the window's mouse), one
// touch. It has two ways of playing:
//
// With hints (the default), as a player who always asks for one:
//   - presses the hint button (a tap on its screen point) whenever the game is idle and the
//     hint is not cooling down;
//   - taps where the tap marker points (a room item, a tool slot of the item bar, which
//     opens the tool's close-up, or a button the guide marks);
//   - for an item whose hint only points, performs the gesture its class needs
//     (gesture_generators.h);
//   - accepts the pass-puzzle offer by tapping the OK button of the pass window;
//   - while the hint button cannot be used (a guide hides it) or its press showed nothing,
//     follows the guide instead (below).
//
// Without skips (Options::noSkip), as a player who never asks: the hint button is never
// pressed and no puzzle is passed; every step is done by the player's own gestures. The
// player follows the guide while one shows, does the current room part's (or open close-up's)
// first unfinished item that is ready (its class's gesture; a puzzle is solved move by move by
// its solver, which reads the solution from the puzzle's state, puzzle_solvers.h; a held tool
// dragged onto its use-target; else a tap), opens the close-up of the tool the next step is
// in, goes down toward the next step by a double tap on the open part below, or back up.
//
// The guide's way (both modes): the guide's tap marker (a double tap when it marks a room
// part, the item's gesture when it marks an action item, else a tap), the button the guide's
// finger pointer points at, then the ways of the no-skip player above.
//
// Every tap and drag obeys the reach rule (reach.h): it starts on the screen, not under an
// interface element, on the first thing the camera's ray meets. A target that cannot be
// reached ends the run (Outcome::Unreachable), naming the object, its room part and why.
//
// It waits whenever finger input is off (camera moves, fades), the chapter controller's
// clickable gate is closed, a tool is on its way into or out of the item bar, or the hint is
// cooling down. It reports each finished step as it happens. The chapter has ended when every
// step of its step list is finished, the game is idle again, and the settings store holds the
// chapter's record (chapter_record.h): a run whose chapter end was lost does not count as
// finished. It also ends when it is stuck (no step finished for stallSeconds, or the chapter
// not over after maxSeconds, both in simulated game time), or when it has finished
// stopAfterSteps steps (a run cut short, to leave a saved state behind). Frames are stepped
// back to back at a fixed frame time, with no sleeping.
//
//   eng::HeadlessPlatform platform;  ... a world on it, the chapter's scene loaded ...
//   autoplay::Autoplayer player(world, platform.fingers());
//   autoplay::Result r = player.run([](const autoplay::StepDone& s) { puts(formatStep(s).c_str()); });
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/reach.h"

namespace eng {
class SceneObject;
class World;
class ScriptedFingers;
}  // namespace eng
class BaseActionItem;
class BaseRoomPart;
class GameManager;

namespace autoplay {

struct Options {
  // Simulated seconds: the longest whole run, and the longest wait for the next step.
  double maxSeconds = 600;
  double stallSeconds = 120;
  // Seconds of one frame of the run (60 Hz).
  float frameSeconds = 1.0f / 60.0f;
  // Stop once this many steps have finished in this run (saved ones do not count); 0: play
  // to the chapter's end.
  int stopAfterSteps = 0;
  // Never press the hint or accept a pass offer: every step by gestures.
  bool noSkip = false;
  // The scripted touch the player uses.
  int touchId = 1;
  // How long a hint that changed nothing is left before the next press.
  double idleHintPause = 1.0;
  // The longest wait for the chapter to start (its controller's and room manager's delayed starts).
  double startSeconds = 10;
  // After the last step the game must stay idle this long to count as ended: a scripted
  // scene may give input back for a frame between a camera move and the animation after it.
  double settleSeconds = 0.5;
  // Following the guide: the pause after each of its actions, and how long a marker or a
  // finger pointer that is still shown waits before it gets its action again.
  double guidePause = 1.0;
  double guideRetrySeconds = 3.0;
  // How often in a row one item is acted on without a finished step before it is passed over.
  int itemTries = 3;
  // How many moves a solver may make on one puzzle without solving it.
  int solverMoves = 80;
  // How often the player looks around for one target off the screen, and how long the view
  // is given to settle after each look.
  int lookTries = 6;
  double lookSettleSeconds = 0.8;
  // Hears of each action the player starts ("pressed the hint", "tapped the marker", ...)
  // with the simulated time; for tracing a run.
  std::function<void(double seconds, const std::string& what)> onAction;
  // Called after each frame the player steps (for timing frames, or drawing them).
  std::function<void()> onFrame;
};

// A step of the chapter's step list.
struct StepInfo {
  int index = -1;          // in the step list
  std::string partId;      // its room part ("90_0", "pop_0")
  std::string className;   // its component class
  std::string path;        // its scene object
};

struct StepDone : StepInfo {
  double seconds = 0;  // simulated time since the autoplayer started
};

enum class Outcome {
  Finished,     // every step done, the game idle, the chapter recorded in the store
  Stuck,        // no progress (see Result::reason)
  NoChapter,    // the scene has no chapter controller or no steps
  LeftChapter,  // the chapter's scene ended before its last step, or before it was recorded
  Stopped,      // Options::stopAfterSteps steps finished (the rest left for a later run)
  Unreachable,  // a target a person could not touch (see Result::reason)
  NotRecorded,  // every step done, but the store never held the chapter's record
};

struct Result {
  Outcome outcome = Outcome::NoChapter;
  double seconds = 0;     // simulated
  std::uint64_t frames = 0;
  int chapter = 0;        // the game state's chapter number
  int stepCount = 0;      // in the step list
  int restored = 0;       // finished already when play began (saved progress)
  std::vector<StepDone> finished;  // in the order they finished
  StepInfo stuckOn;       // Stuck: the step the hint is on (else the first unfinished);
                          // LeftChapter, Unreachable: the first unfinished step
  std::string reason;     // why it ended, for people
  std::string lastAction; // what the player did last
  std::string record;     // what the store says of the chapter's end (chapter_record.h)
  int hintPresses = 0;
  int gestures = 0;       // marker taps and gestures performed
  int passAccepts = 0;    // pass-puzzle offers accepted
  int guideActions = 0;   // actions made without the hint (the guide's way, or no skips)
  int solverMoves = 0;    // puzzle moves made by the solvers
  bool ok() const { return outcome == Outcome::Finished; }
};

// "step 3 90_0 DownItem 12.35s"
std::string formatStep(const StepDone& s);
// "stuck on step 7 90 UseItem (Hall/Socket) at 130.02s: no step finished for 120 s; last: ..."
// (or the reason of the other outcomes; "chapter 14 finished ..." on success).
std::string formatResult(const Result& r);

class Autoplayer {
 public:
  // The world must have the chapter's scene loaded (or loading); `finger` is the touch the
  // player uses (not owned).
  Autoplayer(eng::World& world, FingerTracePlayer::Finger& finger, Options options = {});
  // On the headless platform's scripted fingers (touch Options::touchId).
  Autoplayer(eng::World& world, eng::ScriptedFingers& fingers, Options options = {});
  ~Autoplayer();

  // Plays until the chapter ends or the player is stuck; `onStep` hears of each finished
  // step the frame it is seen finished (in step-list order within a frame).
  Result run(const std::function<void(const StepDone&)>& onStep = {});

  // Simulated seconds so far.
  double seconds() const { return double(frames_) * double(options_.frameSeconds); }

 private:
  void frame();
  // Whether the run is over (the outcome and reason set in `r`).
  bool ended(Result& r);
  bool waitForChapterStart(Result& r);
  void collectFinished(Result& r, const std::function<void(const StepDone&)>& onStep);
  bool gameIdle() const;
  bool barBusy() const;
  bool everyStepSeen() const;
  // The chapter's end as the store holds it.
  bool recorded() const;
  // One decision while no trace is playing.
  void decide(Result& r);
  void decideWithHints(Result& r);
  // Starts a trace after checking it against the reach rule; false (and the run marked
  // unreachable in `r`) when a person could not make it.
  bool startTrace(FingerTrace t, std::string what, Result& r, Aim aim);
  void failUnreachable(Result& r, const eng::SceneObject* target, const std::string& why);
  // What the last hint press led to (seen once its tap is over).
  void afterHintPress(Result& r);
  // ---- the guide's way, and the no-skip player's (autoplay_guide.cpp) ----
  // Whether the hint cannot be used now: its button hidden, or not covered only by its own
  // cool-down and yet not reachable, or its last press showed nothing.
  bool hintUnusable() const;
  // One action without the hint (nothing when there is nothing to do yet).
  void followGuide(Result& r);
  // The marker's action: what to touch where it points, and how; false when the run ended
  // (unreachable) or the marker is on an item already finished (a marker left behind).
  bool actOnMarker(eng::Vec2 at, const std::string& suffix, Result& r, bool& acted);
  // The scene object the marker at `at` is about: the hint's item, the current step, an item
  // or an open part of this view whose screen point it lies on; else what the ray hits.
  const eng::SceneObject* markedObject(eng::Vec2 at) const;
  // The button the guide's finger pointer points at, while it is shown.
  const eng::SceneObject* fingerTarget() const;
  // The current room part's (or open close-up's) first unfinished item that is ready and
  // has not been tried itemTries times (a puzzle with a solver: solverMoves moves).
  BaseActionItem* nextItemToTry() const;
  // The gesture for an item, started (true), or nothing to do for it now (false; `r` tells
  // whether the run ended as unreachable). `marker`: where a marker points at it; `hinted`:
  // the hint has just been shown for it (its hint object counts as pointing).
  bool actOnItem(BaseActionItem& item, const std::string& suffix, Result& r,
                 std::optional<eng::Vec2> marker = std::nullopt, bool hinted = false);
  GestureContext contextFor(BaseActionItem& item) const;
  // The open part below the current one that leads to the first unfinished step, if any.
  BaseRoomPart* partTowardNextStep() const;
  // The first unfinished step belongs to the part (or close-up) the player is in.
  bool nextStepIsHere() const;
  // The tool whose close-up holds the first unfinished step, when that close-up is not open
  // and the tool is held (-1: none).
  int toolToOpenForNextStep() const;
  const eng::SceneObject* backControl() const;
  // A target of the current part off the screen: the player drags the view toward it (as far
  // as the part's limits let the view turn), lookTries times at most; false when it does not.
  bool lookToward(const eng::SceneObject& target, Result& r);
  // A point to start a look-around drag: on nothing the dispatch would hand the finger to.
  std::optional<eng::Vec2> lookStart(eng::Vec2 delta) const;
  // A tool is on its way into the item bar.
  bool toolArriving() const;

  bool passWindowShown() const;
  const eng::SceneObject* passOkButton() const;
  const eng::SceneObject* hintButton() const;
  bool onHintButton(eng::Vec2 px) const;
  // A tap on the guide's marker that lands on the hint button (and the hint is not cooling
  // down) is a hint press.
  void countMarkerTapOnHint(eng::Vec2 px, Result& r);
  std::optional<eng::Vec2> markerPoint() const;
  std::optional<eng::Vec2> tipObjectPoint() const;
  // The centre of a shown interface element, when a tap there reaches it.
  std::optional<eng::Vec2> uiPoint(const eng::SceneObject* o) const;
  const eng::SceneObject* slotOf(int toolId) const;
  eng::Vec2 toScreen(const eng::Vec3& worldPoint) const;
  StepInfo infoOf(int index) const;
  int firstUnfinished() const;
  // The step a stuck player is stuck on: the hint's item when it is an unfinished step,
  // else the first unfinished step.
  int stuckStep() const;

  eng::World& world_;
  std::unique_ptr<FingerTracePlayer::Finger> ownFinger_;  // the scripted fingers' adapter
  FingerTracePlayer::Finger& finger_;
  Options options_;
  ReachRule reach_;
  std::uint64_t frames_ = 0;

  eng::Ref<GameManager> gm_;
  int chapter_ = 0;
  std::vector<eng::Ref<BaseActionItem>> steps_;
  std::vector<bool> seen_;  // per step: reported finished (or restored)
  double lastProgress_ = 0;
  double idleFrom_ = -1;  // when the game last became idle (-1: not idle now)
  bool unreachable_ = false;

  FingerTracePlayer trace_;
  float lastTraceSeconds_ = 0;  // of the trace started last
  bool hintPressPending_ = false;  // a hint press was made; what it led to is read next
  eng::Ref<BaseActionItem> hintItem_;  // the item of the last action hint, not yet acted on
  bool markerActed_ = false;           // the marker shown now has had its tap (at actedAt_)
  eng::Vec2 actedAt_{0.0f};
  double nextHintAt_ = 0;

  // The guide's way.
  bool hintShowedNothing_ = false;  // the last press changed nothing: follow the guide once
  double nextGuideAt_ = 0;
  double markerActedTime_ = -1;
  double fingerActedTime_ = -1;
  std::map<const BaseActionItem*, int> tries_;  // since the last finished step
  std::map<const eng::SceneObject*, int> looks_;  // look-arounds per target, since the last step
  double waitUntil_ = 0;                          // no decision before (a view settling)
  const void* triesRoom_ = nullptr;             // the room part they were counted in
};

}  // namespace autoplay
