#pragma once
// A settings store that lives in memory, for unit tests. Same behaviour as the file store:
// integers and texts kept apart, groups with flattened nesting (a snapshot is taken at the
// outermost begin and restored on rollback), and failWrites() to make every write fail.
// onDurable() sees every state a file store would hold on disk: after each write outside a
// group and after each outermost commit (what a killed process would leave behind).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/settings_store.h"
#include "engine/store/store_groups.h"

namespace eng {

class MemoryStore final : public SettingsStore {
 public:
  std::optional<int> getInt(std::string_view key) const override;
  std::optional<std::string> getString(std::string_view key) const override;
  bool has(std::string_view key) const override;

  bool setInt(std::string_view key, int value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;
  bool removeAll() override;

  bool begin() override;
  bool commit() override;
  void rollback() override;

  // While on, every write and every outermost commit fails (returns false, values unchanged;
  // a failed commit rolls its group back), as a full disk would.
  void failWrites(bool fail) { failWrites_ = fail; }
  bool failingWrites() const { return failWrites_; }

  // Called with the store each time its values become durable (see above). Empty: nothing.
  void onDurable(std::function<void(const MemoryStore&)> fn) { onDurable_ = std::move(fn); }

  // Number of keys held (any kind).
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  bool writable(std::string_view key) const;
  // A write outside a group is durable at once.
  bool written();
  // Puts back the values of the outermost begin.
  void restoreSnapshot();

  Map values_;
  Map snapshot_;
  StoreGroups groups_;
  bool failWrites_ = false;
  std::function<void(const MemoryStore&)> onDurable_;
};

}  // namespace eng
