/*
 * Finishes a step once a single drag frame's finger delta points in the configured direction;
 * ready has to run first, because isSwipe answers false for a direction outside the four cases.
 */
#include "game/components/kest_room_swipe_dir.h"

#include "engine/util/log.h"

void KestRoomSwipeDir::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("dir", dir);
}

void KestRoomSwipeDir::ready() {
  if (static_cast<int>(dir) < 0 || static_cast<int>(dir) > 3) {
    eng::log::error(object()->path(), " KestRoomSwipeDir: dir ", static_cast<int>(dir), " is not 0..3; toUp is used");
    dir = Dir::toUp;
  }
}

bool KestRoomSwipeDir::isSwipe(Dir d, eng::Vec2 delta) {
  const float dx = delta.x, dy = delta.y;
  switch (d) {
    case Dir::toUp: return dy > 0 && dy > dx;
    // The comparison is signed: a delta of (5, -1) passes, since -1 < 0 and 5 > -1.
    case Dir::toDown: return dy < 0 && dx > dy;
    case Dir::toLeft: return dx < 0 && dx < dy;
    case Dir::toRight: return dx > 0 && dx > dy;
  }
  return false;
}

void KestRoomSwipeDir::onDrag(const eng::Finger& f) {
  if (hasFinish) return;
  if (isSwipe(dir, f.screenDelta)) finishStep();
}
