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
//   - waits whenever finger input is off (camera moves, fades), the chapter controller's
//     clickable gate is closed, a tool is on its way into or out of the item bar, or the
//     hint is cooling down.
// It reports each finished step as it happens and ends when every step of the chapter's
// step list is finished and the game is idle again (input on, gate open), or when it is
// stuck: no step finished for stallSeconds, or the chapter not over after maxSeconds, both
// in simulated time. Frames are stepped back to back at a fixed frame time, with no
// sleeping and no drawing.
//
//   eng::HeadlessPlatform platform;  ... a world on it, the chapter's scene loaded ...
//   autoplay::Autoplayer player(world, platform.fingers());
//   autoplay::Result r = player.run([](const autoplay::StepDone& s) { puts(formatStep(s).c_str()); });
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "tools/autoplay/finger_trace.h"

namespace eng {
class World;
class ScriptedFingers;
}  // namespace eng
class BaseActionItem;
class GameManager;

namespace autoplay {

struct Options {
  // Simulated seconds: the longest whole run, and the longest wait for the next step.
  double maxSeconds = 600;
  double stallSeconds = 120;
  // Seconds of one frame (60 Hz).
  float frameTime = 1.0f / 60.0f;
  // The scripted touch the player uses.
  int touchId = 1;
  // How long a hint that changed nothing is left before the next press.
  double idleHintPause = 1.0;
  // The longest wait for the chapter to start (its controller's and room manager's delayed starts).
  double startSeconds = 10;
  // After the last step the game must stay idle this long to count as ended: a scripted
  // scene may give input back for a frame between a camera move and the animation after it.
  double settleSeconds = 0.5;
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
  double seconds() const { return double(frames_) * double(options_.frameTime); }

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
  bool passWindowShown() const;
  std::optional<eng::Vec2> passOkPoint() const;
  std::optional<eng::Vec2> hintButtonPoint() const;
  bool onHintButton(eng::Vec2 px) const;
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
};

}  // namespace autoplay
