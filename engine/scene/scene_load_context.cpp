/*
 * Keeps the problem list and the work budget of a build. A context made within another one points
 * at the first one's shared counters, so both draw on one budget and one count of logged problems.
 * The first charge that does not fit marks the budget as spent for all of them.
 */
#include "engine/scene/scene_load_context.h"

#include "engine/util/log.h"

namespace eng {

SceneLoadContext::SceneLoadContext(std::string file_, std::vector<std::string>& problems_, std::size_t ownValues)
    : file(std::move(file_)), problems(&problems_), shared_(&own_) {
  // A file of 1000 values starts with 1000 * 16 + 100000 = 116000.
  own_.budget = ownValues * kWorkPerValue + kWorkAllowance;
}

SceneLoadContext::SceneLoadContext(std::string file_, SceneLoadContext& whole)
    : file(std::move(file_)), problems(whole.problems), shared_(whole.shared_) {}

void SceneLoadContext::problem(const std::string& where, const std::string& what) {
  std::string text = where + ": " + what;
  if (!logs) {
    problems->push_back(std::move(text));
    return;
  }
  if (shared_->logged < kMaxLoggedProblems) {
    log::errorIn("scene", text);
    ++shared_->logged;
  } else {
    ++shared_->unlogged;
  }
  problems->push_back(std::move(text));
}

void SceneLoadContext::allow(std::size_t values) {
  // A spent budget stays spent; later files cannot revive the build.
  if (!shared_->exhausted) shared_->budget += values * kWorkPerValue;
}

bool SceneLoadContext::spend(std::size_t values) {
  if (shared_->exhausted) return false;
  if (values <= shared_->budget) {
    shared_->budget -= values;
    return true;
  }
  // Set before reporting, so later calls return early and the problem appears once.
  shared_->exhausted = true;
  problem(file, "its templates make more than " + std::to_string(kWorkPerValue) +
                    " times the file's own size; nothing more of it is built");
  return false;
}

void SceneLoadContext::finish() {
  // A context within another leaves the summary line to the one that owns the counters.
  if (shared_ != &own_ || own_.unlogged == 0) return;
  log::errorIn("scene", file, ": ", own_.unlogged, " more problem", own_.unlogged == 1 ? "" : "s", " not shown");
  own_.unlogged = 0;
}

std::size_t countJsonValues(const nlohmann::json& j) {
  std::size_t n = 0;
  std::vector<const nlohmann::json*> todo{&j};
  while (!todo.empty()) {
    const nlohmann::json* x = todo.back();
    todo.pop_back();
    ++n;
    if (x->is_object() || x->is_array())
      for (const nlohmann::json& e : *x) todo.push_back(&e);
  }
  return n;
}

}  // namespace eng
