/*
 * Lets a finger drag a piece along the track owned by SwipeLineGame. ready ties it to the puzzle
 * and picks a fallback camera; onDown then accepts or refuses the finger, and onDrag moves the
 * piece and calls upDateItem after each real movement. deltaDifference carries state from one drag
 * call to the next, and is cleared on press and release so that nothing passes into another drag.
 */
#include "game/chapters/ch15/hehua_item.h"

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/chapters/ch15/swipe_line_game.h"
#include "game/room/kest_touch_manager.h"

void HehuaItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("game", game);
  v.field("ScreenDepth", ScreenDepth);
  v.field("Dampening", Dampening);
  v.field("deltaDifference", deltaDifference);
  v.field("remainingDelta", remainingDelta);
}

eng::SceneObject* HehuaItem::body() const { return finalTransform ? finalTransform.get() : object(); }

void HehuaItem::ready(SwipeLineGame* g) {
  game = g;
  finalTransform = object();
  deltaDifference = eng::Vec2(0.0f);
  cameraSelf = ScreenDepth.camera ? ScreenDepth.camera.get() : KestTouchManager::touchCamera(world());
  if (ScreenDepth.path.count() > 0)
    eng::log::warning(object()->path(), " HehuaItem: ScreenDepth has points of its own; the flower follows the puzzle's path");
}

eng::Camera* HehuaItem::camera() {
  if (eng::Camera* c = camera_.get(world(), ScreenDepth.camera.get())) cameraSelf = c;
  return cameraSelf.get();
}

BaseTouchObject* HehuaItem::onDown(const eng::Finger&) {
  const SwipeLineGame* g = game.get();
  if (!g || g->hasFinish || g->tipping()) return nullptr;
  deltaDifference = eng::Vec2(0.0f);
  return this;
}

void HehuaItem::onDrag(const eng::Finger& f) {
  SwipeLineGame* g = game.get();
  // Tested again on each drag, because the puzzle can be solved or its hint begun while the finger
  // is still down.
  if (!g || g->hasFinish || g->tipping()) return;
  eng::Camera* c = camera();
  if (!c) return;
  eng::SceneObject& o = *body();
  const float step = TrackDepth::worldLength(o, SwipeLineGame::kMaxStep);
  const eng::Vec3 moved =
      TrackDepth::drag(o, g->path, *c, f.screenDelta, deltaDifference, world().platform().screenSize(), step);
  // Squared lengths are compared, so a move shorter than 0.00001 units counts as standing still
  // and the puzzle is not told.
  if (glm::dot(moved, moved) >= kSame) g->upDateItem();
}

void HehuaItem::onUp(const eng::Finger&) { deltaDifference = eng::Vec2(0.0f); }
