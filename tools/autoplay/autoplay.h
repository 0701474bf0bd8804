#pragma once
// The autoplayer: plays the loaded chapter headless the way a player who always asks for a
// hint would, through the real finger path (the scripted fingers of the headless
// platform, one touch, one change per frame):
//   - presses the hint button (a tap on its screen point) whenever the game is idle and the
//     hint is not cooling down;
//   - taps where the tap marker points (a room item, a tool slot of the item bar, which
//     opens the tool's close-up, or a button the guide marks);
//   - for an item whose hint only points, performs the gesture its class needs
//     (gesture_generators.h);
//   - accepts the pass-puzzle offer by tapping the OK button of the pass window;
//   - while the hint button cannot be used (a guide hides it) or its press showed nothing,
//     follows the guide instead, first of these that applies: the guide's tap marker (a
//     double tap when it marks a room part, the item's gesture when it marks an action
//     item, else a tap), the button the guide's finger pointer points at, the current room
//     part's first unfinished item that is ready (its class's gesture, a tool dragged onto
//     a use-target, else a tap on it), a double tap on the open part below that leads to
//     the first unfinished step, the back button;
//   - waits whenever finger input is off (camera moves, fades), the chapter controller's
//     clickable gate is closed, a tool is on its way into or out of the item bar, or the
//     hint is cooling down.
// It reports each finished step as it happens and ends when every step of the chapter's
// step list is finished and the game is idle again (input on, gate open), or when it is
// stuck: no step finished for stallSeconds, or the chapter not over after maxSeconds, both
// in simulated time, or when it has finished stopAfterSteps steps (a run cut short, to
// leave a saved state behind). Frames are stepped back to back at a fixed frame time, with no
// sleeping and no drawing.
//
//   eng::HeadlessPlatform platform;  ... a world on it, the chapter's scene loaded ...
//   autoplay::Autoplayer player(world, platform.fingers());
//   autoplay::Result r = player.run([](const autoplay::StepDone& s) { puts(formatStep(s).c_str()); });
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "tools/autoplay/finger_trace.h"
#include "tools/autoplay/gesture_generators.h"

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
  // Seconds of one frame of the headless run (60 Hz).
  float frameSeconds = 1.0f / 60.0f;
  // Stop once this many steps have finished in this run (saved ones do not count); 0: play
  // to the chapter's end.
  int stopAfterSteps = 0;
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
  // Hears of each action the player starts ("pressed the hint", "tapped the marker", ...)
  // with the simulated time; for tracing a run.
  std::function<void(double seconds, const std::string& what)> onAction;
  // Called after each frame the player steps (for timing frames).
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
  Finished,     // every step done, the game idle
  Stuck,        // no progress (see Result::reason)
  NoChapter,    // the scene has no chapter controller or no steps
  LeftChapter,  // the chapter's scene ended before its last step
  Stopped,      // Options::stopAfterSteps steps finished (the rest left for a later run)
};

struct Result {
  Outcome outcome = Outcome::NoChapter;
  double seconds = 0;     // simulated
  std::uint64_t frames = 0;
  int stepCount = 0;      // in the step list
  int restored = 0;       // finished already when play began (saved progress)
  std::vector<StepDone> finished;  // in the order they finished
  StepInfo stuckOn;       // Stuck: the step the hint is on (else the first unfinished);
                          // LeftChapter: the first unfinished step
  std::string reason;     // why it ended, for people
  std::string lastAction; // what the player did last
  int hintPresses = 0;
  int gestures = 0;       // marker taps and gestures performed
  int passAccepts = 0;    // pass-puzzle offers accepted
  int guideActions = 0;   // actions made without the hint (the guide's way)
  bool ok() const { return outcome == Outcome::Finished; }
};

// "step 3 90_0 DownItem 12.35s"
std::string formatStep(const StepDone& s);
// "stuck on step 7 90 UseItem (Hall/Socket) at 130.02s: no step finished for 120 s; last: ..."
// (or the reason of the other outcomes; "chapter finished ..." on success).
std::string formatResult(const Result& r);

class Autoplayer {
 public:
  // The world must have the chapter's scene loaded (or loading); its platform's scripted
  // fingers are `fingers`.
  Autoplayer(eng::World& world, eng::ScriptedFingers& fingers, Options options = {});

  // Plays until the chapter ends or the player is stuck; `onStep` hears of each finished
  // step the frame it is seen finished (in step-list order within a frame).
  Result run(const std::function<void(const StepDone&)>& onStep = {});

  // Simulated seconds so far.
  double seconds() const { return double(frames_) * double(options_.frameSeconds); }

 private:
  void frame();
  // Whether the run is over (the outcome and reason set in `r`).
  bool ended(Result& r);
  // One frame of the trace to the scripted fingers.
  void feedFinger(const FingerFrame& f);
  bool waitForChapterStart(Result& r);
  void collectFinished(Result& r, const std::function<void(const StepDone&)>& onStep);
  bool gameIdle() const;
  bool barBusy() const;
  // One decision while no trace is playing.
  void decide(Result& r);
  void startTrace(FingerTrace t, std::string what, Result& r);
  // What the last hint press led to (seen once its tap is over).
  void afterHintPress(Result& r);
  // ---- without the hint ----
  // Whether the hint cannot be used now: its button hidden, or not covered only by its own
  // cool-down and yet not reachable, or its last press showed nothing.
  bool hintUnusable() const;
  // One action of the guide's way (nothing when there is nothing to do yet).
  void followGuide(Result& r);
  // What to do where the marker points, by what lies under it; empty for an item already
  // finished (a marker left behind).
  FingerTrace markerGesture(eng::Vec2 at, std::string& what);
  // The button the guide's finger pointer points at, while it is shown.
  std::optional<eng::Vec2> fingerTarget() const;
  // The current room part's (or open close-up's) first unfinished item that is ready and
  // has not been tried itemTries times, and its gesture.
  BaseActionItem* nextItemToTry() const;
  FingerTrace itemGesture(BaseActionItem& item) const;
  GestureContext contextFor(BaseActionItem& item) const;
  // The open part below the current one that leads to the first unfinished step, if any,
  // and a screen point whose touch reaches it.
  BaseRoomPart* partTowardNextStep() const;
  std::optional<eng::Vec2> pointOnPart(const BaseRoomPart& part) const;
  std::optional<eng::Vec2> backPoint() const;
  // The centre of a shown interface element that a tap there would reach.
  std::optional<eng::Vec2> reachablePoint(const eng::SceneObject* o) const;
  // A tool is on its way into the item bar.
  bool toolArriving() const;

  bool passWindowShown() const;
  std::optional<eng::Vec2> passOkPoint() const;
  std::optional<eng::Vec2> hintButtonPoint() const;
  bool onHintButton(eng::Vec2 px) const;
  // A tap on the guide's marker that lands on the hint button (and the hint is not cooling
  // down) is a hint press.
  void countMarkerTapOnHint(eng::Vec2 px, Result& r);
  std::optional<eng::Vec2> markerPoint() const;
  std::optional<eng::Vec2> tipObjectPoint() const;
  eng::Vec2 toScreen(const eng::Vec3& worldPoint) const;
  StepInfo infoOf(int index) const;
  int firstUnfinished() const;
  // The step a stuck player is stuck on: the hint's item when it is an unfinished step,
  // else the first unfinished step.
  int stuckStep() const;

  eng::World& world_;
  eng::ScriptedFingers& fingers_;
  Options options_;
  std::uint64_t frames_ = 0;

  eng::Ref<GameManager> gm_;
  std::vector<eng::Ref<BaseActionItem>> steps_;
  std::vector<bool> seen_;  // per step: reported finished (or restored)
  double lastProgress_ = 0;
  double idleFrom_ = -1;  // when the game last became idle (-1: not idle now)

  FingerTrace trace_;
  std::size_t traceAt_ = 0;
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
  const void* triesRoom_ = nullptr;             // the room part they were counted in
};

}  // namespace autoplay
