/*
 * Reads the text table, answers lookups in the current language and pushes changes out to the
 * registered texts. load() goes through setTable(), and both setTable() and setLanguage() end in
 * refreshAll(), which calls refresh() on each live, enabled text; that in turn asks text() for its
 * string. The position of a name in kLanguages is also the slot of its text in every table row.
 */
#include "engine/ui/localization.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/files/assets.h"
#include "engine/ui/localized_text.h"
#include "engine/util/log.h"

namespace eng {
namespace {
bool isLanguageColumn(std::string_view name) {
  return name.size() > 2 && name.substr(0, 2) == "m_" && Localization::indexOf(name.substr(2)) >= 0;
}
}  // namespace

int Localization::indexOf(std::string_view language) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return int(i);
  return -1;
}

bool Localization::readTable(const std::string& path, Table& out) {
  out.clear();
  std::string text;
  if (!assets::readText(path, text)) {
    log::warningIn("ui", "Localization: the text table ", path, " cannot be read; interface texts stay as authored");
    return false;
  }
  nlohmann::json doc;
  try {
    // The arguments after the text mean: no parser callback, exceptions on, so that syntax errors
    // reach the catch below, and comments in the file are skipped.
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const std::exception& e) {
    log::errorIn("ui", "Localization: the text table ", path, " is not valid JSON: ", e.what());
    return false;
  }
  if (!doc.is_array()) {
    log::errorIn("ui", "Localization: the text table ", path, " must be an array of rows");
    return false;
  }
  for (std::size_t r = 0; r < doc.size(); ++r) {
    const nlohmann::json& row = doc[r];
    if (!row.is_object()) {
      log::errorIn("ui", "Localization: ", path, " row ", r, " is not an object; skipped");
      continue;
    }
    auto id = row.find("m_id");
    if (id == row.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      log::errorIn("ui", "Localization: ", path, " row ", r, ": \"m_id\" must be a non-empty text; skipped");
      continue;
    }
    const std::string& key = id->get_ref<const std::string&>();
    Texts texts;
    bool ok = true;
    // Stops at the first bad column, and the whole row is then dropped. An empty string passes
    // here; text() deals with it at lookup.
    for (std::size_t l = 0; l < kLanguageCount && ok; ++l) {
      const std::string column = "m_" + std::string(kLanguages[l]);
      auto c = row.find(column);
      if (c == row.end() || !c->is_string()) {
        log::errorIn("ui", "Localization: ", path, " row ", r, " (\"", key, "\"): column \"", column,
                     c == row.end() ? "\" is missing" : "\" is not a text", "; skipped");
        ok = false;
      } else {
        texts[l] = c->get<std::string>();
      }
    }
    if (!ok) continue;
    for (auto it = row.begin(); it != row.end(); ++it)
      if (it.key() != "m_id" && !isLanguageColumn(it.key()))
        log::warningIn("ui", "Localization: ", path, " row ", r, " (\"", key, "\"): unknown column \"", it.key(),
                       "\" ignored");
    // emplace() leaves an existing key untouched, which is what keeps the first of two rows with
    // the same key.
    if (!out.emplace(key, std::move(texts)).second)
      log::warningIn("ui", "Localization: ", path, " row ", r, ": the key \"", key,
                     "\" is already in the table; the first row is kept");
  }
  return true;
}

bool Localization::load(const std::string& path) {
  Table t;
  const bool ok = readTable(path, t);
  tablePath_ = path;
  // Runs after a failed read too: readTable() has cleared t by then, so the old table gives way to
  // an empty one and the layer still becomes active.
  setTable(std::move(t));
  return ok;
}

void Localization::setTable(Table table) {
  table_ = std::move(table);
  active_ = true;
  refreshAll();
}

bool Localization::setLanguage(std::string_view language) {
  if (indexOf(language) < 0) {
    log::warningIn("ui", "Localization: unknown language \"", language, "\"; staying with ", language_);
    return false;
  }
  language_ = std::string(language);
  refreshAll();
  return true;
}

const std::string* Localization::text(std::string_view key) const {
  auto it = table_.find(key);
  if (it == table_.end()) return nullptr;
  const int i = std::max(languageIndex(), 0);
  const std::string& t = it->second[std::size_t(i)];
  // With German set and an empty German text, the result is slot 1, the English one. If that is
  // empty as well, the caller gets a pointer to an empty string, not null. The pointer refers into
  // the table, so setTable() ends its use.
  if (!t.empty()) return &t;
  return &it->second[std::size_t(indexOf(kDefaultLanguage))];
}

// ---- live texts ----

void Localization::add(LocalizedText* t) {
  if (!t) return;
  for (const Ref<LocalizedText>& r : texts_)
    if (r.get() == t) return;
  // Dead Refs are swept only when a text is added or removed. In between the list can hold some,
  // which is why liveTextCount() and refreshAll() test each one.
  std::erase_if(texts_, [](const Ref<LocalizedText>& r) { return !r; });
  texts_.emplace_back(t);
}

void Localization::remove(LocalizedText* t) {
  std::erase_if(texts_, [t](const Ref<LocalizedText>& r) { return !r || r.get() == t; });
}

std::size_t Localization::liveTextCount() const {
  return std::size_t(std::count_if(texts_.begin(), texts_.end(), [](const Ref<LocalizedText>& r) { return bool(r); }));
}

void Localization::refreshAll() {
  // A copy: a text's refresh must not be able to change the list under the loop.
  const std::vector<Ref<LocalizedText>> texts = texts_;
  for (const Ref<LocalizedText>& r : texts)
    if (LocalizedText* t = r.get(); t && t->isActiveAndEnabled()) t->refresh();
}

}  // namespace eng
