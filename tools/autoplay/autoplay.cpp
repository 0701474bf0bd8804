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
#include "tools/autoplay/gesture_generators.h"
#include "tools/autoplay/ui_points.h"

namespace autoplay {

namespace {

std::string seconds2(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fs", s);
  return buf;
}

std::string whole(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

std::string describe(const StepInfo& s) {
  return "step " + std::to_string(s.index) + " " + s.partId + " " + s.className + " (" + s.path + ")";
}

}  // namespace

std::string formatStep(const StepDone& s) {
  return "step " + std::to_string(s.index) + " " + s.partId + " " + s.className + " " + seconds2(s.seconds);
}

std::string formatResult(const Result& r) {
  switch (r.outcome) {
    case Outcome::Finished:
      return "chapter finished: " + std::to_string(r.stepCount) + " steps (" + std::to_string(r.restored) +
             " saved before) in " + seconds2(r.seconds) + ", " + std::to_string(r.hintPresses) + " hint presses";
    case Outcome::Stuck:
      return "stuck on " + (r.stuckOn.index >= 0 ? describe(r.stuckOn) : std::string("the chapter's end")) + " at " +
             seconds2(r.seconds) + ": " + r.reason + (r.lastAction.empty() ? "" : "; last: " + r.lastAction);
    case Outcome::NoChapter:
      return "no chapter to play: " + r.reason;
    case Outcome::LeftChapter:
      return "left the chapter at " + seconds2(r.seconds) + " before " + describe(r.stuckOn) + " was finished: " +
             r.reason;
    case Outcome::Stopped:
      return "stopped as asked after " + std::to_string(r.finished.size()) + " steps (" +
             std::to_string(r.restored) + " saved before, " + std::to_string(r.stepCount) + " in all) at " +
             seconds2(r.seconds);
  }
  return r.reason;
}

Autoplayer::Autoplayer(eng::World& world, eng::ScriptedFingers& fingers, Options options)
    : world_(world), fingers_(fingers), options_(options) {
  if (!(options_.frameSeconds > 0)) {
    eng::log::warningIn("autoplay", "frame time ", options_.frameSeconds, " s; using 1/60 s");
    options_.frameSeconds = 1.0f / 60.0f;
  }
}

// ---- the run ----

Result Autoplayer::run(const std::function<void(const StepDone&)>& onStep) {
  Result r;
  if (waitForChapterStart(r)) {
    r.stepCount = int(steps_.size());
    seen_.assign(steps_.size(), false);
    for (std::size_t i = 0; i < steps_.size(); ++i)
      if (BaseActionItem* s = steps_[i].get(); s && s->hasFinish) {
        seen_[i] = true;
        ++r.restored;
      }
    lastProgress_ = seconds();
    for (;;) {
      collectFinished(r, onStep);
      if (ended(r)) break;
      // A marker hidden or moved is a new showing: it gets its own tap.
      if (markerActed_) {
        const std::optional<eng::Vec2> m = markerPoint();
        if (!m || glm::length(*m - actedAt_) > 1.0f) markerActed_ = false;
      }
      if (traceAt_ >= trace_.size()) decide(r);
      if (traceAt_ < trace_.size()) feedFinger(trace_[traceAt_++]);
      frame();
    }
  }
  if (fingers_.isPressed(options_.touchId)) fingers_.release(options_.touchId);
  r.seconds = seconds();
  r.frames = frames_;
  return r;
}

bool Autoplayer::ended(Result& r) {
  if (options_.stopAfterSteps > 0 && int(r.finished.size()) >= options_.stopAfterSteps) {
    r.outcome = Outcome::Stopped;
    r.reason = "stopped after " + std::to_string(r.finished.size()) + " steps";
    return true;
  }
  const bool everyStep = std::all_of(seen_.begin(), seen_.end(), [](bool b) { return b; });
  if (!gm_) {
    // The chapter's scene has gone (the end of a chapter fades to the menu).
    if (everyStep) {
      r.outcome = Outcome::Finished;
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
  if (everyStep && traceAt_ >= trace_.size() && idleFrom_ >= 0 && seconds() - idleFrom_ >= options_.settleSeconds) {
    r.outcome = Outcome::Finished;
    return true;
  }
  const bool overTime = seconds() >= options_.maxSeconds;
  if (!overTime && seconds() - lastProgress_ < options_.stallSeconds) return false;
  r.outcome = Outcome::Stuck;
  r.stuckOn = infoOf(stuckStep());
  if (everyStep)
    r.reason = "every step is finished but the game did not become idle (input on, gate open)";
  else if (overTime)
    r.reason = "the chapter did not end within " + whole(options_.maxSeconds);
  else
    r.reason = "no step finished for " + whole(options_.stallSeconds);
  return true;
}

void Autoplayer::feedFinger(const FingerFrame& f) {
  const int id = options_.touchId;
  if (f.down) {
    if (fingers_.isPressed(id))
      fingers_.move(id, f.at);
    else
      fingers_.press(id, f.at);
  } else if (fingers_.isPressed(id)) {
    fingers_.release(id);
  }
}

void Autoplayer::frame() {
  world_.step(options_.frameSeconds);
  ++frames_;
  if (options_.onFrame) options_.onFrame();
}

bool Autoplayer::waitForChapterStart(Result& r) {
  for (;;) {
    GameManager* gm = GameManager::instance();
    KestRoomManager* rm = KestRoomManager::instance();
    if (chapterHasStarted(gm, rm)) {
      gm_ = gm;
      steps_ = gm->allStepArr;
      if (steps_.empty()) {
        r.reason = "the chapter controller's step list (allStepArr) is empty";
        return false;
      }
      return true;
    }
    if (seconds() >= options_.startSeconds) {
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
    if (!s || !s->hasFinish) continue;
    seen_[i] = true;
    StepDone d;
    static_cast<StepInfo&>(d) = infoOf(int(i));
    d.seconds = seconds();
    lastProgress_ = d.seconds;
    tries_.clear();
    r.finished.push_back(d);
    if (onStep) onStep(d);
  }
}

bool Autoplayer::gameIdle() const {
  const GameManager* gm = gm_.get();
  return gm && gm->allCanClick && world_.input().isOn() && !fingers_.isPressed(options_.touchId);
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
  if (hintPressPending_) afterHintPress(r);
  GameManager* gm = gm_.get();
  if (!gm || !world_.input().isOn()) return;
  // Every step done: the player only watches the chapter's end.
  if (std::all_of(seen_.begin(), seen_.end(), [](bool b) { return b; })) return;

  if (passWindowShown()) {
    if (const std::optional<eng::Vec2> ok = passOkPoint()) {
      ++r.passAccepts;
      const BaseActionItem* puzzle = gm->curHintAction.get();
      startTrace(tapAt(*ok), "accepted the pass offer for " + (puzzle ? puzzle->object()->path() : std::string("?")),
                 r);
    } else {
      r.lastAction = "the pass window has no OK button (a UiButton calling onOkBtnDown or onPassOk)";
    }
    return;
  }
  if (!gm->allCanClick) return;

  // The item of an action hint: the gesture its class needs, if any.
  if (BaseActionItem* item = hintItem_.get()) {
    hintItem_ = nullptr;
    if (!item->hasFinish) {
      GestureContext c = contextFor(*item);
      c.marker = markerPoint();
      c.tipObject = tipObjectPoint();
      FingerTrace t = GestureGenerators::forContext(c);
      if (!t.empty()) {
        if (c.marker) {
          markerActed_ = true;
          actedAt_ = *c.marker;
        }
        ++r.gestures;
        startTrace(std::move(t), "the " + c.className + " gesture on " + item->object()->path(), r);
        return;
      }
    }
  }
  if (hintUnusable()) {
    if (seconds() >= nextGuideAt_) followGuide(r);
    return;
  }
  if (barBusy()) return;

  if (!markerActed_) {
    if (const std::optional<eng::Vec2> m = markerPoint()) {
      markerActed_ = true;
      actedAt_ = *m;
      ++r.gestures;
      // The guide may point at the hint button itself: that tap is a hint press.
      countMarkerTapOnHint(*m, r);
      startTrace(tapAt(*m), "tapped the marker", r);
      return;
    }
  }

  if (seconds() < nextHintAt_) return;
  if (const KestManager* km = KestManager::existing(); km && !km->canShowTipByCD) return;
  const std::optional<eng::Vec2> hint = hintButtonPoint();
  if (!hint) return;
  hintPressPending_ = true;
  markerActed_ = false;
  ++r.hintPresses;
  startTrace(tapAt(*hint), "pressed the hint", r);
}

void Autoplayer::startTrace(FingerTrace t, std::string what, Result& r) {
  trace_ = std::move(t);
  traceAt_ = 0;
  r.lastAction = std::move(what);
  if (options_.onAction) options_.onAction(seconds(), r.lastAction);
}

void Autoplayer::afterHintPress(Result& r) {
  hintPressPending_ = false;
  hintItem_ = nullptr;
  GameManager* gm = gm_.get();
  if (!gm || passWindowShown()) return;  // the offer is answered next
  const KestManager* km = KestManager::existing();
  if (km && !km->canShowTipByCD) {
    // A hint was shown for an action (the cool-down runs): its item may need a gesture.
    hintItem_ = gm->curHintAction;
    return;
  }
  if (markerPoint()) return;  // a tool slot to tap, for a step in its close-up
  if (!world_.input().isOn()) return;  // the camera moves one level
  // Nothing changed: the hint has nothing to show yet; the guide's way is tried once.
  r.lastAction = "pressed the hint, which showed nothing";
  nextHintAt_ = seconds() + options_.idleHintPause;
  hintShowedNothing_ = true;
}

// ---- looking ----

bool Autoplayer::passWindowShown() const {
  const GameManager* gm = gm_.get();
  return gm && gm->passGame && gm->passGame->activeInHierarchy();
}

std::optional<eng::Vec2> Autoplayer::passOkPoint() const {
  const GameManager* gm = gm_.get();
  if (!gm || !gm->passGame) return std::nullopt;
  for (eng::UiButton* b : gm->passGame->getComponentsInChildren<eng::UiButton>())
    for (const eng::UiButtonCall& call : b->onClick)
      // The window's own OK (PassGameWin), or a button calling the controller directly.
      if (call.method == "onOkBtnDown" || call.method == "onPassOk") return centreOf(b->object());
  return std::nullopt;
}

std::optional<eng::Vec2> Autoplayer::hintButtonPoint() const {
  // Only when nothing covers it.
  const GameManager* gm = gm_.get();
  return reachablePoint(gm ? gm->hintBtn.get() : nullptr);
}

void Autoplayer::countMarkerTapOnHint(eng::Vec2 px, Result& r) {
  const KestManager* km = KestManager::existing();
  if (onHintButton(px) && (!km || km->canShowTipByCD)) {
    hintPressPending_ = true;
    ++r.hintPresses;
  }
}

bool Autoplayer::onHintButton(eng::Vec2 px) const {
  const GameManager* gm = gm_.get();
  const eng::SceneObject* btn = gm ? gm->hintBtn.get() : nullptr;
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
  if (!cam) return size * 0.5f;
  const eng::Vec3 p = cam->worldToScreenPoint(worldPoint, size);
  return eng::Vec2(p.x, p.y);
}

StepInfo Autoplayer::infoOf(int index) const {
  StepInfo s;
  s.index = index;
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
  return firstUnfinished();
}

int Autoplayer::firstUnfinished() const {
  for (std::size_t i = 0; i < seen_.size(); ++i)
    if (!seen_[i]) return int(i);
  return -1;
}

}  // namespace autoplay
