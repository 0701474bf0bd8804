/*
 * Picks one of two hints when showTip() runs. At the guide step, demonstrate() and
 * demonstrationArrived() call each other through the bar's flight callback, forming a loop that
 * never applies the tool. At other steps a single flight ends in tipOver(), which uses UseItem's
 * normal path.
 */
#include "game/interaction/use_item_for_tip.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/interaction/inventory.h"
#include "game/room/kest_touch_manager.h"

void UseItemForTip::fields(eng::FieldVisitor& v) {
  UseItem::fields(v);
  v.field("tipStep", tipStep);
}

bool UseItemForTip::atTipStep() const {
  const KestData* data = KestData::Instance();
  // Missing game data counts as being at another step.
  return data && data->isTStep == tipStep;
}

eng::Vec2 UseItemForTip::screenPoint() const {
  const eng::Vec2 size = world().platform().screenSize();
  if (eng::Camera* c = KestTouchManager::touchCamera(world())) {
    const eng::Vec3 p = c->worldToScreenPoint(object()->position(), size);
    return eng::Vec2(p.x, p.y);
  }
  return size * 0.5f;
}

void UseItemForTip::showTip() {
  if (hasFinish) return;
  if (atTipStep()) {
    if (!demonstrate()) eng::log::info(object()->name(), " UseItemForTip: tool ", itemId, " is not held; no demonstration");
    return;
  }
  // Input is switched off only for this hint; during the demonstration it stays on, as the player
  // has to drag the tool.
  setCanotClick();
  if (needRotCamForHint) {
    eng::Ref<UseItemForTip> self(this);
    turnCameraForHint([self] {
      if (UseItemForTip* me = self.get()) me->flyForTipOver();
    });
  } else {
    flyForTipOver();
  }
}

bool UseItemForTip::demonstrate() {
  Inventory* bar = Inventory::instance();
  // Checked again before each flight, so the loop stops once the tool has been used.
  if (!bar || !bar->checkCanUseToolById(itemId)) return false;
  eng::Ref<UseItemForTip> self(this);
  return bar->tipForUseItem(itemId, screenPoint(), [self] {
    if (UseItemForTip* me = self.get()) me->demonstrationArrived();
  });
}

void UseItemForTip::demonstrationArrived() {
  // The guide moving on ends the demonstration; it never applies the tool by itself.
  if (hasFinish || !atTipStep()) return;
  // The result can be ignored: false simply means that no further flight follows.
  demonstrate();
}

void UseItemForTip::flyForTipOver() {
  Inventory* bar = Inventory::instance();
  eng::Ref<UseItemForTip> self(this);
  const bool started = bar && bar->checkCanUseToolById(itemId) &&
                       bar->tipForUseItem(itemId, screenPoint(), [self] {
                         if (UseItemForTip* me = self.get()) me->tipOver();
                       });
  if (!started) setCanClick();
}

void UseItemForTip::tipOver() {
  // An empty finger is enough, since UseItem::onDown() ignores its argument.
  onDown(eng::Finger{});
  // On success applyTool() has already switched input back on, which leaves only the unfinished
  // case.
  if (!hasFinish) setCanClick();
}
