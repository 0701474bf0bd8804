/*
 * Runs a button's press: click() checks canClick(), shows the pressed picture, invokes the
 * authored onClick calls in order and then the code listeners. showPress() and endPress() share
 * pressed_ and restSprite_: the first saves the picture and schedules the second by name through
 * the invoke table, while onDisable() ends the press early. Both call lists are copied before they
 * run, since a call may change them.
 */
#include "engine/ui/ui_button.h"

#include <cmath>

#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/util/log.h"

namespace eng {

VEL_INVOKES(UiButton, ::eng::Component, VEL_CALL(endPress))

void UiButton::fields(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("onClick", onClick);
  v.field("pressedSprite", pressedSprite);
  v.field("pressSeconds", pressSeconds);
}

void UiButton::awake() {
  // The negated comparison also catches NaN; infinity passes it and is caught by isfinite.
  if (!(pressSeconds >= 0.0f) || !std::isfinite(pressSeconds)) {
    log::errorIn("ui", "UiButton on ", object()->path(), ": pressSeconds ", pressSeconds, " is not a duration; using ",
                 kDefaultPressSeconds);
    pressSeconds = kDefaultPressSeconds;
  }
}

void UiButton::onDisable() {
  cancelInvoke("endPress");
  endPress();
}

void UiButton::showPress() {
  if (pressedSprite.empty()) return;
  UiImage* image = object()->getComponent<UiImage>();
  if (!image) return;
  // A second click during a press must not save the picture again: the image then shows
  // pressedSprite, which would become the rest picture for good. The timer restarts instead, so
  // the press lasts pressSeconds from the latest click.
  if (!pressed_) {
    restSprite_ = image->sprite;
    pressed_ = true;
  }
  image->sprite = pressedSprite;
  cancelInvoke("endPress");
  invoke("endPress", pressSeconds);
}

void UiButton::endPress() {
  if (!pressed_) return;
  pressed_ = false;
  if (UiImage* image = object() ? object()->getComponent<UiImage>() : nullptr) image->sprite = restSprite_;
}

Component* UiButtonCall::runner() const {
  SceneObject* o = target.get();
  return o ? o->componentWithOperation(method) : nullptr;
}

bool UiButton::canClick() const {
  return interactable && !isDestroyed() && isActiveAndEnabled() && UiCanvasGroup::interactableAbove(object());
}

void UiButton::click() {
  if (!canClick()) return;
  // A call may end this button's scene (a scene change outside a frame releases it at
  // once); the button stays in memory until the listeners below have run.
  const std::shared_ptr<Object> keep = weak_from_this().lock();
  // Read before any call runs, because the messages below still need the path if a call takes the
  // object away.
  const std::string self = object()->path();
  showPress();
  const auto calls = onClick;  // a call may change the list
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const UiButtonCall& call = calls[i];
    SceneObject* target = call.target.get();
    if (!target) {
      log::errorIn("ui", "UiButton on ", self, ": onClick[", i, "] has no target object; skipped");
      continue;
    }
    if (call.method.empty()) {
      log::errorIn("ui", "UiButton on ", self, ": onClick[", i, "] names no method; skipped");
      continue;
    }
    Component* runner = call.runner();
    if (!runner) {
      log::errorIn("ui", "UiButton on ", self, ": onClick[", i, "]: no component on ", target->path(),
                   " has the operation \"", call.method, "\"; skipped");
      continue;
    }
    runner->invokeNow(call.method);
  }
  const auto listeners = onClickListeners;
  for (const auto& fn : listeners)
    if (fn) fn();
}

}  // namespace eng
