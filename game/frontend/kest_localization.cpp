/*
 * Reads the game's text tables and picks the column of the current language for each row. init
 * loads the interface texts and fills the GameHooks callbacks, through which a language change
 * reaches the text layer, the note lines and the tutorial panel. Tool texts, plot lines and note
 * lines are kept in memory, while drama and guide texts are read from their tables on each call.
 * Only the note lines are dropped by the refresh hook; tool and plot texts keep the old language
 * until their load method is called again.
 */
#include "game/frontend/kest_localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "engine/files/assets.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/interaction/tutorial_info.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"

using eng::log::info;
using eng::log::warning;

namespace {

// The text layer switches to the names the game stores.
constexpr bool sameLanguageNames() {
  // Compared by position, because a language's index must mean the same in both lists. The count
  // check after the loop also fails the build when the text layer has an extra language.
  for (std::size_t i = 0; i < kLanNames.size(); ++i)
    if (std::string_view(kLanNames[i]) != eng::Localization::kLanguages[i]) return false;
  return kLanNames.size() == eng::Localization::kLanguageCount;
}
static_assert(sameLanguageNames(), "the text layer's languages must be the EnumLan names, in order");

// An empty string counts as blank. The unsigned char parameter matters: std::isspace is undefined
// for negative values, which bytes of UTF-8 text can be where char is signed.
bool isBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// An index outside the list falls back to entry 1, "English".
const char* KestLocalization::displayName(int lanIndex) {
  return lanIndex >= 0 && lanIndex < int(kLanDisplayNames.size()) ? kLanDisplayNames[std::size_t(lanIndex)]
                                                                   : kLanDisplayNames[1];
}

// ---- start ----

void KestLocalization::init() {
  // awake calls this too, so an explicit earlier call must not install everything twice.
  if (hasInit_) return;
  hasInit_ = true;
  loadUiTexts();
  // The callbacks capture nothing and look the singleton up on each call, so they hold no pointer
  // that could outlive it; when existing() gives null they do nothing, or answer false here.
  GameHooks::hasLocalisation = [] {
    KestLocalization* k = existing();
    return k && k->world().localization().isActive();
  };
  GameHooks::applyLanguage = [](const std::string& name) {
    if (KestLocalization* k = existing()) k->world().localization().setLanguage(name);
  };
  // After every language change: the note lines are read again when next asked for, and a
  // guide text on the screen is shown in the new language at once (also once the guide is
  // over, when its last words may still be up).
  GameHooks::refreshNoteLineDataInfo = [] {
    KestLocalization* k = existing();
    if (!k) return;
    k->refreshNoteLineDataInfo();
    if (TutorialInfo* panel = TutorialInfo::instance(); panel && panel->shownStep() >= 0)
      TutorialInfo::setInfoArr(k->LoadGuideDataInfo());
  };
  GameHooks::loadGuideDataInfo = [] {
    if (KestLocalization* k = existing()) TutorialInfo::setInfoArr(k->LoadGuideDataInfo());
  };
}

std::string KestLocalization::tableFolder() const {
  if (!folder_.empty()) return folder_;
  return (std::filesystem::path(eng::assets::root()) / "allLan").string();
}

void KestLocalization::setTableFolder(std::string folder) {
  // The folder must change before loadUiTexts, which builds its path from it. Before init only the
  // name is stored and init does the loading; an empty name brings back the default folder.
  folder_ = std::move(folder);
  noteLineDic.reset();
  if (hasInit_) loadUiTexts();
}

std::string KestLocalization::pathOf(std::string_view asset) const {
  return lan_tables::tablePath(tableFolder(), asset);
}

void KestLocalization::loadUiTexts() { world().localization().load(pathOf(kUiTable)); }

// ---- texts ----

std::string KestLocalization::fontName() {
  KestData* data = KestData::Instance();
  return data ? lanName(data->nowLan) : lanName(EnumLan::English);
}

std::string KestLocalization::GetStrForMenu(const BaseMenu& row) {
  // A row without the current language's column gives an empty text; no other language is tried.
  const std::string* text = row.column("m_" + fontName());
  return text ? *text : std::string();
}

void KestLocalization::LoadToolInfo() {
  std::string roomId;
  // A room manager whose initRoom is not set also takes the fallback to the current chapter
  // number.
  if (KestRoomManager* rooms = KestRoomManager::instance(); rooms && rooms->initRoom) {
    roomId = rooms->initRoom->id;
  } else {
    KestData* data = KestData::Instance();
    roomId = std::to_string(data ? data->curLevel : 0);
    info("KestLocalization LoadToolInfo: no room manager; the tools of chapter ", roomId);
  }
  LoadToolInfo(roomId);
}

void KestLocalization::LoadToolInfo(const std::string& initRoomId) {
  // Cleared before loading, so with a missing table getToolLan answers "缺失" instead of a text from
  // the previous chapter.
  toolDataDic.clear();
  auto table = lan_tables::load<ToolMenu>(pathOf("ToolName_level" + initRoomId));
  info(">>>>>", fontName());
  if (!table) {
    warning(" 缺少道具描述文件 ");
    return;
  }
  // emplace keeps the first row when an id occurs twice.
  for (const ToolMenu& row : table->menus) toolDataDic.emplace(row.m_id, GetStrForMenu(row));
}

std::string KestLocalization::getToolLan(int id) const {
  auto it = toolDataDic.find(id);
  return it != toolDataDic.end() ? it->second : std::string("缺失");
}

std::vector<std::string> KestLocalization::LoadDramaInfo() {
  std::vector<std::string> out;
  auto table = lan_tables::load<DramaMenu>(pathOf("drama"));
  if (!table) {
    warning(" 缺少指引文件 ");
    return out;
  }
  for (const DramaMenu& row : table->menus) out.push_back(GetStrForMenu(row));
  return out;
}

// The returned reference is to the shared static list, which the next call clears and refills, so
// a caller that needs the lines for longer must copy them. Being static, it has to find the table
// folder through the singleton, or use the default one without it.
const std::vector<PlotBookLocalData>& KestLocalization::LoadPlotDataInfo() {
  PlotDataInfo.clear();
  KestLocalization* self = Instance();
  const std::string folder = self ? self->tableFolder() : (std::filesystem::path(eng::assets::root()) / "allLan").string();
  auto table = lan_tables::load<PlotBookMenu>(lan_tables::tablePath(folder, "plotBook"));
  if (!table) {
    warning(" 缺少台词文件 ");
    return PlotDataInfo;
  }
  for (const PlotBookMenu& row : table->menus) PlotDataInfo.push_back({row.m_id, row.m_level, GetStrForMenu(row)});
  return PlotDataInfo;
}

std::vector<std::string> KestLocalization::LoadGuideDataInfo() {
  std::vector<std::string> out;
  auto table = lan_tables::load<GuideMenu>(pathOf("guide"));
  if (!table) {
    warning(" 缺少指引文件 ");
    return out;
  }
  for (const GuideMenu& row : table->menus) out.push_back(GetStrForMenu(row));
  return out;
}

std::string KestLocalization::formatTime(float seconds) {
  char buf[64];
  // to_chars writes no terminating zero, so the string is built from the returned end pointer.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string KestLocalization::LoadNoteLineDataInfo(const std::string& noteid) {
  if (!noteLineDic) {
    // The map is created before the table is read, so a missing table is remembered as an empty
    // map and the warning is not repeated on every lookup.
    noteLineDic.emplace();
    if (auto table = lan_tables::load<IdBaseMenu>(pathOf("noteLine"))) {
      // A row with text "Run" and time 3.5 is stored as "Run#3.5".
      for (const IdBaseMenu& row : table->menus)
        noteLineDic->emplace(row.m_id, GetStrForMenu(row) + "#" + formatTime(row.m_time));
    } else {
      warning("剧情提示文本没有找到 ");
    }
  }
  // Tested after the load, so even a blank id fills the note lines.
  if (isBlank(noteid)) return std::string();
  auto it = noteLineDic->find(noteid);
  return it != noteLineDic->end() ? it->second : std::string();
}

void KestLocalization::refreshNoteLineDataInfo() {
  if (noteLineDic) noteLineDic->clear();
  // The reset is what triggers a new read: an empty map that still exists would count as loaded,
  // and every id would give "".
  noteLineDic.reset();
}
