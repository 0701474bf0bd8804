/*
 * Holds settings in an ordered map. Each change first asks writable(), which can refuse it before
 * the map is touched, and ends in written(), which reports the new state unless a group is open.
 * Groups work on one full copy of the map, which commit discards and rollback puts back.
 */
#include "engine/store/memory_store.h"

#include "engine/util/log.h"

namespace eng {
namespace {
constexpr std::string_view kChannel = "store";
}

std::optional<int> MemoryStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // get_if gives null for the other kind, so a key holding the text "5" reads as absent here
  // although has() is true.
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
  return groups_.allowsWrite(log::cat("key '", key, "'"));
}

bool MemoryStore::written() {
  if (groups_.depth() == 0 && onDurable_) onDurable_(*this);
  return true;
}

bool MemoryStore::setInt(std::string_view key, int value) {
  if (!writable(key)) return false;
  // Replaces the kind along with the value: after setInt, a former text under this key is gone.
  values_.insert_or_assign(std::string(key), Value(value));
  return written();
}

bool MemoryStore::setString(std::string_view key, std::string_view value) {
  if (!writable(key)) return false;
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  return written();
}

bool MemoryStore::remove(std::string_view key) {
  if (!writable(key)) return false;
  auto it = values_.find(key);
  // Removing an absent key still succeeds and, outside a group, still calls onDurable_.
  if (it != values_.end()) values_.erase(it);
  return written();
}

bool MemoryStore::removeAll() {
  if (!writable("(all)")) return false;
  values_.clear();
  return written();
}

void MemoryStore::restoreSnapshot() {
  values_ = std::move(snapshot_);
  // A moved-from map has unspecified contents, so it is emptied explicitly.
  snapshot_.clear();
}

bool MemoryStore::begin() {
  return groups_.begin([this] {
    snapshot_ = values_;
    return true;
  });
}

bool MemoryStore::commit() {
  return groups_.commit([this] {
    // Checked again because writes may have been switched off after the group's changes were
    // accepted.
    if (failWrites_) {
      log::errorIn(kChannel, "Cannot commit settings: writes are switched off; the group is rolled back");
      restoreSnapshot();
      return false;
    }
    snapshot_.clear();
    if (onDurable_) onDurable_(*this);
    return true;
  });
}

void MemoryStore::rollback() {
  groups_.rollback([this] { restoreSnapshot(); });
}

}  // namespace eng
