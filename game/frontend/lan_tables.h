#pragma once
// The language tables of the game ("allLan"): rows with one text column per language plus
// their key columns, and the records the loaders hand out.
//
// A table asset is the file <folder>/<asset>.json: a JSON array of row objects whose keys
// are exactly the column names below ("m_id", "m_Chinese", ...), in row order. A file that
// is not such an array, and a row that lacks a column or holds a value of the wrong type,
// are logged with the file and row and skipped; a row whose id repeats an earlier row is
// logged and skipped (the first is kept). A missing file is no error here: the loaders of
// KestLocalization say what is missing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/enum_lan.h"

// The seven text columns every row has, in this order.
struct BaseMenu {
  std::string m_Chinese;
  std::string m_English;
  std::string m_German;
  std::string m_Russian;
  std::string m_French;
  std::string m_Portuguese;
  std::string m_Spanish;

  // Column names, in EnumLan order ("m_Chinese" ... "m_Spanish").
  static const char* columnName(EnumLan lan);
  const std::string& column(EnumLan lan) const;
  std::string& column(EnumLan lan);
  // The column with this name ("m_" + a language name), or null for any other name.
  const std::string* column(std::string_view name) const;

  template <class V>
  void textColumns(V& v) {
    v("m_Chinese", m_Chinese);
    v("m_English", m_English);
    v("m_German", m_German);
    v("m_Russian", m_Russian);
    v("m_French", m_French);
    v("m_Portuguese", m_Portuguese);
    v("m_Spanish", m_Spanish);
  }
};

// Tool texts of one chapter: "ToolName_level" + the chapter's initial room id.
struct ToolMenu : BaseMenu {
  int m_id = 0;
  template <class V> void keyColumns(V& v) { v("m_id", m_id); }
  std::string rowKey() const { return std::to_string(m_id); }
};

// "drama": texts in row order.
struct DramaMenu : BaseMenu {
  std::string m_id;
  float m_time = 0;
  template <class V> void keyColumns(V& v) { v("m_id", m_id); v("m_time", m_time); }
  std::string rowKey() const { return m_id; }
};

// "plotBook": lines of the plot book, by level. Ids repeat across levels, so a row is
// known by its level and id together.
struct PlotBookMenu : BaseMenu {
  std::string m_id;
  std::string m_level;
  template <class V> void keyColumns(V& v) { v("m_id", m_id); v("m_level", m_level); }
  std::string rowKey() const { return m_level + "/" + m_id; }
};

// "guide": row n is the caption of tutorial step n.
struct GuideMenu : BaseMenu {
  int m_id = 0;
  template <class V> void keyColumns(V& v) { v("m_id", m_id); }
  std::string rowKey() const { return std::to_string(m_id); }
};

// "noteLine": note lines with the seconds they stay shown.
struct IdBaseMenu : BaseMenu {
  std::string m_id;
  float m_time = 0;
  template <class V> void keyColumns(V& v) { v("m_id", m_id); v("m_time", m_time); }
  std::string rowKey() const { return m_id; }
};

// Row types no loader reads (no table asset).
struct AnMenu : BaseMenu {
  std::string m_id;
  std::string m_start;
  std::string m_len;
  template <class V> void keyColumns(V& v) { v("m_id", m_id); v("m_start", m_start); v("m_len", m_len); }
  std::string rowKey() const { return m_id; }
};

struct LineMenu : BaseMenu {
  int m_id = 0;
  int m_level = 0;
  int m_type = 0;
  float m_time = 0;
  std::string m_value;
  std::string m_prompt;
  template <class V>
  void keyColumns(V& v) {
    v("m_id", m_id);
    v("m_level", m_level);
    v("m_type", m_type);
    v("m_time", m_time);
    v("m_value", m_value);
    v("m_prompt", m_prompt);
  }
  std::string rowKey() const { return std::to_string(m_id); }
};

// A table: its rows in file order.
template <class Row>
struct Holder {
  std::vector<Row> menus;
};
using ToolHolder = Holder<ToolMenu>;
using DramaHolder = Holder<DramaMenu>;
using PlotBookHolder = Holder<PlotBookMenu>;
using GuideHolder = Holder<GuideMenu>;
using IdBaseHolder = Holder<IdBaseMenu>;
using AnHolder = Holder<AnMenu>;
using LevelLineHolder = Holder<LineMenu>;

// A plot-book line in the current language.
struct PlotBookLocalData {
  std::string id;
  std::string level;
  std::string lan;
};

struct BaseLanData {
  std::string id;
  std::string lan;
};

struct CallData {
  std::string Str;
  float Time = 3;
  int namtType = 0;
};

namespace lan_tables {

// <folder>/<asset>.json
std::string tablePath(const std::string& folder, std::string_view asset);

// Loads a table. None when the file does not exist, or cannot be read as an array of rows
// (logged); bad rows are logged and skipped.
template <class Row>
std::optional<Holder<Row>> load(const std::string& path);

}  // namespace lan_tables
