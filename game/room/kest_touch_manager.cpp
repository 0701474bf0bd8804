/*
 * Follows one finger from its down to its release and settles at the down who owns it. OnFingers
 * calls OnFingerDown, which tries the interface and then the scene; capture stores the object that
 * onDown returned. Later frames send drags to that captor, or else to the camera rig or the open
 * close-up, until endContact closes the contact. captured_ and dragPop_ tell which kind of contact
 * is open, and backDone and lateUpdate use them to end it early. setPopCam and setMainCam switch
 * the ray camera together with isMain, which picks between rig and close-up.
 */
#include "game/room/kest_touch_manager.h"

#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/room/base_room_part.h"
#include "game/room/base_touch_object.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/tool_drop.h"

namespace {
// How far a dragged tool looks for a target to light up.
constexpr float kDragCanUseDistance = 20;
}  // namespace

void KestTouchManager::fields(eng::FieldVisitor& v) { v.field("popCam", popCam); }

eng::Camera* KestTouchManager::touchCamera(eng::World& w) {
  if (KestTouchManager* touch = instance())
    if (eng::Camera* c = touch->cam.get()) return c;
  return eng::Camera::main(w);
}

void KestTouchManager::awake() { setInstance(this); }

void KestTouchManager::start() {
  uiLayerIndex = 1u << eng::kUILayer;
  if (popCam) popCam->setEnabled(false);
  mainCam_ = eng::Camera::main(world());
  if (!mainCam_) eng::log::error(object()->name(), " KestTouchManager: the scene has no main camera");
  cam = mainCam_;
  isMain = true;
  // The handler holds a Ref and checks it on each call, so it does not depend on a raw this
  // pointer.
  eng::Ref<KestTouchManager> self(this);
  sub_ = world().input().addOnFingers([self](const std::vector<eng::Finger>& fingers) {
    if (KestTouchManager* me = self.get()) me->OnFingers(fingers);
  });
}

void KestTouchManager::onDestroy() {
  if (sub_ != 0) world().input().removeOnFingers(sub_);
  sub_ = 0;
}

void KestTouchManager::lateUpdate() {
  // Input went off with a finger held: its release will never be reported, so the captor
  // (or the close-up being turned) is let go now.
  if (!world().input().isOn() && (captured_ || dragPop_)) {
    // The captor's last finger is copied out first because endContact resets it; with none stored,
    // onUp gets a default finger. No tool is applied on this path.
    eng::Finger f;
    if (BaseTouchObject* t = curTouchObj.get(); t && t->finger) f = *t->finger;
    endContact(f, false);
    tracking_ = false;
  }
}

// ---- per frame ----

void KestTouchManager::OnFingers(const std::vector<eng::Finger>& fingers) {
  if (fingers.empty() || !world().input().isOn() || !isActiveAndEnabled()) return;
  const eng::Finger& f = fingers.front();
  const std::uint64_t frame = world().time().frameCount;
  if (f.down) {
    if (captured_ || dragPop_) {  // a contact whose release was never seen
      eng::Finger last;
      if (BaseTouchObject* t = curTouchObj.get(); t && t->finger) last = *t->finger;
      endContact(last, false);
    }
    tracking_ = true;
    downIndex_ = f.index;
    lastFrame_ = frame;
    OnFingerDown(f, false);
    if (!f.up) return;  // down and up in one frame: the release follows at once
  } else {
    // Only a finger seen without a break since its down: a frame without it means input
    // was off meanwhile, and a finger that became first later was never dispatched.
    if (!tracking_ || f.index != downIndex_ || lastFrame_ + 1 != frame) {
      // A finger that went down on frame 100 has to be seen again on 101; if it next shows up on
      // 103, its moves are ignored until a new down.
      tracking_ = false;
      return;
    }
    lastFrame_ = frame;
  }

  if (!f.up) {
    // captured_ stays set even if the captor is gone, so the rest of such a drag turns nothing
    // instead of passing to the camera.
    if (captured_) {
      if (BaseTouchObject* t = curTouchObj.get()) {
        t->finger = f;
        t->onDrag(f);
        if (HeldToolDrag::selected()) checkDragCanUse(f);
      }
    } else if (!isOnUI) {
      if (isMain) {
        if (KestCamerManager* rig = KestCamerManager::instance()) rig->dragRotate(f.screenDelta);
      } else if (KestRoomManager* rm = KestRoomManager::instance(); rm && rm->curRoom) {
        // Set by the first drag frame and not at the down, so a finger that lifts before that
        // sends the close-up no onUp.
        dragPop_ = true;
        rm->curRoom->onDrag(f);
      }
    }
    return;
  }
  tracking_ = false;
  endContact(f, true);
}

void KestTouchManager::endContact(const eng::Finger& f, bool applyTool) {
  if (captured_) {
    // Cleared before onUp, so a call to backDone from inside it does not end the same contact
    // twice.
    captured_ = false;
    if (BaseTouchObject* t = curTouchObj.get()) {
      t->finger.reset();
      t->onUp(f);
      if (HeldToolDrag::selected()) {
        // The drop goes out before hideSelectItem, so the target is called while the tool is still
        // selected.
        if (applyTool) OnFingerDown(f, true);
        if (HeldToolDrag* bar = HeldToolDrag::current()) bar->hideSelectItem();
      }
    }
  }
  if (dragPop_) {
    dragPop_ = false;
    KestRoomManager* rm = KestRoomManager::instance();
    if (rm && rm->curRoom && rm->curRoom->isPop) rm->curRoom->onUp(f);
  }
}

void KestTouchManager::capture(BaseTouchObject* captor, const eng::Finger& f) {
  // A null captor means the touched object did not take the finger: nothing is captured, and a
  // drag in the scene then turns the camera or the close-up.
  curTouchObj = captor;
  if (!captor) return;
  captor->finger = f;
  captured_ = true;
}

// ---- dispatch ----

void KestTouchManager::OnFingerDown(const eng::Finger& f, bool useItem) {
  curTouchObj = nullptr;
  captured_ = false;
  dragPop_ = false;

  // The interface first.
  const std::vector<eng::UiHit> hits = eng::UiSystem::raycast(world(), f.screenPosition, uiLayerIndex);
  if (!hits.empty() && hits.front().object) {
    eng::SceneObject* o = hits.front().object;
    eng::log::info("UI:::", o->name());
    // A tool released over the interface applies nothing and presses nothing there (nor
    // reaches the room behind it).
    if (useItem) return;
    obj = o;
    // A touch object wins over a button. Even when its onDown returns null, the button on the same
    // element is not clicked.
    if (BaseTouchObject* t = eng::UiSystem::findInParents<BaseTouchObject>(o))
      capture(t->onDown(f), f);
    else if (eng::UiButton* b = eng::UiSystem::findInParents<eng::UiButton>(o))
      b->click();
    isOnUI = true;
    return;
  }
  isOnUI = false;

  eng::Camera* c = cam.get();
  if (!c) {
    if (!noCamLogged_) eng::log::error(object()->name(), " KestTouchManager: no camera to cast touches from");
    noCamLogged_ = true;
    return;
  }
  const eng::Ray ray = c->screenPointToRay(f.screenPosition, world().platform().screenSize());
  if (auto hit = world().physics().raycast(ray); hit && hit->object) {
    const int chapter = KestData::Instance() ? KestData::Instance()->curLevel : 0;
    eng::log::info(chapter, ":Hit Object::", hit->object->name());
    obj = hit->object;
    if (useItem) {
      if (ToolDropTarget* target = hit->object->getComponent<ToolDropTarget>()) target->onToolDrop(f);
      return;
    }
    // A touch object ends the dispatch even when it does not take the finger; a hit on anything
    // else goes on to setDown below.
    if (BaseTouchObject* t = hit->object->getComponent<BaseTouchObject>()) {
      capture(t->onDown(f), f);
      return;
    }
  }
  if (useItem) return;
  // A tap on nothing stops a pending camera turn.
  if (KestCamerManager* rig = KestCamerManager::instance()) rig->setDown();
}

void KestTouchManager::checkDragCanUse(const eng::Finger& f) {
  HeldToolDrag* bar = HeldToolDrag::current();
  if (!bar) return;
  // The target's id also has to be 0 or more: by equality alone, a target with -1 would light up
  // for a selected id of -1.
  bool canUse = false;
  // Over the interface a release applies nothing, so nothing lights up there either.
  const bool overUi = !eng::UiSystem::raycast(world(), f.screenPosition, uiLayerIndex).empty();
  if (eng::Camera* c = cam.get(); c && !overUi) {
    const eng::Ray ray = c->screenPointToRay(f.screenPosition, world().platform().screenSize());
    if (auto hit = world().physics().raycast(ray, kDragCanUseDistance); hit && hit->object)
      if (ToolDropTarget* target = hit->object->getComponent<ToolDropTarget>())
        canUse = target->acceptsToolId() >= 0 && target->acceptsToolId() == bar->selectedToolId();
  }
  bar->setDragCanUse(canUse);
}

void KestTouchManager::backDone() {
  if (captured_) {
    eng::Finger f;
    if (BaseTouchObject* t = curTouchObj.get(); t && t->finger) f = *t->finger;
    // A dragged tool is applied here, at the captor's last finger position. Turning a close-up
    // carries no tool, so a default finger is enough below.
    endContact(f, true);
  } else if (dragPop_) {
    endContact(eng::Finger{}, false);
  }
  curTouchObj = nullptr;
}

// ---- cameras ----

bool KestTouchManager::needBackPop() {
  if (!isMain) {
    setMainCam();
    return false;
  }
  return true;
}

void KestTouchManager::setPopCam() {
  if (popCam) {
    cam = popCam;
    popCam->setEnabled(true);
  } else {
    eng::log::warning(object()->name(), " KestTouchManager: no pop-up camera; touches keep the main camera");
  }
  // Set even without a popCam, so drags still go to the close-up and needBackPop still closes it.
  isMain = false;
  if (GameManager* gm = GameManager::instance()) gm->showBackBtn();
}

void KestTouchManager::setMainCam() {
  world().input().setOn();
  GameManager* gm = GameManager::instance();
  if (gm) gm->hideBackBtn();
  if (HeldToolDrag* bar = HeldToolDrag::current()) bar->hideSelectItem();
  if (KestRoomManager* rm = KestRoomManager::instance()) rm->backToMain();
  // Without a popCam, cam is still the main camera, and this test keeps it from being switched
  // off.
  if (eng::Camera* c = cam.get(); c && c != mainCam_.get()) c->setEnabled(false);
  cam = mainCam_;
  if (eng::Camera* c = cam.get()) c->setEnabled(true);
  isMain = true;
}

void KestTouchManager::onSwipe(const eng::Vec2& delta) {
  if (captured_ || !isMain) return;
  if (KestCamerManager* rig = KestCamerManager::instance()) rig->dragRotate(delta);
}
