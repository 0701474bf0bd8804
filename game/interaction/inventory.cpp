#include "game/interaction/inventory.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/item.h"
#include "game/room/kest_touch_manager.h"

namespace {

// Tweens an element's local height (the pivot's height in its parent), leaving x alone.
void tweenLocalY(eng::UiRect* r, float to, float duration) {
  if (!r) return;
  // An earlier slide of the same element would otherwise go on writing its height against the new
  // one.
  r->world().tweens().killAll(r);
  r->world()
      .tweens()
      .to<float>(
          r, [r] { return r->localPosition().y; },
          [r](const float& y) { r->setLocalPosition(eng::Vec2(r->localPosition().x, y)); }, to, duration)
      .ease(eng::Ease::Default);
}

}  // namespace

void Inventory::fields(eng::FieldVisitor& v) {
  v.field("cont", cont);
  v.field("slotTemplate", slotTemplate);
  v.field("ghostTemplate", ghostTemplate);
  v.field("num", num);
  v.field("dis", dis);
  v.field("initPosy", initPosy);
  v.field("canUseItem", canUseItem);
}

void Inventory::awake() {
  setInstance(this);
  HeldToolDrag::setCurrent(this, this);
  if (!cont) eng::log::error(object()->path(), " Inventory: cont is not set; the bar stays empty");
  if (num < 1) {
    eng::log::error(object()->path(), " Inventory: num ", num, " must be at least 1; using 5");
    num = 5;
  }
  if (const eng::UiRect* r = object()->getComponent<eng::UiRect>()) authoredHeight_ = r->sizeDelta.y;
}

void Inventory::fitToSlots() {
  eng::UiRect* r = object()->getComponent<eng::UiRect>();
  if (!r || authoredHeight_ < 0) return;
  const std::size_t extra = allItem.size() > std::size_t(num) ? allItem.size() - std::size_t(num) : 0;
  r->sizeDelta.y = authoredHeight_ + float(extra) * float(dis);
}

void Inventory::onDestroy() {
  // Another bar may have registered itself since, and its registration must stay.
  if (HeldToolDrag::current() == this) HeldToolDrag::setCurrent(nullptr, nullptr);
}

void Inventory::lateUpdate() {
  // A slot's highlight shows that its close-up is open, however the close-up was opened or
  // closed (a tap on the slot, the back button, the camera's back path).
  for (auto& ref : allItem) {
    Item* slot = ref.get();
    if (!slot) continue;
    const bool open = slot->closeUpOpen();
    if (open != slot->isItemSelectShown()) open ? slot->showItemSelect() : slot->hideItemSelect();
  }
}

// ---- building ----

void Inventory::initInventory() {
  for (auto& ref : allItem)
    if (Item* slot = ref.get()) world().destroy(slot->object());
  allItem.clear();
  fitToSlots();
  allPopItem.clear();
  tipItem = nullptr;
  selectItem = nullptr;
  selectItemId = -1;
  if (!cont) {
    eng::log::error(object()->path(), " initInventory: cont is not set");
    return;
  }
  world().tweens().killAll(cont.get());
  initContPosy = cont->localPosition().y;
  for (int i = 0; i < num; ++i) addSlot();
  const KestData* data = KestData::Instance();
  if (!data) return;
  for (int toolId : std::vector<int>(data->getToolArr)) {
    const ToolItem* tool = ToolData::findTool(toolId);
    if (!tool) {
      eng::log::error("initInventory: held tool ", toolId, " is not in the chapter's tool table; not shown");
      continue;
    }
    pickUpItemBySave(*tool);
  }
}

Item* Inventory::addSlot() {
  if (!cont) return nullptr;
  eng::SceneObject* o = world().instantiate(slotTemplate, cont->object());
  if (!o) {
    eng::log::error(object()->path(), " Inventory: no slot template \"", slotTemplate, "\"");
    return nullptr;
  }
  Item* slot = o->getComponent<Item>();
  if (!slot) {
    eng::log::error(object()->path(), " Inventory: the slot template \"", slotTemplate, "\" has no Item");
    world().destroy(o);
    return nullptr;
  }
  o->setLocalScale(eng::Vec3(1.0f));
  if (eng::UiRect* r = o->getComponent<eng::UiRect>()) r->setLocalPosition(eng::Vec2(0.0f, slotY(allItem.size())));
  slot->bar = this;
  eng::Ref<Inventory> self(this);
  slot->onSelect = [self](Item* s) {
    if (Inventory* b = self.get()) b->onItemClick(s);
  };
  allItem.emplace_back(slot);
  fitToSlots();
  return slot;
}

// Searches from the top. An id of -1 asks for a free slot; `complete` skips slots whose pieces
// have not all landed.
Item* Inventory::firstSlot(int id, bool complete) const {
  for (auto& ref : allItem)
    if (Item* slot = ref.get(); slot && slot->id == id && (!complete || slot->hasItem)) return slot;
  return nullptr;
}

Item* Inventory::slotTakingMore(const ToolItem& tool) const {
  // A tool of one piece and one use never shares a slot: a second one gets a slot of its own.
  if (tool.totalNum <= 1 && tool.useNum <= 1) return nullptr;
  return firstSlot(tool.itemid, false);
}

void Inventory::contToRest(bool animate) {
  eng::UiRect* c = cont.get();
  if (!c) return;
  if (animate) {
    tweenLocalY(c, initContPosy, kContBackTime);
  } else {
    world().tweens().killAll(c);
    c->setLocalPosition(eng::Vec2(c->localPosition().x, initContPosy));
  }
}

eng::Vec2 Inventory::toScreen(const eng::Vec3& worldPosition) const {
  eng::Camera* c = KestTouchManager::touchCamera(world());
  const eng::Vec2 screen = world().platform().screenSize();
  if (!c) {
    eng::log::error("Inventory: no camera to place a taken tool; it flies from the middle of the screen");
    return screen * 0.5f;
  }
  const eng::Vec3 p = c->worldToScreenPoint(worldPosition, screen);
  return eng::Vec2(p.x, p.y);
}

// ---- taking ----

void Inventory::pickUpItemBySave(const ToolItem& tool) {
  if (Item* slot = slotTakingMore(tool)) {
    // savedIds counts the entries this slot stands for in the saved list; Item::use removes that
    // many when the tool is used up.
    ++slot->savedIds;
    // No image is in flight during a restore, so curNum alone tells whether a piece is missing.
    // Once the tool is complete, a further entry adds uses: a one-piece tool with useNum 2 has 4
    // after its second entry.
    if (tool.totalNum > 1 && slot->curNum < slot->totalNum)
      slot->flyImgNow(tool);
    else
      slot->useNum += std::max(1, tool.useNum);
    return;
  }
  Item* slot = firstSlot(-1, false);
  if (!slot) slot = addSlot();
  if (!slot) return;
  ++slot->savedIds;
  slot->getItemNow(tool);
}

void Inventory::pickUpItem(int toolIndex, const eng::Vec3& worldPosition, bool saveData) {
  const ToolItem* tool = ToolData::findTool(toolIndex);
  if (!tool) {
    eng::log::error("pickUpItem: tool ", toolIndex, " is not in the chapter's tool table; nothing taken");
    return;
  }
  // Recorded before the flight starts, so the tool counts as held even if its image never lands.
  if (saveData)
    if (KestData* data = KestData::Instance()) data->addGetTool(toolIndex);
  const eng::Vec2 from = toScreen(worldPosition);
  if (GameHooks::playPickUp) GameHooks::playPickUp();

  if (Item* slot = slotTakingMore(*tool)) {
    ++slot->savedIds;
    int coming = slot->curNum;
    // Pieces still in the air are counted too, or two quick takes could both claim the last place.
    // With totalNum 3, one piece landed and one flying, coming is 2 and this take is the third
    // piece; the next one adds uses instead.
    for (const Item::Flying& f : slot->allShowImg) coming += f.counts ? 1 : 0;
    if (tool->totalNum > 1 && coming < slot->totalNum) {
      slot->flyImg(tool->imgIndex, from, true);
    } else {
      slot->useNum += std::max(1, tool->useNum);
      // The image flies only for show: it does not count as a piece and is destroyed on landing.
      slot->flyImg(tool->imgIndex, from, false);
    }
    contToRest(false);
    return;
  }
  if (Item* slot = firstSlot(-1, false)) {
    ++slot->savedIds;
    slot->getItem(*tool, from);
    contToRest(false);
    return;
  }
  Item* slot = addSlot();
  if (!slot) return;
  ++slot->savedIds;
  slot->getItem(*tool, from);
  // Only a take that had to add a slot slides the bar back; the two cases above snap it to rest.
  contToRest(true);
}

void Inventory::pickUpItem(int toolIndex) {
  if (KestData* data = KestData::Instance()) data->addGetTool(toolIndex);
}

// ---- using ----

void Inventory::useToolById(int id) {
  Item* slot = firstSlot(id, true);
  if (!slot) {
    eng::log::warning("Don't find tool with id ", id);
    return;
  }
  const bool wasSelected = selectItem.get() == slot;
  if (!slot->use()) return;
  // The bar never shows fewer than `num` slots.
  if (static_cast<int>(allItem.size()) == num) addSlot();
  std::erase_if(allItem, [](const eng::Ref<Item>& r) { return !r; });
  fitToSlots();
  for (std::size_t i = 0; i < allItem.size(); ++i)
    if (Item* s = allItem[i].get()) tweenLocalY(s->object()->getComponent<eng::UiRect>(), slotY(i), kRelayoutTime);
  if (wasSelected || !selectItem) {
    selectItem = nullptr;
    selectItemId = -1;
  }
  contToRest(true);
}

// True when the selected tool is the wanted one, whether or not it is used up here. In debug mode
// a wrong tool or no tool passes as well, but then nothing is spent and no sound is played.
bool Inventory::chooseRightItem(int id, bool use) {
  if (Item* slot = selectItem.get(); slot && selectItemId == id) {
    if (use) {
      useToolById(selectItemId);
      if (GameHooks::playUseItem) GameHooks::playUseItem();
    }
    return true;
  }
  const GameManager* gm = GameManager::instance();
  return gm && gm->isDebug;
}

// ---- hints ----

bool Inventory::checkCanUseToolById(int id) {
  Item* slot = firstSlot(id, false);
  if (slot && slot->hasItem) {
    tipItem = slot;
    return true;
  }
  tipItem = nullptr;
  return false;
}

bool Inventory::tipForUseItem(int id, const eng::Vec2& screenPosition, std::function<void()> callBack) {
  Item* slot = tipItem.get();
  if (!slot || slot->id != id || !slot->hasItem) {
    eng::log::warning("tipForUseItem: tool ", id, " was not found by the hint check; nothing shown");
    return false;
  }
  // Pressing the slot as a finger would puts the ghost on it and asks onItemClick to select it, so
  // the flight starts from the slot.
  slot->onDown(eng::Finger{});
  slot->autoMoveTo(screenPosition, std::move(callBack));
  return true;
}

std::optional<eng::Vec2> Inventory::centerItemById(int id) const {
  const Item* slot = firstSlot(id, false);
  if (!slot) return std::nullopt;
  const eng::UiRect* r = slot->object()->getComponent<eng::UiRect>();
  if (!r) return std::nullopt;
  return r->screenRect().center();
}

// ---- selection ----

void Inventory::hideSelectItem() {
  if (Item* slot = selectItem.get()) {
    // The ghost is only hidden; the slot keeps it for the next press.
    slot->hideGhost();
    if (eng::SceneObject* info = slot->infoShow.get()) info->setActive(false);
  }
  selectItem = nullptr;
  selectItemId = -1;
}

void Inventory::onItemClick(Item* slot) {
  GameManager* gm = GameManager::instance();
  // A missing game manager does not block the selection, but a cleared allCanClick or canUseItem
  // does. The slot still holds the finger then, without being the selection.
  if ((gm && !gm->allCanClick) || !canUseItem || !slot) return;
  if (gm) gm->RemoveTips();
  if (selectItem.get() == slot) return;
  // Only one ghost may be showing, and the touch now belongs to the new slot.
  if (Item* previous = selectItem.get()) previous->hideGhost();
  selectItem = slot;
  selectItemId = slot->id;
}

void Inventory::endTapSelection(Item* slot) {
  if (selectItem.get() != slot) return;
  selectItem = nullptr;
  selectItemId = -1;
}

Item* Inventory::openCloseUpItem() const {
  for (auto& ref : allItem)
    if (Item* slot = ref.get(); slot && slot->closeUpOpen()) return slot;
  return nullptr;
}

bool Inventory::hasSelection() const { return selectItem.get() != nullptr; }

// Asks the Ref first, since selectItemId can outlast a destroyed slot.
int Inventory::selectedToolId() const { return selectItem ? selectItemId : -1; }

void Inventory::setDragCanUse(bool canUse) {
  if (Item* slot = selectItem.get()) slot->setDragCanUse(canUse);
}

void Inventory::forgetSlot(Item* slot) {
  // Takes the chance to drop entries whose slot is already gone. The slot stays in allItem, which
  // useToolById cleans up.
  std::erase_if(allPopItem, [slot](const eng::Ref<Item>& r) { return !r || r.get() == slot; });
  if (tipItem.get() == slot) tipItem = nullptr;
}

// ---- scrolling ----

void Inventory::onDrag(const eng::Finger& f) {
  // Only the vertical part of the finger's movement counts, so the column cannot leave its place
  // sideways.
  if (eng::UiRect* c = cont.get()) c->moveByScreenDelta(eng::Vec2(0.0f, f.screenDelta.y));
}

void Inventory::onUp(const eng::Finger&) { tweenLocalY(cont.get(), initContPosy, kContBackTime); }
