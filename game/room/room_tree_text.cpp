/*
 * Builds a text listing of the registered room parts, indented by depth, with their on or off
 * state and the current part marked.
 */
#include "game/room/room_tree_text.h"

#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"

std::string roomTreeText() {
  std::string out;
  KestRoomManager* rm = KestRoomManager::instance();
  if (!rm) return "no room manager in this scene\n";
  for (auto& ref : rm->allRoomPart) {
    BaseRoomPart* p = ref.get();
    if (!p) continue;
    // An idPath of 3 entries gives depth 2, so four spaces.
    const std::size_t depth = p->isPop ? 0 : (p->idPath.empty() ? 0 : p->idPath.size() - 1);
    out += std::string(depth * 2, ' ') + p->id + " " + p->type + " " + (p->enabled() ? "on" : "off");
    if (rm->curRoom == p) out += " (current)";
    out += "\n";
  }
  return out;
}
