#pragma once
// The touch dispatch of a chapter scene: turns the fingers of eng::FingerInput into calls on
// touch objects. Only the first finger of the list is followed.
//
// On the frame a finger goes down the interface is ray-cast first (a touch object on the hit
// element, or on one of its parents, gets the finger; else a button there is clicked), then
// the scene from `cam` through the finger. A touch object whose onDown returns an object
// gives that object the finger: it then receives every drag and the release. A drag that
// nothing captured turns the camera rig, or the open close-up while a pop-up is shown; a
// finger that hit nothing stops a pending camera turn.
//
// While a held tool from the item bar is dragged (HeldToolDrag, game/room/tool_drop.h), the
// release casts the scene again and hands the tool to the ToolDropTarget under the finger.
// A release over the interface applies nothing and clicks nothing.
//
// Captures end with the finger's release, with backDone(), or when finger input is switched
// off while the finger is held (the captor gets its onUp then, since the release will never
// be reported). A finger whose down this dispatch did not see (it went down while input
// was off, or it was not the first finger) is ignored until it lifts.
#include <cstdint>
#include <vector>

#include "engine/input/finger.h"
#include "engine/input/finger_input.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class BaseTouchObject;

class KestTouchManager : public eng::Component, public SceneSingleton<KestTouchManager> {
  VEL_TYPE(KestTouchManager)

 public:
  // ---- scene fields ----
  eng::Ref<eng::Camera> popCam;  // the close-ups' camera, disabled at start

  // ---- state ----
  eng::Ref<eng::Camera> cam;  // rays are cast from here: the main camera or popCam
  eng::Ref<BaseTouchObject> curTouchObj;
  unsigned uiLayerIndex = 1u << eng::kUILayer;
  bool isMain = true;
  bool isOnUI = false;
  eng::Ref<eng::SceneObject> obj;  // hit by the last ray cast

  KestTouchManager() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

  // The per-frame entry (subscribed to the world's finger input at start).
  void OnFingers(const std::vector<eng::Finger>& fingers);
  // Ray-cast and dispatch; with useItem, hands the held tool to the target under the finger.
  void OnFingerDown(const eng::Finger& f, bool useItem);
  // Tells the dragged tool whether a target for it lies under the finger (within 20 units).
  void checkDragCanUse(const eng::Finger& f);
  // Ends the current capture (the camera's back path).
  void backDone();
  // Closes an open pop-up instead of going back; false when it did so.
  bool needBackPop();
  void setPopCam();
  // Closes the pop-up and returns to the main camera.
  void setMainCam();
  // Turns the camera by a swipe when nothing is captured and the main camera is active.
  void onSwipe(const eng::Vec2& delta);

  // The camera touches are cast from: the scene's touch dispatch camera (the main one or the
  // close-ups'), else the world's main camera; null without either.
  static eng::Camera* touchCamera(eng::World& w);

  // A finger is captured right now (between its down and its release).
  bool hasCapture() const { return captured_; }
  eng::Camera* mainCamera() const { return mainCam_.get(); }

 private:
  // Ends the contact: the captor's onUp (or the close-up's, if it was being turned);
  // with applyTool a selected tool is applied under the finger.
  void endContact(const eng::Finger& f, bool applyTool);
  void capture(BaseTouchObject* captor, const eng::Finger& f);

  eng::Ref<eng::Camera> mainCam_;
  eng::FingerSubscription sub_ = 0;
  bool captured_ = false;     // curTouchObj holds the current finger
  bool dragPop_ = false;      // the current finger turns the open close-up
  bool tracking_ = false;     // the current finger's down was dispatched here
  int downIndex_ = -1;        // its slot
  std::uint64_t lastFrame_ = 0;  // the frame it was last seen
  bool noCamLogged_ = false;
};
