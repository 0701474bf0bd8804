#pragma once
// One build of the scene loader (a scene, a template made at run time, or the checker's pass):
// the file it reads, the references waiting for the second pass, the problems found so far,
// and what the build may still make.
//
// Template uses copy their template, and a template may use others, so a small file can ask
// for an endless amount of work (T1 holds two T0, T2 two T1, ...). Every copy is counted in
// JSON values against a budget of kWorkPerValue times the file's own values (plus
// kWorkAllowance); the real scenes copy less than their own size. Once it is spent, the build
// says so once and makes nothing more.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/field_visitor.h"

namespace eng {

class SceneObject;

struct PendingRef {
  RefSlot slot;
  std::string path;
  SceneObject* holder;
  std::string where;  // "file: object: field"
};

struct SceneLoadContext {
  static constexpr std::size_t kWorkPerValue = 16;
  static constexpr std::size_t kWorkAllowance = 100000;
  // Problems logged one by one; the rest of a very broken file is counted in one line at the
  // end (all of them stay in the problem list).
  static constexpr std::size_t kMaxLoggedProblems = 200;

  // A build of a text with `ownValues` JSON values.
  SceneLoadContext(std::string file, std::vector<std::string>& problems, std::size_t ownValues);
  // A further build within `whole` (the checker's templates after their scene): the same
  // budget, problem list and logging, under its own name.
  SceneLoadContext(std::string file, SceneLoadContext& whole);
  SceneLoadContext(const SceneLoadContext&) = delete;
  SceneLoadContext& operator=(const SceneLoadContext&) = delete;

  std::string file;
  std::vector<PendingRef> refs;
  std::vector<std::string>* problems;
  // Off: problems are kept, not logged (a second reading of what a build already told).
  bool logs = true;

  // Logs "where: what" and keeps it.
  void problem(const std::string& where, const std::string& what);
  // Raises the budget by what `values` more of the file's own allow (the templates of the
  // files it includes count as its own).
  void allow(std::size_t values);
  // Counts `values` more of work; false once the budget is spent (said once).
  bool spend(std::size_t values);
  bool exhausted() const { return shared_->exhausted; }
  // What may still be spent.
  std::size_t left() const { return shared_->exhausted ? 0 : shared_->budget; }
  // Logs how many problems were not logged one by one (for a build of its own).
  void finish();

 private:
  struct Shared {
    std::size_t budget = 0;
    std::size_t logged = 0;
    std::size_t unlogged = 0;
    bool exhausted = false;
  };
  Shared own_;
  Shared* shared_;
};

// The number of values in a JSON document (objects, arrays and everything in them), counted
// without recursion.
std::size_t countJsonValues(const nlohmann::json& j);

}  // namespace eng
