#include "tools/autoplay/gesture_generators.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/util/log.h"
#include "game/interaction/base_action_item.h"
#include "tools/autoplay/crank_gestures.h"
#include "tools/autoplay/dial_gestures.h"
#include "tools/autoplay/drag_gestures.h"
#include "tools/autoplay/field_reader.h"
#include "tools/autoplay/slide_rotate_gestures.h"

namespace autoplay {

// ---- the table: one line per component class whose hint only points ----

namespace {

const std::pair<const char*, GestureGenerator> kTable[] = {
    {"DownItem", tapTarget},
    {"DDownItem", doubleTapTarget},
    {"UseItemForTip", dragToolWhileGuideShows},
    // drag components
    {"KestRoomChouTi", pullDrawer},
    {"KestRoomDragPath", dragAlongTrack},
    {"KestRoomDragPathBaShou", dragAlongTrack},
    {"KestRoomSwipeDir", swipeItsWay},
    // segmented dials
    {"BaseDragRotCircleSeg", turnSegmentDial},
    {"DeerDragRotCircleSeg", turnSegmentDial},
    // slide-rotate handles
    {"KestRoomSlideRotate", pushSlideRotateToLimit},
    {"KestRoomSlideRotateByX", pushSlideRotateByXToLimit},
    {"DragLong", pullDragLongThreeSegments},
    {"RotUpDown", turnRotUpDownFree},
    {"RotWheel0", dropToolOnRotWheel0},
    {"AutoMove", waitForAutoMove},
    // chapters 14 and 15: the one-way cranks, the screw-top lid, the turning layers
    {"FatiaoAction00", turnOneWayCrank},
    {"KeyRotAction14", turnOneWayCrank},
    {"BashouAction027", turnOneWayCrank},
    {"BashouAction10", turnOneWayCrank},
    {"RotTempTop024", dragLidRight},
    {"ZhuanCengGame", turnLayerOnce},
};

std::map<std::string, GestureGenerator, std::less<>>& registry() {
  static std::map<std::string, GestureGenerator, std::less<>> m = [] {
    std::map<std::string, GestureGenerator, std::less<>> t;
    for (const auto& [name, g] : kTable) t[name] = g;
    return t;
  }();
  return m;
}

// Class names already logged as having no generator.
std::set<std::string, std::less<>>& told() {
  static std::set<std::string, std::less<>> s;
  return s;
}

}  // namespace

// ---- generators ----

FingerTrace tapTarget(const GestureContext& c) { return tapAt(c.target()); }

FingerTrace doubleTapTarget(const GestureContext& c) { return doubleTapAt(c.target()); }

FingerTrace dragToolWhileGuideShows(const GestureContext& c) {
  if (!c.item) return {};
  const std::optional<int> tipStep = FieldReader::read<int>(*c.item, "tipStep");
  const std::optional<int> tool = FieldReader::read<int>(*c.item, "itemId");
  if (!tipStep || !tool) {
    eng::log::warningIn("autoplay", c.className, " has no int fields \"tipStep\" and \"itemId\"; no tool drag");
    return {};
  }
  if (*tipStep != c.guideStep) return {};  // the hint applies the tool itself
  const std::optional<eng::Vec2> slot = c.toolSlot ? c.toolSlot(*tool) : std::nullopt;
  if (!slot) {
    eng::log::warningIn("autoplay", c.className, ": tool ", *tool, " is in no bar slot; no tool drag");
    return {};
  }
  return dragToolOnto(*slot, c.itemPoint);
}

// ---- the registry ----

std::vector<eng::Vec2> GestureContext::screenPath(const std::vector<eng::Vec3>& worldPoints) const {
  std::vector<eng::Vec2> out;
  out.reserve(worldPoints.size());
  for (const eng::Vec3& p : worldPoints) out.push_back(screenPointOf(p));
  return out;
}

const GestureGenerator* GestureGenerators::find(std::string_view className) {
  auto& m = registry();
  auto it = m.find(className);
  return it == m.end() ? nullptr : &it->second;
}

void GestureGenerators::add(const std::string& className, GestureGenerator generator) {
  if (!generator) {
    eng::log::warningIn("autoplay", "GestureGenerators::add: an empty generator for ", className, "; ignored");
    return;
  }
  registry()[className] = std::move(generator);
}

void GestureGenerators::resetToTable() {
  auto& m = registry();
  m.clear();
  for (const auto& [name, g] : kTable) m[name] = g;
  told().clear();
}

std::vector<std::string> GestureGenerators::classNames() {
  std::vector<std::string> out;
  for (const auto& [name, g] : registry()) out.push_back(name);
  return out;
}

FingerTrace GestureGenerators::tapWhereHintPoints(const GestureContext& c) {
  if (!c.pointed()) return {};
  return tapAt(c.target());
}

FingerTrace GestureGenerators::forContext(const GestureContext& c) {
  if (const GestureGenerator* g = find(c.className)) return (*g)(c);
  if (told().insert(c.className).second)
    eng::log::infoIn("autoplay", "no gesture for ", c.className.empty() ? std::string("(no class)") : c.className,
                     "; tapping where its hint points");
  return tapWhereHintPoints(c);
}

}  // namespace autoplay
