/*
 * Reads a JSON table file into typed rows and logs what it leaves out. For each element load lets
 * the row type name its columns to a RowReader, which copies the values and remembers the first
 * problem and the names asked for. A row is kept if no column failed and its rowKey is new, so a
 * Holder has unique keys in file order. A failure of the whole file gives an empty optional, while
 * a bad row costs just that row.
 */
#include "game/frontend/lan_tables.h"

#include <climits>
#include <filesystem>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/files/assets.h"
#include "engine/util/log.h"

namespace {

// The order must follow EnumLan, because the lookup by name casts the position found here to
// EnumLan.
constexpr const char* kColumnNames[] = {"m_Chinese", "m_English", "m_German", "m_Russian",
                                        "m_French",  "m_Portuguese", "m_Spanish"};

// A value outside the list falls back to English, as column(EnumLan) does, so name and text still
// belong together.
std::size_t columnIndex(EnumLan lan) {
  const int i = static_cast<int>(lan);
  return i >= 0 && i < 7 ? std::size_t(i) : std::size_t(EnumLan::English);
}

// Reads the columns of one row; the first problem found is kept.
class RowReader {
 public:
  explicit RowReader(const nlohmann::json& row) : row_(row) {}

  // A missing or mistyped column leaves the target at its default and records the problem; the
  // caller must check problem() before using the row.
  void operator()(const char* name, std::string& v) {
    if (const nlohmann::json* j = find(name)) {
      if (j->is_string()) v = j->get<std::string>();
      else fail(name, "is not a text");
    }
  }
  void operator()(const char* name, int& v) {
    if (const nlohmann::json* j = find(name)) {
      // The range is checked first because get<int> would narrow silently. Unsigned values get
      // their own test: 18446744073709551615 read as long long would become -1 and pass.
      // 3000000000 fails as too large, and 3.0 fails because it is stored as a float.
      const bool fits = j->is_number_unsigned() ? j->get<unsigned long long>() <= (unsigned long long)INT_MAX
                        : j->is_number_integer() && j->get<long long>() >= INT_MIN && j->get<long long>() <= INT_MAX;
      if (fits) v = j->get<int>();
      else fail(name, "is not a whole number");
    }
  }
  void operator()(const char* name, float& v) {
    if (const nlohmann::json* j = find(name)) {
      // Whole numbers count as well, so 3 and 3.5 are both accepted, but the text "3" is not.
      if (j->is_number()) v = j->get<float>();
      else fail(name, "is not a number");
    }
  }

  const std::string& problem() const { return problem_; }
  // Keys of the row that are no column of its type.
  std::vector<std::string> unknownColumns() const {
    // Meaningful only after keyColumns and textColumns have run, since find collects the known
    // names as they are asked for.
    std::vector<std::string> out;
    for (auto it = row_.begin(); it != row_.end(); ++it)
      if (!known_.count(it.key())) out.push_back(it.key());
    return out;
  }

 private:
  const nlohmann::json* find(const char* name) {
    known_.insert(name);
    auto it = row_.find(name);
    if (it == row_.end()) {
      fail(name, "is missing");
      return nullptr;
    }
    return &*it;
  }
  void fail(const char* name, const char* what) {
    if (problem_.empty()) problem_ = std::string("column \"") + name + "\" " + what;
  }

  // Held by reference, so the JSON row must outlive the reader.
  const nlohmann::json& row_;
  std::set<std::string> known_;
  std::string problem_;
};

}  // namespace

// ---- BaseMenu ----

const char* BaseMenu::columnName(EnumLan lan) { return kColumnNames[columnIndex(lan)]; }

// Shares the switch of the other overload. The cast is sound because that overload changes nothing
// and the result is const again.
const std::string& BaseMenu::column(EnumLan lan) const {
  return const_cast<BaseMenu*>(this)->column(lan);
}

std::string& BaseMenu::column(EnumLan lan) {
  switch (lan) {
    case EnumLan::Chinese: return m_Chinese;
    case EnumLan::English: return m_English;
    case EnumLan::German: return m_German;
    case EnumLan::Russian: return m_Russian;
    case EnumLan::French: return m_French;
    case EnumLan::Portuguese: return m_Portuguese;
    case EnumLan::Spanish: return m_Spanish;
  }
  return m_English;
}

const std::string* BaseMenu::column(std::string_view name) const {
  // The whole name must match, including case and prefix: "English" and "m_english" both give
  // null.
  for (std::size_t i = 0; i < 7; ++i)
    if (name == kColumnNames[i]) return &column(static_cast<EnumLan>(i));
  return nullptr;
}

// ---- loading ----

namespace lan_tables {

std::string tablePath(const std::string& folder, std::string_view asset) {
  return (std::filesystem::path(folder) / (std::string(asset) + ".json")).string();
}

template <class Row>
std::optional<Holder<Row>> load(const std::string& path) {
  std::error_code ec;
  // With an error code exists does not throw, and a path that cannot be examined counts as
  // missing. Nothing is logged here because the callers give their own warning.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::string text;
  if (!eng::assets::readText(path, text)) {
    eng::log::errorIn("lan", "allLan table ", path, ": the file cannot be read");
    return std::nullopt;
  }
  nlohmann::json doc;
  try {
    // The last two arguments let parse throw on bad input and accept comments in the file.
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    eng::log::errorIn("lan", "allLan table ", path, ": not valid JSON (", e.what(), ")");
    return std::nullopt;
  }
  if (!doc.is_array()) {
    eng::log::errorIn("lan", "allLan table ", path, ": must be a JSON array of rows");
    return std::nullopt;
  }
  Holder<Row> h;
  h.menus.reserve(doc.size());
  std::unordered_map<std::string, std::size_t> firstRow;  // row key -> its row
  // Row numbers in the log count from 0 and include skipped rows, so they can differ from
  // positions in menus.
  for (std::size_t r = 0; r < doc.size(); ++r) {
    const nlohmann::json& j = doc[r];
    if (!j.is_object()) {
      eng::log::errorIn("lan", "allLan table ", path, " row ", r, ": not an object; skipped");
      continue;
    }
    Row row;
    RowReader reader(j);
    row.keyColumns(reader);
    row.textColumns(reader);
    if (!reader.problem().empty()) {
      eng::log::errorIn("lan", "allLan table ", path, " row ", r, ": ", reader.problem(), "; skipped");
      continue;
    }
    for (const std::string& k : reader.unknownColumns())
      eng::log::warningIn("lan", "allLan table ", path, " row ", r, ": unknown column \"", k, "\" ignored");
    // Only rows that passed the column checks claim their key. If row 2 with id 5 lacks a column,
    // a later row 6 with id 5 is kept without a repeat warning.
    const std::string key = row.rowKey();
    if (auto [it, fresh] = firstRow.emplace(key, r); !fresh) {
      eng::log::warningIn("lan", "allLan table ", path, " row ", r, ": id \"", key, "\" repeats row ", it->second,
                          "; the first is kept");
      continue;
    }
    h.menus.push_back(std::move(row));
  }
  return h;
}

// The template body is visible only in this source file, so a new row type needs its own line here
// or calls to load for it will not link.
template std::optional<Holder<ToolMenu>> load<ToolMenu>(const std::string&);
template std::optional<Holder<DramaMenu>> load<DramaMenu>(const std::string&);
template std::optional<Holder<PlotBookMenu>> load<PlotBookMenu>(const std::string&);
template std::optional<Holder<GuideMenu>> load<GuideMenu>(const std::string&);
template std::optional<Holder<IdBaseMenu>> load<IdBaseMenu>(const std::string&);
template std::optional<Holder<AnMenu>> load<AnMenu>(const std::string&);
template std::optional<Holder<LineMenu>> load<LineMenu>(const std::string&);

}  // namespace lan_tables
