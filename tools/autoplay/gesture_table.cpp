/*
 * Keeps three maps from a class name to what the autoplayer does for that class, and answers
 * lookups by name or by item. The add methods share one helper that drops nameless entries and
 * logs repeats. The game's table is a single static object, filled on first use from the folder
 * registrations and overwritten in place on reset.
 */
#include "tools/autoplay/gesture_table.h"

#include <utility>

#include "engine/util/log.h"
#include "game/interaction/base_action_item.h"
#include "game/room/tool_drop.h"
#include "tools/autoplay/gesture_registrations.h"

namespace autoplay {

namespace {

template <class Map, class Value>
void addOnce(Map& m, const std::string& className, Value v, const char* what) {
  if (className.empty()) {
    eng::log::warningIn("autoplay", "a ", what, " for a class without a name; ignored");
    return;
  }
  if (m.count(className)) eng::log::warningIn("autoplay", className, " is given a ", what, " twice; the later one is kept");
  m[className] = std::move(v);
}

template <class Map>
std::vector<std::string> keysOf(const Map& m) {
  std::vector<std::string> out;
  out.reserve(m.size());
  for (const auto& [name, v] : m) out.push_back(name);
  return out;
}

// The pointer leads into the map's own entry: adding other classes leaves it valid, replacing this
// class's entry changes what it points to, and rebuilding the table ends it. The maps compare with
// std::less<>, so a string_view is looked up without building a string.
template <class Map>
const GestureGenerator* findIn(const Map& m, std::string_view className) {
  auto it = m.find(className);
  return it == m.end() ? nullptr : &it->second;
}

GestureTable built() {
  GestureTable t;
  registerGameGestures(t);
  return t;
}

}  // namespace

void GestureTable::addGesture(const std::string& className, GestureGenerator g) {
  if (!g) {
    eng::log::warningIn("autoplay", "an empty gesture for ", className, "; ignored");
    return;
  }
  addOnce(gestures_, className, std::move(g), "gesture");
}

void GestureTable::addSolver(const std::string& className, GestureGenerator s) {
  if (!s) {
    eng::log::warningIn("autoplay", "an empty solver for ", className, "; ignored");
    return;
  }
  addOnce(solvers_, className, std::move(s), "solver");
}

void GestureTable::addTap(const std::string& className, std::function<bool(const BaseActionItem&)> isA) {
  // An empty test would throw std::bad_function_call once tapClassOf tried it on an item, so it is
  // turned away here.
  if (!isA) {
    eng::log::warningIn("autoplay", "a tap class ", className, " without a test of its items; ignored");
    return;
  }
  addOnce(taps_, className, Tap{std::move(isA)}, "tap");
}

void GestureTable::replaceGesture(const std::string& className, GestureGenerator g) {
  if (!g) {
    eng::log::warningIn("autoplay", "an empty gesture for ", className, "; ignored");
    return;
  }
  gestures_[className] = std::move(g);
}

const GestureGenerator* GestureTable::gestureOf(std::string_view className) const {
  return findIn(gestures_, className);
}

const GestureGenerator* GestureTable::solverOf(std::string_view className) const {
  return findIn(solvers_, className);
}

bool GestureTable::isTapClass(std::string_view className) const { return taps_.find(className) != taps_.end(); }

std::string GestureTable::tapClassOf(const BaseActionItem& item) const {
  // The item's own class name wins over a base. Otherwise the tests run in name order, so an item
  // derived from two tap classes gets the alphabetically first one, not the nearest base.
  if (auto own = taps_.find(std::string_view(item.typeName())); own != taps_.end()) return own->first;
  for (const auto& [name, tap] : taps_)
    if (tap.isA(item)) return name;
  return {};
}

std::vector<std::string> GestureTable::gestureClasses() const { return keysOf(gestures_); }
std::vector<std::string> GestureTable::solverClasses() const { return keysOf(solvers_); }
std::vector<std::string> GestureTable::tapClasses() const { return keysOf(taps_); }

std::string GestureTable::wayToPlay(const BaseActionItem& item) const {
  const std::string name = item.typeName();
  // A puzzle is settled here: a gesture, tap or tool target of its class does not count in place
  // of a solver.
  if (item.gameType) return solverOf(name) ? "the " + name + " solver" : std::string();
  // Asked before the taps: DownItem is registered both ways and reads as its gesture, while a
  // class derived from it without a gesture of its own reads as "a tap (as a DownItem)".
  if (gestureOf(name)) return "the " + name + " gesture";
  if (const std::string tap = tapClassOf(item); !tap.empty())
    return tap == name ? std::string("a tap") : "a tap (as a " + tap + ")";
  // A negative tool id counts as taking no tool, and the item then ends with the empty answer.
  if (const auto* target = dynamic_cast<const ToolDropTarget*>(&item); target && target->acceptsToolId() >= 0)
    return "tool " + std::to_string(target->acceptsToolId()) + " dragged onto it";
  return {};
}

GestureTable& GestureTable::game() {
  static GestureTable t = built();
  return t;
}

// Assigns into the same static object, so references from game() stay good, but generator pointers
// taken from it earlier must not be used again.
void GestureTable::resetGame() { game() = built(); }

}  // namespace autoplay
