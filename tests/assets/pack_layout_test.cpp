// The content packs' sources lie as the menu room's doors say: each door of a packed chapter
// names the scene and pack that the pack's pack.json lists for its chapter, and each chapter a
// pack lists has its door.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/frontend/goto_level_item.h"
#include "game/register_game.h"
#include "tools/packtool/pack_chapters.h"

namespace {

const std::string kAssets = std::string(VELLAMAR_SOURCE_DIR) + "/assets/";

// Holds copies and no pointers, because the world the doors are read from is gone when menuDoors
// returns.
struct Door {
  std::string path, levelName;
  int level = 0, packIndex = 0;
};

std::vector<Door> menuDoors() {
  std::vector<Door> doors;
  eng::MemoryStore store;
  // Set before the world is made and cleared after the inner block has destroyed it, so that the
  // store outlives the world that uses it.
  SaveLocalData::setStore(&store);
  {
    eng::HeadlessPlatform platform;
    eng::World world(platform, &store);
    registerGameTypes();
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failed load the clean-up below still runs, and the caller's count of five doors fails.
    EXPECT_TRUE(world.loadSceneFile(kAssets + "scenes/SelectScene.json"));
    for (auto& root : world.roots())
      for (GotoLevelItem* g : root->getComponentsInChildren<GotoLevelItem>(true))
        doors.push_back({g->object()->path(), g->levelName, g->level, g->packIndex});
  }
  SaveLocalData::setStore(nullptr);
  GameHooks::reset();
  return doors;
}

TEST(PackLayout, TheDoorsAndThePacksChapterListsAgree) {
  const std::vector<Door> doors = menuDoors();
  ASSERT_EQ(doors.size(), 5u);
  std::map<int, std::vector<packtool::PackChapter>> packs;
  for (int n = 1; n <= 4; ++n) {
    std::string problem;
    const auto chapters = packtool::readPackChapters(kAssets + "packs/pack" + std::to_string(n), problem);
    ASSERT_TRUE(chapters) << problem;
    packs[n] = *chapters;
  }
  int packed = 0;
  for (const Door& d : doors) {
    SCOPED_TRACE(d.path);
    const int chapter = 13 + d.level;  // level 1 is chapter 14
    if (d.packIndex <= 0) {
      EXPECT_EQ(chapter, 14) << "only the first chapter is in the base game";
      continue;
    }
    ++packed;
    // Comes before packs[d.packIndex], which would otherwise add an empty list for an unknown
    // pack.
    ASSERT_TRUE(packs.count(d.packIndex)) << "pack " << d.packIndex << " has no source folder";
    const std::vector<packtool::PackChapter>& listed = packs[d.packIndex];
    EXPECT_NE(std::find(listed.begin(), listed.end(), packtool::PackChapter{chapter, d.level, d.levelName}),
              listed.end())
        << "pack" << d.packIndex << "/pack.json does not list chapter " << chapter << " (level " << d.level << ", "
        << d.levelName << ")";
  }
  // Five doors, less the one to chapter 14 in the base game.
  EXPECT_EQ(packed, 4);
  std::size_t listedInAll = 0;
  for (auto& [n, listed] : packs) listedInAll += listed.size();
  // Each packed door was looked up in its pack's list above, so a larger total here means an entry
  // without a door.
  EXPECT_EQ(listedInAll, std::size_t(packed)) << "a pack lists a chapter that no door leads to";
}

}  // namespace
