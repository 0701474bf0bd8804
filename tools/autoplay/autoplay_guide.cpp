// The autoplayer's way without the hint: what a player does while a guide hides the hint
// button (the first chapter's), or when the hint has nothing to show. See autoplay.h.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/kest_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "game/room/tool_drop.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/ui_points.h"

namespace autoplay {

namespace {

// How far from the finger pointer the button it points at may lie (pixels).
constexpr float kFingerReach = 240;

}  // namespace

bool Autoplayer::hintUnusable() const {
  if (hintShowedNothing_) return true;
  // While it cools down its overlay stands in for it; that is a wait, not a guide.
  if (const KestManager* km = KestManager::existing(); km && !km->canShowTipByCD) return false;
  return !hintButtonPoint();
}

void Autoplayer::followGuide(Result& r) {
  hintShowedNothing_ = false;
  if (toolArriving()) return;
  const double now = seconds();
  auto act = [&](FingerTrace t, std::string what) {
    ++r.guideActions;
    nextGuideAt_ = now + double(t.size()) * double(options_.frameSeconds) + options_.guidePause;
    startTrace(std::move(t), std::move(what), r);
  };

  // 1. The tap marker, once per showing (again after a while if it stays).
  if (const std::optional<eng::Vec2> m = markerPoint()) {
    const bool moved = !markerActed_ || glm::length(*m - actedAt_) > 1.0f;
    if (moved || now - markerActedTime_ >= options_.guideRetrySeconds) {
      std::string what;
      FingerTrace t = markerGesture(*m, what);
      markerActed_ = true;
      actedAt_ = *m;
      markerActedTime_ = now;
      if (!t.empty()) {
        countMarkerTapOnHint(*m, r);
        act(std::move(t), what + " (the guide's marker)");
        return;
      }
    }
  }

  // 2. The button the guide's finger points at.
  if (fingerActedTime_ < 0 || now - fingerActedTime_ >= options_.guideRetrySeconds) {
    if (const std::optional<eng::Vec2> f = fingerTarget()) {
      fingerActedTime_ = now;
      act(tapAt(*f), "tapped the button the guide's finger points at");
      return;
    }
  }

  // 3. The current part's first unfinished item that is ready.
  KestRoomManager* rm = KestRoomManager::instance();
  const void* room = rm ? (rm->curPopRoom ? rm->curPopRoom.get() : rm->curRoom.get()) : nullptr;
  if (room != triesRoom_) {
    tries_.clear();
    triesRoom_ = room;
  }
  while (BaseActionItem* item = nextItemToTry()) {
    ++tries_[item];
    FingerTrace t = itemGesture(*item);
    if (t.empty()) continue;
    act(std::move(t), "the " + std::string(item->typeName()) + " gesture on " + item->object()->path() + " (without the hint)");
    return;
  }

  // 4. Down toward the first unfinished step, through an open part below this one.
  if (BaseRoomPart* below = partTowardNextStep()) {
    if (const std::optional<eng::Vec2> at = pointOnPart(*below)) {
      act(doubleTapAt(*at), "double-tapped the room part " + below->object()->path() + " (toward the next step)");
      return;
    }
  }

  // 5. Back.
  if (const std::optional<eng::Vec2> b = backPoint()) {
    act(tapAt(*b), "pressed the back button (without the hint)");
    return;
  }
  nextGuideAt_ = now + options_.guidePause;
}

FingerTrace Autoplayer::markerGesture(eng::Vec2 at, std::string& what) {
  // The interface first, as the touch dispatch does: a tool slot, a button.
  if (const eng::UiHit ui = eng::raycastFirst(world_, at, 1u << eng::kUILayer); ui.object) {
    what = "tapped " + ui.object->name();
    return tapAt(at);
  }
  eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (cam) {
    const eng::Ray ray = cam->screenPointToRay(at, world_.platform().screenSize());
    if (auto hit = world_.physics().raycast(ray); hit && hit->object) {
      eng::SceneObject* o = hit->object;
      if (o->getComponent<BaseRoomPart>()) {
        // A room part is entered with a double tap.
        what = "double-tapped the room part " + o->path();
        return doubleTapAt(at);
      }
      if (BaseActionItem* item = o->getComponent<BaseActionItem>()) {
        if (item->hasFinish) return {};  // a marker left behind
        GestureContext c = contextFor(*item);
        c.marker = at;
        FingerTrace t = GestureGenerators::forContext(c);
        what = "the " + c.className + " gesture on " + o->path();
        if (!t.empty()) return t;
      }
    }
  }
  what = "tapped the marker";
  return tapAt(at);
}

std::optional<eng::Vec2> Autoplayer::fingerTarget() const {
  const FingerObjIn* finger = FingerObjIn::instance();
  if (!finger || !finger->object()->activeInHierarchy()) return std::nullopt;
  const eng::SceneObject* fo = finger->object();
  const std::optional<eng::Vec2> rect = centreOf(fo);
  const eng::Vec2 at = rect ? *rect : toScreen(fo->position());
  // The control under it, else the nearest control shown near it: a button, or an interface
  // element that takes touches itself (the close-ups' back control).
  const eng::UiHit hit = eng::raycastFirst(world_, at, 1u << eng::kUILayer);
  if (hit.object && !isUnder(hit.object, fo)) {
    if (eng::UiButton* b = eng::UiSystem::findInParents<eng::UiButton>(hit.object)) return centreOf(b->object());
    if (BaseTouchObject* t = eng::UiSystem::findInParents<BaseTouchObject>(hit.object))
      return centreOf(t->object());
  }
  std::optional<eng::Vec2> best;
  float bestDistance = kFingerReach;
  auto consider = [&](const eng::SceneObject* o) {
    if (o->layer() != eng::kUILayer) return;
    // The distance first: the cover test casts a ray.
    const std::optional<eng::Vec2> c = centreOf(o);
    if (!c) return;
    const float d = glm::length(*c - at);
    if (d < bestDistance && reachablePoint(o)) {
      bestDistance = d;
      best = c;
    }
  };
  for (const auto& root : world_.roots()) {
    for (eng::UiButton* b : root->getComponentsInChildren<eng::UiButton>()) consider(b->object());
    for (BaseTouchObject* t : root->getComponentsInChildren<BaseTouchObject>()) consider(t->object());
  }
  return best;
}

std::optional<eng::Vec2> Autoplayer::reachablePoint(const eng::SceneObject* o) const {
  const std::optional<eng::Vec2> c = centreOf(o);
  if (!c) return std::nullopt;
  const eng::UiHit top = eng::raycastFirst(world_, *c, 1u << eng::kUILayer);
  if (!top.object || !isUnder(top.object, o)) return std::nullopt;
  return c;
}

BaseActionItem* Autoplayer::nextItemToTry() const {
  const KestRoomManager* rm = KestRoomManager::instance();
  const BaseRoomPart* part = rm ? (rm->curPopRoom ? rm->curPopRoom.get() : rm->curRoom.get()) : nullptr;
  if (!part) return nullptr;
  for (const auto& ref : part->allActionItem) {
    BaseActionItem* a = ref.get();
    if (!a || a->hasFinish || !a->hasReady || !a->canFinish || !a->object()->activeInHierarchy()) continue;
    const auto it = tries_.find(a);
    if (it != tries_.end() && it->second >= options_.itemTries) continue;
    return a;
  }
  return nullptr;
}

FingerTrace Autoplayer::itemGesture(BaseActionItem& item) const {
  GestureContext c = contextFor(item);
  if (item.tip && item.tip->activeInHierarchy()) c.tipObject = toScreen(item.tip->position());
  const GestureGenerator* g = GestureGenerators::find(c.className);
  if (g) {
    FingerTrace t = (*g)(c);
    if (!t.empty()) return t;
  }
  // A use-target: its tool dragged from the bar onto it, when it is held.
  if (const auto* target = dynamic_cast<const ToolDropTarget*>(&item); target && target->acceptsToolId() >= 0) {
    const std::optional<eng::Vec2> slot = c.toolSlot(target->acceptsToolId());
    if (!slot) return {};
    return dragToolOnto(*slot, c.itemPoint);
  }
  if (g) return {};  // its gesture has nothing to do now
  return tapAt(c.target());
}

GestureContext Autoplayer::contextFor(BaseActionItem& item) const {
  GestureContext c;
  c.item = &item;
  c.className = item.typeName();
  c.itemPoint = toScreen(item.object()->position());
  c.screenSize = world_.platform().screenSize();
  if (const KestData* data = KestData::existing()) c.guideStep = data->isTStep;
  c.toScreen = [this](const eng::Vec3& p) { return toScreen(p); };
  c.toolSlot = [](int toolId) -> std::optional<eng::Vec2> {
    const Inventory* bar = Inventory::instance();
    return bar ? bar->centerItemById(toolId) : std::nullopt;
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

std::optional<eng::Vec2> Autoplayer::pointOnPart(const BaseRoomPart& part) const {
  eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (!cam) return std::nullopt;
  const eng::Vec2 size = world_.platform().screenSize();
  const eng::Vec2 centre = toScreen(part.object()->position());
  // The first point from its centre outward whose ray reaches the part first, off the interface.
  for (int r = 0; r <= 240; r += 12)
    for (int dy = -r; dy <= r; dy += 12)
      for (int dx = -r; dx <= r; dx += 12) {
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        const eng::Vec2 p = centre + eng::Vec2(float(dx), float(dy));
        if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) continue;
        if (eng::raycastFirst(world_, p, 1u << eng::kUILayer).object) continue;
        const auto hit = world_.physics().raycast(cam->screenPointToRay(p, size));
        if (hit && hit->object == part.object()) return p;
      }
  return std::nullopt;
}

std::optional<eng::Vec2> Autoplayer::backPoint() const {
  const GameManager* gm = gm_.get();
  if (!gm || !gm->canBack) return std::nullopt;
  const KestRoomManager* rm = KestRoomManager::instance();
  // Somewhere to go back to: an open close-up, or a part above the current one.
  const BaseRoomPart* part = rm ? rm->curRoom.get() : nullptr;
  if (!rm || (!rm->curPopRoom && (!part || !part->parentRoomPart || !part->canBack))) return std::nullopt;
  // The close-ups' back control, else a button that calls the chapter controller's back.
  if (const std::optional<eng::Vec2> at = gm->backBtn ? reachablePoint(gm->backBtn.get()) : std::nullopt) return at;
  for (const auto& root : world_.roots())
    for (eng::UiButton* b : root->getComponentsInChildren<eng::UiButton>())
      for (const eng::UiButtonCall& call : b->onClick)
        if (call.method == "onBackBtn")
          if (const std::optional<eng::Vec2> at = reachablePoint(b->object())) return at;
  return std::nullopt;
}

bool Autoplayer::toolArriving() const {
  const Inventory* bar = Inventory::instance();
  if (!bar) return false;
  for (const auto& ref : bar->allItem)
    if (const Item* slot = ref.get(); slot && !slot->allShowImg.empty()) return true;
  return false;
}

}  // namespace autoplay
