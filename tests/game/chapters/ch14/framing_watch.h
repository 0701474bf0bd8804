// Watches a chapter played by the autoplayer: each time the player stands idle in a room part
// (or an open close-up) with a new set of things to touch, checks that every one of them is
// framed (target_framing.h), and keeps the parts looked at and each problem once.
#pragma once

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/scripted_fingers.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "tests/game/chapters/ch14/target_framing.h"
#include "tools/autoplay/autoplay.h"

namespace ch14_test {

struct FramingSeen {
  std::set<std::string> partsChecked;    // parts whose targets were looked at
  std::vector<FramingProblem> problems;  // each (part, target, why) once

  std::string describe() const {
    std::ostringstream s;
    for (const FramingProblem& p : problems) s << "\n  " << p.part << ": " << p.target << ": " << p.why;
    return s.str();
  }
};

class FramingWatch {
 public:
  FramingWatch(eng::World& world, eng::ScriptedFingers& fingers) : world_(world), fingers_(fingers), framing_(world) {}

  // Sets the run's per-frame hook to the watch; `seen` must outlive the run.
  void attach(autoplay::Options& o, FramingSeen& seen) {
    const int touchId = o.touchId;
    o.onFrame = [this, touchId, &seen] {
      if (!GameManager::instance() || !world_.input().isOn() || fingers_.isPressed(touchId)) return;
      std::string key = framing_.partId();
      const std::vector<eng::SceneObject*> targets = framing_.targets();
      if (targets.empty()) return;
      for (const eng::SceneObject* t : targets) key += "|" + t->path();
      if (!checkedSets_.insert(key).second) return;
      seen.partsChecked.insert(framing_.partId());
      for (FramingProblem& p : framing_.check())
        if (reported_.insert(p.part + " " + p.target).second) seen.problems.push_back(p);
    };
  }

 private:
  eng::World& world_;
  eng::ScriptedFingers& fingers_;
  TargetFraming framing_;
  std::set<std::string> checkedSets_, reported_;
};

}  // namespace ch14_test
