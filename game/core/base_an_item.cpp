/*
 * Common ground for components that play one animation and report its end. The duration is checked
 * once in awake(); tweens passed to track() are the ones isPlaying() and stopAnimation() work on;
 * playOver() ends the run by making the scene-authored call and then the code callback.
 */
#include "game/core/base_an_item.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

VEL_INVOKES(BaseAnItem, eng::Component, VEL_CALL(doPlay) VEL_CALL(init) VEL_CALL(doEnd))

void BaseAnItem::fields(eng::FieldVisitor& v) {
  v.field("callBackFun", callBack);
  v.field("time", time);
}

void BaseAnItem::awake() {
  // Written as a negated comparison so that NaN, which fails every comparison, is caught as well.
  // Zero is a valid duration.
  if (!(time >= 0) || !std::isfinite(time)) {
    eng::log::warning(typeName(), " on ", where(), ": time ", time, " is not a duration; using ", kDefaultTime);
    time = kDefaultTime;
  }
}

void BaseAnItem::doPlay() {}
void BaseAnItem::init() {}
void BaseAnItem::doEnd() {}

void BaseAnItem::playOver() {
  // The callback may destroy this component; keep it in memory until the end.
  const std::shared_ptr<Object> keep = weak_from_this().lock();
  // A record with only a target or only a method counts as set, so a half-filled one is logged
  // instead of ignored.
  if (callBack.isSet()) {
    eng::SceneObject* target = callBack.target.get();
    if (!target) {
      eng::log::error(typeName(), " on ", where(), ": callBackFun has no target object; skipped");
    } else if (callBack.method.empty()) {
      eng::log::error(typeName(), " on ", where(), ": callBackFun names no method; skipped");
    } else {
      eng::Component* runner = target->componentWithOperation(callBack.method);
      if (runner)
        runner->invokeNow(callBack.method);
      else
        eng::log::error(typeName(), " on ", where(), ": callBackFun: no component on ", target->path(),
                        " has the operation \"", callBack.method, "\"; skipped");
    }
  }
  if (callBackFun) {
    const auto fn = callBackFun;  // the callback may replace itself
    fn();
  }
}

bool BaseAnItem::isPlaying() const {
  return std::any_of(running_.begin(), running_.end(), [](const eng::TweenHandle& h) { return h.isActive(); });
}

void BaseAnItem::track(eng::TweenHandle h) {
  // Finished tweens are dropped here, so repeated plays don't make the list grow.
  std::erase_if(running_, [](const eng::TweenHandle& t) { return !t.isActive(); });
  if (h.valid()) running_.push_back(h);
}

void BaseAnItem::stopAnimation() {
  // The list is moved out first, so a track() call made during a kill can't disturb this loop.
  const auto running = std::move(running_);
  running_.clear();
  for (const eng::TweenHandle& h : running) h.kill(false);
}

std::string BaseAnItem::where() const { return object() ? object()->path() : std::string("?"); }
