/*
 * Helpers for room scripts: opening and closing parts, moving objects, and running timelines,
 * camera paths and effects. In the movement and scene helpers isNow set means play it live, while
 * isNow clear means put the restored state in place without animation. Follow-up work is passed as
 * callbacks, and these still run when there is nothing to wait for, so a script's sequence does
 * not stall on a missing path or camera.
 */
#include "game/room/room_script.h"

#include <cmath>
#include <random>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/util/log.h"
#include "game/core/kest_timeline_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_room_manager.h"
#include "game/room/tesh_camera_path.h"

namespace room_script {

// ---- the room tree ----

BaseActionItem* itemOf(const BaseRoomPart& part, std::size_t i) {
  return i < part.allActionItem.size() ? part.allActionItem[i].get() : nullptr;
}

BaseRoomPart* gotoOf(const BaseRoomPart& part, std::size_t i) {
  return i < part.allGotoRoomPart.size() ? part.allGotoRoomPart[i].get() : nullptr;
}

// While a close-up is open it is the current part, so the room behind it does not count as
// current.
bool isCurrent(const BaseRoomPart& part) {
  const KestRoomManager* rm = KestRoomManager::instance();
  return rm && rm->curRoom.get() == &part;
}

namespace {
BaseRoomPart* gotoOrLog(const BaseRoomPart& part, std::size_t i) {
  BaseRoomPart* p = gotoOf(part, i);
  if (!p) eng::log::error(part.object()->name(), " has no go-to part ", i);
  return p;
}
}  // namespace

void openGoto(BaseRoomPart& part, std::size_t i) {
  BaseRoomPart* p = gotoOrLog(part, i);
  if (!p) return;
  p->canOn = true;
  // When another part is current, only the canOn flag changes; closeGoto() by contrast switches
  // the part off whichever part is current.
  if (isCurrent(part)) p->setOn();
}

void closeGoto(BaseRoomPart& part, std::size_t i) {
  BaseRoomPart* p = gotoOrLog(part, i);
  if (!p) return;
  p->canOn = false;
  p->setOff();
}

void makeReady(BaseActionItem* item) {
  if (item) item->setReady();
}

void holdItem(BaseRoomPart& part, std::size_t i) {
  if (BaseActionItem* a = itemOf(part, i))
    a->hasReady = false;
  else
    eng::log::error(part.object()->name(), " has no action item ", i);
}

void relay(const std::string& id, int update, bool isNow) {
  KestRoomManager* rm = KestRoomManager::instance();
  if (!rm || !rm->updateRoomPartById(id, update, isNow))
    eng::log::error("no room part \"", id, "\" for update", update);
}

void setShown(eng::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}

// ---- movements ----

eng::TweenHandle turnBy(eng::SceneObject* o, const eng::Vec3& euler, float duration, float delay, bool isNow,
                        eng::Ease ease) {
  if (!o) return {};
  if (!isNow) {
    // Running tweens are ended first, or they would go on to overwrite the pose set here.
    o->world()->tweens().killAll(o);
    // The turn is relative and about the object's own axes: 90 about y on an object at yaw 30
    // gives 120, and a second call turns it further. The empty handle returned makes then() run
    // its callback immediately.
    o->setLocalRotation(o->localRotation() * eng::eulerToQuat(euler));
    return {};
  }
  eng::TweenHandle h = o->world()->tweens().localRotateAdd(o, euler, duration).ease(ease);
  if (delay > 0) h.delay(delay);
  return h;
}

// Unlike turnBy(), the target is absolute, so repeating the call gives the same result. With axis
// 1 and to 2, a local position of (1, 5, 3) becomes (1, 2, 3).
eng::TweenHandle moveAxis(eng::SceneObject* o, int axis, float to, float duration, float delay, bool isNow,
                          eng::Ease ease) {
  if (!o) return {};
  if (!isNow) {
    o->world()->tweens().killAll(o);
    eng::Vec3 p = o->localPosition();
    p[axis] = to;
    o->setLocalPosition(p);
    return {};
  }
  eng::TweenHandle h = o->world()->tweens().localMoveAxis(o, axis, to, duration).ease(ease);
  if (delay > 0) h.delay(delay);
  return h;
}

// Runs fn exactly where the movement ends: on completion of a live tween, or right here when the
// handle is empty or the tween is no longer active.
void then(const eng::TweenHandle& tween, std::function<void()> fn) {
  if (!fn) return;
  if (tween.valid() && tween.isActive())
    tween.onComplete(std::move(fn));
  else
    fn();
}

void playCurrentStateAtEnd(eng::Animator* an) {
  if (!an) return;
  std::string state = an->currentStateInfo().name;
  // Falls back from the state now playing to the default state, then to the first one listed, so
  // an animator that has not played yet can still be posed.
  if (state.empty()) state = an->defaultState;
  if (state.empty() && !an->states.empty()) state = an->states.front().name;
  if (state.empty()) {
    eng::log::warning(an->object()->name(), ": the animator has no state to put at its end");
    return;
  }
  an->play(state, 0, 1);
  // Applies the end pose at once, with no time added.
  an->evaluate(0);
}

// ---- scenes ----

bool playPath(Tesh_CameraPath* path, float scale, const char* what, const std::function<void()>& orElse) {
  // orElse runs only when there is no path. With a path, the end of the flight has to be caught
  // through onPathStop().
  if (!path) {
    eng::log::error(what, ": no camera path", orElse ? "; its end follows at once" : "");
    if (orElse) orElse();
    return false;
  }
  path->PlayPath(0, true, scale);
  return true;
}

void onPathStop(Tesh_CameraPath* path, std::function<void()> end) {
  // There is a single callback slot, so a later call replaces the earlier end.
  if (path) path->pathStop = std::move(end);
}

void playTimeline(eng::Timeline* tl, float start, float end, float speed, const char* what) {
  KestTimelineManager* player = KestTimelineManager::instance();
  if (!tl || !player) {
    eng::log::error(what, ": ", tl ? "no timeline player" : "no timeline");
    return;
  }
  player->play(tl, start, end, speed);
}

void holdTimelineAt(eng::Timeline* tl, float time, const char* what, eng::Timeline::SkippedSignals signals) {
  KestTimelineManager* player = KestTimelineManager::instance();
  if (!tl || !player) {
    eng::log::error(what, ": ", tl ? "no timeline player" : "no timeline");
    return;
  }
  player->setTimeEnd(tl, time, signals);
}

void playScene(const Scene& scene, bool isNow, const std::string& what, const std::function<void()>& orAtOnce) {
  if (!isNow) {
    // On a restore the flight is not started at all, so orAtOnce stands in for its end.
    holdTimelineAt(scene.timeline, 0, what.c_str(), scene.restoredSignals);
    if (orAtOnce) orAtOnce();
    return;
  }
  playTimeline(scene.timeline, 0, 0, scene.speed, what.c_str());
  playPath(scene.path, scene.speed, (what + " flight").c_str(), orAtOnce);
}

// The renderer list is taken by value because the routine outlives the call that started it and
// needs its own copy across the waits.
eng::Routine qiangduGlow(eng::World& world, std::vector<eng::Ref<eng::MeshRenderer>> renderers) {
  float t = 0;
  // Rounded rather than cut, so a quotient of 9.9999 from float division still gives 10 beats.
  const int beats = static_cast<int>(std::lround(kGlowSeconds / kGlowStep));
  for (int i = 0; i < beats; ++i) {
    t += world.time().deltaTime;
    for (auto& r : renderers)
      if (r) r->setFloat(kGlowValue, 1.0f - std::cos(15.0f * t));
    co_await eng::waitSeconds(kGlowStep);
  }
}

namespace {
eng::Routine shake(eng::World& world, eng::Ref<eng::Camera> cam, float amplitude, float seconds,
                   std::function<void()> done, std::uint32_t seed) {
  std::mt19937 rng(seed != 0 ? seed : std::random_device{}());
  std::uniform_real_distribution<float> offset(-amplitude, amplitude);
  // Time counts even without a camera, so done still comes after the full duration. With 0.1 s and
  // frames of 0.04 s there are three offsets, at 0, 0.04 and 0.08; with 0 s there are none and
  // done runs at once.
  for (float shaken = 0; shaken < seconds; shaken += world.time().deltaTime) {
    if (eng::Camera* c = cam.get()) {
      eng::SceneObject* o = c->object();
      // Drawn in separate declarations because their order is fixed, while the order of
      // constructor arguments is not; a given nonzero seed thus keeps each draw on the same axis.
      const float x = offset(rng), y = offset(rng), z = offset(rng);
      o->setPosition(o->position() + eng::Vec3(x, y, z));
    }
    co_await eng::nextFrame();
  }
  if (done) done();
}
}  // namespace

eng::RoutineId shakeCamera(eng::Component& owner, eng::Camera* cam, float amplitude, float seconds,
                           std::function<void()> done, std::uint32_t seed) {
  eng::World& world = owner.world();
  if (!cam) cam = eng::Camera::main(world);
  if (!cam)
    eng::log::error(owner.object()->name(), ": no camera to shake; the shake only waits out its ", seconds, " s");
  return world.scheduler().start(&owner, shake(world, cam, amplitude, seconds, std::move(done), seed));
}

}  // namespace room_script
