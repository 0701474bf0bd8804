/*
 * Fades and hides scene pictures and interface images, singly or for a whole container. The
 * picture operations validate their target, then pass through the local fade helper to
 * fadePicture, which builds the tween; completion callbacks are attached to the handle it returns.
 * Where an operation with a callback finds nothing to fade, later waits the same time and runs the
 * callback, so a sequence built on it goes on. Objects needed after a delay are held by eng::Ref
 * and tested again, because they may be destroyed while a fade runs.
 */
#include "game/core/kest_master.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/util/log.h"

using eng::MeshRenderer;
using eng::SceneObject;

namespace {

using Call = KestMaster::Call;

// The object's picture; a missing object or picture is logged under the operation's name.
MeshRenderer* pictureOf(SceneObject* o, const char* op) {
  // Null is answered here with a warning, so callers can test the returned picture alone and need
  // no separate check of the object.
  if (!o) {
    eng::log::warning("KestMaster.", op, ": no object");
    return nullptr;
  }
  MeshRenderer* m = o->getComponent<MeshRenderer>();
  if (!m) eng::log::warning("KestMaster.", op, ": ", o->path(), " has no picture (MeshRenderer)");
  return m;
}

bool checkPicture(MeshRenderer* m, const char* op) {
  if (!m || m->isDestroyed()) {
    eng::log::warning("KestMaster.", op, ": no picture");
    return false;
  }
  return true;
}

bool checkContainer(SceneObject* c, const char* op) {
  if (!c || c->isDestroyed()) {
    eng::log::warning("KestMaster.", op, ": no container");
    return false;
  }
  return true;
}

// Fades the picture's opacity to `to` over `time`, then runs `then`.
eng::TweenHandle fade(MeshRenderer* m, float to, float time, Call then = {}) {
  eng::TweenHandle h = KestMaster::fadePicture(m, to, time);
  // An empty callback is not attached, so callers can pass theirs on without testing it.
  if (then) h.onComplete(std::move(then));
  return h;
}

// Runs `call` after `time` game seconds, for operations that found nothing to fade; ends
// silently with `owner` (when given).
void later(SceneObject* owner, float time, Call call) {
  if (!call) return;
  eng::World* w = owner && owner->world() ? owner->world() : eng::World::current();
  // With no world there are no tweens to wait on, so the callback runs immediately instead of
  // being lost.
  if (!w) {
    call();
    return;
  }
  // A tween whose setter does nothing serves as the timer.
  w->tweens().value(owner, time, [](float) {}).onComplete(std::move(call));
}

// The container's pictures (or interface images) and those of its descendants that are
// not hidden on their own.
template <class T>
std::vector<T*> below(SceneObject* container) {
  // The container's own components are taken whether or not it is active, which lets a hidden
  // container be prepared for showing. The result is a separate list, so callers can change the
  // objects while walking it.
  std::vector<T*> out = container->getComponents<T>();
  for (const auto& child : container->children())
    for (T* t : child->getComponentsInChildren<T>(false)) out.push_back(t);
  return out;
}

// Builds the callback that deactivates the object after a fade, or does nothing if the object has
// gone by then.
Call hideWhenDone(SceneObject* o) {
  eng::Ref<SceneObject> ref(o);
  return [ref] {
    if (SceneObject* obj = ref.get()) obj->setActive(false);
  };
}

}  // namespace

void KestMaster::ResetTransform(SceneObject* transform) {
  if (!transform) {
    eng::log::warning("KestMaster.ResetTransform: no object");
    return;
  }
  transform->setLocalPosition(eng::Vec3(0.0f));
  transform->setLocalScale(eng::Vec3(1.0f));
  transform->setLocalRotation(eng::Quat(1, 0, 0, 0));
}

// Works on a copy and returns it; the SetColorAlpha overload below changes the caller's colour in
// place.
eng::Vec4 KestMaster::ChangeAlpha(eng::Vec4 color, float alpha) {
  color.a = alpha;
  return color;
}

void KestMaster::SetColorAlpha(eng::Vec4& color, float alpha) { color.a = alpha; }

void KestMaster::SetColorAlpha(MeshRenderer* picture, float alpha) {
  if (checkPicture(picture, "SetColorAlpha")) picture->color.a = alpha;
}

void KestMaster::SetColorAlpha(eng::UiGraphic* graphic, float alpha) {
  if (!graphic || graphic->isDestroyed()) {
    eng::log::warning("KestMaster.SetColorAlpha: no interface graphic");
    return;
  }
  graphic->color.a = alpha;
}

void KestMaster::SetColorAlpha(SceneObject* object, float alpha) {
  if (!object) {
    eng::log::warning("KestMaster.SetColorAlpha: no object");
    return;
  }
  // The picture takes precedence: on an object that has both, the interface graphic keeps its
  // opacity.
  if (MeshRenderer* m = object->getComponent<MeshRenderer>()) {
    m->color.a = alpha;
  } else if (eng::UiGraphic* g = object->getComponent<eng::UiGraphic>()) {
    g->color.a = alpha;
  } else {
    eng::log::warning("KestMaster.SetColorAlpha: ", object->path(), " has neither a picture nor an interface graphic");
  }
}

// ---- hiding ----

void KestMaster::hide2DItem(SceneObject* object) {
  if (!object) {
    eng::log::warning("KestMaster.hide2DItem: no object");
    return;
  }
  // Deactivation comes before the picture lookup, so an object without a picture is hidden as
  // well.
  object->setActive(false);
  if (MeshRenderer* m = pictureOf(object, "hide2DItem")) m->color.a = hideCol.a;
}

void KestMaster::hide2DItem(SceneObject* object, float time) {
  MeshRenderer* m = pictureOf(object, "hide2DItem");
  if (m) {
    fade(m, 0, time, hideWhenDone(object));
  } else if (object) {
    // An object without a picture still disappears after the same time; a missing object has only
    // been logged.
    later(object, time, hideWhenDone(object));
  }
}

// Unlike the overload without a callback, this one leaves the object active after the fade;
// deactivating it is up to the callback.
void KestMaster::hide2DItem(SceneObject* object, float time, Call call) {
  if (MeshRenderer* m = pictureOf(object, "hide2DItem")) {
    fade(m, 0, time, std::move(call));
  } else {
    later(object, time, std::move(call));
  }
}

void KestMaster::hide2DItem(MeshRenderer* picture, float time) {
  if (!checkPicture(picture, "hide2DItem")) return;
  fade(picture, 0, time, hideWhenDone(picture->object()));
}

// ---- showing ----

void KestMaster::show2DItemNeedHide(SceneObject* object, float time, Call call) {
  // Activated before the lookup, so an object without a picture is shown too.
  if (object) object->setActive(true);
  if (MeshRenderer* m = pictureOf(object, "show2DItemNeedHide")) {
    show2DItemNeedHide(m, time, std::move(call));
  } else {
    later(object, time, std::move(call));
  }
}

void KestMaster::show2DItemNeedHide(MeshRenderer* picture, float time, Call call) {
  if (!checkPicture(picture, "show2DItemNeedHide")) {
    // The callback still runs after the given time. With no owner to tie it to, the wait uses the
    // current world.
    later(nullptr, time, std::move(call));
    return;
  }
  picture->object()->setActive(true);
  // The fade starts from the hidden opacity whatever the picture had before, while show2DItem
  // continues from the present one.
  picture->color.a = hideCol.a;
  fade(picture, showCol.a, time, std::move(call));
}

// Changes opacity without activating the object, so an inactive one stays inactive. A time of zero
// or less sets the shown opacity at once, without a tween.
void KestMaster::show2DItem(SceneObject* object, float time) {
  MeshRenderer* m = pictureOf(object, "show2DItem");
  if (!m) return;
  if (time <= 0) {
    m->color.a = showCol.a;
    return;
  }
  fade(m, showCol.a, time);
}

void KestMaster::show2DItem(MeshRenderer* picture, float time, Call call) {
  if (!checkPicture(picture, "show2DItem")) {
    later(nullptr, time, std::move(call));
    return;
  }
  fade(picture, showCol.a, time, std::move(call));
}

// The opacity comes before the time: show2DItem(picture, 0.5f, 2) fades to half opacity over 2
// seconds.
void KestMaster::show2DItem(MeshRenderer* picture, float value, float time) {
  if (checkPicture(picture, "show2DItem")) fade(picture, value, time);
}

// ---- containers ----

void KestMaster::showPopAn(SceneObject* container, float time) {
  if (!checkContainer(container, "showPopAn")) return;
  for (MeshRenderer* m : below<MeshRenderer>(container)) {
    // The present opacity is the target, so a picture at 0.4 returns to 0.4 rather than to full
    // strength. Opacities must be settled before the call: during an unfinished fade, a halfway
    // value would become the target.
    const float target = m->color.a;
    m->color.a = hideCol.a;
    fade(m, target, time);
  }
}

void KestMaster::hideCont(SceneObject* container, float time) {
  if (!checkContainer(container, "hideCont")) return;
  // Each picture's own object is deactivated at the end, not just the container. Pictures on
  // descendants hidden this way are then skipped by below, so showObj does not bring them back.
  for (MeshRenderer* m : below<MeshRenderer>(container)) hide2DItem(m, time);
}

void KestMaster::hideContUI(SceneObject* container, float time) {
  if (!checkContainer(container, "hideContUI")) return;
  for (eng::UiImage* img : below<eng::UiImage>(container)) eng::tweenAlpha(img, 0, time);
}

void KestMaster::showContUI(SceneObject* container, float time) {
  if (!checkContainer(container, "showContUI")) return;
  // Fades to full opacity, so an image that was designed half transparent does not get its earlier
  // value back.
  for (eng::UiImage* img : below<eng::UiImage>(container)) eng::tweenAlpha(img, 1, time);
}

// Fades without deactivating anything, which keeps the pictures within reach of a later showObj.
void KestMaster::hideObj(SceneObject* object, float time) {
  if (!checkContainer(object, "hideObj")) return;
  for (MeshRenderer* m : below<MeshRenderer>(object)) fade(m, 0, time);
}

void KestMaster::showObj(SceneObject* object, float time) {
  if (!checkContainer(object, "showObj")) return;
  // Activates the top object alone; descendants that are inactive on their own stay hidden.
  object->setActive(true);
  for (MeshRenderer* m : below<MeshRenderer>(object)) {
    m->color.a = hideCol.a;
    fade(m, showCol.a, time);
  }
}

// ---- there and back ----

void KestMaster::showAndHide2DItem(SceneObject* object, float time, Call call) {
  MeshRenderer* m = pictureOf(object, "showAndHide2DItem");
  if (!m) {
    // Waits for both halves of the missing fade: a time of 0.5 calls back after 1 second.
    later(object, 2 * time, std::move(call));
    return;
  }
  // Remembered so that the end restores the earlier state: an object that was inactive is
  // deactivated again, one that was active stays active at the hidden opacity.
  const bool wasHidden = !object->activeSelf();
  if (wasHidden) object->setActive(true);
  const eng::Ref<MeshRenderer> ref(m);
  const eng::Ref<SceneObject> obj(object);
  // The lambda is mutable so that the callback can be moved on into the second fade. If the
  // picture is gone by then, the chain ends and the callback does not run.
  fade(m, showCol.a, time, [ref, obj, wasHidden, time, call = std::move(call)]() mutable {
    MeshRenderer* pic = ref.get();
    if (!pic) return;
    fade(pic, hideCol.a, time, [obj, wasHidden, call = std::move(call)] {
      if (wasHidden)
        if (SceneObject* o = obj.get()) o->setActive(false);
      if (call) call();
    });
  });
}

// The reverse order, without touching the active state: an inactive object stays inactive
// throughout. As above, the callback is dropped if the picture disappears between the two fades.
void KestMaster::HideAndShow2DItem(SceneObject* object, float time, Call call) {
  MeshRenderer* m = pictureOf(object, "HideAndShow2DItem");
  if (!m) {
    later(object, 2 * time, std::move(call));
    return;
  }
  const eng::Ref<MeshRenderer> ref(m);
  fade(m, hideCol.a, time, [ref, time, call = std::move(call)]() mutable {
    if (MeshRenderer* pic = ref.get()) fade(pic, showCol.a, time, std::move(call));
  });
}

float KestMaster::AngleSigned(const eng::Vec3& v1, const eng::Vec3& v2) { return eng::angleSigned3D(v1, v2); }

// Starts from the opacity read through the getter and writes the alpha alone, leaving the colour's
// other channels free to change during the fade. The picture must exist and belong to a world,
// since its world is used without a check; the wrappers above test the picture first.
eng::TweenHandle KestMaster::fadePicture(MeshRenderer* picture, float to, float time) {
  return picture->world().tweens().to<float>(
      picture, [picture] { return picture->color.a; }, [picture](const float& a) { picture->color.a = a; }, to, time);
}
