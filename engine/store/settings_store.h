#pragma once
// The settings store: integer and text values under text keys, kept across restarts.
// A key holds one value of one kind; reading it as the other kind gives "absent".
// Every set and remove is durable when the call returns (write-through, no batching).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::optional<int> getInt(std::string_view key) const = 0;
  virtual std::optional<std::string> getString(std::string_view key) const = 0;
  virtual bool has(std::string_view key) const = 0;

  // Each returns false when the value could not be stored; the store keeps its old value.
  virtual bool setInt(std::string_view key, int value) = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  virtual bool remove(std::string_view key) = 0;
  virtual bool removeAll() = 0;

  // False when changes cannot outlast the session whatever happens (a store read as it is, or
  // one held in memory only). A store that can keep them may still fail single writes.
  virtual bool canKeepChanges() const { return true; }

  // Groups several changes so that they land together or not at all. Nesting is flattened:
  // only the outermost commit makes the changes durable. commit() returns false when the
  // group could not be stored (it is then rolled back).
  virtual bool begin() = 0;
  virtual bool commit() = 0;
  virtual void rollback() = 0;
};

// RAII helper: begins on construction, rolls back on destruction unless committed.
class StoreTransaction {
 public:
  explicit StoreTransaction(SettingsStore& s) : store_(s), open_(s.begin()) {}
  ~StoreTransaction() {
    if (open_) store_.rollback();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  bool commit() {
    if (!open_) return false;
    open_ = false;
    return store_.commit();
  }

 private:
  SettingsStore& store_;
  bool open_;
};

}  // namespace eng
