/*
 * Turns the live state of a drawer, a track part or a swipe item into the finger trace meant to
 * finish it. Each generator casts the context's item to the class it needs and gives an empty
 * trace when the cast fails or the item is finished. Otherwise it starts at the context's target:
 * the drawer and the track build a polyline for dragAlong with the same pace and hold, the swipe a
 * single stroke.
 */
#include "tools/autoplay/drag_gestures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/util/log.h"
#include "game/components/kest_room_chou_ti.h"
#include "game/components/kest_room_drag_path.h"
#include "game/components/kest_room_swipe_dir.h"

namespace autoplay {

namespace {

constexpr float kEdge = 8;           // pixels kept from the screen's border
constexpr float kDragPace = 8;       // pixels per sample
// At 1/60 s a sample, the finger rests for 0.05 s before the lift.
constexpr float kHoldSeconds = 3 * kSampleSeconds;
constexpr float kSwipeLength = 60;
constexpr int kSwipeSamples = 6;

template <class T>
T* itemAs(const GestureContext& c, const char* want) {
  T* t = dynamic_cast<T*>(c.item);
  if (!t) eng::log::warningIn("autoplay", c.className, ": not a ", want, "; no gesture");
  return t;
}

}  // namespace

FingerTrace pullDrawer(const GestureContext& c) {
  auto* d = itemAs<KestRoomChouTi>(c, "KestRoomChouTi");
  if (!d || d->hasFinish) return {};
  if (!d->canDrag) {
    eng::log::infoIn("autoplay", c.className, ": the drawer is locked; the finger cannot open it");
    return {};
  }
  if (!(d->Multiplier > 0)) {
    eng::log::warningIn("autoplay", c.className, ": Multiplier ", d->Multiplier, " moves nothing; no gesture");
    return {};
  }
  // Finger pixels are travel divided by Multiplier: dragDis 300, curDis 100 and Multiplier 2 need
  // 100 px, plus 24 of overshoot. From y = 60 only 52 of these 124 fit above the lower edge, so 72
  // are left for the sideways legs.
  float left = (d->dragDis - d->curDis) / d->Multiplier + kDragOvershoot;
  const eng::Vec2 start = c.target();
  std::vector<eng::Vec2> path{start};
  // Down as far as the screen goes, then sideways to and fro.
  const float down = std::min(left, std::max(0.0f, start.y - kEdge));
  if (down > 0) path.push_back(start - eng::Vec2(0, down));
  left -= down;
  const float minX = kEdge, maxX = std::max(kEdge + 1, c.screenSize.x - kEdge);
  bool toLeft = start.x - minX > maxX - start.x;
  while (left > 0) {
    const eng::Vec2 at = path.back();
    const float room = toLeft ? at.x - minX : maxX - at.x;
    // A leg is never planned shorter than 1 px unless less is left, so the loop ends even when the
    // point already stands on or past the border.
    const float go = std::min(left, std::max(room, 1.0f));
    path.push_back(at + eng::Vec2(toLeft ? -go : go, 0));
    left -= go;
    toLeft = !toLeft;
  }
  return dragAlong(path, DragPace{kDragPace, kHoldSeconds});
}

FingerTrace dragAlongTrack(const GestureContext& c) {
  auto* dp = itemAs<KestRoomDragPath>(c, "KestRoomDragPath");
  if (!dp || dp->hasFinish) return {};
  if (dp->path.count() < 2) {
    eng::log::warningIn("autoplay", c.className, ": its track has fewer than 2 points; no gesture");
    return {};
  }
  eng::SceneObject* part = dp->part();
  const eng::Mat4 toWorld = dp->pathToWorld();
  const eng::Vec2 partOnScreen = c.screenPointOf(part->position());
  // The finger moves as the part should: from the press, by the part's way on the screen.
  const eng::Vec2 press = c.target();
  // Keeps the offset between press and part: a part at (100, 100) pressed at (110, 95) puts the
  // finger at (210, 95) for a track point at (200, 100).
  auto fingerFor = [&](const eng::Vec3& local) {
    return press + c.screenPointOf(eng::Vec3(toWorld * eng::Vec4(local, 1.0f))) - partOnScreen;
  };
  std::vector<eng::Vec2> path{press};
  const float now = dp->path.distanceAlong(part->localPosition(), toWorld);
  for (const eng::Vec3& p : dp->path.points)
    if (dp->path.distanceAlong(p, toWorld) > now) path.push_back(fingerFor(p));
  if (path.size() == 1) path.push_back(fingerFor(dp->path.points.back()));
  // A little beyond the goal, the way the last leg goes on the screen.
  const eng::Vec2 last = path.back();
  // With only the press and one point, the direction comes from the track's last two points, since
  // the press may lie almost on the goal.
  const eng::Vec2 before = path.size() >= 3 ? path[path.size() - 2] : fingerFor(dp->path.points[dp->path.count() - 2]);
  const eng::Vec2 dir = last - before;
  if (glm::length(dir) > 1e-3f) path.push_back(last + glm::normalize(dir) * kDragOvershoot);
  return dragAlong(path, DragPace{kDragPace, kHoldSeconds});
}

FingerTrace swipeItsWay(const GestureContext& c) {
  auto* s = itemAs<KestRoomSwipeDir>(c, "KestRoomSwipeDir");
  if (!s || s->hasFinish) return {};
  // This upward stroke stays in force for a dir value outside the four cases.
  eng::Vec2 d(0, kSwipeLength);
  switch (s->dir) {
    case KestRoomSwipeDir::Dir::toUp: d = eng::Vec2(0, kSwipeLength); break;
    case KestRoomSwipeDir::Dir::toDown: d = eng::Vec2(0, -kSwipeLength); break;
    case KestRoomSwipeDir::Dir::toLeft: d = eng::Vec2(-kSwipeLength, 0); break;
    case KestRoomSwipeDir::Dir::toRight: d = eng::Vec2(kSwipeLength, 0); break;
  }
  return swipe(c.target(), d, kSwipeSamples);
}

}  // namespace autoplay
