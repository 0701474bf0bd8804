#pragma once
// The handle of the drawers (KestRoomChouTi, KestRoomDragPathBaShou): pulled to its turned
// pose while the finger is down, back to rest when let go, and a small kick past rest
// toward the pulled side when it gets there.
//
//   rest --pull (0.35 s)--> pulled --release (0.34 s, InQuad)--> rest --bounce--> rest
// The bounce turns the handle by bounceDir x 7 degrees in its own axes over 0.24 s
// (OutCirc) and back again (2 plays, yoyo). Its owner plays the hit sound first.
//
// A drawer without a handle (no object in bashou) just skips the handle's part.
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace eng {
class TweenManager;
}

class DragHandle {
 public:
  static constexpr float kPullTime = 0.35f;
  static constexpr float kReleaseTime = 0.34f;
  static constexpr float kBounceTime = 0.24f;
  static constexpr float kBounceDegrees = 7;
  static constexpr int kBounceLoops = 2;
  // A pulled pose closer to rest than this gives no bounce direction.
  static constexpr float kNoDirection = 0.00001f;

  // Scene fields of the owner: "bashou", "bashouTar"; bashouInit and bounceDir are set by ready.
  eng::Ref<eng::SceneObject> bashou;
  eng::Vec3 bashouTar{0.0f};
  eng::Vec3 bashouInit{0.0f};
  eng::Vec3 bounceDir{0.0f};

  // Reads the rest pose and the bounce direction. `owner` names the drawer in the log.
  void ready(const std::string& owner);
  // Stops the handle's running tweens and turns it to bashouTar.
  void pull(eng::TweenManager& tweens);
  // Stops the handle's running tweens.
  void stop(eng::TweenManager& tweens);
  // Turns it back to bashouInit; `then` runs when it is there (the owner's Bounce).
  void release(eng::TweenManager& tweens, std::function<void()> then);
  // The kick past rest and back.
  void bounce(eng::TweenManager& tweens);
};
