/*
 * Checks the name given to --look while the options are parsed, and later finds it in the running
 * chapter, first among the close-ups, then among the room parts. The chapter is reached through
 * the room and camera managers' instances, not the world passed in.
 */
#include "app/room_look.h"

#include <algorithm>
#include <cctype>

#include "engine/util/log.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"

bool validLookName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '_';
         });
}

bool lookFromRoom(eng::World&, const std::string& name) {
  KestRoomManager* rooms = KestRoomManager::instance();
  if (!rooms) {
    eng::log::error("--look ", name, ": the scene holds no chapter");
    return false;
  }
  // Close-ups are searched first, so a name shared with a room part opens the close-up.
  for (auto& pop : rooms->allPopRoom)
    if (pop && pop->object()->name() == name) {
      rooms->ShowToolWin(name);
      return true;
    }
  BaseRoomPart* part = rooms->findPartById(name);
  KestCamerManager* rig = KestCamerManager::instance();
  if (!part || !rig) {
    eng::log::error("--look ", name, ": no room part or close-up of that name in this chapter");
    return false;
  }
  rig->gotoRoomOnNow(part);
  return true;
}
