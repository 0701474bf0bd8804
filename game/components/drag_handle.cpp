/*
 * Turns a drawer's handle with tweens, on behalf of an owner that decides when. ready has to run
 * before release and bounce, since they use the rest pose and direction it works out.
 */
#include "game/components/drag_handle.h"

#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

void DragHandle::ready(const std::string& owner) {
  eng::SceneObject* h = bashou.get();
  if (!h) {
    eng::log::warning(owner, ": no handle (bashou); only the drawer moves");
    return;
  }
  bashouInit = h->localEulerAngles();
  // The rest pose reads back in [0, 360): each axis is taken the short way to the pulled pose.
  const eng::Vec3 d(eng::wrap180(bashouTar.x - bashouInit.x), eng::wrap180(bashouTar.y - bashouInit.y),
                    eng::wrap180(bashouTar.z - bashouInit.z));
  // Normalizing a zero vector would divide by zero, so a pulled pose equal to rest gets a zero
  // direction and bounce then turns by nothing.
  bounceDir = glm::length(d) <= kNoDirection ? eng::Vec3(0.0f) : glm::normalize(d);
}

void DragHandle::pull(eng::TweenManager& tweens) {
  eng::SceneObject* h = bashou.get();
  if (!h) return;
  tweens.killAll(h);
  tweens.localRotateTo(h, bashouTar, kPullTime);
}

void DragHandle::stop(eng::TweenManager& tweens) {
  if (eng::SceneObject* h = bashou.get()) tweens.killAll(h);
}

void DragHandle::release(eng::TweenManager& tweens, std::function<void()> then) {
  eng::SceneObject* h = bashou.get();
  // Without a handle `then` is not run, so it must not hold work that a drawer without one depends
  // on.
  if (!h) return;
  tweens.localRotateTo(h, bashouInit, kReleaseTime).ease(eng::Ease::InQuad).onComplete(std::move(then));
}

void DragHandle::bounce(eng::TweenManager& tweens) {
  eng::SceneObject* h = bashou.get();
  if (!h) return;
  tweens.localRotateAdd(h, bounceDir * kBounceDegrees, kBounceTime)
      .ease(eng::Ease::OutCirc)
      .loops(kBounceLoops, eng::LoopType::Yoyo);
}
