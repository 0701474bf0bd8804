/*
 * Turns a touch on a chapter door into a scene change. The touch goes to enter, which first asks
 * whether the chapter exists, then, for levels above 1, whether its pack is ready, and only then
 * hands the target to the LevelChanger or to the static fields of Load. The camera move starts
 * last, once the scene change is under way. The free functions at the end apply the same chapter
 * check to a door room from outside.
 */
#include "game/frontend/goto_level_item.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/level_changer.h"
#include "game/frontend/load.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"

void GotoLevelItem::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("level", level);
  v.field("levelName", levelName);
  v.field("packIndex", packIndex);
}

// Without a pack manager a packed chapter counts as not in the game, so its door stays shut.
bool GotoLevelItem::chapterInGame() const {
  if (levelName.empty()) return false;
  if (packIndex <= 0) return world().hasScene(levelName);
  GameAssetPack* packs = GameAssetPack::Instance();
  return packs && packs->mayHoldScene(packIndex, levelName);
}

BaseTouchObject* GotoLevelItem::onDown(const eng::Finger&) {
  if (!enabled() || !hasReady) return nullptr;
  enter();
  return nullptr;
}

bool GotoLevelItem::enter() {
  if (!chapterInGame()) {
    eng::log::warning(object()->path(), " GotoLevelItem: the chapter \"", levelName, "\" (pack ", packIndex,
                      ") is not in the game; the door stays shut");
    return false;
  }
  LevelChanger* changer = LevelChanger::instance();
  // For a missing pack getReady also cancels a running download and opens the download window, so
  // it is asked only once the player really enters. Level 1 skips this check whatever its
  // packIndex.
  if (level > 1) {
    GameAssetPack* packs = GameAssetPack::Instance();
    if (!packs || !packs->getReady(packIndex)) {
      eng::log::warning("DownLevdddddddd>>>>>>>>>>>>>>", level);
      return false;
    }
    if (changer) {
      changer->FadeToSceneMenu(levelName, level, packIndex);
    } else {
      Load::SceneIndex = level;
      Load::SceneName = levelName;
      Load::packIndex = packIndex;
    }
  } else {
    // FadeToScene is given only the level, so the name and pack must be in Load before the call;
    // FadeToSceneMenu above receives all three.
    Load::SceneName = levelName;
    Load::packIndex = packIndex;
    if (changer) changer->FadeToScene(level);
    else Load::SceneIndex = level;
  }
  if (!changer) {
    // A scene without its fade still changes scene, without the cover.
    eng::log::error(object()->path(), " GotoLevelItem: no LevelChanger in the scene; loading \"", Load::kLoadScene,
                    "\" without a fade");
    world().loadScene(Load::kLoadScene);
  }
  // Reached only after every refusal has returned, so a door that did not open is left as it was.
  setCanotClick();
  BaseRoomPart* door = roomPart.get();
  BaseRoomPart* inside = door && !door->allGotoRoomPart.empty() ? door->allGotoRoomPart.front().get() : nullptr;
  KestCamerManager* rig = KestCamerManager::instance();
  if (inside && rig)
    rig->gotoRoomOn(inside, nullptr, kEnterMoveTime);
  else
    eng::log::warning(object()->path(), " GotoLevelItem: ",
                      !rig ? "no camera rig" : "the door room has no go-to part to move into",
                      "; the camera stays while the screen fades");
  // True even when the camera could not move: the scene change has already been started.
  return true;
}

GotoLevelItem* doorEntryOf(const BaseRoomPart* door) {
  if (!door) return nullptr;
  // The list may hold an empty reference in first place, so both cases are tested before the cast.
  if (door->allActionItem.empty() || !door->allActionItem.front()) {
    eng::log::error(door->object()->path(), " door room: no entry item (its first action item)");
    return nullptr;
  }
  auto* entry = dynamic_cast<GotoLevelItem*>(door->allActionItem.front().get());
  if (!entry)
    eng::log::error(door->object()->path(), " door room: the first action item ",
                    door->allActionItem.front()->object()->path(), " is not a GotoLevelItem");
  return entry;
}

// A null door gives false silently, while a door without a proper entry item logs an error on each
// call.
bool doorChapterInGame(const BaseRoomPart* door) {
  const GotoLevelItem* entry = doorEntryOf(door);
  return entry && entry->chapterInGame();
}
