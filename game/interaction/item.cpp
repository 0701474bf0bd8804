/*
 * Runs one slot of the item bar, from filling to use. A take sets the tool's data and starts an
 * image flying; update() moves it, and land() counts it as a piece until the tool is complete and
 * hasItem lets a press pick it up. A press prepares a ghost copy of the slot's images and reports
 * the selection to the bar; movement shows the ghost, and the release decides between a drop, left
 * to the touch dispatch, and a tap, which toggles the close-up. use() spends the tool and finally
 * destroys the slot.
 */
#include "game/interaction/item.h"

#include <algorithm>
#include <string>

#include "engine/physics/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/inventory.h"
#include "game/room/base_room_part.h"
#include "game/room/kest_room_manager.h"
#include "game/room/kest_touch_manager.h"

namespace {

eng::Vec2 canvasToScreen(const eng::UiRect* r, eng::Vec2 c) {
  const eng::Canvas* canvas = r->canvas();
  // Without a canvas the coordinates are taken as screen coordinates already.
  return canvas ? canvas->canvasToScreen(c) : c;
}

// A new interface image under `parent`, centred, on the interface layer.
eng::UiImage* newImage(eng::World& w, eng::SceneObject* parent, const std::string& name) {
  eng::SceneObject* o = w.createObject(name, parent);
  o->setLayer(eng::kUILayer);
  o->addComponent<eng::UiRect>();
  return o->addComponent<eng::UiImage>();
}

}  // namespace

void Item::fields(eng::FieldVisitor& v) {
  v.field("showCont", showCont);
  v.field("selectImage", selectImage);
  v.field("num", num);
  v.field("infoShow", infoShow);
  v.field("speed", speed);
}

void Item::awake() {
  // Per-frame work only while images fly in.
  setEnabled(false);
  hideItemSelect();
  setNumLabel();
  if (!showCont) eng::log::error(object()->path(), " Item: showCont is not set; tool images go on the slot itself");
}

void Item::onDestroy() {
  // The ghost and the flying images live under the bar, not under the slot.
  if (eng::UiRect* g = dragCont.get()) world().destroy(g->object());
  for (Flying& f : allShowImg)
    if (eng::UiImage* img = f.image.get()) world().destroy(img->object());
  allShowImg.clear();
}

// ---- filling ----

void Item::takeTool(const ToolItem& tool) {
  id = tool.itemid;
  popShow = std::string(tool.popRoomPartId);
  // Table values below 1 are raised to 1, so a tool has at least one piece and one use.
  totalNum = std::max(1, tool.totalNum);
  useNum = std::max(1, tool.useNum);
}

void Item::getItem(const ToolItem& tool, const eng::Vec2& screenPosition) {
  takeTool(tool);
  flyImg(tool.imgIndex, screenPosition);
}

// Does at once what getItem leaves to the flight: the first piece is in the slot and counted on
// return.
void Item::getItemNow(const ToolItem& tool) {
  takeTool(tool);
  getToolImg(tool.imgIndex);
  addTheSame();
}

void Item::flyImg(int imgIndex, const eng::Vec2& screenPosition, bool counts) {
  eng::UiImage* img = getToolImg(imgIndex);
  // getToolImg made the image inside the slot; during the flight it belongs to the bar instead.
  if (Inventory* b = bar.get()) img->object()->setParent(b->object(), false);  // above the slots
  // Placed only after the change of parent, so that the screen position holds under the bar.
  img->rect()->setScreenPosition(screenPosition);
  allShowImg.push_back({img, counts});
  // Turns update() on; it switches itself off after the last landing.
  setEnabled(true);
}

void Item::flyImgNow(const ToolItem& tool) {
  getToolImg(tool.imgIndex);
  addTheSame();
}

// Counts one arrived piece. A tool with totalNum 3 becomes usable at the third call.
void Item::addTheSame() {
  ++curNum;
  setNumLabel();
  // The hasItem test lets this run once per slot, so the slot enters allPopItem no more than once.
  if (!hasItem && curNum >= totalNum) {
    hasItem = true;
    if (!popShow.empty())
      if (Inventory* b = bar.get()) b->allPopItem.emplace_back(this);
  }
}

void Item::setNumLabel() {
  // Reads "1/3" after the first of three pieces and stays blank for a tool of one piece.
  if (eng::UiText* t = num.get()) t->text = totalNum > 1 ? std::to_string(curNum) + "/" + std::to_string(totalNum) : "";
}

eng::UiImage* Item::getToolImg(int imgIndex) {
  eng::SceneObject* parent = showCont ? showCont->object() : object();
  eng::UiImage* img = newImage(world(), parent, "img" + std::to_string(imgIndex));
  if (std::optional<std::string> sprite = ToolData::GetToolImg(imgIndex)) img->sprite = *sprite;
  // Always kImageSize, whatever the picture's own size (so its file is not read here).
  img->rect()->setSize(eng::Vec2(kImageSize));
  img->object()->setLocalScale(eng::Vec3(1.0f));
  return img;
}

void Item::update() {
  eng::UiRect* target = showCont.get();
  const float step = speed * world().time().deltaTime;
  // The index moves on only when the image stays, because erasing shifts the next one into place
  // i.
  for (std::size_t i = 0; i < allShowImg.size();) {
    // A copy, because the entry is erased before its values are last used.
    Flying f = allShowImg[i];
    eng::UiImage* img = f.image.get();
    eng::UiRect* r = img ? img->rect() : nullptr;
    if (!r || !target) {
      // With no showCont to fly to, the image lands at once, so the piece is still counted.
      if (img) land(img, f.counts);
      allShowImg.erase(allShowImg.begin() + long(i));
      continue;
    }
    // Straight toward the slot in interface units, never past it.
    const eng::Vec2 to = target->canvasRect().center();
    const eng::Vec2 at = r->canvasRect().center();
    const float dist = glm::length(to - at);
    // With 30 units to go and a step of 10, the image covers a third of the way. Taking the target
    // itself when dist <= step also avoids dividing by a zero distance.
    const eng::Vec2 next = dist <= step ? to : at + (to - at) * (step / dist);
    r->setScreenPosition(canvasToScreen(r, next));
    if (glm::length(to - next) < kArriveDistance) {
      allShowImg.erase(allShowImg.begin() + long(i));
      land(img, f.counts);
      continue;
    }
    ++i;
  }
  if (allShowImg.empty()) setEnabled(false);
}

// Ends a flight. A counted image becomes part of the slot's picture and adds a piece; an uncounted
// one, from a take that only added uses, is destroyed so that the picture does not double.
void Item::land(eng::UiImage* image, bool counts) {
  if (!counts) {
    world().destroy(image->object());
    return;
  }
  eng::SceneObject* parent = showCont ? showCont->object() : object();
  image->object()->setParent(parent, false);
  // Centres the image, which still has its offset from the flight.
  if (eng::UiRect* r = image->rect()) r->anchoredPosition = eng::Vec2(0.0f);
  addTheSame();
}

// ---- using ----

bool Item::use() {
  // A one-piece tool with useNum 3 returns false twice and goes on the third use. The saved list
  // is not touched until then. A tool of several pieces goes on its first use.
  if (totalNum < 2 && useNum > 1) {
    --useNum;
    return false;
  }
  // One held-tool entry per take, so a tool of several pieces leaves nothing behind.
  if (KestData* data = KestData::Instance())
    for (int k = 0; k < std::max(1, savedIds); ++k) data->delGetTool(id);
  clear();
  return true;
}

void Item::clear() {
  if (Inventory* b = bar.get()) b->forgetSlot(this);
  // This flight moves the ghost and not the slot, so it is stopped by its own handle.
  autoMove_.kill();
  world().tweens().killAll(object());
  // The bar's layout slides are registered on the rect and not on the object, so they need a
  // killAll of their own.
  if (eng::UiRect* r = object()->getComponent<eng::UiRect>()) world().tweens().killAll(r);
  world().destroy(object());  // the ghost goes with it (onDestroy)
}

// ---- showing ----

void Item::showItemSelect() {
  if (eng::UiImage* s = selectImage.get()) s->object()->setActive(true);
}

void Item::hideItemSelect() {
  if (eng::UiImage* s = selectImage.get()) s->object()->setActive(false);
  // The info object goes with the highlight, though showItemSelect does not bring it back.
  if (eng::SceneObject* o = infoShow.get()) o->setActive(false);
}

bool Item::isItemSelectShown() const {
  const eng::UiImage* s = selectImage.get();
  return s && s->object()->activeSelf();
}

void Item::setDragCanUse(bool on) {
  // The ghost's images are searched and tinted only when the state changes, not on each repeated
  // call.
  if (on == tempCanUse) return;
  tempCanUse = on;
  tintGhost(on ? kFullTint : kHalfTint);
}

bool Item::closeUpOpen() const {
  if (popShow.empty()) return false;
  const KestRoomManager* rm = KestRoomManager::instance();
  const BaseRoomPart* open = rm ? rm->curPopRoom.get() : nullptr;
  // The close-up is recognised by its object name, which must equal the tool's popShow.
  return open && open->object()->name() == popShow;
}

void Item::checkShow() {
  Inventory* b = bar.get();
  // Works on the bar's selection and not on this slot, so nothing opens when the press was refused
  // and nothing else is selected.
  Item* sel = b ? b->selectItem.get() : nullptr;
  if (!sel || sel->popShow.empty()) return;
  eng::log::info("ShowToolWin>>", sel->popShow);
  KestRoomManager* rm = KestRoomManager::instance();
  if (!rm) {
    eng::log::error("ShowToolWin: no room manager in this scene for \"", sel->popShow, "\"");
    return;
  }
  rm->ShowToolWin(sel->popShow);
  for (auto& ref : b->allItem)
    if (Item* other = ref.get(); other && other != sel) other->hideItemSelect();
  sel->showItemSelect();
}

// ---- the ghost ----

void Item::makeGhost() {
  Inventory* b = bar.get();
  eng::SceneObject* parent = b ? b->object() : object()->parent();
  eng::SceneObject* g = b ? world().instantiate(b->ghostTemplate, parent) : nullptr;
  if (!g) {
    eng::log::error(object()->path(), " Item: no ghost template \"", b ? b->ghostTemplate : std::string(),
                    "\"; using a plain ghost");
    g = world().createObject("ToolGhost", parent);
    g->setLayer(eng::kUILayer);
  }
  eng::UiRect* gr = g->getComponent<eng::UiRect>();
  if (!gr) gr = g->addComponent<eng::UiRect>();
  // Nothing of the ghost takes touches: the finger must reach what lies under it.
  for (eng::UiGraphic* gfx : g->getComponentsInChildren<eng::UiGraphic>(true)) gfx->raycastTarget = false;
  if (eng::UiRect* sc = showCont.get()) {
    for (eng::UiImage* src : sc->object()->getComponentsInChildren<eng::UiImage>(true)) {
      eng::UiImage* copy = newImage(world(), g, src->object()->name());
      copy->sprite = src->sprite;
      copy->raycastTarget = false;
      // The copies take the picture's own size, unlike the slot's images, which are held at
      // kImageSize.
      copy->setNativeSize();
      copy->object()->setLocalScale(eng::Vec3(1.0f));
    }
  }
  dragCont = gr;
  // The flag and the tint must agree, because setDragCanUse skips the tint when the flag already
  // matches.
  tempCanUse = false;
  tintGhost(kHalfTint);
}

void Item::ghostToSlot() {
  eng::UiRect* g = dragCont.get();
  // Without showCont, the centre of the slot itself is used.
  const eng::UiRect* from = showCont ? showCont.get() : object()->getComponent<eng::UiRect>();
  if (g && from) g->setScreenPosition(from->screenRect().center());
}

void Item::tintGhost(const eng::Vec4& tint) {
  eng::UiRect* g = dragCont.get();
  if (!g) return;
  for (eng::UiImage* img : g->object()->getComponentsInChildren<eng::UiImage>(true)) img->color = tint;
}

void Item::showGhost() {
  if (eng::UiRect* g = dragCont.get()) {
    g->object()->setActive(true);
    g->object()->setAsLastSibling();  // over the slots and the flying images
  }
}

void Item::hideGhost() {
  if (eng::UiRect* g = dragCont.get()) g->object()->setActive(false);
}

bool Item::ghostShown() const {
  const eng::UiRect* g = dragCont.get();
  return g && g->object()->activeSelf();
}

// Flies the ghost from where it stands to the target, making it first if needed. The ghost is
// hidden before the action runs.
void Item::autoMoveTo(const eng::Vec2& screenPosition, std::function<void()> action) {
  if (!dragCont) makeGhost();
  eng::UiRect* g = dragCont.get();
  showGhost();
  autoMove_.kill();
  // The slot may be gone when the flight ends; the action still runs then, without the ghost being
  // hidden here.
  eng::Ref<Item> self(this);
  autoMove_ = world()
                  .tweens()
                  .to<eng::Vec2>(
                      g, [g] { return g->screenRect().center(); },
                      [g](const eng::Vec2& p) { g->setScreenPosition(p); }, screenPosition, kAutoMoveTime)
                  .ease(eng::Ease::Default)
                  .onComplete([self, action = std::move(action)] {
                    if (Item* me = self.get()) me->hideGhost();
                    if (action) action();
                  });
}

void Item::stopAutoMove() {
  autoMove_.kill();
  hideGhost();
}

// ---- touch ----

BaseTouchObject* Item::onDown(const eng::Finger&) {
  if (!hasItem) return bar.get();  // still filling: the touch scrolls the bar
  // Stays true until the finger first moves, which marks the touch as a possible tap.
  canSelect = true;
  downT = world().time().time;
  // The ghost is made on the first press and reused later; a reused one may still be flying for a
  // hint, so that is stopped.
  if (!dragCont)
    makeGhost();
  else
    stopAutoMove();
  // Placed now but kept hidden, so the first movement shows it starting from the slot.
  ghostToSlot();
  hideGhost();
  tempCanUse = false;
  tintGhost(kHalfTint);
  // The bar may refuse the selection, yet the slot captures the finger either way.
  if (onSelect) onSelect(this);
  return this;
}

void Item::onDrag(const eng::Finger& f) {
  if (f.screenDelta == eng::Vec2(0.0f)) return;
  if (canSelect) {
    canSelect = false;
    showGhost();
  }
  // Follows the finger by its movement, so the ghost keeps the offset between the finger and the
  // slot's centre.
  if (eng::UiRect* g = dragCont.get()) g->moveByScreenDelta(f.screenDelta);
}

void Item::onUp(const eng::Finger&) {
  if (autoMove_.isActive()) stopAutoMove();
  Inventory* b = bar.get();
  // A drop needs both movement and time: a long press without movement is still a tap, and so is a
  // quick flick released before kTapTime.
  const bool drop = !canSelect && world().time().time - downT >= kTapTime;
  if (drop) {
    // The touch dispatch now applies the tool under the finger and hides the ghost; without
    // a selection there is nothing to apply.
    if (!b || b->selectItem.get() != this) hideGhost();
    return;
  }
  // A tap (or a drag too short to count): the close-up opens or closes, nothing is applied.
  hideGhost();
  // A second tap closes what the first one opened. Closing goes through the touch manager when
  // there is one, else straight to the room manager.
  if (closeUpOpen()) {
    if (KestTouchManager* touch = KestTouchManager::instance())
      touch->setMainCam();
    else if (KestRoomManager* rm = KestRoomManager::instance())
      rm->backToMain();
  } else {
    checkShow();
  }
  // Comes last, because checkShow reads the tool to open from the bar's selection.
  if (b) b->endTapSelection(this);
}
