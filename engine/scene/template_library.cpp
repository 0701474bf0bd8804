/*
 * Merges JSON scene objects over one another and keeps a library of named templates whose bases
 * are merged in on demand. mergeSceneObjectInto and mergeListInto call each other down through the
 * children. add only marks the analysis stale; cycleOf and expand start with analyse, which
 * rebuilds the graph of uses and drops the kept expansions. expand then walks down the bases and
 * merges back up, so a pointer it returned must not be held across an add.
 */
#include "engine/scene/template_library.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/scene_load_context.h"

namespace eng {
using nlohmann::json;

namespace {

// Cycles longer than this are named by their first templates and their length.
constexpr std::size_t kNamesInCycle = 8;
// In a group of more templates than this, one cycle is told for all of them (finding one
// through each would cost the group's size for every template of it).
constexpr int kGroupToldOnce = 64;

// What identifies a list element for merging: its "type" or "name" value.
std::string mergeKey(const json& v) {
  // The prefix keeps a string apart from another value with the same text: the string "5" gives
  // "s5", the number 5 gives "j5".
  if (v.is_string()) return "s" + v.get<std::string>();
  return "j" + v.dump(-1, ' ', false, json::error_handler_t::replace);
}

void mergeListInto(json& list, const json& over, const char* key) {
  // A key missing from the base arrives here as null, made by out[k] in the caller, and becomes an
  // empty list to append to.
  if (!list.is_array()) list = json::array();
  // Where each key is first found: the element an override merges into.
  std::unordered_map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (const json& b = list[i]; b.is_object())
      if (auto k = b.find(key); k != b.end()) first.emplace(mergeKey(*k), i);
  for (const json& o : over) {
    auto k = o.is_object() ? o.find(key) : o.end();
    // Without the key there is nothing to match by, so such an element is appended even if the
    // list already holds an equal one.
    if (!o.is_object() || k == o.end()) {
      list.push_back(o);
      continue;
    }
    std::string id = mergeKey(*k);
    auto at = first.find(id);
    if (at == first.end()) {
      list.push_back(o);
      // Recorded so that a later element of `over` with the same key merges into this one instead
      // of being appended again.
      first.emplace(std::move(id), list.size() - 1);
      continue;
    }
    json& b = list[at->second];
    if (std::string_view(key) == "name") {
      mergeSceneObjectInto(b, o);
      continue;
    }
    // Components: fields merge one by one; other keys replace.
    for (auto& [ok, ov] : o.items()) {
      // Base fields {"a":1,"b":2} under {"b":3} become {"a":1,"b":3}; if either side's "fields" is
      // not an object, the override's value replaces the whole.
      auto bf = b.find("fields");
      if (ok == "fields" && bf != b.end() && bf->is_object() && ov.is_object())
        for (auto& [fk, fv] : ov.items()) (*bf)[fk] = fv;
      else
        b[ok] = ov;
    }
  }
}

}  // namespace

void mergeSceneObjectInto(json& out, const json& over) {
  if (!out.is_object() || !over.is_object()) {
    out = over;
    return;
  }
  for (auto& [k, v] : over.items()) {
    if ((k == "components" || k == "children") && v.is_array()) {
      mergeListInto(out[k], v, k == "components" ? "type" : "name");
      continue;
    }
    auto o = out.find(k);
    // {"p":{"x":1,"y":2}} under {"p":{"y":3}} gives {"p":{"x":1,"y":3}}. A "components" or
    // "children" value that is not an array also ends up here and replaces the list.
    if (v.is_object() && o != out.end() && o->is_object())
      mergeSceneObjectInto(*o, v);
    else
      out[k] = v;
  }
}

json mergeSceneObject(const json& base, const json& over) {
  json out = base;
  mergeSceneObjectInto(out, over);
  return out;
}

void TemplateLibrary::add(const std::string& name, json body, const std::string& file) {
  Entry e;
  e.name = name;
  // Counted before the move below, which takes the values out of `body`.
  e.bodyValues = countJsonValues(body);
  e.body = std::move(body);
  e.file = file;
  entries_.insert_or_assign(name, std::move(e));
  analysed_ = false;  // a changed template may close a cycle or change any expansion
}

TemplateLibrary::Entry* TemplateLibrary::find(std::string_view name) {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

const TemplateLibrary::Entry* TemplateLibrary::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

bool TemplateLibrary::has(std::string_view name) const { return find(name) != nullptr; }

const std::string& TemplateLibrary::fileOf(std::string_view name) const {
  static const std::string kNone;
  const Entry* e = find(name);
  return e ? e->file : kNone;
}

void TemplateLibrary::analyse() {
  if (analysed_) return;
  analysed_ = true;
  nodes_.clear();
  for (auto& [name, e] : entries_) {
    e.index = int(nodes_.size());
    e.group = -1;
    e.cycle.clear();
    // Any expansion may contain the body of a template that has changed since, so all are dropped,
    // not just those of the new entry.
    e.expansion.reset();
    // Elements of an unordered_map keep their addresses when it grows, so these pointers survive
    // the adding of other templates.
    nodes_.push_back(&e);
  }
  const int n = int(nodes_.size());
  usesOf_.assign(std::size_t(n), {});
  groupSize_.clear();
  groupCycle_.clear();
  // The uses of each body: its base, and the templates its children (and theirs) use.
  std::vector<const json*> todo;
  for (int v = 0; v < n; ++v) {
    todo.assign(1, &nodes_[std::size_t(v)]->body);
    while (!todo.empty()) {
      const json* j = todo.back();
      todo.pop_back();
      if (!j->is_object()) continue;
      // A name that no template has makes no edge here; expand reports it when it is a base.
      if (auto t = j->find("template"); t != j->end() && t->is_string())
        if (const Entry* used = find(t->get_ref<const std::string&>())) usesOf_[std::size_t(v)].push_back(used->index);
      if (auto c = j->find("children"); c != j->end() && c->is_array())
        for (const json& k : *c) todo.push_back(&k);
    }
  }
  // Tarjan's strongly connected groups, iterative.
  std::vector<int> order(std::size_t(n), -1), low(std::size_t(n), 0), stack;
  std::vector<bool> onStack(std::size_t(n), false);
  std::vector<std::pair<int, std::size_t>> calls;  // (node, next use to follow)
  int counter = 0;
  for (int root = 0; root < n; ++root) {
    if (order[std::size_t(root)] >= 0) continue;
    calls.push_back({root, 0});
    while (!calls.empty()) {
      // v and next refer into `calls`, so neither may be touched after a push or pop; vi and,
      // further down, done are copies for that reason.
      auto& [v, next] = calls.back();
      const std::size_t vi = std::size_t(v);
      if (next == 0 && order[vi] < 0) {
        order[vi] = low[vi] = counter++;
        stack.push_back(v);
        onStack[vi] = true;
      }
      if (next < usesOf_[vi].size()) {
        const int w = usesOf_[vi][next++];
        if (order[std::size_t(w)] < 0)
          calls.push_back({w, 0});
        else if (onStack[std::size_t(w)])
          low[vi] = std::min(low[vi], order[std::size_t(w)]);
        continue;
      }
      // v is the first visited node of its group, and the rest lie above it on the stack. For A ->
      // B -> A, A has order 0 and B order 1 with low 0, so B closes nothing and A pops both as one
      // group of 2.
      if (low[vi] == order[vi]) {
        const int g = int(groupSize_.size());
        int size = 0;
        for (int w = -1; w != v;) {
          w = stack.back();
          stack.pop_back();
          onStack[std::size_t(w)] = false;
          nodes_[std::size_t(w)]->group = g;
          ++size;
        }
        groupSize_.push_back(size);
      }
      const int done = v;
      calls.pop_back();
      if (!calls.empty()) {
        const std::size_t parent = std::size_t(calls.back().first);
        low[parent] = std::min(low[parent], low[std::size_t(done)]);
      }
    }
  }
  groupCycle_.assign(groupSize_.size(), {});
}

bool TemplateLibrary::onCycle(const Entry& e) const {
  // A group of one is a cycle only when the template uses itself directly, which the search below
  // checks.
  if (groupSize_[std::size_t(e.group)] > 1) return true;
  const auto& uses = usesOf_[std::size_t(e.index)];
  return std::find(uses.begin(), uses.end(), e.index) != uses.end();
}

std::string TemplateLibrary::describeCycle(const Entry& from) const {
  // The shortest way from `from` back to itself inside its group.
  const int start = from.index, group = from.group;
  std::unordered_map<int, int> cameFrom;  // node -> the node it was reached from
  std::vector<int> frontier{start};
  int last = -1;
  for (std::size_t i = 0; i < frontier.size() && last < 0; ++i) {
    const int v = frontier[i];
    for (int w : usesOf_[std::size_t(v)]) {
      // A way that leaves the group can never come back to the start, so such uses are not
      // followed.
      if (nodes_[std::size_t(w)]->group != group) continue;
      if (w == start) {
        last = v;
        break;
      }
      // emplace refuses a node already reached, so the first and shortest way to it is the one
      // kept.
      if (cameFrom.emplace(w, v).second) frontier.push_back(w);
    }
  }
  std::vector<int> path{start};
  for (int v = last; v != start && v >= 0; v = cameFrom.at(v)) path.push_back(v);
  // The way was gathered backwards: for A -> B -> C -> A, last is C and path is A, C, B, which
  // becomes A, B, C. A template using itself leaves just A, told as "A -> A".
  std::reverse(path.begin() + 1, path.end());
  std::string text;
  for (std::size_t i = 0; i < path.size() && i < kNamesInCycle; ++i) text += nodes_[std::size_t(path[i])]->name + " -> ";
  if (path.size() > kNamesInCycle) text += "... -> ";
  text += from.name;
  if (path.size() > kNamesInCycle) text += " (a cycle of " + std::to_string(path.size()) + " templates)";
  return text;
}

const std::string& TemplateLibrary::cycleOf(std::string_view name) {
  static const std::string kNone;
  analyse();
  Entry* e = find(name);
  if (!e || !onCycle(*e)) return kNone;
  if (!e->cycle.empty()) return e->cycle;
  // The text starts at whichever template was asked about first, so in a large group it need not
  // mention `name`.
  if (groupSize_[std::size_t(e->group)] > kGroupToldOnce) {
    std::string& told = groupCycle_[std::size_t(e->group)];
    if (told.empty()) told = describeCycle(*e);
    return told;
  }
  e->cycle = describeCycle(*e);
  return e->cycle;
}

const TemplateLibrary::Expansion* TemplateLibrary::expand(std::string_view name, std::size_t& work,
                                                          std::size_t limit) {
  analyse();
  Entry* top = find(name);
  if (!top || onCycle(*top)) return nullptr;
  if (top->expansion) return &*top->expansion;

  // Down the bases to one already merged, or to the first that has no (usable) base.
  std::vector<Entry*> chain;
  const Expansion* below = nullptr;
  std::string problem;
  std::size_t cost = 0;
  for (Entry* at = top;;) {
    chain.push_back(at);
    cost += at->bodyValues;
    // Stops before any merging, yet still charges the bodies passed, so repeated failing calls use
    // up the caller's allowance.
    if (work + cost > limit) {
      work += cost;
      return nullptr;
    }
    auto b = at->body.find("template");
    if (b == at->body.end()) break;
    if (!b->is_string()) {
      problem = "expected a template name";
      break;
    }
    Entry* base = find(b->get_ref<const std::string&>());
    if (!base) {
      problem = "no template named \"" + b->get<std::string>() + "\"";
      break;
    }
    if (onCycle(*base)) {
      problem = "templates form a cycle: " + cycleOf(base->name);
      break;
    }
    if (base->expansion) {
      below = &*base->expansion;
      break;
    }
    // The descent ends, as each base followed has passed onCycle and so cannot lead back into the
    // chain.
    at = base;
  }
  work += cost;

  // Up again, each merged over the one below it; the one asked for is kept, and every
  // kKeepEvery-th on the way.
  Expansion acc;
  std::size_t level = 0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it, ++level) {
    Entry& e = **it;
    // A problem ends the descent at the lowest template, so it is recorded there and carried up in
    // acc to every expansion built on it.
    if (it == chain.rbegin() && !below) {
      acc.object = e.body;
      if (!problem.empty()) acc.problems.push_back(problem);
    } else {
      if (it == chain.rbegin()) {
        acc = *below;
        work += below->values;
      }
      mergeSceneObjectInto(acc.object, e.body);
    }
    // Done at each level, since every body may bring its own "template" back in.
    acc.object.erase("template");
    // Levels count from the lowest template: a chain of 130 with nothing kept before stores levels
    // 63 and 127, and the top at 129.
    const bool keep = &e == top || level % kKeepEvery == kKeepEvery - 1;
    if (!keep) continue;
    acc.values = countJsonValues(acc.object);
    work += acc.values;
    if (work > limit) return nullptr;  // nothing more is kept: the build stops here
    // What lower levels stored stays even if a higher one breaks the limit, so the next call can
    // start from there.
    e.expansion = acc;
  }
  return &*top->expansion;
}

}  // namespace eng
