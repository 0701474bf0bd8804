/*
 * Plays one chapter in simulated time. After waiting for the chapter to start, the run loop
 * collects steps that finished, tests for an end, picks an action when no gesture is playing,
 * moves the finger and steps the world by one frame. An action becomes a finger trace, checked for
 * reach before it starts; a failed check ends the run. A hint press works in two stages: a flag is
 * set with the tap, and the next decision after that tap reads what the game did. Timeouts and
 * pauses compare against a clock derived from the frame count, so they advance only as frames are
 * stepped.
 */
#include "tools/autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/finger_input.h"
#include "engine/input/scripted_fingers.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "tools/autoplay/chapter_record.h"
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/scripted_finger.h"
#include "tools/autoplay/ui_points.h"

namespace autoplay {

namespace {

std::string seconds2(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fs", s);
  return buf;
}

// Uses %g, so trailing zeros go but fractions stay: 120.0 gives "120 s" and 0.5 gives "0.5 s".
std::string whole(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

std::string describe(const StepInfo& s) {
  return "step " + std::to_string(s.index) + " " + s.partId + " " + s.className + " (" + s.path + ")";
}

// The number stays 0 when no KestData existed as the chapter started, hence the general wording.
std::string chapterName(int chapter) { return chapter > 0 ? "chapter " + std::to_string(chapter) : "the chapter"; }

}  // namespace

std::string formatStep(const StepDone& s) {
  return "step " + std::to_string(s.index) + " " + s.partId + " " + s.className + " " + seconds2(s.seconds);
}

std::string formatResult(const Result& r) {
  switch (r.outcome) {
    case Outcome::Finished:
      return chapterName(r.chapter) + " finished: " + std::to_string(r.stepCount) + " steps (" +
             std::to_string(r.restored) + " saved before) in " + seconds2(r.seconds) + ", " +
             std::to_string(r.hintPresses) + " hint presses, " + std::to_string(r.solverMoves) +
             " puzzle moves; recorded: " + r.record;
    case Outcome::Stuck:
      // An index of -1 means no unfinished step was left to name, so the text speaks of the
      // chapter's end.
      return "stuck on " + (r.stuckOn.index >= 0 ? describe(r.stuckOn) : std::string("the chapter's end")) + " at " +
             seconds2(r.seconds) + ": " + r.reason + (r.lastAction.empty() ? "" : "; last: " + r.lastAction);
    case Outcome::NoChapter:
      return "no chapter to play: " + r.reason;
    case Outcome::LeftChapter:
      return "left " + chapterName(r.chapter) + " at " + seconds2(r.seconds) + " before " +
             (r.stuckOn.index >= 0 ? describe(r.stuckOn) + " was finished" : std::string("it was recorded")) + ": " +
             r.reason;
    case Outcome::Stopped:
      return "stopped as asked after " + std::to_string(r.finished.size()) + " steps (" +
             std::to_string(r.restored) + " saved before, " + std::to_string(r.stepCount) + " in all) at " +
             seconds2(r.seconds);
    case Outcome::Unreachable:
      return "unreachable at " + seconds2(r.seconds) + " on " +
             (r.stuckOn.index >= 0 ? describe(r.stuckOn) : std::string("the chapter's end")) + ": " + r.reason +
             (r.lastAction.empty() ? "" : "; doing: " + r.lastAction);
    case Outcome::NotRecorded:
      return "not recorded: every step of " + chapterName(r.chapter) + " is finished at " + seconds2(r.seconds) +
             ", but " + r.reason + " (" + r.record + ")";
  }
  // Reached only with a value outside the enumerators, since each case above returns.
  return r.reason;
}

Autoplayer::Autoplayer(eng::World& world, FingerTracePlayer::Finger& finger, Options options)
    : world_(world), finger_(finger), options_(options), reach_(world) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values. A
  // frame time of 0 would keep seconds() at 0, and no time limit could ever expire.
  if (!(options_.frameSeconds > 0)) {
    eng::log::warningIn("autoplay", "frame time ", options_.frameSeconds, " s; using 1/60 s");
    options_.frameSeconds = 1.0f / 60.0f;
  }
}

Autoplayer::Autoplayer(eng::World& world, eng::ScriptedFingers& fingers, Options options)
    : Autoplayer(world, *new ScriptedFinger(fingers, options.touchId), options) {
  // The delegated constructor has already bound finger_ to the new adapter; ownFinger_ now takes
  // ownership, so the reference stays valid for this object's lifetime. With the other constructor
  // ownFinger_ stays empty and the caller keeps ownership.
  ownFinger_.reset(&finger_);
}

Autoplayer::~Autoplayer() = default;

// ---- the run ----

Result Autoplayer::run(const std::function<void(const StepDone&)>& onStep) {
  // The outcome defaults to NoChapter, so a failed start only has to fill in the reason.
  Result r;
  if (waitForChapterStart(r)) {
    r.chapter = chapter_;
    r.stepCount = int(steps_.size());
    seen_.assign(steps_.size(), false);
    for (std::size_t i = 0; i < steps_.size(); ++i)
      if (BaseActionItem* s = steps_[i].get(); s && s->hasFinish) {
        // Saved steps are marked as seen before the loop, so they are neither reported to onStep
        // nor counted toward stopAfterSteps.
        seen_[i] = true;
        ++r.restored;
      }
    // The stall clock starts with play, so the wait for the chapter to start does not use any of
    // it up.
    lastProgress_ = seconds();
    for (;;) {
      // Collecting comes before the end test, so a step finished in the last frame counts at once,
      // and no new action starts after the end.
      collectFinished(r, onStep);
      if (ended(r)) break;
      // A marker hidden or moved is a new showing: it gets its own tap.
      if (markerActed_) {
        const std::optional<eng::Vec2> m = markerPoint();
        // A shift of up to 1 is taken as the same marker: from (100, 200) to (100, 200.5) the flag
        // stays set, to (102, 200) it clears.
        if (!m || glm::length(*m - actedAt_) > 1.0f) markerActed_ = false;
      }
      if (!trace_.playing()) decide(r);
      // failUnreachable has already filled in the outcome; leaving here keeps ended() from
      // replacing it.
      if (unreachable_) break;
      // The finger takes its place for this frame before the world steps.
      trace_.feed(finger_, options_.frameSeconds);
      frame();
    }
  }
  // A timeout, a replaced scene or stopAfterSteps can end the run in the middle of a gesture, so
  // the trace is stopped on each way out.
  trace_.stop(finger_);
  if (const eng::SettingsStore* store = world_.store())
    r.record = ChapterRecord{chapter_, int(steps_.size())}.state(*store);
  r.seconds = seconds();
  r.frames = frames_;
  return r;
}

// True for an empty list as well, but waitForChapterStart refuses a chapter without steps.
bool Autoplayer::everyStepSeen() const { return std::all_of(seen_.begin(), seen_.end(), [](bool b) { return b; }); }

bool Autoplayer::recorded() const {
  const eng::SettingsStore* store = world_.store();
  // Without a store there is nothing to check, so the chapter counts as recorded; otherwise such a
  // run could never end as Finished.
  return !store || ChapterRecord{chapter_, int(steps_.size())}.recorded(*store);
}

bool Autoplayer::ended(Result& r) {
  // Tested first, so it wins over Finished: with stopAfterSteps 5, a chapter whose fifth and last
  // step has just finished ends as Stopped.
  if (options_.stopAfterSteps > 0 && int(r.finished.size()) >= options_.stopAfterSteps) {
    r.outcome = Outcome::Stopped;
    r.reason = "stopped after " + std::to_string(r.finished.size()) + " steps";
    return true;
  }
  const bool everyStep = everyStepSeen();
  if (!gm_) {
    // The chapter's scene has gone (the end of a chapter fades to the menu).
    if (everyStep && recorded()) {
      r.outcome = Outcome::Finished;
    } else if (everyStep) {
      r.outcome = Outcome::NotRecorded;
      r.reason = "its scene ended without the store holding the chapter's record";
    } else {
      r.outcome = Outcome::LeftChapter;
      r.reason = "its scene was replaced";
      r.stuckOn = infoOf(firstUnfinished());
    }
    return true;
  }
  if (!gameIdle())
    idleFrom_ = -1;
  else if (idleFrom_ < 0)
    idleFrom_ = seconds();
  // Any frame that is not idle resets idleFrom_ to -1, so the idle time must be unbroken. With 0.5
  // s at 60 Hz that is about 30 frames in a row.
  const bool settled = !trace_.playing() && idleFrom_ >= 0 && seconds() - idleFrom_ >= options_.settleSeconds;
  if (everyStep && settled && recorded()) {
    r.outcome = Outcome::Finished;
    return true;
  }
  const bool overTime = seconds() >= options_.maxSeconds;
  // Either limit alone is enough to end the run. The stall clock also covers the time after the
  // last step, while the record is awaited.
  if (!overTime && seconds() - lastProgress_ < options_.stallSeconds) return false;
  r.stuckOn = infoOf(stuckStep());
  // The Finished test above has already failed, so with these two conditions true only the record
  // can be missing.
  if (everyStep && settled) {
    r.outcome = Outcome::NotRecorded;
    r.reason = "the store did not hold the chapter's record " + whole(options_.stallSeconds) + " after its last step";
    return true;
  }
  r.outcome = Outcome::Stuck;
  if (everyStep)
    r.reason = "every step is finished but the game did not become idle (input on, gate open)";
  else if (overTime)
    r.reason = "the chapter did not end within " + whole(options_.maxSeconds);
  else
    r.reason = "no step finished for " + whole(options_.stallSeconds);
  return true;
}

void Autoplayer::frame() {
  world_.step(options_.frameSeconds);
  // seconds() is computed from this counter, so it goes up before onFrame is called and the
  // callback sees the new time.
  ++frames_;
  if (options_.onFrame) options_.onFrame();
}

bool Autoplayer::waitForChapterStart(Result& r) {
  for (;;) {
    GameManager* gm = GameManager::instance();
    KestRoomManager* rm = KestRoomManager::instance();
    // Tested before the time limit, so a chapter that has already started is accepted even with
    // startSeconds at 0.
    if (chapterHasStarted(gm, rm)) {
      gm_ = gm;
      // The run keeps its own list: seen_ is sized from it and shares its indexes, so the two must
      // stay in step.
      steps_ = gm->allStepArr;
      if (const KestData* data = KestData::existing()) chapter_ = data->curLevel;
      if (steps_.empty()) {
        r.reason = "the chapter controller's step list (allStepArr) is empty";
        return false;
      }
      return true;
    }
    if (seconds() >= options_.startSeconds) {
      // Names the first thing lacking: the controller, then the room manager, and only with both
      // present the delay itself.
      r.reason = !gm   ? std::string("the scene has no chapter controller (GameManager)")
                 : !rm ? std::string("the scene has no room manager (KestRoomManager)")
                       : "the chapter did not start within " + whole(options_.startSeconds);
      return false;
    }
    frame();
  }
}

void Autoplayer::collectFinished(Result& r, const std::function<void(const StepDone&)>& onStep) {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (seen_[i]) continue;
    BaseActionItem* s = steps_[i].get();
    // A step whose object is gone is not taken as finished; it stays unseen and is later described
    // as "(gone)".
    if (!s || !s->hasFinish) continue;
    seen_[i] = true;
    StepDone d;
    // Fills only the StepInfo part of the record; the time is set separately below.
    static_cast<StepInfo&>(d) = infoOf(int(i));
    d.seconds = seconds();
    lastProgress_ = d.seconds;
    // A finished step may have changed what is possible, so items and view targets that had used
    // up their tries get a fresh count.
    tries_.clear();
    looks_.clear();
    r.finished.push_back(d);
    if (onStep) onStep(d);
  }
}

bool Autoplayer::gameIdle() const {
  const GameManager* gm = gm_.get();
  // The player's own touch counts as activity, so the game is not idle while the finger is down.
  return gm && gm->allCanClick && world_.input().isOn() && !finger_.isPressed();
}

bool Autoplayer::barBusy() const {
  const Inventory* bar = Inventory::instance();
  if (!bar) return false;
  if (toolArriving()) return true;
  for (const auto& ref : bar->allItem)
    if (const Item* slot = ref.get(); slot && slot->ghostShown()) return true;
  return false;
}

// ---- deciding ----

void Autoplayer::decide(Result& r) {
  // Must come before the input test: a camera move started by the hint turns input off, and
  // afterHintPress reads exactly that as one of the possible answers.
  if (hintPressPending_) afterHintPress(r);
  GameManager* gm = gm_.get();
  if (!gm || !world_.input().isOn() || seconds() < waitUntil_) return;
  // Every step done: the player only watches the chapter's end.
  if (everyStepSeen()) return;
  if (options_.noSkip) {
    if (gm->allCanClick && seconds() >= nextGuideAt_) followGuide(r);
    return;
  }
  decideWithHints(r);
}

void Autoplayer::decideWithHints(Result& r) {
  GameManager* gm = gm_.get();
  // Comes before the allCanClick test, so the offer is answered even while that gate is closed.
  if (passWindowShown()) {
    const eng::SceneObject* ok = passOkButton();
    if (const std::optional<eng::Vec2> at = uiPoint(ok)) {
      ++r.passAccepts;
      const BaseActionItem* puzzle = gm->curHintAction.get();
      startTrace(tapAt(*at),
                 "accepted the pass offer for " + (puzzle ? puzzle->object()->path() : std::string("?")), r,
                 Aim::ui(ok));
    } else {
      r.lastAction = ok ? "the pass window's OK button cannot be tapped"
                        : "the pass window has no OK button (a UiButton calling onOkBtnDown or onPassOk)";
    }
    // Nothing else is tried while the window is open, even if its button cannot be tapped; the
    // offer is looked at again at the next decision, until a time limit ends the run.
    return;
  }
  if (!gm->allCanClick) return;

  // The item of an action hint: the gesture its class needs, if any.
  if (BaseActionItem* item = hintItem_.get()) {
    // Cleared before acting, so one hint leads to one attempt. If no gesture starts, control goes
    // on to the marker and then to another press.
    hintItem_ = nullptr;
    if (!item->hasFinish && actOnItem(*item, "", r, markerPoint(), true)) return;
    if (unreachable_) return;
  }
  if (hintUnusable()) {
    if (seconds() >= nextGuideAt_) followGuide(r);
    return;
  }
  if (barBusy()) return;

  if (!markerActed_) {
    if (const std::optional<eng::Vec2> m = markerPoint()) {
      // Set before the attempt, so a marker that leads to no action is not tried again each frame;
      // control then falls through to the hint button.
      markerActed_ = true;
      actedAt_ = *m;
      bool acted = false;
      actOnMarker(*m, "", r, acted);
      if (acted || unreachable_) return;
    }
  }

  if (seconds() < nextHintAt_) return;
  if (const KestManager* km = KestManager::existing(); km && !km->canShowTipByCD) return;
  const eng::SceneObject* button = hintButton();
  const std::optional<eng::Vec2> hint = uiPoint(button);
  if (!hint) return;
  // decide() runs only when no trace is playing, so the flag is not read until the tap is over.
  hintPressPending_ = true;
  // The new hint may put its marker in the same place as the last one; without this reset the run
  // loop would see no change and the marker would get no tap.
  markerActed_ = false;
  ++r.hintPresses;
  startTrace(tapAt(*hint), "pressed the hint", r, Aim::ui(button));
}

bool Autoplayer::startTrace(FingerTrace t, std::string what, Result& r, Aim aim) {
  if (const std::optional<std::string> miss = reach_.traceProblem(t, aim)) {
    r.lastAction = what;
    failUnreachable(r, aim.target, *miss);
    return false;
  }
  // Has to be read before the trace is moved from on the next line.
  lastTraceSeconds_ = traceSeconds(t);
  trace_.start(std::move(t));
  r.lastAction = std::move(what);
  if (options_.onAction) options_.onAction(seconds(), r.lastAction);
  return true;
}

void Autoplayer::failUnreachable(Result& r, const eng::SceneObject* target, const std::string& why) {
  // Callers test this flag to stop looking for other actions, and run() leaves its loop on it.
  unreachable_ = true;
  r.outcome = Outcome::Unreachable;
  r.reason = (target ? "cannot reach " + ReachRule::describe(*target) + ": " : std::string()) + why;
  r.stuckOn = infoOf(stuckStep());
}

void Autoplayer::afterHintPress(Result& r) {
  hintPressPending_ = false;
  hintItem_ = nullptr;
  GameManager* gm = gm_.get();
  if (!gm || passWindowShown()) return;  // the offer is answered next
  const KestManager* km = KestManager::existing();
  // The order of these tests matters: a running cool-down means an action hint, then a marker,
  // then input turned off; only when none applies did the press show nothing.
  if (km && !km->canShowTipByCD) {
    // A hint was shown for an action (the cool-down runs): its item may need a gesture.
    hintItem_ = gm->curHintAction;
    return;
  }
  if (markerPoint()) return;  // a tool slot to tap, for a step in its close-up
  if (!world_.input().isOn()) return;  // the camera moves one level
  // Nothing changed: the hint has nothing to show yet; the guide's way is tried once.
  r.lastAction = "pressed the hint, which showed nothing";
  // If the press is read at 20.0 s with a pause of 1.0, the button is left alone until 21.0 s.
  nextHintAt_ = seconds() + options_.idleHintPause;
  hintShowedNothing_ = true;
}

// ---- looking ----

bool Autoplayer::passWindowShown() const {
  const GameManager* gm = gm_.get();
  return gm && gm->passGame && gm->passGame->activeInHierarchy();
}

const eng::SceneObject* Autoplayer::passOkButton() const {
  const GameManager* gm = gm_.get();
  if (!gm || !gm->passGame) return nullptr;
  // The button is found by the methods it calls, not by its object's name, so renaming either
  // method in the scene means changing this test too. The first match wins.
  for (eng::UiButton* b : gm->passGame->getComponentsInChildren<eng::UiButton>())
    for (const eng::UiButtonCall& call : b->onClick)
      // The window's own OK (PassGameWin), or a button calling the controller directly.
      if (call.method == "onOkBtnDown" || call.method == "onPassOk") return b->object();
  return nullptr;
}

const eng::SceneObject* Autoplayer::hintButton() const {
  const GameManager* gm = gm_.get();
  return gm ? gm->hintBtn.get() : nullptr;
}

std::optional<eng::Vec2> Autoplayer::uiPoint(const eng::SceneObject* o) const {
  const std::optional<eng::Vec2> c = centreOf(o);
  // uiProblem gives a value when a tap would not get through, so an empty result covers both an
  // element with no centre and one that cannot be reached.
  if (!c || reach_.uiProblem(*o, *c)) return std::nullopt;
  return c;
}

void Autoplayer::countMarkerTapOnHint(eng::Vec2 px, Result& r) {
  const KestManager* km = KestManager::existing();
  // Setting the flag has the next decision read the result just as after a direct press. With no
  // KestManager there is no cool-down to respect.
  if (onHintButton(px) && (!km || km->canShowTipByCD)) {
    hintPressPending_ = true;
    ++r.hintPresses;
  }
}

bool Autoplayer::onHintButton(eng::Vec2 px) const {
  const eng::SceneObject* btn = hintButton();
  const eng::UiRect* r = btn && btn->activeInHierarchy() ? btn->getComponent<eng::UiRect>() : nullptr;
  return r && r->containsScreenPoint(px);
}

std::optional<eng::Vec2> Autoplayer::markerPoint() const {
  const GameManager* gm = gm_.get();
  return gm ? centreOf(gm->clickObj.get()) : std::nullopt;
}

std::optional<eng::Vec2> Autoplayer::tipObjectPoint() const {
  const GameManager* gm = gm_.get();
  eng::SceneObject* tip = gm ? gm->tempTipObj.get() : nullptr;
  if (!tip || !tip->activeInHierarchy()) return std::nullopt;
  return toScreen(tip->position());
}

eng::Vec2 Autoplayer::toScreen(const eng::Vec3& worldPoint) const {
  const eng::Vec2 size = world_.platform().screenSize();
  eng::Camera* cam = KestTouchManager::touchCamera(world_);
  // Without a touch camera the middle of the screen stands in: (640, 360) on a 1280 by 720 screen.
  if (!cam) return size * 0.5f;
  const eng::Vec3 p = cam->worldToScreenPoint(worldPoint, size);
  return eng::Vec2(p.x, p.y);
}

StepInfo Autoplayer::infoOf(int index) const {
  StepInfo s;
  s.index = index;
  // An index of -1 is allowed and gives back empty texts with the index kept, which formatResult
  // tests for.
  if (index < 0 || std::size_t(index) >= steps_.size()) return s;
  if (const BaseActionItem* a = steps_[std::size_t(index)].get()) {
    s.className = a->typeName();
    s.path = a->object()->path();
    s.partId = a->roomPart ? a->roomPart->id : std::string("(no part)");
  } else {
    s.className = "(gone)";
    s.path = "(gone)";
    s.partId = "(gone)";
  }
  return s;
}

int Autoplayer::stuckStep() const {
  // The step the hint keeps coming back to, when it is one of the chapter's.
  if (const GameManager* gm = gm_.get(); gm && gm->curHintAction && !gm->curHintAction->hasFinish)
    for (std::size_t i = 0; i < steps_.size(); ++i)
      if (steps_[i].get() == gm->curHintAction.get() && !seen_[i]) return int(i);
  // Also used when the hint's item is finished, already seen or not in the step list.
  return firstUnfinished();
}

int Autoplayer::firstUnfinished() const {
  for (std::size_t i = 0; i < seen_.size(); ++i)
    if (!seen_[i]) return int(i);
  // No step is left; infoOf accepts this value.
  return -1;
}

}  // namespace autoplay
