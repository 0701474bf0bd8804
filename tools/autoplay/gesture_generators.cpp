/*
 * Chooses and runs the gesture for a class: a generator registered in the gesture table goes
 * first, and a tap where the hint points is the fallback. The static registry methods pass through
 * to the game's GestureTable, so replacing or resetting entries there changes what forContext()
 * finds. The tool drag reads its numbers through FieldReader and so works for classes whose
 * headers are not included here.
 */
#include "tools/autoplay/gesture_generators.h"

#include <set>
#include <utility>

#include "engine/util/log.h"
#include "game/interaction/base_action_item.h"
#include "tools/autoplay/field_reader.h"
#include "tools/autoplay/gesture_table.h"

namespace autoplay {

namespace {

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
  // FieldReader matches both name and exact type, so a field of this name that is not an int also
  // counts as absent.
  const std::optional<int> tipStep = FieldReader::read<int>(*c.item, "tipStep");
  const std::optional<int> tool = FieldReader::read<int>(*c.item, "itemId");
  if (!tipStep || !tool) {
    eng::log::warningIn("autoplay", c.className, " has no int fields \"tipStep\" and \"itemId\"; no tool drag");
    return {};
  }
  if (*tipStep != c.guideStep) return {};  // the hint applies the tool itself
  // toolSlot may be unset; that ends the same way as a tool without a slot.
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
  return GestureTable::game().gestureOf(className);
}

void GestureGenerators::add(const std::string& className, GestureGenerator generator) {
  GestureTable::game().replaceGesture(className, std::move(generator));
}

void GestureGenerators::resetToTable() {
  GestureTable::resetGame();
  // Forgetting the names lets each class be logged once more after a reset.
  told().clear();
}

std::vector<std::string> GestureGenerators::classNames() { return GestureTable::game().gestureClasses(); }

FingerTrace GestureGenerators::tapWhereHintPoints(const GestureContext& c) {
  if (!c.pointed()) return {};
  return tapAt(c.target());
}

FingerTrace GestureGenerators::forContext(const GestureContext& c) {
  // A registered generator has the last word: if it returns an empty trace, no fallback tap
  // follows.
  if (const GestureGenerator* g = find(c.className)) return (*g)(c);
  const GestureTable& table = GestureTable::game();
  // With a live item the table judges the object itself; without one only the class name can be
  // looked up. Classes known as tap classes take the same fallback tap without a log line.
  const bool tapClass = c.item ? !table.tapClassOf(*c.item).empty() : table.isTapClass(c.className);
  if (!tapClass && told().insert(c.className).second)
    eng::log::infoIn("autoplay", "no gesture for ", c.className.empty() ? std::string("(no class)") : c.className,
                     "; tapping where its hint points");
  return tapWhereHintPoints(c);
}

}  // namespace autoplay
