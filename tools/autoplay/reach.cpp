/*
 * Decides whether a finger at a screen point touches a given object, and puts into words what
 * stops it; an empty optional means that nothing does. A scene point is tested in turn against the
 * screen bounds, the interface, the touch camera's physics ray and the drawn surfaces. Trace
 * checks run such tests on the points that matter for the aim, while the point search runs them on
 * the wanted point and then on a grid over the target's colliders.
 */
#include "tools/autoplay/reach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/surface_raycast.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/interaction/base_action_item.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_touch_manager.h"
#include "tools/autoplay/ui_points.h"

namespace autoplay {

namespace {

// Points per side of the grid laid over a target on the screen.
constexpr int kGrid = 11;

std::string at(eng::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " at (%.0f, %.0f)", p.x, p.y);
  return buf;
}

}  // namespace

bool ReachRule::onScreen(eng::Vec2 p) const {
  const eng::Vec2 s = world_.platform().screenSize();
  // The right and bottom edges are outside: on a screen 1224 wide, x = 1223.9 passes and 1224 does
  // not.
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 && p.x < s.x && p.y < s.y;
}

std::optional<std::string> ReachRule::sceneProblem(const eng::SceneObject& target, eng::Vec2 p) const {
  if (!onScreen(p)) return "off the screen" + at(p);
  // The interface is asked before any ray is cast, so an element over the target is reported even
  // when the ray below it would hit.
  if (const eng::UiHit ui = eng::raycastFirst(world_, p, 1u << eng::kUILayer); ui.object)
    return "under the interface element " + ui.object->path() + at(p);
  const eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (!cam) return std::string("no camera casts the touches");
  const eng::Ray ray = cam->screenPointToRay(p, world_.platform().screenSize());
  const auto hit = world_.physics().raycast(ray);
  if (!hit || !hit->object) return "nothing to touch there" + at(p);
  if (!isUnder(hit->object, &target)) return "covered by " + hit->object->path() + at(p);
  // The physics ray knows only colliders, so a drawn surface in front of the one it hit is looked
  // for separately. It hides the target only when it is nearer by more than the margin and belongs
  // neither to the target nor to the object hit.
  if (const auto seen = eng::raycastSurfaces(world_, *cam, ray);
      seen && seen->distance < hit->distance - hideMargin(hit->distance) && !isUnder(seen->object, &target) &&
      !isUnder(seen->object, hit->object))
    return "hidden behind " + seen->object->path() + at(p);
  return std::nullopt;
}

std::optional<std::string> ReachRule::uiProblem(const eng::SceneObject& target, eng::Vec2 p) const {
  if (!onScreen(p)) return "off the screen" + at(p);
  const eng::UiHit ui = eng::raycastFirst(world_, p, 1u << eng::kUILayer);
  if (!ui.object) return "no interface element takes a touch there" + at(p);
  if (!isUnder(ui.object, &target)) return "under the interface element " + ui.object->path() + at(p);
  return std::nullopt;
}

std::optional<std::string> ReachRule::traceProblem(const FingerTrace& t, const Aim& aim) const {
  // The bounds hold for every sample with the finger down, even when there is no aim to check;
  // samples with the finger up may lie anywhere.
  for (const FingerFrame& f : t)
    if (f.down && !onScreen(f.at)) return "the finger would leave the screen" + at(f.at);
  if (aim.kind == Aim::Kind::None || !aim.target) return std::nullopt;
  const std::vector<eng::Vec2> presses = pressPoints(t);
  switch (aim.kind) {
    case Aim::Kind::Scene:
      for (const eng::Vec2& p : presses)
        if (auto problem = sceneProblem(*aim.target, p)) return problem;
      break;
    case Aim::Kind::Interface:
      for (const eng::Vec2& p : presses)
        if (auto problem = uiProblem(*aim.target, p)) return problem;
      break;
    case Aim::Kind::ToolDrop: {
      // A tool drop is judged at its two ends only: the press must land on the slot, when one is
      // given, and the release on the target. What the finger crosses between them does not
      // matter.
      if (!presses.empty() && aim.slot)
        if (auto problem = uiProblem(*aim.slot, presses.front())) return "its tool slot is " + *problem;
      // Searched from the back, because a trace can end in samples with the finger already up; the
      // drop happens where it was last down.
      auto last = std::find_if(t.rbegin(), t.rend(), [](const FingerFrame& f) { return f.down; });
      if (last != t.rend())
        if (auto problem = sceneProblem(*aim.target, last->at)) return "the tool's drop point is " + *problem;
      break;
    }
    case Aim::Kind::None: break;
  }
  return std::nullopt;
}

// Tries the preferred point, or else the target's own, and only then searches. When the search
// fails, `at` stays unset and `why` keeps the problem of that first point, not of some grid point.
Reach ReachRule::findScenePoint(const eng::SceneObject& target, std::optional<eng::Vec2> preferred) const {
  Reach r;
  const eng::Camera* cam = KestTouchManager::touchCamera(world_);
  if (!cam) {
    r.why = "no camera casts the touches";
    return r;
  }
  const eng::Vec2 screen = world_.platform().screenSize();
  auto project = [&](const eng::Vec3& w, bool& inFront) {
    const eng::Vec3 s = cam->worldToScreenPoint(w, screen);
    inFront = s.z > 0;
    return eng::Vec2(s.x, s.y);
  };
  bool centreInFront = true;
  const eng::Vec2 own = project(target.position(), centreInFront);
  const eng::Vec2 anchor = preferred ? *preferred : own;
  if (auto problem = sceneProblem(target, anchor); !problem) {
    r.at = anchor;
    return r;
  } else {
    // The projection of a point behind the camera says nothing about where it is seen, so that
    // reason replaces whatever the check found there.
    r.why = !preferred && !centreInFront ? std::string("behind the camera") : *problem;
  }

  // The target's colliders on the screen.
  eng::Vec2 lo(INFINITY), hi(-INFINITY);
  bool any = false;
  auto add = [&](const eng::Vec3& w) {
    bool front = false;
    const eng::Vec2 s = project(w, front);
    // A corner behind the camera would project to a misleading place and stretch the box, so it is
    // left out.
    if (!front) return;
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
    any = true;
  };
  for (eng::Collider* c : target.getComponentsInChildren<eng::Collider>()) {
    if (!c->hittable()) continue;
    const eng::Mat4 toWorld = c->object()->localToWorld();
    if (auto* box = dynamic_cast<eng::BoxCollider*>(c)) {
      for (int k = 0; k < 8; ++k) {
        // The three bits of k pick the sides: k = 5 gives (0.5, -0.5, 0.5), which for a box of
        // size (2, 4, 6) is the corner (1, -2, 3) from its centre.
        const eng::Vec3 corner(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f);
        add(eng::Vec3(toWorld * eng::Vec4(box->center + corner * box->size, 1.0f)));
      }
    } else if (auto* sphere = dynamic_cast<eng::SphereCollider*>(c)) {
      const eng::Vec3 centre = sphere->worldCenter();
      const float radius = sphere->worldRadius();
      // Six points, one radius either way along each world axis, stand for the sphere. The box
      // they span only proposes points, and each is still checked, so a rough outline is enough.
      for (int a = 0; a < 3; ++a)
        for (float sign : {-1.0f, 1.0f}) {
          eng::Vec3 d(0.0f);
          d[a] = sign * radius;
          add(centre + d);
        }
    }
  }
  if (!any) return r;
  lo = glm::max(lo, eng::Vec2(0.0f));
  hi = glm::min(hi, screen - eng::Vec2(1.0f));
  // After clamping to the screen, a target wholly outside it leaves the bounds crossed: lo.x =
  // 1300 against hi.x = 1223 on a screen 1224 wide. There is then nothing to search.
  if (lo.x > hi.x || lo.y > hi.y) return r;
  std::vector<eng::Vec2> grid;
  grid.reserve(kGrid * kGrid);
  // Points sit in the middle of their cells, away from the box's edges: over a width of 110 the 11
  // columns lie at 5, 15 and so on up to 105.
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      grid.push_back(lo + (hi - lo) * eng::Vec2((float(i) + 0.5f) / kGrid, (float(j) + 0.5f) / kGrid));
  const eng::Vec2 near = anchor;
  std::sort(grid.begin(), grid.end(),
            [&](eng::Vec2 a, eng::Vec2 b) { return glm::length(a - near) < glm::length(b - near); });
  // The points are sorted by distance from the anchor, so the first that passes is the nearest of
  // the grid. Up to 121 full checks may run before giving up.
  for (const eng::Vec2& p : grid)
    if (!sceneProblem(target, p)) {
      r.at = p;
      r.why.clear();
      return r;
    }
  return r;
}

std::string ReachRule::describe(const eng::SceneObject& target) {
  const BaseRoomPart* part = nullptr;
  // The room part that the item itself names comes first; otherwise the nearest one is taken,
  // going up from the target through its parents.
  if (const auto* item = target.getComponent<BaseActionItem>(); item && item->roomPart) part = item->roomPart.get();
  for (const eng::SceneObject* o = &target; o && !part; o = o->parent()) part = o->getComponent<BaseRoomPart>();
  return target.path() + (part ? " (room part " + part->id + ")" : std::string(" (in no room part)"));
}

}  // namespace autoplay
