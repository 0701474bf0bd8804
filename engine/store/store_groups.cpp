/*
 * Decides from a depth count and a dropped flag when a store's callbacks run, so that one storage
 * transaction spans all nested begins and a rollback inside spoils the whole group.
 */
#include "engine/store/store_groups.h"

#include "engine/util/log.h"

namespace eng {
namespace {
constexpr std::string_view kChannel = "store";
}

bool StoreGroups::begin(const std::function<bool()>& start) {
  if (depth_ > 0) {
    ++depth_;
    return true;
  }
  if (!start()) return false;
  depth_ = 1;
  lost_ = false;
  return true;
}

bool StoreGroups::commit(const std::function<bool()>& store) {
  if (depth_ == 0) {
    log::warningIn(kChannel, "Settings commit without a matching begin; ignored");
    return false;
  }
  --depth_;
  if (lost_) return false;
  if (depth_ > 0) return true;
  return store();
}

void StoreGroups::rollback(const std::function<void()>& undo) {
  if (depth_ == 0) {
    log::warningIn(kChannel, "Settings rollback without a matching begin; ignored");
    return;
  }
  // Undo runs once per group. After begin, begin, rollback the depth is 1 with lost_ set, so the
  // outer commit returns false without calling the store.
  if (!lost_) {
    undo();
    lost_ = true;
  }
  --depth_;
}

bool StoreGroups::allowsWrite(std::string_view what) const {
  if (!refusesWrites()) return true;
  log::errorIn(kChannel, "Cannot store settings ", what, ": its group was rolled back");
  return false;
}

bool StoreGroups::drop() {
  if (!live()) return false;
  lost_ = true;
  return true;
}

}  // namespace eng
