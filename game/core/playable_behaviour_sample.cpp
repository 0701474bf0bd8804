/*
 * Builds and runs the behaviours behind one timeline clip kind. The factory picks by component: a
 * camera path wins over an animator, and an object with neither still gets a behaviour, one that
 * does nothing. At graph start a behaviour prepares its target; on later frames it turns clip time
 * into a fraction from 0 to 1 and places the target there, so the target follows the timeline's
 * clock and not its own.
 */
#include "game/core/playable_behaviour_sample.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "game/room/tesh_camera_path.h"

namespace {
// The clip's fraction: clip time / clip duration, within [0, 1] (a clip of no length is at
// its end).
double clipFraction(double clipTime, double clipDuration) {
  // Written as a negated test so that a NaN duration also lands here, besides zero and negative
  // ones.
  if (!(clipDuration > 0)) return 1;
  return std::clamp(clipTime / clipDuration, 0.0, 1.0);
}
}  // namespace

void PlayableBehaviourSample::registerKind() { eng::registerTimelineClipKind(kKindName, &create); }

std::unique_ptr<eng::TimelineClipBehaviour> PlayableBehaviourSample::create(eng::SceneObject* showNumberText,
                                                                            double clipDuration) {
  if (showNumberText) {
    if (Tesh_CameraPath* path = showNumberText->getComponent<Tesh_CameraPath>()) {
      auto b = std::make_unique<CameraPathPlayable>(path);
      b->clipDuration = clipDuration;
      return b;
    }
  }
  eng::Animator* an = showNumberText ? showNumberText->getComponent<eng::Animator>() : nullptr;
  eng::log::info(an ? " type = Animator " : " type = null ");
  return std::make_unique<PlayableAnim>(an);
}

bool PlayableBehaviourSample::pathPlaceAt(int pointCount, bool looped, double p, PathPlace& out) {
  const int n = pointCount + (looped ? 1 : 0) - 1;
  if (pointCount < 2 || n <= 0) return false;
  float c = static_cast<float>(n * std::clamp(p, 0.0, 1.0));
  int k = 0;
  // Four waypoints without a loop give n = 3: p 0.5 makes c 1.5, so segment 1 at 0.5. The test is
  // > 1 and not >= 1, so p 1 ends as segment 2 at 1 and does not name a segment past the last.
  while (c > 1) {
    c -= 1;
    ++k;
  }
  out.segment = k;
  out.fraction = c;
  return true;
}

// ---- the camera path ----

CameraPathPlayable::CameraPathPlayable(Tesh_CameraPath* path) : path_(path) {}

void CameraPathPlayable::graphStart() {
  Tesh_CameraPath* path = path_.get();
  if (!path) return;
  path->playTime = static_cast<float>(clipDuration);
  if (path->points.size() >= 2) path->UpdateTimeInSeconds(static_cast<float>(clipDuration));
}

void CameraPathPlayable::processFrame(double clipTime, double clipDuration) {
  Tesh_CameraPath* path = path_.get();
  if (!path) return;
  PlayableBehaviourSample::PathPlace place;
  if (!PlayableBehaviourSample::pathPlaceAt(static_cast<int>(path->points.size()), path->looped,
                                            clipFraction(clipTime, clipDuration), place)) {
    // Warned once per behaviour, since the same path would otherwise be reported on every frame.
    if (!warned_)
      eng::log::warning(path->object()->path(), " PlayableBehaviourSample: the camera path has ", path->points.size(),
                        " waypoint(s); nothing to scrub");
    warned_ = true;
    return;
  }
  path->SetCurrentWayPoint(place.segment);
  path->SetCurrentTimeInWaypoint(place.fraction);
  path->RefreshTransform();
}

// ---- the animator ----

PlayableAnim::PlayableAnim(eng::Animator* animator) : animator_(animator) {}

void PlayableAnim::graphStart() {
  if (eng::Animator* an = animator_.get()) an->setSpeed(0);
}

void PlayableAnim::processFrame(double clipTime, double clipDuration) {
  eng::Animator* an = animator_.get();
  if (!an) return;
  const eng::Animator::StateInfo info = an->currentStateInfo(0);
  if (!info.valid) return;
  // Plays the name just read, so the animator stays in its current state and only its time moves.
  an->play(info.name, 0, static_cast<float>(clipFraction(clipTime, clipDuration)));
  an->evaluate(0);
  an->setSpeed(0);
}
