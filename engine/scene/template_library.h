#pragma once
// The templates of every scene loaded so far, by name (a later scene's template replaces an
// earlier one of the same name), and the rules by which a template use merges over them.
//
// A template may be built on another ("template" inside its body), which may be built on a
// third, and so on: the chain is walked without recursion, and the merged form of each template
// asked for is kept, as is that of every kKeepEvery-th template on the way down, so a later
// question walks at most that far. A chain of any length costs its own size, plus one merged
// copy per kKeepEvery templates. Templates whose expansion would
// use themselves again, through their bases or the templates their children use, form a cycle;
// they are found once for the whole set (strongly connected groups) and never expanded.
#include <cstddef>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// Merges `over` into `out` the way template uses do: nested objects merge, "components" merge
// by "type" (their "fields" key by key), "children" by "name"; anything else is replaced. Costs
// the size of `over` (plus what it copies), whatever the size of `out`.
void mergeSceneObjectInto(nlohmann::json& out, const nlohmann::json& over);
// The same, into a copy of `base`.
nlohmann::json mergeSceneObject(const nlohmann::json& base, const nlohmann::json& over);

class TemplateLibrary {
 public:
  static constexpr std::size_t kKeepEvery = 64;

  // A template merged over its bases, with what was wrong on the way.
  struct Expansion {
    nlohmann::json object;               // without "template"
    std::vector<std::string> problems;   // each read as "...: template: <problem>"
    std::size_t values = 0;              // the JSON values in `object`
  };

  // Adds or replaces one template (an object) read from `file`.
  void add(const std::string& name, nlohmann::json body, const std::string& file);
  bool has(std::string_view name) const;
  // The file the template came from ("" when there is none).
  const std::string& fileOf(std::string_view name) const;
  // "A -> B -> A" when the template lies on a cycle, else empty.
  const std::string& cycleOf(std::string_view name);
  // The template merged over its bases (null when there is no such template, it lies on a
  // cycle, or the merging would copy more than `limit` JSON values). `work` grows by the values
  // this call copied and merged.
  const Expansion* expand(std::string_view name, std::size_t& work, std::size_t limit);

 private:
  struct Entry {
    std::string name;
    nlohmann::json body;
    std::string file;
    int index = -1;     // in nodes_, and
    int group = -1;     // its strongly connected group; both set by analyse()
    std::size_t bodyValues = 0;
    std::string cycle;  // for a template of a cycle, filled when first asked
    std::optional<Expansion> expansion;
  };
  Entry* find(std::string_view name);
  const Entry* find(std::string_view name) const;
  // Finds the strongly connected groups of the templates' uses (Tarjan's method, with a
  // stack of its own).
  void analyse();
  bool onCycle(const Entry& e) const;
  std::string describeCycle(const Entry& from) const;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
  // Filled by analyse(), for the entries as they are then.
  std::vector<Entry*> nodes_;
  std::vector<std::vector<int>> usesOf_;  // per node: the templates its body uses
  std::vector<int> groupSize_;            // per group
  std::vector<std::string> groupCycle_;   // per large group: one cycle told for all its templates
  bool analysed_ = false;
};

}  // namespace eng
