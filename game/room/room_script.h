#pragma once
// What every chapter's room scripts share (namespace room_script), in the conventions they
// all follow: the room tree (items and go-to parts of a part by index, gates, relays of
// "update" + n to a part by id), movements that jump to their end when a step is restored,
// the scripted scenes (a camera flight at the scene speed with its timeline; a restored one
// shows the timeline's end), the glow of the "qiangdu" material value and the camera shake
// of the chapters' endings.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/time/scheduler.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"
#include "game/room/base_room_part.h"

namespace eng {
class Animator;
class Camera;
class World;
}  // namespace eng
class BaseActionItem;
class Tesh_CameraPath;

namespace room_script {

// The speed of the chapters' scripted scenes (camera flights and their timelines).
inline constexpr float kSceneSpeed = 1.75f;

// ---- the room tree ----
// Item i / go-to part i of a part (null when missing).
BaseActionItem* itemOf(const BaseRoomPart& part, std::size_t i);
BaseRoomPart* gotoOf(const BaseRoomPart& part, std::size_t i);
// The part is the room manager's current part.
bool isCurrent(const BaseRoomPart& part);
// A go-to part may be entered: canOn set, and touchable at once when its parent is the
// current part (otherwise the parent's next turn-on makes it touchable). A missing one is logged.
void openGoto(BaseRoomPart& part, std::size_t i);
// A go-to part may not be entered: canOn cleared and its touch target off.
void closeGoto(BaseRoomPart& part, std::size_t i);
// An item made ready (active at once when its part is current); nothing for a missing one.
void makeReady(BaseActionItem* item);
// Item i of the part is not ready (a gate, from ready()); a missing one is logged.
void holdItem(BaseRoomPart& part, std::size_t i);
// updateRoomPartById(id, update, isNow), logged when no such part exists.
void relay(const std::string& id, int update, bool isNow);
void setShown(eng::SceneObject* o, bool shown);

// ---- movements ----
// Turns `o` by `euler` degrees in its own axes: live, a tween (after `delay`); restored, at
// once, its running tweens killed first so that none undoes the jump. Invalid handle when
// restored or without an object.
eng::TweenHandle turnBy(eng::SceneObject* o, const eng::Vec3& euler, float duration, float delay, bool isNow,
                        eng::Ease ease = eng::Ease::Default);
// Moves one local axis of `o` (0 x, 1 y, 2 z) to `to`, the same way.
eng::TweenHandle moveAxis(eng::SceneObject* o, int axis, float to, float duration, float delay, bool isNow,
                          eng::Ease ease = eng::Ease::Default);
// Runs `fn` when the tween completes, or now when there is no tween.
void then(const eng::TweenHandle& tween, std::function<void()> fn);
// The animator plays its current state (else its default state, else its first) at the
// state's end, and the pose is applied now, in this frame.
void playCurrentStateAtEnd(eng::Animator* an);

// ---- scenes ----
// A camera flight from where the camera is, `scale` times as fast as authored. Without a
// path: logged, `orElse` (the flight's end) runs now, and false.
bool playPath(Tesh_CameraPath* path, float scale, const char* what, const std::function<void()>& orElse = {});
// `end` runs when the path stops (path->pathStop).
void onPathStop(Tesh_CameraPath* path, std::function<void()> end);
// Member `end` of `part` runs when `path` stops, while the part lives; nothing without a path.
template <class Part>
void endsWith(Tesh_CameraPath* path, Part* part, void (Part::*end)()) {
  if (!path) return;
  eng::Ref<Part> self(part);
  onPathStop(path, [self, end] {
    if (self) (self.get()->*end)();
  });
}
// The timeline from `start` (to `end`, 0: its end) at `speed`, through the scene's timeline
// player; restored: held at `time` (0: its end), with Fire the signals it skips run first.
void playTimeline(eng::Timeline* tl, float start, float end, float speed, const char* what);
void holdTimelineAt(eng::Timeline* tl, float time, const char* what,
                    eng::Timeline::SkippedSignals signals = eng::Timeline::SkippedSignals::Silent);
// A scripted scene: live, `timeline` plays from its start to its end at `speed` and `path`
// flies at the same speed; its end call (bound in ready, endsWith) follows the flight, or
// `orAtOnce` runs now when there is no path. Restored: the timeline is held at its end (with
// Fire, the signals it skips run first) and `orAtOnce` runs now.
struct Scene {
  Tesh_CameraPath* path = nullptr;
  eng::Timeline* timeline = nullptr;
  float speed = kSceneSpeed;
  eng::Timeline::SkippedSignals restoredSignals = eng::Timeline::SkippedSignals::Silent;
};
void playScene(const Scene& scene, bool isNow, const std::string& what, const std::function<void()>& orAtOnce = {});

// ---- effects ----
// Every game-time `kGlowStep` for kGlowSeconds: t grows by the frame time and each renderer
// gets "qiangdu" = 1 - cos(15 t).
inline constexpr float kGlowSeconds = 3.0f;
inline constexpr float kGlowStep = 0.05f;
inline constexpr const char* kGlowValue = "qiangdu";
eng::Routine qiangduGlow(eng::World& world, std::vector<eng::Ref<eng::MeshRenderer>> renderers);

// The camera shake of an ending, a routine of `owner`'s (it ends with it): every frame, until
// `seconds` of game time have passed, the camera's world position moves by a random offset
// in [-amplitude, amplitude] on each axis from where it stands, so the offsets add up; then
// `done` runs. `cam` null: the main camera when the shake starts; without one the shake is
// logged and only waits out its time. `seed` 0: a seed from the machine.
eng::RoutineId shakeCamera(eng::Component& owner, eng::Camera* cam, float amplitude, float seconds,
                           std::function<void()> done = {}, std::uint32_t seed = 0);

}  // namespace room_script
