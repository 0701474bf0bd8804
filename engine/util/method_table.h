#pragma once
// Methods looked up by name at run time. Each class keeps its own table with a link to its
// base class's table, so inherited and overridden methods are both found. Tables are built
// by macros that write each name once (see the game's reaction and invoke macros).
#include <string>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace eng {

template <class Base, class... Args>
class MethodTable {
 public:
  using Fn = void (*)(Base*, Args...);

  explicit MethodTable(const MethodTable* parent = nullptr) : parent_(parent) {}

  void add(std::string name, Fn fn) { fns_[std::move(name)] = fn; }

  Fn find(std::string_view name) const {
    for (const MethodTable* t = this; t; t = t->parent_) {
      auto it = t->fns_.find(name);
      if (it != t->fns_.end()) return it->second;
    }
    return nullptr;
  }

  const MethodTable* parent() const { return parent_; }

 private:
  // Looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const MethodTable* parent_;
  std::unordered_map<std::string, Fn, NameHash, std::equal_to<>> fns_;
};

}  // namespace eng
