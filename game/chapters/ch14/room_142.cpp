#include "game/chapters/ch14/room_142.h"

#include <functional>

#include "engine/scene/world.h"
#include "game/chapters/ch14/finger_obj_in.h"
#include "game/chapters/ch14/init_room14.h"
#include "game/frontend/audio_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"

VEL_REACTIONS(Room142, BaseRoomPart, )
VEL_INVOKES(Room142, BaseRoomPart, VEL_CALL(moveKey) VEL_CALL(moveKeyEnd))

namespace {
constexpr int kBoxEntered = 3;
constexpr int kKeyRaised = 4;
constexpr int kKeyTaken = 6;
constexpr int kKeyTakenText = 5;

const eng::Vec3 kCatchTurn{-3, 0, 0};
const eng::Vec3 kLidTurn{-50, 0, 0};
const eng::Vec3 kCloseTurn{53, 0, 0};

// Runs `fn` when the tween ends, whether it finishes or is killed (now when there is none):
// the key must come up even when the lid's or the holder's tween is cut short, or the box,
// whose back is blocked until the key is taken, could not be left.
void whenEnded(const eng::TweenHandle& tween, eng::World& world, std::function<void()> fn) {
  if (tween.valid())
    world.tweens().whenAll({tween.id()}, std::move(fn));
  else
    fn();
}
}  // namespace

void Room142::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("topC", topC);
  v.field("getMc", getMc);
}

void Room142::ready() {
  for (std::size_t i : {1u, 2u})
    room_script::holdItem(*this, i);
}

void Room142::turnOn() {
  int t = ch14::guideStep();
  if (t == 0) {
    ch14::setGuideStep(kBoxEntered);
    t = kBoxEntered;
  }
  if (t <= kKeyRaised) {
    ch14::showGuide(t);
    ch14::setBackAllowed(false);
  }
  if (t == kBoxEntered) {
    for (std::size_t i : {0u, 1u}) {
      BaseActionItem* a = room_script::itemOf(*this, i);
      if (a && !a->hasFinish) {
        a->showTip();
        break;
      }
    }
  }
  BaseRoomPart::turnOn();
}

void Room142::turnOff() {
  ch14::hideGuide();
  if (ch14::guideStep() == kKeyTaken)
    if (FingerObjIn* finger = FingerObjIn::instance()) finger->hide();
  BaseRoomPart::turnOff();
}

void Room142::step0(bool isNow) {
  BaseActionItem* handle = room_script::itemOf(*this, 1);
  room_script::makeReady(handle);
  if (!isNow) {
    room_script::turnBy(topC.get(), kCatchTurn, 0, 0, false);
    return;
  }
  if (ch14::guideStep() == kBoxEntered && handle) handle->showTip();
  playSnd("varn_metal_open");
  room_script::turnBy(topC.get(), kCatchTurn, 0.25f, 0.2f, true, eng::Ease::OutBack);
}

void Room142::step1(bool isNow) {
  if (!isNow) {
    room_script::turnBy(topC.get(), kLidTurn, 0, 0, false);
    room_script::moveAxis(getMc.get(), 1, kKeyHeight, 0, 0, false);
    room_script::makeReady(room_script::itemOf(*this, 2));
    if (ch14::guideStep() == kBoxEntered) ch14::setGuideStep(kKeyRaised);
    return;
  }
  if (ch14::guideStep() == kBoxEntered) {
    ch14::hideGuide();
    // At once, not when the key is up: a stop while it rises must not leave the guide at 3.
    ch14::setGuideStep(kKeyRaised);
  }
  playSnd("varn_metal_open_slider_short");
  eng::Ref<Room142> self(this);
  whenEnded(room_script::turnBy(topC.get(), kLidTurn, 0.3f, 0, true, eng::Ease::OutBack), world(), [self] {
    if (self) self->moveKey();
  });
  // The handle's slide sound, should it still be looping.
  if (AudioManager* audio = AudioManager::existing()) audio->DisposLoopSnd("varn_metal_slider_loop");
}

void Room142::moveKey() {
  playSnd("varn_stone_move");
  eng::Ref<Room142> self(this);
  whenEnded(room_script::moveAxis(getMc.get(), 1, kKeyHeight, 1.3f, 0.15f, true), world(), [self] {
    if (self) self->moveKeyEnd();
  });
}

void Room142::moveKeyEnd() {
  // Up, also when its rise was cut short.
  room_script::moveAxis(getMc.get(), 1, kKeyHeight, 0, 0, false);
  room_script::makeReady(room_script::itemOf(*this, 2));
  if (ch14::guideStep() == kKeyRaised && room_script::isCurrent(*this)) ch14::showGuide(kKeyRaised);
}

void Room142::step2(bool isNow) {
  if (!isNow) {
    room_script::turnBy(topC.get(), kCloseTurn, 0, 0, false);
    if (ch14::guideStep() < kKeyTaken) ch14::setGuideStep(kKeyTaken);
    return;
  }
  // t is 4 here; 3 only after a save of an older build (the catch slid at 3).
  if (ch14::guideStep() <= kKeyRaised) {
    if (Inventory* bar = Inventory::instance()) bar->canUseItem = false;
    ch14::setGuideStep(kKeyTaken);
    ch14::showGuide(kKeyTakenText);
    if (FingerObjIn* finger = FingerObjIn::instance()) finger->show();
    ch14::setBackAllowed(true);
  }
  eng::Ref<Room142> self(this);
  room_script::then(room_script::turnBy(topC.get(), kCloseTurn, 1.25f, 0.55f, true), [self] {
    if (self) self->playSnd("varn_metal_hit");
  });
}
