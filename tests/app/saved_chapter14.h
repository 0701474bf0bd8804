#pragma once
// A chapter's saved game as the built game leaves it in a data folder, for the tests that run
// the game: the steps' tools read from the chapter's scene (chapter 14's from the game's
// scenes, chapter 15's from its built content pack), and the settings file read straight with
// SQLite (its soundness, the chapter's progress and the finished chapters) while no game runs
// on it. Every helper is about chapter 14 unless it is given another chapter.
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/core/tool_data.h"
#include "game/register_game.h"
#include "game/room/kest_room_manager.h"
#include "tests/game/interaction/step_tools.h"
#include "tests/support/pack_scene.h"
#include "tests/support/log_capture.h"

namespace saved14 {

inline const std::string kChapter14Scene = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
inline constexpr int kChapter = 14;

// A chapter as the game names it: its number, its scene (the --autoplay name), the count of
// finished chapters its end records, and the content pack it comes in ("" for the game's own).
struct SavedChapter {
  int chapter;
  const char* scene;
  int ordinal;
  const char* pack;
  // Where its scene is for the tests: the game's scene file, or the built pack.
  std::string source() const {
    return *pack ? vtest::kBuiltPacks + "/" + pack + ".zip" : kChapter14Scene;
  }
};
inline constexpr SavedChapter kCh14{14, "chapter14", 1, ""};
inline constexpr SavedChapter kCh15{15, "chapter15", 2, "pack1"};

// ---- the chapter's steps, read from its scene ----

inline vtest::StepTools chapterStepTools(const SavedChapter& c = kCh14) {
  vtest::LogCapture quiet;  // the chapter's start without its text tables says so; not wanted here
  const auto tools = ToolData::curToolArr;
  eng::SettingsStore* oldStore = SaveLocalData::store();
  vtest::StepTools out;
  {
    eng::MemoryStore store;
    SaveLocalData::setStore(&store);
    eng::HeadlessPlatform platform;
    eng::World world(platform, &store);
    registerGameTypes();
    const bool loaded = *c.pack ? vtest::addBuiltPack(world, c.pack) && world.loadScene(c.scene)
                                : world.loadSceneFile(kChapter14Scene);
    if (loaded) {
      eng::Ref<GameManager> gm(world.findComponent<GameManager>(true));
      eng::Ref<KestRoomManager> rm(world.findComponent<KestRoomManager>(true));
      for (int i = 0; i < 600 && !chapterHasStarted(gm.get(), rm.get()); ++i) world.step(1.0f / 60);
      if (gm) out = vtest::StepTools::of(*gm);
    }
  }
  SaveLocalData::setStore(oldStore);
  ToolData::curToolArr = tools;
  return out;
}

// ---- the stored state, read straight from the file ----

// The stored state, as SQLite reads it (absent keys are nullopt).
struct Stored {
  bool exists = false;
  std::string integrity;                 // "ok" for a sound file
  std::optional<std::vector<int>> steps;  // "finishStepArr" + chapter
  std::optional<std::vector<int>> tools;  // "getToolArr" + chapter
  int maxLevel = 0;
  std::string problem;  // what could not be read
};

inline std::vector<int> barInts(const std::string& text) {
  std::vector<int> out;
  if (text.empty()) return out;
  std::stringstream ss(text);
  for (std::string part; std::getline(ss, part, '|');) {
    int v = 0;
    std::from_chars(part.data(), part.data() + part.size(), v);
    out.push_back(v);
  }
  return out;
}

inline Stored readStored(const std::string& dataDir, const SavedChapter& c = kCh14) {
  Stored s;
  const std::string path = dataDir + "/settings.db";
  if (!std::filesystem::exists(path)) return s;
  s.exists = true;
  sqlite3* db = nullptr;
  // Opened for writing as the game's next start opens it: a journal a kill left behind may
  // need its recovery, which only a writer may run (it changes no value).
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    s.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return s;
  }
  // Closed without folding the journal into the file: the next start finds it as the kill
  // left it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto rows = [&](const char* sql, auto&& each) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      s.problem = std::string(sql) + ": " + sqlite3_errmsg(db);
      return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) each(st);
    sqlite3_finalize(st);
  };
  rows("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
    s.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  });
  // A store killed before its first table holds no game yet.
  bool hasTable = false;
  rows("SELECT 1 FROM sqlite_master WHERE name = 'kv'", [&](sqlite3_stmt*) { hasTable = true; });
  if (hasTable) {
    const std::string sql = "SELECT key, ival, sval FROM kv WHERE key IN ('" + KestData::stepKey(c.chapter) + "', '" +
                            KestData::toolKey(c.chapter) + "', 'maxLevel')";
    rows(sql.c_str(),
         [&](sqlite3_stmt* st) {
           const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
           const unsigned char* text = sqlite3_column_text(st, 2);
           const std::string sval = text ? reinterpret_cast<const char*>(text) : "";
           if (key == "maxLevel") s.maxLevel = sqlite3_column_int(st, 1);
           if (key == KestData::stepKey(c.chapter)) s.steps = barInts(sval);
           if (key == KestData::toolKey(c.chapter)) s.tools = barInts(sval);
         });
  }
  sqlite3_close(db);
  return s;
}

// Writes a chapter's progress into a data folder's settings file as a game would have stored
// it (an empty list deletes its key). False when the file cannot be written.
inline bool writeProgress(const std::string& dataDir, const std::vector<int>& steps, const std::vector<int>& tools,
                          const SavedChapter& c = kCh14) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2((dataDir + "/settings.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  auto put = [&](const std::string& key, const std::vector<int>& v) {
    std::string text;
    for (std::size_t i = 0; i < v.size(); ++i) text += (i ? "|" : "") + std::to_string(v[i]);
    sqlite3_stmt* st = nullptr;
    const char* sql = v.empty() ? "DELETE FROM kv WHERE key = ?1"
                                : "INSERT OR REPLACE INTO kv(key, kind, ival, sval) VALUES(?1, 2, NULL, ?2)";
    ok = ok && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (st) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (!v.empty()) sqlite3_bind_text(st, 2, text.c_str(), -1, SQLITE_TRANSIENT);
      ok = sqlite3_step(st) == SQLITE_DONE && ok;
      sqlite3_finalize(st);
    }
  };
  put(KestData::stepKey(c.chapter), steps);
  put(KestData::toolKey(c.chapter), tools);
  sqlite3_close(db);
  return ok;
}

inline std::string joined(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
  return "[" + s + "]";
}

// The tools (sorted) of a stored state and whether they are what its saved steps imply; a
// state without progress holds no tools.
inline bool toolsAgree(const Stored& s, const vtest::StepTools& plan, std::string* why = nullptr) {
  std::vector<int> held = s.tools.value_or(std::vector<int>{});
  std::sort(held.begin(), held.end());
  const std::vector<int> steps = s.steps.value_or(std::vector<int>{});
  const std::vector<int> expected = plan.heldAfter(steps);
  const bool ok = held == expected && std::adjacent_find(held.begin(), held.end()) == held.end();
  if (!ok && why) *why = "tools held " + joined(held) + ", the saved steps " + joined(steps) + " give " + joined(expected);
  return ok;
}

}  // namespace saved14
