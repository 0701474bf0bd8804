#pragma once
// What the autoplayer's finger does for an action item whose hint only points at it: one
// gesture generator per component class. A generator gets where the hint points (the tap
// marker, or the item's own hint object) and ways to put world points and bar slots on the
// screen, and returns a finger trace; an empty trace means the hint does the step by itself
// (a tool taken, a held tool flown onto its target, a puzzle passed).
//
// A class without a generator gets the default: a tap where the hint points, when it points
// somewhere, else nothing. The default is logged once per class, unless the class (or a base)
// is registered as a tap class.
//
// The generators are registered by class type in the autoplayer's class table
// (gesture_table.h), one registration function per folder of the game; for example a crank
// of chapter 14 turned three times clockwise around its own screen point, in
// tools/autoplay/ch14/ch14_gestures.cpp:
//   t.gesture<FatiaoAction00>(
//       [](const GestureContext& c) { return circleAround(c.itemPoint, c.itemPoint + eng::Vec2(30, 0), -1100); });
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "tools/autoplay/finger_trace.h"

class BaseActionItem;
namespace eng {
class SceneObject;
}

namespace autoplay {

struct GestureContext {
  // The item the hint is about (null in table tests) and its class name.
  BaseActionItem* item = nullptr;
  std::string className;
  // The tap marker's screen point, when it is shown; the item's hint object on the screen,
  // when it is shown instead.
  std::optional<eng::Vec2> marker;
  std::optional<eng::Vec2> tipObject;
  // The item's pivot on the screen, as the touch dispatch's camera sees it.
  eng::Vec2 itemPoint{0.0f};
  eng::Vec2 screenSize{1224, 684};
  // The guide's progress (the game state's isTStep; 10 and above: done).
  int guideStep = 10;
  // A world point on the screen (the touch dispatch's camera).
  std::function<eng::Vec2(const eng::Vec3&)> toScreen;
  // The centre of the bar slot holding a tool, when one does.
  std::function<std::optional<eng::Vec2>(int toolId)> toolSlot;

  // A point near where the hint points where a finger reaches the item (the reach rule),
  // when one was found.
  std::optional<eng::Vec2> reachable;
  // A point where a finger reaches a scene object, as near as can be to `near` (none: no
  // point reaches it).
  std::function<std::optional<eng::Vec2>(const eng::SceneObject&, std::optional<eng::Vec2> near)> reach;

  // Where to press: the reachable point, else where the hint points (the marker, else the
  // hint object), else the item itself.
  eng::Vec2 target() const {
    return reachable ? *reachable : marker ? *marker : tipObject ? *tipObject : itemPoint;
  }
  bool pointed() const { return marker.has_value() || tipObject.has_value(); }
  // A world point on the screen (the item's point when no projection is given).
  eng::Vec2 screenPointOf(const eng::Vec3& worldPoint) const { return toScreen ? toScreen(worldPoint) : itemPoint; }
  // World points on the screen, in order.
  std::vector<eng::Vec2> screenPath(const std::vector<eng::Vec3>& worldPoints) const;
};

using GestureGenerator = std::function<FingerTrace(const GestureContext&)>;

class GestureGenerators {
 public:
  // The generator of a class name in the game's class table (as registered, or added since),
  // or null.
  static const GestureGenerator* find(std::string_view className);
  // Adds or replaces the generator of a class (tests' own classes and lines).
  static void add(const std::string& className, GestureGenerator generator);
  // Forgets what add() changed (the registrations only) and which classes were logged.
  static void resetToTable();
  // The class names with a generator, sorted.
  static std::vector<std::string> classNames();

  // The trace for a context: its class's generator, else the default (logged once per class
  // name unless it is a tap class, so a new class without a line shows up in the log).
  static FingerTrace forContext(const GestureContext& c);
  // The default: a tap where the hint points, or nothing when it points nowhere.
  static FingerTrace tapWhereHintPoints(const GestureContext& c);
};

// ---- generators of the base classes, public for the tests ----

// A tap on the item where the hint points (its own point when the hint points nowhere).
FingerTrace tapTarget(const GestureContext& c);
// A double tap there.
FingerTrace doubleTapTarget(const GestureContext& c);
// The first chapter's guide target (a use-target whose hint only demonstrates the tool
// while the guide is at its step "tipStep"): the held tool "itemId" dragged from its bar
// slot onto the target and held there before the release; nothing once the guide has moved
// on (the hint then applies the tool itself).
FingerTrace dragToolWhileGuideShows(const GestureContext& c);
// How long a tool is held still over its target before the release (past the bar's tap time).
inline constexpr float kToolDropHoldSeconds = 0.35f;
// A tool dragged from its bar slot onto a target and held there before the release.
inline FingerTrace dragToolOnto(eng::Vec2 slot, eng::Vec2 target) {
  return dragAlong({slot, target}, DragPace{12, kToolDropHoldSeconds});
}

}  // namespace autoplay
