#pragma once
// Where a person could touch. Every tap and drag the autoplayer makes starts where a player's
// finger could: on the screen, not under an interface element, and on the first thing the
// ray from the camera meets, both for the touch dispatch (the first collider it hits is the
// target or lies under it) and for the eye (no drawn surface stands in front of it). A target
// that cannot be reached is a fault of the room, and the run names it and says why.
//
//   ReachRule rule(world);
//   if (auto problem = rule.sceneProblem(*catchObject, point)) ... "covered by Entrance/Box"
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "tools/autoplay/finger_trace.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace autoplay {

// What a finger trace means to touch.
struct Aim {
  enum class Kind { None, Scene, Interface, ToolDrop };
  Kind kind = Kind::None;
  const eng::SceneObject* target = nullptr;  // Scene, Interface: every press; ToolDrop: the release
  const eng::SceneObject* slot = nullptr;    // ToolDrop: the bar slot pressed first
  static Aim none() { return {}; }
  static Aim scene(const eng::SceneObject* o) { return {Kind::Scene, o, nullptr}; }
  static Aim ui(const eng::SceneObject* o) { return {Kind::Interface, o, nullptr}; }
  static Aim toolDrop(const eng::SceneObject* slotObject, const eng::SceneObject* t) {
    return {Kind::ToolDrop, t, slotObject};
  }
};

// A point that reaches a target, or why none does.
struct Reach {
  std::optional<eng::Vec2> at;
  std::string why;
  explicit operator bool() const { return at.has_value(); }
};

class ReachRule {
 public:
  explicit ReachRule(eng::World& world) : world_(world) {}

  // Why a touch at `p` does not reach the scene object `target` (nothing: it does):
  // "off the screen", "under the interface element UI/Bar", "covered by Hall/Pillar", "nothing
  // to touch there", or "behind the camera".
  std::optional<std::string> sceneProblem(const eng::SceneObject& target, eng::Vec2 p) const;
  // Why a tap at `p` does not reach the interface element `target` (the first element the
  // interface's ray meets there must be it or lie under it).
  std::optional<std::string> uiProblem(const eng::SceneObject& target, eng::Vec2 p) const;
  // Whether `p` lies on the screen.
  bool onScreen(eng::Vec2 p) const;
  // Why a trace misses its aim (nothing: it does not): every point in contact on the screen;
  // every press on the target (a scene object or an interface element); a tool drag pressed
  // on its slot and released on its target.
  std::optional<std::string> traceProblem(const FingerTrace& t, const Aim& aim) const;

  // A point where a touch reaches `target`: `preferred` when it does, else the point nearest
  // to it (or to the target's own screen point) of a grid over the target's colliders as the
  // screen shows them. Without one, the problem found at `preferred` (or the target's point).
  Reach findScenePoint(const eng::SceneObject& target, std::optional<eng::Vec2> preferred = std::nullopt) const;

  // "Courtyard/Clock/Face (room part 14_0_0)" for messages.
  static std::string describe(const eng::SceneObject& target);

  // How much nearer than the collider a touch meets a drawn surface must be to hide it:
  // surfaces that lie on the collider (a painted face, a button flush with its panel) do not.
  static float hideMargin(float distance) { return 0.02f + 0.01f * distance; }

 private:
  eng::World& world_;
};

}  // namespace autoplay
