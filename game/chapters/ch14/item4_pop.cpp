/*
 * Plays the casket's opening as a chain in which each move starts the next: step0 brings the
 * casket to rest, moveBg slides the lid, moveGouzi turns the hooks. Input is off from step0 until
 * moveGouzi. step1 then uses the casket up, blocks input again and leaves the closing to a delayed
 * goBack. A restored step0 skips the chain and sets the end poses.
 */
#include "game/chapters/ch14/item4_pop.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/frontend/audio_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/interaction/inventory.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"
#include "game/room/room_script.h"

VEL_REACTIONS(Item4Pop, BaseRoomPart, )
VEL_INVOKES(Item4Pop, BaseRoomPart, VEL_CALL(moveBg) VEL_CALL(moveGouzi) VEL_CALL(goBack))

namespace {
constexpr int kCasket = 4;
const eng::Vec3 kOutRot{-20, 0, 0};
const eng::Vec3 kIntRot{0, 45, 0};
const eng::Vec3 kDoorTurn{90, 0, 0};
const eng::Vec3 kHookTurn{-30, 0, 0};
constexpr float kRestTime = 0.45f;
constexpr float kBgTime = 1.25f;
constexpr float kDoorTime = 1;
constexpr float kHookTime = 0.55f;
}  // namespace

void Item4Pop::fields(eng::FieldVisitor& v) {
  BasePopRoomPart::fields(v);
  v.field("bg", bg);
  v.field("men", men);
  v.field("allGouzi", allGouzi);
}

void Item4Pop::ready() {
  // These must be set before the base ready, which may replace them with the scene's own values.
  outRot = kOutRot;
  intRot = kIntRot;
  room_script::holdItem(*this, 1);
  BasePopRoomPart::ready();
}

void Item4Pop::step0(bool isNow) {
  room_script::makeReady(room_script::itemOf(*this, 1));
  if (!isNow) {
    if (children) {
      // A rotation tween still running would overwrite the rest rotation set next.
      world().tweens().killAll(children.get());
      children->setLocalRotation(eng::Quat(1, 0, 0, 0));
    }
    room_script::moveAxis(bg.get(), 1, kBgOpenY, 0, 0, false);
    room_script::turnBy(men.get(), kDoorTurn, 0, 0, false);
    for (auto& hook : allGouzi) room_script::turnBy(hook.get(), kHookTurn, 0, 0, false);
    return;
  }
  setCanotClick();
  // The finger's turn stops where it is; the casket goes back to rest.
  isRot = isDrag = false;
  eng::TweenHandle rest;
  if (children) rest = world().tweens().localRotateTo(children.get(), eng::Vec3(0.0f), kRestTime);
  eng::Ref<Item4Pop> self(this);
  room_script::then(rest, [self] {
    if (self) self->moveBg();
  });
}

void Item4Pop::moveBg() {
  if (AudioManager* audio = AudioManager::existing()) openSnd = audio->PlayNewSound("varn_stone_metal_rot_slider");
  room_script::turnBy(men.get(), kDoorTurn, kDoorTime, 0, true);
  eng::Ref<Item4Pop> self(this);
  // The chain hangs on the slide because it is the longer move: 1.25 s against the door's 1 s, so
  // the door is already open when the hooks start.
  room_script::then(room_script::moveAxis(bg.get(), 1, kBgOpenY, kBgTime, 0, true), [self] {
    if (self) self->moveGouzi();
  });
}

void Item4Pop::moveGouzi() {
  if (openSnd) {
    openSnd->Finish();
    openSnd = nullptr;
  }
  playSnd("varn_hit_limit_0");
  for (auto& hook : allGouzi) room_script::turnBy(hook.get(), kHookTurn, kHookTime, 0, true);
  // Input returns as the hooks begin their 0.55 s turn, not when they finish it.
  setCanClick();
}

void Item4Pop::step1(bool isNow) {
  if (!isNow) return;  // the casket is already gone from the saved tools
  if (Inventory* bar = Inventory::instance()) bar->useToolById(kCasket);
  setCanotClick();
  invoke("goBack", kCloseDelay);
}

void Item4Pop::goBack() {
  // Input comes back before the test below, so it is not left off when the close-up was closed
  // during the 0.5 s delay.
  setCanClick();
  KestRoomManager* rm = KestRoomManager::instance();
  if (!rm || rm->curPopRoom.get() != this) return;  // closed already: nothing to go back from
  // The back control's close of a close-up, without the guide's gate: the casket is gone,
  // so its close-up may not stay open.
  if (KestTouchManager* touch = KestTouchManager::instance()) {
    touch->backDone();
    touch->needBackPop();
  } else {
    rm->backToMain();
  }
}
