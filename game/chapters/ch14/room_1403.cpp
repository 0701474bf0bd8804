/*
 * Carries the guide from the close-up to its end. turnOn at step 7 blocks going back and points at
 * the lock until it is finished; step0 ends the guide, lifts the block and readies the next item.
 * Live, it also shows the hint text, which hideInfoStep removes after kInfoTime.
 */
#include "game/chapters/ch14/room_1403.h"

#include "game/chapters/ch14/init_room14.h"
#include "game/core/game_manager.h"
#include "game/core/kest_manager.h"
#include "game/interaction/base_action_item.h"

VEL_REACTIONS(Room1403, BaseRoomPart, )
VEL_INVOKES(Room1403, BaseRoomPart, VEL_CALL(hideInfoStep))

namespace {
constexpr int kCloseUpSeen = 7;
constexpr int kLockText = 8;
constexpr int kHintText = 9;
}  // namespace

void Room1403::ready() {
  room_script::holdItem(*this, 1);
}

void Room1403::turnOn() {
  BaseActionItem* lock = room_script::itemOf(*this, 0);
  if (ch14::guideStep() == kCloseUpSeen && lock && !lock->hasFinish) {
    ch14::setBackAllowed(false);
    ch14::showGuide(kLockText);
    lock->showTip();
  }
  BaseRoomPart::turnOn();
}

void Room1403::step0(bool isNow) {
  BaseActionItem* next = room_script::itemOf(*this, 1);
  if (ch14::guideStep() < ch14::kGuideOver) {
    if (isNow) {
      GameManager* gm = GameManager::instance();
      if (gm) {
        gm->curHintAction = next;
        // The hint button comes back (its cool-down display instead, should one run).
        const KestManager* km = KestManager::existing();
        if (!km || km->canShowTipByCD) gm->resetHintBtn();
      }
      // Once this is set, neither turnOn's test for 7 nor the test above passes again, so the
      // guide does not repeat.
      ch14::setGuideStep(ch14::kGuideOver);
      ch14::showGuide(kHintText);
      if (gm) gm->tipForHintBtn();
      invoke("hideInfoStep", kInfoTime);
    } else {
      ch14::setGuideStep(ch14::kGuideOver);
    }
  }
  // Stands outside the guide test, so restored and later runs lift the block too.
  ch14::setBackAllowed(true);
  room_script::makeReady(next);
}

void Room1403::step1(bool isNow) { room_script::relay("14_0", 2, isNow); }

void Room1403::hideInfoStep() {
  ch14::hideGuide();
  if (GameManager* gm = GameManager::instance(); gm && gm->clickObj) gm->clickObj->setActive(false);
}
