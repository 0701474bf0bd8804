#pragma once
// Whether the room part the player stands in frames its targets: every touch object and
// tool drop target of its unfinished action items (the items themselves and the puzzle
// pieces under them) that can be touched now. A target is framed when
//   - its pivot (where the hint's marker and the gestures point) and sample points over
//     its collider (the centre and the middle of each face, drawn in a little) project in
//     front of the touch dispatch's camera and inside the screen,
//   - none of those points lies under a shown interface element (any visible image of the
//     interface: the item bar, the buttons, the guide's caption; the tap marker aside),
//   - the ray the touch dispatch casts through the pivot, and through most of the sample
//     points, meets the target's collider before any other collider, and no drawn shape
//     (other than the target's own) stands in front of it there: what the finger reaches
//     is what the player sees. Hollow shapes (frames, rings, tori, handles) and the rounded
//     parts of cylinders and spheres are not counted as cover.
// A problem names the room part, the target and why.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/platform.h"
#include "engine/render/surface_raycast.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/interaction/base_action_item.h"
#include "game/room/base_room_part.h"
#include "game/room/base_touch_object.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "game/room/tool_drop.h"
#include "tools/autoplay/reach.h"

namespace ch14_test {

struct FramingProblem {
  std::string part;    // room part id
  std::string target;  // the target's scene path
  std::string why;
};

class TargetFraming {
 public:
  explicit TargetFraming(eng::World& world) : world_(world) {}

  // The targets of the current room part (or open close-up) that can be touched now.
  std::vector<eng::SceneObject*> targets() const {
    std::vector<eng::SceneObject*> out;
    const KestRoomManager* rooms = KestRoomManager::instance();
    const BaseRoomPart* part = rooms ? rooms->curRoom.get() : nullptr;
    if (!part) return out;
    for (const auto& ref : part->allActionItem) {
      const BaseActionItem* item = ref.get();
      if (!item || item->hasFinish || !item->hasReady) continue;
      collect(item->object(), out);
    }
    return out;
  }

  std::string partId() const {
    const KestRoomManager* rooms = KestRoomManager::instance();
    return rooms && rooms->curRoom ? rooms->curRoom->id : std::string();
  }

  // The problems of every current target (none: the view frames them all).
  std::vector<FramingProblem> check() const {
    std::vector<FramingProblem> out;
    const std::string id = partId();
    for (eng::SceneObject* t : targets())
      if (std::string why = problemOf(*t); !why.empty()) out.push_back({id, t->path(), why});
    return out;
  }

  // Why `target` is not framed ("" when it is).
  std::string problemOf(eng::SceneObject& target) const {
    eng::Camera* cam = KestTouchManager::touchCamera(world_);
    if (!cam) return "no camera casts the touches";
    const eng::Collider* col = target.getComponent<eng::Collider>();
    if (!col) return "no collider";
    const eng::Vec2 screen = world_.platform().screenSize();
    const std::vector<eng::Rect> ui = interfaceRects();
    const std::vector<eng::Vec3> samples = samplePoints(target, *col);
    int reached = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const char* which = i == 0 ? "its pivot" : i == 1 ? "its centre" : "an edge of it";
      const eng::Vec3 s = cam->worldToScreenPoint(samples[i], screen);
      const eng::Vec2 px(s.x, s.y);
      if (s.z <= cam->nearClip) return std::string(which) + " is behind the camera";
      if (px.x < 0 || px.y < 0 || px.x > screen.x || px.y > screen.y)
        return std::string(which) + " is off the screen at " + pixel(px);
      for (const eng::Rect& r : ui)
        if (r.contains(px)) return std::string(which) + " is under the interface at " + pixel(px);
      const eng::Ray ray = cam->screenPointToRay(px, screen);
      const auto hit = world_.physics().raycast(ray);
      const bool first = hit && hit->object == &target;
      if (i == 0 && !first)
        return "its pivot at " + pixel(px) + " is tapped through " + (hit ? hit->object->path() : std::string("nothing"));
      const eng::SceneObject* cover = first ? shapeInFront(*cam, ray, hit->distance, target) : nullptr;
      if (i == 0 && cover) return "its pivot at " + pixel(px) + " is hidden behind " + cover->path();
      reached += first && !cover ? 1 : 0;
    }
    if (reached * 2 < int(samples.size())) return "most of it is behind another object";
    return {};
  }

 private:
  // The touchable objects under an action item: the item, its puzzle pieces, its drop target.
  static void collect(eng::SceneObject* o, std::vector<eng::SceneObject*>& out) {
    if (!o || !o->activeInHierarchy()) return;
    if (o->getComponent<BaseRoomPart>()) return;  // another part's own touch target
    const eng::Collider* col = o->getComponent<eng::Collider>();
    bool touchable = o->getComponent<BaseTouchObject>() != nullptr;
    for (const auto& c : o->components())
      if (dynamic_cast<const ToolDropTarget*>(c.get())) touchable = true;
    if (touchable && col && col->hittable() && !col->isTrigger) out.push_back(o);
    for (const auto& child : o->children()) collect(child.get(), out);
  }

  // The pivot, then the collider's centre and the middle of each face drawn in to 0.6. A
  // pivot outside the collider (a puzzle whose touch target is a button beside it) gives
  // way to the collider's centre.
  static std::vector<eng::Vec3> samplePoints(const eng::SceneObject& o, const eng::Collider& col) {
    eng::Vec3 half(0.5f);
    if (const auto* box = dynamic_cast<const eng::BoxCollider*>(&col)) half = box->size * 0.5f;
    if (const auto* ball = dynamic_cast<const eng::SphereCollider*>(&col)) half = eng::Vec3(ball->radius);
    const eng::Vec3 fromCentre = glm::abs(-col.center);
    const bool pivotInside = fromCentre.x <= half.x && fromCentre.y <= half.y && fromCentre.z <= half.z;
    std::vector<eng::Vec3> out{pivotInside ? o.position() : o.transformPoint(col.center), o.transformPoint(col.center)};
    for (int axis = 0; axis < 3; ++axis)
      for (const float side : {-0.6f, 0.6f}) {
        eng::Vec3 d(0.0f);
        d[axis] = side * half[axis];
        out.push_back(o.transformPoint(col.center + d));
      }
    return out;
  }

  // The drawn surface, not the target's own, that the eye meets first along the ray, when it
  // stands clearly nearer than the target's collider at `distance` (the autoplayer's rule).
  const eng::SceneObject* shapeInFront(const eng::Camera& cam, const eng::Ray& ray, float distance,
                                       const eng::SceneObject& target) const {
    const auto seen = eng::raycastSurfaces(world_, cam, ray);
    if (!seen || seen->distance >= distance - autoplay::ReachRule::hideMargin(distance)) return nullptr;
    for (const eng::SceneObject* o = seen->object; o; o = o->parent())
      if (o == &target) return nullptr;
    return seen->object;
  }

  // The screen rects of the shown interface images (the tap marker's container aside).
  std::vector<eng::Rect> interfaceRects() const {
    std::vector<eng::Rect> out;
    for (const auto& root : world_.roots()) gather(root.get(), out);
    return out;
  }
  static void gather(const eng::SceneObject* o, std::vector<eng::Rect>& out) {
    if (!o || !o->activeInHierarchy() || o->name() == "ClickCont") return;
    if (o->layer() == eng::kUILayer)
      if (const eng::UiImage* img = o->getComponent<eng::UiImage>(); img && img->enabled() && img->effectiveAlpha() > 0.1f)
        if (const eng::UiRect* r = o->getComponent<eng::UiRect>()) out.push_back(r->screenRect());
    for (const auto& child : o->children()) gather(child.get(), out);
  }

  static std::string pixel(eng::Vec2 p) {
    char b[48];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", p.x, p.y);
    return b;
  }

  eng::World& world_;
};

}  // namespace ch14_test
