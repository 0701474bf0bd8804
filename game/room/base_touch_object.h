#pragma once
// Base of everything the player can touch. The touch dispatch hands a finger to onDown;
// the object returns itself to capture the finger (then onDrag and onUp follow), or null.
#include <optional>
#include <string>

#include "engine/input/finger.h"
#include "engine/scene/component.h"

namespace eng {
class Collider;
}

class BaseTouchObject : public eng::Component {
  VEL_TYPE(BaseTouchObject)

 public:
  // The finger this object has captured (set by the touch dispatch).
  std::optional<eng::Finger> finger;
  eng::Ref<eng::Collider> col;
  bool needInit = true;

  virtual BaseTouchObject* onDown(const eng::Finger& f) { return this; }
  virtual void onUp(const eng::Finger& f) {}
  virtual void onDrag(const eng::Finger& f) {}

  // Looks up the object's own collider once.
  void initCol();
  // A one-shot sound by name, full volume, not looped.
  void playSnd(const std::string& name);
  // Switches the collider and the per-frame processing on or off together.
  void setOn();
  void setOff();
  // Finger input off; finger input on and the chapter's clickable gate open.
  void setCanotClick();
  void setCanClick();
};
