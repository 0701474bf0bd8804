#pragma once
// The item bar: a column of slots on the screen holding the tools taken in the running
// chapter. A taken tool flies from its place in the room into a slot; a short tap on a held
// tool opens its close-up; dragging it out shows a ghost image that follows the finger,
// brightens over a use-target that expects it, and uses the tool up when released there.
// The held tools are saved in the game state at every take and every use, and the bar is
// rebuilt from them at chapter start (initInventory).
//
// Layout (interface units): `num` slots always, slot i at local height initPosy - i * dis
// in `cont`; slots come from the scene template `slotTemplate`, the drag ghost from
// `ghostTemplate`, both made under the bar.
//
// Touching the bar (or the InventoryDown area behind the slots) scrolls `cont`; releasing it
// slides `cont` back to its rest height.
//
// The bar is the touch dispatch's HeldToolDrag: the dragged tool is its selection.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/core/scene_singleton.h"
#include "game/room/base_touch_object.h"
#include "game/room/tool_drop.h"

namespace eng {
class UiRect;
}
class Item;
struct ToolItem;

class Inventory : public BaseTouchObject, public SceneSingleton<Inventory>, public HeldToolDrag {
  VEL_TYPE(Inventory)

 public:
  static constexpr float kContBackTime = 0.25f;  // cont back to its rest height
  static constexpr float kRelayoutTime = 0.45f;  // slots moving up after a use

  // ---- scene fields ----
  eng::Ref<eng::UiRect> cont;
  std::string slotTemplate = "ItemSlot";
  std::string ghostTemplate = "ToolGhost";
  int num = 5;
  int dis = 88;
  int initPosy = -65;
  bool canUseItem = true;

  // ---- state ----
  std::vector<eng::Ref<Item>> allItem;  // top to bottom
  int selectItemId = -1;
  eng::Ref<Item> selectItem;
  std::vector<eng::Ref<Item>> allPopItem;  // complete tools that have a close-up
  eng::Ref<Item> tipItem;                  // chosen by the last hint check
  float initContPosy = 0;

  Inventory() { setProcess(kLateUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

  // Builds the bar at chapter start: `num` empty slots, then the saved tools in order. The
  // bar's background grows with slots past `num` and shrinks back as they are used.
  void initInventory();
  // Takes a tool with its fly-in from a world position; saveData records it as held.
  void pickUpItem(int toolIndex, const eng::Vec3& worldPosition, bool saveData);
  // Only records a tool as held; the bar shows it later (pickUpItem with saveData false).
  void pickUpItem(int toolIndex);
  // Restores one saved tool without animation.
  void pickUpItemBySave(const ToolItem& tool);
  // Uses up the held tool `id` (logged when no complete slot holds it).
  void useToolById(int id);
  // The use-target test: the selected tool is `id` (used up when `use`); else debug mode.
  bool chooseRightItem(int id, bool use);
  // The hint test: a complete slot holds `id`; remembers it for tipForUseItem.
  bool checkCanUseToolById(int id);
  // The hint's demonstration: the remembered tool's ghost flies to a screen point, then
  // `callBack` runs. False (nothing starts) when the hint check did not find `id`.
  bool tipForUseItem(int id, const eng::Vec2& screenPosition, std::function<void()> callBack);
  // Screen position of the first slot holding `id` (in any state); none when no slot holds
  // it, so a hint never points at an empty spot.
  std::optional<eng::Vec2> centerItemById(int id) const;
  // Drops the selection and hides the dragged ghost.
  void hideSelectItem() override;
  // The slots' selection callback.
  void onItemClick(Item* slot);
  // The slot whose close-up is open, if any.
  Item* openCloseUpItem() const;

  // ---- HeldToolDrag ----
  bool hasSelection() const override;
  int selectedToolId() const override;
  void setDragCanUse(bool canUse) override;

  // ---- touch: scrolling ----
  BaseTouchObject* onDown(const eng::Finger& f) override { return this; }
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;

  // ---- for the slots ----
  // A slot ends: it leaves the close-up list and the hint.
  void forgetSlot(Item* slot);
  // Ends the selection of a tap (the touch applies nothing).
  void endTapSelection(Item* slot);
  // Local height of slot i.
  float slotY(std::size_t i) const { return float(initPosy) - float(i) * float(dis); }

 private:
  Item* addSlot();
  Item* firstSlot(int id, bool complete) const;
  // A further take of a tool already in a slot (more pieces, or more uses); false when it
  // goes to a slot of its own.
  Item* slotTakingMore(const ToolItem& tool) const;
  void contToRest(bool animate);
  eng::Vec2 toScreen(const eng::Vec3& worldPosition) const;
  // The bar's own rectangle (its background) as tall as its slots: the authored height for
  // `num` slots, one `dis` more for each slot past them.
  void fitToSlots();
  float authoredHeight_ = -1;  // the bar's height as the scene has it
};
