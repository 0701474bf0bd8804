#include "engine/store/memory_store.h"

#include "engine/util/log.h"

namespace eng {
namespace {
constexpr std::string_view kChannel = "store";
}

std::optional<int> MemoryStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> MemoryStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

bool MemoryStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryStore::writable(std::string_view key) const {
  if (failWrites_) {
    log::errorIn(kChannel, "Cannot store settings key '", key, "': writes are switched off");
    return false;
  }
  if (depth_ > 0 && groupLost_) {
    log::errorIn(kChannel, "Cannot store settings key '", key, "': its group was rolled back");
    return false;
  }
  return true;
}

bool MemoryStore::setInt(std::string_view key, int value) {
  if (!writable(key)) return false;
  values_.insert_or_assign(std::string(key), Value(value));
  return true;
}

bool MemoryStore::setString(std::string_view key, std::string_view value) {
  if (!writable(key)) return false;
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  return true;
}

bool MemoryStore::remove(std::string_view key) {
  if (!writable(key)) return false;
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryStore::removeAll() {
  if (!writable("(all)")) return false;
  values_.clear();
  return true;
}

bool MemoryStore::begin() {
  if (depth_++ == 0) {
    snapshot_ = values_;
    groupLost_ = false;
  }
  return true;
}

bool MemoryStore::commit() {
  if (depth_ == 0) {
    log::warningIn(kChannel, "Settings commit without a matching begin; ignored");
    return false;
  }
  --depth_;
  if (groupLost_) {
    if (depth_ == 0) groupLost_ = false;
    return false;
  }
  if (depth_ > 0) return true;
  if (failWrites_) {
    log::errorIn(kChannel, "Cannot commit settings: writes are switched off; the group is rolled back");
    values_ = std::move(snapshot_);
    snapshot_.clear();
    return false;
  }
  snapshot_.clear();
  return true;
}

void MemoryStore::rollback() {
  if (depth_ == 0) {
    log::warningIn(kChannel, "Settings rollback without a matching begin; ignored");
    return;
  }
  if (!groupLost_) {
    values_ = std::move(snapshot_);
    snapshot_.clear();
    groupLost_ = true;
  }
  if (--depth_ == 0) groupLost_ = false;
}

}  // namespace eng
