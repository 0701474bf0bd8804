#pragma once
// One slot of the item bar. A slot is empty (id -1), filling (pieces still flying in or
// missing), complete (hasItem: it can be selected, dragged and used) or used up (destroyed).
//
// Touch: a slot with a complete tool captures the finger. A release before kTapTime, or
// without any movement, is a tap: it opens the tool's close-up (or closes it when it is
// the open one) and applies nothing. A drag released after kTapTime or later is a drop: the
// touch dispatch applies the tool to the use-target under the finger.
//
// The ghost (dragCont) is made from the bar's ghost template on the first touch, under the
// bar, with a copy of each tool image: half tint, out of interface ray casts, native size.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/tween_manager.h"
#include "game/room/base_touch_object.h"

namespace eng {
class UiRect;
class UiImage;
class UiText;
}  // namespace eng
class Inventory;
struct ToolItem;

class Item : public BaseTouchObject {
  VEL_TYPE(Item)

 public:
  static constexpr float kImageSize = 60;       // tool images in a slot, interface units
  static constexpr float kArriveDistance = 0.1f;  // a flying image closer than this has landed
  static constexpr float kTapTime = 0.25f;      // releases sooner than this are taps
  static constexpr float kAutoMoveTime = 1.25f; // the hint's ghost flight
  // Ghost tints: white at opacity 0.22 away from a matching target, opaque over one.
  static constexpr eng::Vec4 kHalfTint{1.0f, 1.0f, 1.0f, 0.22f};
  static constexpr eng::Vec4 kFullTint{1.0f, 1.0f, 1.0f, 1.0f};

  // ---- template fields ----
  eng::Ref<eng::UiRect> showCont;
  eng::Ref<eng::UiImage> selectImage;
  eng::Ref<eng::UiText> num;
  eng::Ref<eng::SceneObject> infoShow;
  float speed = 1400;

  // ---- state ----
  int id = -1;
  bool hasItem = false;
  std::string popShow;
  int curNum = 0;
  int totalNum = 1;
  int useNum = 1;
  bool tempCanUse = false;
  std::function<void(Item*)> onSelect;
  struct Flying {
    eng::Ref<eng::UiImage> image;
    bool counts = true;  // lands as one more piece (false: only shows a further take)
  };
  std::vector<Flying> allShowImg;  // images still flying in
  eng::Ref<eng::UiRect> dragCont;  // the ghost
  bool canSelect = false;
  double downT = 0;
  eng::Ref<Inventory> bar;
  // Entries of the game state's held-tool list that this slot stands for (one per take).
  int savedIds = 0;

  Item() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onDestroy() override;

  // ---- filling ----
  // The tool arrives live: its image flies in from a screen point.
  void getItem(const ToolItem& tool, const eng::Vec2& screenPosition);
  // The tool is restored: its image is placed at once.
  void getItemNow(const ToolItem& tool);
  // One more image flying in from a screen point; `counts` makes it a piece on landing.
  void flyImg(int imgIndex, const eng::Vec2& screenPosition, bool counts = true);
  // One more piece placed at once.
  void flyImgNow(const ToolItem& tool);
  // One more piece arrived; the tool is complete when all its pieces are there.
  void addTheSame();
  // A new tool image in showCont, centred, 60 x 60.
  eng::UiImage* getToolImg(int imgIndex);

  // ---- using ----
  // Uses the tool once; true when it is used up (it leaves the game state's held tools, one
  // entry per piece taken, and the slot is cleared).
  bool use();
  // Destroys the slot and its ghost.
  void clear();

  // ---- showing ----
  void showItemSelect();
  void hideItemSelect();
  bool isItemSelectShown() const;
  void setDragCanUse(bool on);
  // The hint: the ghost flies to a screen point over kAutoMoveTime, hides, then `action`.
  void autoMoveTo(const eng::Vec2& screenPosition, std::function<void()> action);
  void stopAutoMove();
  // Opens the close-up of the selected tool and shows the highlight.
  void checkShow();
  // This slot's tool close-up is the one open now.
  bool closeUpOpen() const;

  // ---- touch ----
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;

  // ---- ghost ----
  void showGhost();
  void hideGhost();
  bool ghostShown() const;

 private:
  // The tool's id, close-up and counts.
  void takeTool(const ToolItem& tool);
  void makeGhost();
  void ghostToSlot();
  void tintGhost(const eng::Vec4& tint);
  void land(eng::UiImage* image, bool counts);
  void setNumLabel();

  eng::TweenHandle autoMove_;
};
