/*
 * Walks the guide through this close-up: opening it at step 6 moves the guide to 7, blocks going
 * back and schedules showInfo, which lifts the block. A showInfo still pending therefore means the
 * block is held, and turnOff relies on that.
 */
#include "game/chapters/ch14/item0_pop.h"

#include "game/chapters/ch14/init_room14.h"
#include "game/core/game_manager.h"

VEL_REACTIONS(Item0Pop, BaseRoomPart, )
VEL_INVOKES(Item0Pop, BaseRoomPart, VEL_CALL(showInfo))

namespace {
constexpr int kKeyTaken = 6;
constexpr int kCloseUpSeen = 7;
}  // namespace

void Item0Pop::fields(eng::FieldVisitor& v) {
  BasePopRoomPart::fields(v);
  v.field("tipObj", tipObj);
}

void Item0Pop::turnOn() {
  if (ch14::guideStep() == kKeyTaken) {
    if (tipObj) tipObj->setActive(true);
    ch14::hideGuide();
    // With the step at 7, opening the close-up again takes the else branch, so the pointer and the
    // wait come once.
    ch14::setGuideStep(kCloseUpSeen);
    ch14::setBackAllowed(false);
    if (GameManager* gm = GameManager::instance()) gm->hideBackBtn();
    cancelInvoke("showInfo");
    invoke("showInfo", kInfoDelay);
  } else if (tipObj) {
    tipObj->setActive(false);
  }
  BasePopRoomPart::turnOn();
}

void Item0Pop::turnOff() {
  if (isInvoking("showInfo")) {
    cancelInvoke("showInfo");
    ch14::setBackAllowed(true);
  }
  if (ch14::guideStep() == kCloseUpSeen) ch14::hideGuide();
  BasePopRoomPart::turnOff();
}

void Item0Pop::showInfo() {
  ch14::showGuide(kCloseUpSeen);
  if (GameManager* gm = GameManager::instance()) {
    // Shown first: the marker goes to where the button is.
    gm->showBackBtn();
    gm->tipForBackBtn();
  }
  ch14::setBackAllowed(true);
}
