#include "engine/ui/ui_events.h"

#include <vector>

#include "engine/input/finger_input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_pointer_handler.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"

namespace eng {
namespace {

bool isHandler(const Component* c) { return dynamic_cast<const UiPointerHandler*>(c) && c->isActiveAndEnabled(); }

// The enabled handler components on `o`, as Refs so a handler may destroy the others.
std::vector<Ref<Component>> handlersOn(const SceneObject* o) {
  std::vector<Ref<Component>> out;
  if (!o) return out;
  for (Component* c : o->getComponents<Component>())
    if (isHandler(c)) out.emplace_back(c);
  return out;
}

// Whether `o` has an enabled handler (asked for every hit and its parents, every frame a
// finger is down: no list is built).
bool hasHandler(const SceneObject& o) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && isHandler(c.get())) return true;
  return false;
}

template <class F>
void send(const Ref<SceneObject>& element, F&& fn) {
  for (const Ref<Component>& r : handlersOn(element.get()))
    if (Component* c = r.get()) fn(*dynamic_cast<UiPointerHandler*>(c));
}

}  // namespace

void UiEvents::awake() {
  UiEvents* first = world().findComponent<UiEvents>();
  if (first && first != this)
    log::warningIn("ui", "UiEvents on ", object()->path(), ": another UiEvents is on ", first->object()->path(),
                   "; pointer events will be sent twice");
}

SceneObject* UiEvents::elementAt(Vec2 px) {
  for (const UiHit& hit : raycast(world(), px, layerMask))
    for (SceneObject* o = hit.object; o; o = o->parent())
      if (hasHandler(*o)) return o;
  return nullptr;
}

void UiEvents::setHovered(SceneObject* o, const Finger& f) {
  if (hovered_.get() == o) return;
  const Ref<SceneObject> old = hovered_;
  hovered_ = o;
  send(old, [&](UiPointerHandler& h) { h.onPointerExit(f); });
  send(hovered_, [&](UiPointerHandler& h) { h.onPointerEnter(f); });
}

void UiEvents::release(const Finger& f, SceneObject* under) {
  const Ref<SceneObject> was = pressed_;
  pressed_ = nullptr;
  send(was, [&](UiPointerHandler& h) { h.onPointerUp(f); });
  if (under && was.get() == under) send(was, [&](UiPointerHandler& h) { h.onPointerClick(f); });
  setHovered(nullptr, f);
}

void UiEvents::update() {
  bool found = false;
  Finger f;
  for (const Finger& x : world().input().fingers())
    if (x.index == 0) {
      f = x;
      found = true;
    }
  if (!found) {
    // The finger is gone without an up we saw (input was turned off): let go, no click.
    if (pressed_ || hovered_) release(last_, nullptr);
    return;
  }
  last_ = f;
  SceneObject* under = elementAt(f.screenPosition);
  setHovered(under, f);
  if (f.down) {
    pressed_ = under;
    send(pressed_, [&](UiPointerHandler& h) { h.onPointerDown(f); });
  }
  if (f.up) release(f, under);
}

void UiEvents::onDisable() {
  if (pressed_ || hovered_) release(last_, nullptr);
}

}  // namespace eng
