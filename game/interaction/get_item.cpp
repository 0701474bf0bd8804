#include "game/interaction/get_item.h"

#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/interaction/inventory.h"

void GetItem::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("itemIncex", itemIncex);
  v.field("needRotCamForHint", needRotCamForHint);
}

BaseTouchObject* GetItem::onDown(const eng::Finger&) {
  if (!enabled() || hasFinish) return nullptr;
  // The tool is held exactly when the step is saved.
  KestData::ProgressChange change;
  if (Inventory* bar = Inventory::instance()) {
    bar->pickUpItem(itemIncex, object()->position(), true);
  } else {
    eng::log::error(object()->name(), " GetItem: no item bar in this scene; tool ", itemIncex,
                    " is only recorded as held");
    if (KestData* data = KestData::Instance()) data->addGetTool(itemIncex);
  }
  setCanClick();
  finishStep(true);
  object()->setActive(false);
  return nullptr;
}

void GetItem::doSaveFinish() { object()->setActive(false); }

void GetItem::showTip() {
  if (!needRotCamForHint) {
    onDown(eng::Finger{});
    return;
  }
  setCanotClick();
  // The turn takes several frames, so the callback holds a Ref and does nothing if the item is
  // gone by then.
  eng::Ref<GetItem> self(this);
  turnCameraForHint([self] {
    if (GetItem* me = self.get()) {
      me->onDown(eng::Finger{});
      me->setCanClick();  // also when the item was no longer there to take
    }
  });
}
