// The autoplayer's way without the hint: what a player does while a guide hides the hint
// button (the first chapter's), when the hint has nothing to show, and always when the player
// plays without skips. See autoplay.h.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "game/room/tool_drop.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/puzzle_solvers.h"
#include "tools/autoplay/ui_points.h"

namespace autoplay {

namespace {

// How far from the finger pointer the button it points at may lie (pixels).
constexpr float kFingerReach = 240;
// How near to an object's screen point the marker must be to be about it (pixels).
constexpr float kMarkerNear = 3;

// The room part the player stands in: an open close-up, else the current part.
const BaseRoomPart* standingIn() {
  const KestRoomManager* rm = KestRoomManager::instance();
  if (!rm) return nullptr;
  return rm->curPopRoom ? rm->curPopRoom.get() : rm->curRoom.get();
}

}  // namespace

bool Autoplayer::hintUnusable() const {
  if (hintShowedNothing_) return true;
  // While it cools down its overlay stands in for it; that is a wait, not a guide.
  if (const KestManager* km = KestManager::existing(); km && !km->canShowTipByCD) return false;
  return !uiPoint(hintButton());
}

void Autoplayer::followGuide(Result& r) {
  hintShowedNothing_ = false;
  if (toolArriving()) return;
  const double now = seconds();
  // After each action the player pauses a moment once its trace is over.
  auto paced = [&] {
    ++r.guideActions;
    nextGuideAt_ = now + double(lastTraceSeconds_) + options_.guidePause;
  };
  auto act = [&](FingerTrace t, std::string what, Aim aim) {
    if (startTrace(std::move(t), std::move(what), r, aim)) paced();
  };

  // 1. The tap marker, once per showing (again after a while if it stays). Without skips the
  // player declines a guide that points at the hint button, and goes on by itself.
  if (const std::optional<eng::Vec2> m = markerPoint(); m && !(options_.noSkip && onHintButton(*m))) {
    const bool moved = !markerActed_ || glm::length(*m - actedAt_) > 1.0f;
    if (moved || now - markerActedTime_ >= options_.guideRetrySeconds) {
      markerActed_ = true;
      actedAt_ = *m;
      markerActedTime_ = now;
      bool acted = false;
      actOnMarker(*m, " (the guide's marker)", r, acted);
      if (acted) paced();
      if (acted || unreachable_) return;
    }
  }

  // 2. The button the guide's finger points at.
  if (fingerActedTime_ < 0 || now - fingerActedTime_ >= options_.guideRetrySeconds) {
    if (const eng::SceneObject* button = fingerTarget(); button && !(options_.noSkip && button == hintButton())) {
      fingerActedTime_ = now;
      act(tapAt(*centreOf(button)), "tapped the button the guide's finger points at", Aim::ui(button));
      return;
    }
  }

  // 3. The current part's first unfinished item that is ready.
  const void* room = standingIn();
  if (room != triesRoom_) {
    tries_.clear();
    triesRoom_ = room;
  }
  // A puzzle whose solver has no move now (a piece still moves) is passed over in this
  // decision only, and the wait is not counted as one of its moves.
  std::map<BaseActionItem*, int> waiting;
  bool itemActed = false;
  while (BaseActionItem* item = nextItemToTry()) {
    const int before = tries_[item]++;
    if (actOnItem(*item, " (without the hint)", r)) {
      paced();
      itemActed = true;
      break;
    }
    if (unreachable_) break;
    if (options_.noSkip && item->gameType && PuzzleSolvers::find(item->typeName())) {
      waiting[item] = before;
      tries_[item] = std::numeric_limits<int>::max();
    }
  }
  for (const auto& [item, before] : waiting) tries_[item] = before;
  if (itemActed || unreachable_) return;

  // 4. The close-up of the tool the next step is in.
  if (const int tool = toolToOpenForNextStep(); tool >= 0) {
    if (const eng::SceneObject* slot = slotOf(tool); slot && centreOf(slot)) {
      act(tapAt(*centreOf(slot)), "opened the close-up of tool " + std::to_string(tool), Aim::ui(slot));
      return;
    }
  }

  // 5. Down toward the first unfinished step, through an open part below this one.
  if (BaseRoomPart* below = partTowardNextStep()) {
    const Reach at = reach_.findScenePoint(*below->object());
    if (!at && lookToward(*below->object(), r)) {
      paced();
      return;
    }
    if (!at) {
      failUnreachable(r, below->object(),
                      "the way down toward " + infoOf(firstUnfinished()).path + " is " + at.why);
      return;
    }
    act(doubleTapAt(*at.at), "double-tapped the room part " + below->object()->path() + " (toward the next step)",
        Aim::scene(below->object()));
    return;
  }

  // 6. Back, unless the next step is here (it waits for something, or cannot be done: the
  // player would not walk away and back again).
  if (nextStepIsHere()) {
    nextGuideAt_ = now + options_.guidePause;
    return;
  }
  if (const eng::SceneObject* back = backControl()) {
    act(tapAt(*centreOf(back)), "pressed the back button (without the hint)", Aim::ui(back));
    return;
  }
  nextGuideAt_ = now + options_.guidePause;
}

bool Autoplayer::actOnMarker(eng::Vec2 at, const std::string& suffix, Result& r, bool& acted) {
  acted = false;
  // The interface first, as the touch dispatch does: a tool slot, a button.
  if (const eng::UiHit ui = eng::raycastFirst(world_, at, 1u << eng::kUILayer); ui.object) {
    countMarkerTapOnHint(at, r);
    acted = startTrace(tapAt(at), "tapped " + ui.object->name() + suffix, r, Aim::ui(ui.object));
    if (acted) ++r.gestures;
    return acted;
  }
  // A marker off the screen is not seen; the player looks for what the hint is about.
  const GameManager* gm = gm_.get();
  if (!reach_.onScreen(at)) {
    BaseActionItem* hinted = gm ? gm->curHintAction.get() : nullptr;
    if (!hinted || hinted->hasFinish) return false;
    acted = actOnItem(*hinted, suffix, r, std::nullopt, true);
    return acted;
  }
  const eng::SceneObject* o = markedObject(at);
  if (!o) {
    acted = startTrace(tapAt(at), "tapped the marker, on nothing" + suffix, r, Aim::none());
    return acted;
  }
  if (BaseActionItem* item = o->getComponent<BaseActionItem>()) {
    if (item->hasFinish) return false;  // a marker left behind
    acted = actOnItem(*item, suffix, r, at, false);
    return acted;
  }
  const Reach p = reach_.findScenePoint(*o, at);
  if (!p && lookToward(*o, r)) {
    acted = true;
    return true;
  }
  if (!p) {
    failUnreachable(r, o, "the marker points at it, but it is " + p.why);
    return false;
  }
  // A room part is entered with a double tap.
  const bool part = o->getComponent<BaseRoomPart>() != nullptr;
  acted = startTrace(part ? doubleTapAt(*p.at) : tapAt(*p.at),
                     (part ? "double-tapped the room part " : "tapped ") + o->path() + suffix, r, Aim::scene(o));
  if (acted) ++r.gestures;
  return acted;
}

const eng::SceneObject* Autoplayer::markedObject(eng::Vec2 at) const {
  auto near = [&](const eng::SceneObject* o) {
    return o && o->activeInHierarchy() && glm::length(toScreen(o->position()) - at) <= kMarkerNear;
  };
  if (const GameManager* gm = gm_.get()) {
    if (const BaseActionItem* a = gm->curHintAction.get(); a && near(a->object())) return a->object();
    if (const BaseActionItem* a = gm->curStepItem.get(); a && near(a->object())) return a->object();
  }
  if (const BaseRoomPart* part = standingIn()) {
    for (const auto& ref : part->allActionItem)
      if (const BaseActionItem* a = ref.get(); a && !a->hasFinish && near(a->object())) return a->object();
    for (const auto& ref : part->allGotoRoomPart)
      if (const BaseRoomPart* p = ref.get(); p && near(p->object())) return p->object();
  }
  // Else whatever the dispatch's ray meets there.
  const eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (!cam) return nullptr;
  const auto hit = world_.physics().raycast(cam->screenPointToRay(at, world_.platform().screenSize()));
  return hit ? hit->object : nullptr;
}

bool Autoplayer::actOnItem(BaseActionItem& item, const std::string& suffix, Result& r,
                           std::optional<eng::Vec2> marker, bool hinted) {
  GestureContext c = contextFor(item);
  c.marker = marker;
  if (item.tip && item.tip->activeInHierarchy())
    c.tipObject = toScreen(item.tip->position());
  else if (hinted)
    c.tipObject = tipObjectPoint();
  // Where a finger reaches the item, as near as can be to where the hint points.
  const Reach press = reach_.findScenePoint(*item.object(), c.target());
  if (press) c.reachable = press.at;

  FingerTrace t;
  std::string kind = c.className + " gesture";
  bool solving = false;
  const GestureGenerator* g = GestureGenerators::find(c.className);
  if (options_.noSkip && item.gameType) {
    const GestureGenerator* solver = PuzzleSolvers::find(c.className);
    if (!solver) {
      r.lastAction = "no solver for the puzzle " + c.className + " at " + item.object()->path();
      return false;
    }
    t = (*solver)(c);
    solving = true;
    if (t.empty()) r.lastAction = "the " + c.className + " solver has no move now at " + item.object()->path();
    kind = c.className + " solver move";
  } else if (g) {
    t = (*g)(c);
  }
  Aim aim = Aim::scene(item.object());
  if (t.empty() && !solving && !hinted) {
    // A use-target: its tool dragged from the bar onto it, when it is held (after a hint, the
    // hint applies the tool itself).
    if (const auto* target = dynamic_cast<const ToolDropTarget*>(&item); target && target->acceptsToolId() >= 0) {
      const eng::SceneObject* slot = slotOf(target->acceptsToolId());
      const std::optional<eng::Vec2> from = centreOf(slot);
      if (!from) return false;  // not held (yet)
      if (!press && lookToward(*item.object(), r)) return true;
      if (!press) {
        failUnreachable(r, item.object(), "a tool cannot be dropped on it: it is " + press.why);
        return false;
      }
      t = dragToolOnto(*from, *press.at);
    } else if (!g) {
      t = tapAt(c.target());
    }
  } else if (t.empty() && !solving && !g && c.pointed()) {
    t = tapAt(c.target());
  }
  if (t.empty()) return false;
  // A gesture that starts on a slot of the bar drags a tool onto the item.
  const std::vector<eng::Vec2> presses = pressPoints(t);
  if (!presses.empty())
    if (const eng::UiHit ui = eng::raycastFirst(world_, presses.front(), 1u << eng::kUILayer); ui.object)
      if (const Item* slot = eng::UiSystem::findInParents<Item>(ui.object)) aim = Aim::toolDrop(slot->object(), item.object());
  if (aim.kind == Aim::Kind::Scene && !press) {
    if (lookToward(*item.object(), r)) return true;
    failUnreachable(r, item.object(), press.why);
    return false;
  }
  if (!startTrace(std::move(t), "the " + kind + " on " + item.object()->path() + suffix, r, aim)) return false;
  ++r.gestures;
  if (solving) ++r.solverMoves;
  return true;
}

const eng::SceneObject* Autoplayer::fingerTarget() const {
  const FingerObjIn* finger = FingerObjIn::instance();
  if (!finger || !finger->object()->activeInHierarchy()) return nullptr;
  const eng::SceneObject* fo = finger->object();
  const std::optional<eng::Vec2> rect = centreOf(fo);
  const eng::Vec2 at = rect ? *rect : toScreen(fo->position());
  // The control under it, else the nearest control shown near it: a button, or an interface
  // element that takes touches itself (the close-ups' back control).
  const eng::UiHit hit = eng::raycastFirst(world_, at, 1u << eng::kUILayer);
  if (hit.object && !isUnder(hit.object, fo)) {
    if (eng::UiButton* b = eng::UiSystem::findInParents<eng::UiButton>(hit.object)) return b->object();
    if (BaseTouchObject* t = eng::UiSystem::findInParents<BaseTouchObject>(hit.object)) return t->object();
  }
  const eng::SceneObject* best = nullptr;
  float bestDistance = kFingerReach;
  auto consider = [&](const eng::SceneObject* o) {
    if (o->layer() != eng::kUILayer) return;
    // The distance first: the cover test casts a ray.
    const std::optional<eng::Vec2> c = centreOf(o);
    if (!c) return;
    const float d = glm::length(*c - at);
    if (d < bestDistance && uiPoint(o)) {
      bestDistance = d;
      best = o;
    }
  };
  for (const auto& root : world_.roots()) {
    for (eng::UiButton* b : root->getComponentsInChildren<eng::UiButton>()) consider(b->object());
    for (BaseTouchObject* t : root->getComponentsInChildren<BaseTouchObject>()) consider(t->object());
  }
  return best;
}

BaseActionItem* Autoplayer::nextItemToTry() const {
  const BaseRoomPart* part = standingIn();
  if (!part) return nullptr;
  for (const auto& ref : part->allActionItem) {
    BaseActionItem* a = ref.get();
    if (!a || a->hasFinish || !a->hasReady || !a->canFinish || !a->object()->activeInHierarchy()) continue;
    // Only the chapter's steps: an item outside the step list does nothing toward its end.
    if (a->saveIndex < 0) continue;
    const int limit = options_.noSkip && a->gameType ? options_.solverMoves : options_.itemTries;
    const auto it = tries_.find(a);
    if (it != tries_.end() && it->second >= limit) continue;
    return a;
  }
  return nullptr;
}

GestureContext Autoplayer::contextFor(BaseActionItem& item) const {
  GestureContext c;
  c.item = &item;
  c.className = item.typeName();
  c.itemPoint = toScreen(item.object()->position());
  c.screenSize = world_.platform().screenSize();
  if (const KestData* data = KestData::existing()) c.guideStep = data->isTStep;
  c.toScreen = [this](const eng::Vec3& p) { return toScreen(p); };
  c.toolSlot = [this](int toolId) { return centreOf(slotOf(toolId)); };
  c.reach = [this](const eng::SceneObject& o, std::optional<eng::Vec2> near) {
    return reach_.findScenePoint(o, near).at;
  };
  return c;
}

BaseRoomPart* Autoplayer::partTowardNextStep() const {
  const KestRoomManager* rm = KestRoomManager::instance();
  const BaseRoomPart* part = rm && !rm->curPopRoom ? rm->curRoom.get() : nullptr;
  const int next = firstUnfinished();
  if (!part || next < 0) return nullptr;
  const BaseActionItem* step = steps_[std::size_t(next)].get();
  if (!step) return nullptr;
  const std::vector<int>& here = part->idPath;
  const std::vector<int>& there = step->idPath;
  if (there.size() <= here.size() || !std::equal(here.begin(), here.end(), there.begin())) return nullptr;
  const int i = there[here.size()];
  if (i < 0 || std::size_t(i) >= part->allGotoRoomPart.size()) return nullptr;
  BaseRoomPart* below = part->allGotoRoomPart[std::size_t(i)].get();
  return below && below->canOn ? below : nullptr;
}

bool Autoplayer::nextStepIsHere() const {
  const int next = firstUnfinished();
  const BaseActionItem* step = next >= 0 ? steps_[std::size_t(next)].get() : nullptr;
  return step && step->roomPart && step->roomPart.get() == standingIn();
}

int Autoplayer::toolToOpenForNextStep() const {
  const KestRoomManager* rm = KestRoomManager::instance();
  const int next = firstUnfinished();
  if (!rm || rm->curPopRoom || next < 0) return -1;
  const BaseActionItem* step = steps_[std::size_t(next)].get();
  if (!step || step->needPopByToolId < 0) return -1;
  return slotOf(step->needPopByToolId) ? step->needPopByToolId : -1;
}

const eng::SceneObject* Autoplayer::backControl() const {
  const GameManager* gm = gm_.get();
  if (!gm || !gm->canBack) return nullptr;
  const KestRoomManager* rm = KestRoomManager::instance();
  // Somewhere to go back to: an open close-up, or a part above the current one.
  const BaseRoomPart* part = rm ? rm->curRoom.get() : nullptr;
  if (!rm || (!rm->curPopRoom && (!part || !part->parentRoomPart || !part->canBack))) return nullptr;
  // The close-ups' back control, else a button that calls the chapter controller's back.
  if (gm->backBtn && uiPoint(gm->backBtn.get())) return gm->backBtn.get();
  for (const auto& root : world_.roots())
    for (eng::UiButton* b : root->getComponentsInChildren<eng::UiButton>())
      for (const eng::UiButtonCall& call : b->onClick)
        if (call.method == "onBackBtn" && uiPoint(b->object())) return b->object();
  return nullptr;
}

const eng::SceneObject* Autoplayer::slotOf(int toolId) const {
  const Inventory* bar = Inventory::instance();
  if (!bar || toolId < 0) return nullptr;
  for (const auto& ref : bar->allItem)
    if (const Item* slot = ref.get(); slot && slot->id == toolId && slot->object()->activeInHierarchy())
      return slot->object();
  return nullptr;
}

bool Autoplayer::toolArriving() const {
  const Inventory* bar = Inventory::instance();
  if (!bar) return false;
  for (const auto& ref : bar->allItem)
    if (const Item* slot = ref.get(); slot && !slot->allShowImg.empty()) return true;
  return false;
}

}  // namespace autoplay

namespace autoplay {

bool Autoplayer::lookToward(const eng::SceneObject& target, Result& r) {
  const KestCamerManager* rig = KestCamerManager::instance();
  const KestTouchManager* touch = KestTouchManager::instance();
  const eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (!rig || !touch || !touch->isMain || !cam) return false;  // a close-up does not turn
  const eng::Vec3 p = eng::Vec3(cam->viewMatrix() * eng::Vec4(target.position(), 1.0f));
  // Only what lies outside the view: a target on the screen but covered stays a fault.
  const eng::Vec3 s = cam->worldToScreenPoint(target.position(), world_.platform().screenSize());
  if (s.z > 0 && reach_.onScreen(eng::Vec2(s.x, s.y))) return false;
  int& tries = looks_[&target];
  if (tries >= options_.lookTries) return false;
  ++tries;
  const float yaw = std::atan2(p.x, p.z) * eng::kRad2Deg;
  const float pitch = -std::atan2(p.y, std::hypot(p.x, p.z)) * eng::kRad2Deg;
  const float xs = std::max(1e-3f, rig->xSensitivity), ys = std::max(1e-3f, rig->ySensitivity);
  eng::Vec2 d = rig->isFirstLayer ? eng::Vec2(-yaw / (0.75f * xs), pitch / (0.75f * ys))
                                  : eng::Vec2(yaw / xs, -pitch / ys);
  const eng::Vec2 screen = world_.platform().screenSize();
  const float longest = 0.6f * std::min(screen.x, screen.y);
  if (glm::length(d) > longest) d *= longest / glm::length(d);
  const std::optional<eng::Vec2> from = lookStart(d);
  if (!from) return false;
  waitUntil_ = seconds() + double(traceSeconds(dragAlong({*from, *from + d}))) + options_.lookSettleSeconds;
  return startTrace(dragAlong({*from, *from + d}, DragPace{12, 0.1f}),
                    "looked around toward " + target.path() + " (off the screen)", r, Aim::none());
}

std::optional<eng::Vec2> Autoplayer::lookStart(eng::Vec2 delta) const {
  const eng::Vec2 screen = world_.platform().screenSize();
  const eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (!cam) return std::nullopt;
  for (float fy : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f})
    for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
      const eng::Vec2 p(screen.x * fx, screen.y * fy);
      const eng::Vec2 end = p + delta;
      if (!reach_.onScreen(p) || !reach_.onScreen(end)) continue;
      if (eng::raycastFirst(world_, p, 1u << eng::kUILayer).object) continue;
      // Nothing that would take the finger: empty space, or a room part (a single press on
      // one turns the view like empty space).
      const auto hit = world_.physics().raycast(cam->screenPointToRay(p, screen));
      if (hit && hit->object && hit->object->getComponent<BaseTouchObject>() &&
          !hit->object->getComponent<BaseRoomPart>())
        continue;
      return p;
    }
  return std::nullopt;
}

}  // namespace autoplay
