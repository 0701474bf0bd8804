#pragma once
// The text-component layer of a world: the current language, the table of interface texts
// (key -> one text per language) and the live LocalizedText components, which it re-renders
// all at once when the language changes.
//
// The table is a JSON file, an array of rows
//   { "m_id": "options.close", "m_Chinese": "关闭", "m_English": "Close", ... "m_Spanish": "Cerrar" }
// with the seven columns "m_" + each name of kLanguages. A row that is not an object, lacks
// a column or holds a non-text value is logged with the file and row and skipped; a key
// that repeats keeps its first row (logged).
//
// The layer is active once a table has been loaded or set (a table file that cannot be read
// still activates it, empty): before that, LocalizedTexts keep their authored texts and
// nothing is logged about their keys. Each world owns one (World::localization()).
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {

class LocalizedText;

class Localization {
 public:
  static constexpr std::size_t kLanguageCount = 7;
  // The language names in column order; they are the names the game switches to.
  static constexpr std::array<std::string_view, kLanguageCount> kLanguages = {
      "Chinese", "English", "German", "Russian", "French", "Portuguese", "Spanish"};
  static constexpr std::string_view kDefaultLanguage = "English";

  using Texts = std::array<std::string, kLanguageCount>;
  using Table = std::map<std::string, Texts, std::less<>>;

  Localization() = default;
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Index of a language name in kLanguages (exact), or -1.
  static int indexOf(std::string_view language);
  // Reads a table file into `out` (replaced). False when the file cannot be read or is not
  // a JSON array (logged); bad rows are logged and skipped.
  static bool readTable(const std::string& path, Table& out);

  // Loads the table from a file and activates the layer; every live text is re-rendered.
  // False when the file could not be read (the table is then empty).
  bool load(const std::string& path);
  // Replaces the table and activates the layer; every live text is re-rendered.
  void setTable(Table table);
  bool isActive() const { return active_; }
  const Table& table() const { return table_; }
  const std::string& tablePath() const { return tablePath_; }

  // The current language name ("English" until one is set).
  const std::string& language() const { return language_; }
  int languageIndex() const { return indexOf(language_); }
  // Switches the language and re-renders every live LocalizedText at once. An unknown
  // name is logged and changes nothing (false).
  bool setLanguage(std::string_view language);

  // The key's text in the current language (its English text when that one is empty), or
  // null when the table has no such key.
  const std::string* text(std::string_view key) const;
  bool hasKey(std::string_view key) const { return table_.find(key) != table_.end(); }

  // ---- live texts (LocalizedText registers while enabled) ----
  void add(LocalizedText* t);
  void remove(LocalizedText* t);
  std::size_t liveTextCount() const;
  // Re-renders every live, enabled text now.
  void refreshAll();

 private:
  Table table_;
  std::string tablePath_;
  std::string language_{kDefaultLanguage};
  bool active_ = false;
  std::vector<Ref<LocalizedText>> texts_;
};

}  // namespace eng
