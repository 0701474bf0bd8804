#pragma once
// An event without arguments set up in the scene: named operations on objects, called in
// order, then the listeners added from code. Scene files write it as a list of
// { "target": path, "method": operation } records, like a button's onClick.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_button.h"

struct SceneEvent {
  std::vector<eng::UiButtonCall> calls;
  std::vector<std::function<void()>> listeners;

  bool empty() const { return calls.empty() && listeners.empty(); }
  // Runs every call and listener; a call whose object is gone or lacks the operation is
  // logged with `where` (the holder) and skipped.
  void invoke(const std::string& where) const;
};
