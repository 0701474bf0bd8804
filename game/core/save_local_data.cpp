/*
 * Keeps typed game values in one shared settings store and reads them back. Setters turn a value
 * into text (a single int uses the store's integer call), write it and pass the outcome to
 * noted(), which remembers whether writes are failing. Getters fetch the store through need(),
 * parse the text and fall back to a default or an empty result when the store, the key or a
 * well-formed value is absent. SaveGroup raises a shared depth counter so that writes inside it do
 * not count as durable until the outermost commit. This state is plain globals without locks, and
 * setStore() must run before anything can be kept.
 */
#include "game/core/save_local_data.h"

#include <charconv>
#include <optional>

#include "engine/store/settings_store.h"
#include "engine/util/log.h"

namespace {

constexpr std::string_view kChannel = "save";

// Must outlive its use here, so call setStore(nullptr) or set another store before destroying this
// one.
eng::SettingsStore* gStore = nullptr;
bool gReportedMissing = false;
// The last write failed, and whom to tell when writes start failing.
bool gWriteFailed = false;
std::function<void()> gOnCannotKeep;

// Raised by a SaveGroup made while a store is set and lowered once, by its commit() or its
// destructor; 0 means a write stands on its own.
int gGroupDepth = 0;  // SaveGroups open

// Notes the outcome of a write: the first failure after a good one is told. Only a change
// that is durable when it returns (a write outside a group, the outermost commit) counts as
// good: inside a group a write can succeed and its commit still fail.
bool noted(bool ok, bool durable) {
  if (ok) {
    // Inside a group a successful SetInt leaves an earlier failure standing; the commit that
    // brings the depth back to 0 can clear it.
    if (durable) gWriteFailed = false;
    return true;
  }
  if (!gWriteFailed) {
    // The flag goes up before the callback runs, so a failing save made from within the callback
    // does not call it again.
    gWriteFailed = true;
    if (gOnCannotKeep) gOnCannotKeep();
  }
  return false;
}

// The store, or null after logging (once until a store is set again) that there is none.
eng::SettingsStore* need(std::string_view key) {
  if (gStore) return gStore;
  if (!gReportedMissing) {
    gReportedMissing = true;
    eng::log::errorIn(kChannel, "SaveLocalData has no store (first use: key '", key,
                      "'); reads give defaults and writes fail");
  }
  return nullptr;
}

std::string_view trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The result has at least one piece: "" gives one empty piece, "a||b" gives "a", "" and "b", and
// "a|" ends with an empty piece. The pieces are views into s, so its text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string> splitStrings(std::string_view text, char sep) {
  std::vector<std::string> out;
  for (std::string_view part : split(text, sep)) out.emplace_back(part);
  return out;
}

// Trims, then compares the length and the lower-cased ASCII letters, so " TRUE " is true while "1"
// and "yes" give nullopt. The second argument of same() must already be lower case.
std::optional<bool> parseBool(std::string_view s) {
  s = trim(s);
  auto same = [](std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != lower[i]) return false;
    }
    return true;
  };
  if (same(s, "true")) return true;
  if (same(s, "false")) return false;
  return std::nullopt;
}

// Takes the whole trimmed text or nothing: " 42 " gives 42, "42x" fails because from_chars stops
// before the x, and a number too large for T fails through ec.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
  s = trim(s);
  // from_chars accepts no leading plus, so one is dropped and "+5" reads as 5. "+-5" keeps its
  // plus and is therefore rejected.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The shortest form of a float is far shorter than the buffer; if to_chars did fail, nothing would
// be appended.
void appendFloat(std::string& out, float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, ec == std::errc() ? end : buf);
}

// Parses a '|' array. nullopt when absent or malformed (the latter with a warning).
// An empty stored text is an empty array.
template <class T, class Parse>
std::optional<std::vector<T>> readArray(std::string_view key, std::string_view kind, Parse parse) {
  eng::SettingsStore* s = need(key);
  if (!s) return std::nullopt;
  std::optional<std::string> text = s->getString(key);
  if (!text) return std::nullopt;
  std::vector<T> out;
  // Without this return split() would give one empty piece, which neither the number nor the
  // boolean parser accepts, and an empty text would count as malformed.
  if (text->empty()) return out;
  for (std::string_view part : split(*text, SaveLocalData::kArraySeparator)) {
    auto v = parse(part);
    // One bad element discards the whole array: "1|x|3" gives nullopt, not {1, 3}, so later
    // elements never move to another index.
    if (!v) {
      eng::log::warningIn(kChannel, "Key '", key, "' holds a malformed ", kind, " array (element '", part,
                          "'); read as absent");
      return std::nullopt;
    }
    out.push_back(*v);
  }
  return out;
}

// Keeps a negative size from reaching the size_t casts in the callers, where -1 would become the
// largest possible count.
int checkedSize(std::string_view key, int size) {
  if (size >= 0) return size;
  eng::log::warningIn(kChannel, "Key '", key, "': negative default size ", size, "; using 0");
  return 0;
}

bool writeText(std::string_view key, const std::string& text) {
  eng::SettingsStore* s = need(key);
  // Without a store the && yields false, so a missing store goes through noted() as a failed write
  // like any other.
  return noted(s && s->setString(key, text), gGroupDepth == 0);
}

// Writes a '|' array, each element through append(text, element); an empty one deletes the key.
template <class T, class Append>
bool writeArray(std::string_view key, const std::vector<T>& values, Append append) {
  if (values.empty()) return SaveLocalData::DeleteKey(key);
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    // Separators go between elements only, so {1, 0, 1} becomes "1|0|1"; a trailing one would read
    // back as an extra empty element.
    if (i) text += SaveLocalData::kArraySeparator;
    append(text, values[i]);
  }
  return writeText(key, text);
}

}  // namespace

// Clearing the flags gives the new store a fresh record: its first failure is told even if the
// previous store was failing. The group depth is left alone, so switch stores only while no
// SaveGroup is open.
void SaveLocalData::setStore(eng::SettingsStore* store) {
  gStore = store;
  gReportedMissing = false;
  gWriteFailed = false;
}

eng::SettingsStore* SaveLocalData::store() { return gStore; }

// After a failure this stays false until a durable write succeeds or setStore() is called.
bool SaveLocalData::canKeepChanges() { return gStore && gStore->canKeepChanges() && !gWriteFailed; }

void SaveLocalData::setOnCannotKeep(std::function<void()> fn) { gOnCannotKeep = std::move(fn); }

bool SaveLocalData::SetInt(std::string_view key, int value) {
  eng::SettingsStore* s = need(key);
  return noted(s && s->setInt(key, value), gGroupDepth == 0);
}

int SaveLocalData::GetInt(std::string_view key, int defaultValue) {
  eng::SettingsStore* s = need(key);
  if (!s) return defaultValue;
  return s->getInt(key).value_or(defaultValue);
}

bool SaveLocalData::SetString(std::string_view key, std::string_view value) {
  eng::SettingsStore* s = need(key);
  return noted(s && s->setString(key, value), gGroupDepth == 0);
}

std::string SaveLocalData::GetString(std::string_view key, std::string_view defaultValue) {
  eng::SettingsStore* s = need(key);
  if (!s) return std::string(defaultValue);
  std::optional<std::string> v = s->getString(key);
  // A stored empty string is returned as it is; the default is for an absent key only.
  return v ? std::move(*v) : std::string(defaultValue);
}

bool SaveLocalData::SetBool(std::string_view key, bool value) {
  return writeText(key, value ? "True" : "False");
}

bool SaveLocalData::GetBool(std::string_view key, bool defaultValue) {
  eng::SettingsStore* s = need(key);
  if (!s) return defaultValue;
  std::optional<std::string> text = s->getString(key);
  if (!text) return defaultValue;
  std::optional<bool> v = parseBool(*text);
  if (v) return *v;
  eng::log::warningIn(kChannel, "Key '", key, "' holds '", *text, "', not a boolean; using ", defaultValue);
  return defaultValue;
}

bool SaveLocalData::SetIntArray(std::string_view key, const std::vector<int>& values) {
  return writeArray(key, values, [](std::string& text, int v) { text += std::to_string(v); });
}

std::vector<int> SaveLocalData::GetIntArray(std::string_view key) {
  return readArray<int>(key, "integer", parseNumber<int>).value_or(std::vector<int>{});
}

// Unlike the other sized getters this one writes: with size 4 and default 0, a stored "1|0|1" is
// dropped, "0|0|0|0" is saved and four zeros are returned. The outcome of that write is not passed
// on, so the caller gets the defaults even when they could not be stored.
std::vector<int> SaveLocalData::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
  const int size = checkedSize(key, defaultSize);
  std::optional<std::vector<int>> stored = readArray<int>(key, "integer", parseNumber<int>);
  if (stored && stored->size() == size_t(size)) return std::move(*stored);
  if (stored)
    eng::log::warningIn(kChannel, "Key '", key, "' holds ", stored->size(), " integers, expected ", size,
                        "; reset to ", size, " x ", defaultValue);
  std::vector<int> fresh(size_t(size), defaultValue);
  SetIntArray(key, fresh);
  return fresh;
}

bool SaveLocalData::SetFloatArray(std::string_view key, const std::vector<float>& values) {
  return writeArray(key, values, appendFloat);
}

std::vector<float> SaveLocalData::GetFloatArray(std::string_view key) {
  return readArray<float>(key, "float", parseNumber<float>).value_or(std::vector<float>{});
}

std::vector<float> SaveLocalData::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
  const int size = checkedSize(key, defaultSize);
  std::optional<std::vector<float>> stored = readArray<float>(key, "float", parseNumber<float>);
  // The length is not compared with defaultSize: a caller asking for 5 can get 3 elements, or none
  // for an empty stored text, and must check size() before indexing.
  if (stored) return std::move(*stored);
  return std::vector<float>(size_t(size), defaultValue);
}

bool SaveLocalData::SetVector3(std::string_view key, float x, float y, float z) {
  // (1, 2.5, 0) is stored as "1|2.5|0", so GetFloatArray() can read the same key.
  return SetFloatArray(key, {x, y, z});
}

eng::Vec3 SaveLocalData::GetVector3(std::string_view key) {
  std::vector<float> v = GetFloatArray(key);
  // Elements after the third are ignored.
  if (v.size() < 3) return eng::Vec3(0.0f);
  return eng::Vec3(v[0], v[1], v[2]);
}

bool SaveLocalData::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
  return writeArray(key, values, [](std::string& text, bool v) { text += v ? "True" : "False"; });
}

std::vector<bool> SaveLocalData::GetBoolArray(std::string_view key) {
  return readArray<bool>(key, "boolean", parseBool).value_or(std::vector<bool>{});
}

std::vector<bool> SaveLocalData::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
  const int size = checkedSize(key, defaultSize);
  std::optional<std::vector<bool>> stored = readArray<bool>(key, "boolean", parseBool);
  // As with floats, a stored array of another length is returned unchanged.
  if (stored) return std::move(*stored);
  return std::vector<bool>(size_t(size), defaultValue);
}

bool SaveLocalData::SetStringArray(std::string_view key, char separator, const std::vector<std::string>& values) {
  // {} deletes the key, while a list holding one empty string stores "" and reads back as one
  // empty element, so the two stay distinct.
  if (values.empty()) return DeleteKey(key);
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    // With ',' as separator, {"a,b", "c"} is stored as "a,b,c" and comes back as three elements.
    if (values[i].find(separator) != std::string::npos)
      eng::log::warningIn(kChannel, "Key '", key, "': element ", i, " contains the separator; it will read back split");
    if (i) text += separator;
    text += values[i];
  }
  return writeText(key, text);
}

bool SaveLocalData::SetStringArray(std::string_view key, const std::vector<std::string>& values) {
  return SetStringArray(key, kStringArraySeparator, values);
}

// The separator is not stored with the key, so reading must pass the one used for writing; with
// another one the text is cut in the wrong places or not at all.
std::vector<std::string> SaveLocalData::GetStringArray(std::string_view key, char separator) {
  eng::SettingsStore* s = need(key);
  std::optional<std::string> text = s ? s->getString(key) : std::nullopt;
  return text ? splitStrings(*text, separator) : std::vector<std::string>{};
}

std::vector<std::string> SaveLocalData::GetStringArray(std::string_view key) {
  return GetStringArray(key, kStringArraySeparator);
}

std::vector<std::string> SaveLocalData::GetStringArray(std::string_view key, char separator,
                                                       std::string_view defaultValue, int defaultSize) {
  const int size = checkedSize(key, defaultSize);
  eng::SettingsStore* s = need(key);
  std::optional<std::string> text = s ? s->getString(key) : std::nullopt;
  // An empty stored text counts as present and gives one empty element, not the defaults.
  if (text) return splitStrings(*text, separator);
  return std::vector<std::string>(size_t(size), std::string(defaultValue));
}

std::vector<std::string> SaveLocalData::GetStringArray(std::string_view key, std::string_view defaultValue,
                                                       int defaultSize) {
  return GetStringArray(key, kStringArraySeparator, defaultValue, defaultSize);
}

bool SaveLocalData::DeleteKey(std::string_view key) {
  eng::SettingsStore* s = need(key);
  return noted(s && s->remove(key), gGroupDepth == 0);
}

bool SaveLocalData::HasKey(std::string_view key) {
  eng::SettingsStore* s = need(key);
  return s && s->has(key);
}

bool SaveLocalData::DeleteAll() {
  // "(all)" only fills the key's place in the log message of need(); no key of that name is
  // touched.
  eng::SettingsStore* s = need("(all)");
  return noted(s && s->removeAll(), gGroupDepth == 0);
}

// ---- groups ----

SaveGroup::SaveGroup() {
  // A group made without a store stays closed for its whole life, even if a store is set later,
  // and never touches the depth.
  if (!gStore) return;
  tx_.emplace(*gStore);
  ++gGroupDepth;
  open_ = true;
}

SaveGroup::~SaveGroup() {
  // commit() has already lowered the depth and cleared open_, so only a group that was never
  // committed is counted down here.
  if (open_) --gGroupDepth;
}

bool SaveGroup::commit() {
  // A second commit() also ends here, so the depth is not lowered twice.
  if (!tx_ || !open_) return false;
  open_ = false;
  // Lowered before noted() reads it: the outermost commit then sees 0 and counts as durable, while
  // a nested one sees at least 1 and cannot clear an earlier failure.
  --gGroupDepth;
  return noted(tx_->commit(), gGroupDepth == 0);
}
