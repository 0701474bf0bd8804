#pragma once
// What the autoplayer knows of each class of action items, by the class's registered type
// name (its kTypeName, written once by VEL_TYPE):
//   gesture  the finger trace for an item whose hint only points (gesture_generators.h);
//   solver   the next move of a puzzle played without skips (puzzle_solvers.h);
//   tap      the class and every class derived from it are done by a tap where the hint
//            points (the default gesture), with no line of their own.
//
// The table is filled by one registration function per folder of the game, beside it under
// tools/autoplay (gesture_registrations.h lists them all):
//   void registerCh14Gestures(GestureTable& t) {
//     t.gesture<FatiaoAction00>(turnOneWayCrank);
//     t.solver<Tower1Game>(alignRings);
//   }
// A class registered twice is logged; the later line wins.
//
// The scene checker asks the table whether every step of a chapter can be played
// (playable()): a puzzle (gameType) needs a solver, any other item a gesture, a tap, or a
// tool to drag onto it (a tool-drop target), which the autoplayer does for every class.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/autoplay/gesture_generators.h"

class BaseActionItem;

namespace autoplay {

class GestureTable {
 public:
  template <class T>
  void gesture(GestureGenerator g) {
    addGesture(T::kTypeName, std::move(g));
  }
  template <class T>
  void solver(GestureGenerator s) {
    addSolver(T::kTypeName, std::move(s));
  }
  template <class T>
  void tap() {
    addTap(T::kTypeName, [](const BaseActionItem& a) { return dynamic_cast<const T*>(&a) != nullptr; });
  }

  // The same by name, for classes that exist only in tests. A name given twice is logged.
  void addGesture(const std::string& className, GestureGenerator g);
  void addSolver(const std::string& className, GestureGenerator s);
  void addTap(const std::string& className, std::function<bool(const BaseActionItem&)> isA);
  // Sets a class's gesture without a word when it had one (a test's own line).
  void replaceGesture(const std::string& className, GestureGenerator g);

  // The gesture or solver of exactly this class (not of a base class), or null.
  const GestureGenerator* gestureOf(std::string_view className) const;
  const GestureGenerator* solverOf(std::string_view className) const;
  // Whether a class name was registered as a tap (its subclasses are not known by name).
  bool isTapClass(std::string_view className) const;
  // The tap class an item is of (its own class or a base registered with tap()); "" for none.
  std::string tapClassOf(const BaseActionItem& item) const;

  // The class names with a gesture / a solver / registered as taps, sorted.
  std::vector<std::string> gestureClasses() const;
  std::vector<std::string> solverClasses() const;
  std::vector<std::string> tapClasses() const;

  // How the autoplayer does an item's step, in words ("the DownItem gesture", "a tap (as a
  // GetItem)", "tool 2 dragged onto it", "the Tower1Game solver"); "" when it has no way: a
  // puzzle (gameType) without a solver, or another item whose class has no gesture, is of no
  // tap class and takes no tool.
  std::string wayToPlay(const BaseActionItem& item) const;
  bool playable(const BaseActionItem& item) const { return !wayToPlay(item).empty(); }

  // The game's table: every registration function of gesture_registrations.h, run once.
  static GestureTable& game();
  // The game's table built afresh (what tests added to it forgotten).
  static void resetGame();

 private:
  struct Tap {
    std::function<bool(const BaseActionItem&)> isA;
  };
  std::map<std::string, GestureGenerator, std::less<>> gestures_;
  std::map<std::string, GestureGenerator, std::less<>> solvers_;
  std::map<std::string, Tap, std::less<>> taps_;
};

}  // namespace autoplay
