/*
 * Decides each frame whether going back is possible and moves the button's canvas group toward
 * that answer, at once in awake() and as a fade in lateUpdate().
 */
#include "game/room/room_back_btn.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/ui_canvas_group.h"
#include "game/core/game_manager.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"

bool RoomBackBtn::canGoBack() {
  const GameManager* gm = GameManager::instance();
  const KestCamerManager* rig = KestCamerManager::instance();
  if (!gm || !gm->canBack || !rig) return false;
  const BaseRoomPart* part = rig->curRoom.get();
  if (!part || !part->canBack) return false;
  const KestRoomManager* rooms = KestRoomManager::instance();
  const KestTouchManager* touch = KestTouchManager::instance();
  // Tested before the room tree, since a close-up opened from the initial room can be closed
  // although that room has nowhere to go back to.
  if ((touch && !touch->isMain) || (rooms && rooms->curPopRoom)) return true;  // it closes the close-up
  const BaseRoomPart* first = rooms && rooms->initRoom ? rooms->initRoom.get() : rig->initRoom.get();
  return part != first && part->parentRoomPart;
}

void RoomBackBtn::awake() {
  group_ = object()->getComponent<eng::UiCanvasGroup>();
  if (!group_) group_ = object()->addComponent<eng::UiCanvasGroup>();
  apply(canGoBack(), true);
}

void RoomBackBtn::lateUpdate() { apply(canGoBack(), false); }

void RoomBackBtn::apply(bool show, bool now) {
  shown_ = show;
  eng::UiCanvasGroup* g = group_.get();
  if (!g) return;
  // Pressable the moment it should be, whatever the fade shows.
  g->interactable = g->blocksRaycasts = show;
  const float target = show ? 1.0f : 0.0f;
  // Unscaled time keeps the fade independent of the game's time scale. A 0.02 s frame gives a step
  // of 0.1, so a full fade takes about ten frames, and min and max stop it at the target.
  const float step = now ? 1.0f : world().time().unscaledDeltaTime / kFadeTime;
  g->alpha = g->alpha < target ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
}
