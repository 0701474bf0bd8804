#pragma once
// The game's long texts in the current language: tool descriptions of a chapter, drama and
// plot lines, the tutorial guide captions and the note lines, read from the "allLan" tables
// (see lan_tables.h). The current language is the game state's nowLan; a table's text is
// its column "m_" + that language's name.
//
// When it starts it loads the interface text table (ui.json of the same folder) into the
// world's text-component layer and connects the game state's language calls to it: the
// language switch, the note-line refresh and the guide reload (into TutorialInfo::infoArr).
//
// A persistent singleton: KestLocalization::Instance().
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ddol_singleton.h"
#include "game/core/enum_lan.h"
#include "game/frontend/lan_tables.h"

class KestLocalization : public eng::Component, public DDOLSingleton<KestLocalization> {
  VEL_TYPE(KestLocalization)

 public:
  // Languages as the options list shows them, in EnumLan order.
  static constexpr std::array<const char*, 7> kLanDisplayNames = {"中文",    "English",   "Deutsch", "Русский",
                                                                  "Français", "Português", "Español"};
  static const char* displayName(int lanIndex);
  // The interface text table, beside the game's tables.
  static constexpr const char* kUiTable = "ui";

  // ---- state ----
  // Tool id -> tool text of the chapter last loaded.
  std::map<int, std::string> toolDataDic;
  // The plot-book lines of the last LoadPlotDataInfo, shared by all callers.
  static inline std::vector<PlotBookLocalData> PlotDataInfo;
  // Note id -> text + "#" + seconds; none until first asked after a language change.
  std::optional<std::map<std::string, std::string>> noteLineDic;

  // ---- start ----
  void awake() override { init(); }
  // Loads the interface texts into the world's text layer and fills the game's language
  // calls. Runs once; later calls do nothing.
  void init();
  bool hasInit() const { return hasInit_; }
  // The folder of the tables (default: assets/allLan). Setting it reloads the interface
  // texts once started, and drops the note lines.
  std::string tableFolder() const;
  void setTableFolder(std::string folder);

  // ---- texts ----
  // The name of the current language ("English").
  static std::string fontName();
  // The row's text in the current language (its column "m_" + fontName()).
  static std::string GetStrForMenu(const BaseMenu& row);

  // Tool texts of the running chapter: "ToolName_level" + the room manager's initial room
  // id (without a room manager, the game state's current chapter).
  void LoadToolInfo();
  void LoadToolInfo(const std::string& initRoomId);
  // The tool's text, "缺失" when there is none.
  std::string getToolLan(int id) const;
  // "drama" texts in row order.
  std::vector<std::string> LoadDramaInfo();
  // Refills PlotDataInfo from "plotBook" and returns it.
  static const std::vector<PlotBookLocalData>& LoadPlotDataInfo();
  // "guide" texts in row order: row n is the caption of tutorial step n.
  std::vector<std::string> LoadGuideDataInfo();
  // The note line "text#seconds" of `noteid` ("" for an empty, blank or unknown id).
  std::string LoadNoteLineDataInfo(const std::string& noteid);
  // Drops the note lines: the next LoadNoteLineDataInfo reads them in the current language.
  void refreshNoteLineDataInfo();

  // The seconds of a note line as written after its "#": the shortest form ("3.5", "3"),
  // whatever the locale.
  static std::string formatTime(float seconds);

 private:
  std::string pathOf(std::string_view asset) const;
  void loadUiTexts();

  std::string folder_;
  bool hasInit_ = false;
};
