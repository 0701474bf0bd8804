/*
 * Runs the menu's first room. Turning it on lowers the look sensitivity and then takes one of two
 * paths, chosen by needShowOpenLvlOnInit in KestData: show and fade in the title, or hide its
 * controls and jump the camera to the door of the finished chapter. Turning it off restores the
 * normal sensitivity. The options window is built on first request and reused after that.
 */
#include "game/frontend/init_room0.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/room/kest_camer_manager.h"

VEL_INVOKES(InitRoom0, BaseRoomPart, VEL_CALL(showOption))

void fadeImagesUnder(eng::SceneObject* root, float alpha, float seconds) {
  if (!root) return;
  for (eng::UiImage* img : root->getComponentsInChildren<eng::UiImage>(true)) {
    // Running tweens go first, or an older fade would keep writing the same alpha against the new
    // one. This stops every tween registered on the image, not just fades.
    img->world().tweens().killAll(img);
    eng::tweenAlpha(img, alpha, seconds);
  }
}

void setShown(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void InitRoom0::fields(eng::FieldVisitor& v) {
  BaseRoomPart::fields(v);
  v.field("optionCont", optionCont);
  v.field("option", option);
  v.field("popUI", popUI);
  v.field("uiCont", uiCont);
  v.field("btnCont", btnCont);
  v.field("an0", an0);
  v.field("an1", an1);
  v.field("fadeTime", fadeTime);
}

void InitRoom0::turnOn() {
  KestCamerManager* rig = KestCamerManager::instance();
  // Set before any camera jump below, so that if turnOff runs during the jump its room value is
  // the one that stays.
  if (rig) rig->xSensitivity = rig->ySensitivity = kTitleSensitivity;
  KestData* data = KestData::Instance();
  if (data && data->needShowOpenLvlOnInit) {
    setShown(btnCont.get(), false);
    setShown(uiCont.get(), false);
    BaseRoomPart* hall = allGotoRoomPart.empty() ? nullptr : allGotoRoomPart.front().get();
    // maxLevel counts from 1 and the hall's doors from 0: maxLevel 3 picks door 2, the third
    // entry. A maxLevel of 0 gives -1, which is rejected before the cast to size_t would turn it
    // into a huge index.
    const int door = data->maxLevel - 1;
    BaseRoomPart* finished = hall && door >= 0 && static_cast<std::size_t>(door) < hall->allGotoRoomPart.size()
                                 ? hall->allGotoRoomPart[static_cast<std::size_t>(door)].get()
                                 : nullptr;
    if (finished && rig)
      rig->gotoRoomOnNow(finished);
    else if (!rig)
      eng::log::error(object()->path(), " InitRoom0: no camera rig to place at the finished chapter's door");
    else
      eng::log::error(object()->path(), " InitRoom0: no door ", door, " in the hall (its first go-to part); ",
                      "the camera stays at the title");
  } else {
    // Objects are activated before the fade starts; references left unset in the scene are skipped
    // by setShown.
    setShown(uiCont.get(), true);
    setShown(btnCont.get(), true);
    setShown(an0.get(), true);
    setShown(an1.get(), true);
    fadeImagesUnder(uiCont.get(), 1, fadeTime);
  }
  // The camera may have left for a door room above; the hall is turned on only from here.
  if (!rig || rig->curRoom.get() == this) BaseRoomPart::turnOn();
}

void InitRoom0::turnOff() {
  if (KestCamerManager* rig = KestCamerManager::instance()) rig->xSensitivity = rig->ySensitivity = kRoomSensitivity;
  BaseRoomPart::turnOff();
}

void InitRoom0::showOption() {
  // A failed creation leaves option null, so the next call tries again. If option is already set,
  // the template name is not needed.
  if (!option) {
    if (optionCont.empty()) {
      eng::log::error(object()->path(), " InitRoom0.showOption: optionCont names no template");
      return;
    }
    option = world().instantiate(optionCont, popUI.get());
    if (!option) {
      eng::log::error(object()->path(), " InitRoom0.showOption: the template \"", optionCont,
                      "\" could not be made");
      return;
    }
  }
  option->setActive(true);
  // A window without a "show" operation is simply left active.
  if (eng::Component* c = option->componentWithOperation("show")) c->invokeNow("show");
}
