#pragma once
// The nesting of a settings store's groups (begin/commit/rollback), shared by the stores so
// that each of them only does its own storage work.
//
// Nesting is flattened with a depth counter: only the outermost begin starts the storage
// group and only the outermost commit stores it. A rollback at any depth drops the whole
// group: further writes in it are refused (see refusesWrites()) and every remaining commit()
// returns false until the outermost group is closed.
#include <functional>
#include <string_view>

namespace eng {

class StoreGroups {
 public:
  // Opens a group. `start` runs for the outermost begin only; when it returns false no group
  // is opened and begin() returns false. Nested begins always succeed.
  bool begin(const std::function<bool()>& start);
  // Closes the innermost group. `store` runs for the outermost commit of a group that was
  // not dropped; commit() returns its result (a store that cannot keep the group rolls it
  // back itself). Returns false with a warning when no group is open.
  bool commit(const std::function<bool()>& store);
  // Closes the innermost group and drops the whole group: `undo` runs at the first rollback
  // of a group (at any depth) to throw its changes away. Warns when no group is open.
  void rollback(const std::function<void()>& undo);

  // Marks the open group as dropped without undoing anything, for a store whose storage
  // already threw the changes away. Returns true when a live group was dropped by this call.
  bool drop();

  // How many begins are open.
  int depth() const { return depth_; }
  // A group is open and its changes can still be committed.
  bool live() const { return depth_ > 0 && !lost_; }
  // A group is open but was dropped: writes inside it must be refused.
  bool refusesWrites() const { return depth_ > 0 && lost_; }
  // False, with an error naming `what` ("key 'volume'"), while refusesWrites().
  bool allowsWrite(std::string_view what) const;

 private:
  int depth_ = 0;
  // The open group was rolled back and can no longer commit; set afresh by each outermost begin.
  bool lost_ = false;
};

}  // namespace eng
