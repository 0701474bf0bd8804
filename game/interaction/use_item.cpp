/*
 * Completes a step by spending a held tool. A drop and the hint's ghost flight both end in
 * applyTool, which tests the selection, uses the tool, shows the target and finishes the step.
 * showTip switches input off, so each way out of the hint has to switch it on again: a successful
 * applyTool, the flight's callback, or flyToolHere when no flight starts.
 */
#include "game/interaction/use_item.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/kest_data.h"
#include "game/interaction/inventory.h"
#include "game/room/kest_touch_manager.h"

void UseItem::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("itemId", itemId);
  v.field("needRotCamForHint", needRotCamForHint);
  v.field("needHideSelf", needHideSelf);
  v.field("hideObj", hideObj);
}

void UseItem::setShown(bool shown) {
  if (!needHideSelf) return;
  if (eng::SceneObject* o = hideObj.get()) {
    o->setActive(shown);
  } else if (eng::MeshRenderer* mesh = object()->getComponent<eng::MeshRenderer>()) {
    mesh->visible = shown;
  }
}

void UseItem::ready() { setShown(false); }

void UseItem::doSaveFinish() { setShown(true); }

bool UseItem::applyTool() {
  // Keeps a finished step from spending a second tool, for example when a hint flight arrives
  // after the step was completed.
  if (hasFinish) return false;
  Inventory* bar = Inventory::instance();
  // This first call is a pure test (use is false), so a wrong tool leaves the bar, the target and
  // the progress untouched.
  if (!bar || !bar->chooseRightItem(itemId, false)) return false;
  // The tool is gone exactly when the step is saved.
  KestData::ProgressChange change;
  bar->chooseRightItem(itemId, true);
  if (GameHooks::playPickUp) GameHooks::playPickUp();
  doSaveFinish();
  setCanClick();
  finishStep(true);
  return true;
}

BaseTouchObject* UseItem::onDown(const eng::Finger&) {
  applyTool();
  return nullptr;
}

bool UseItem::canShowTip() {
  Inventory* bar = Inventory::instance();
  // The bar check also remembers the slot it found, and tipForUseItem flies that slot's tool, so
  // this test has to come before showTip.
  return hasReady && saveIndex != -1 && bar && bar->checkCanUseToolById(itemId);
}

void UseItem::showTip() {
  setCanotClick();
  if (needRotCamForHint) {
    eng::Ref<UseItem> self(this);
    turnCameraForHint([self] {
      if (UseItem* me = self.get()) me->flyToolHere();
    });
  } else {
    flyToolHere();
  }
}

void UseItem::flyToolHere() {
  // The screen centre is the flight's destination when there is no touch camera to project the
  // target with.
  eng::Vec2 screen = world().platform().screenSize() * 0.5f;
  if (eng::Camera* c = KestTouchManager::touchCamera(world())) {
    const eng::Vec3 p = c->worldToScreenPoint(object()->position(), world().platform().screenSize());
    screen = eng::Vec2(p.x, p.y);
  }
  Inventory* bar = Inventory::instance();
  eng::Ref<UseItem> self(this);
  const bool started = bar && bar->tipForUseItem(itemId, screen, [self] {
    // Input comes back on even when the tool could not be applied after all.
    if (UseItem* me = self.get(); me && !me->applyTool()) me->setCanClick();
  });
  if (!started) setCanClick();
}
