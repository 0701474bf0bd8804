/*
 * Builds finger traces for pieces that have to be turned: a crank by circling, a lid by rightward
 * strokes, a layer by one short drag. The crank and layer paths ask touchHitAt what a press would
 * hit before they settle on a point, since a press on something else would not take hold of the
 * piece. The lid path starts where the hint points and works out its distance from fields read by
 * name. A crank or lid that is finished, or whose numbers cannot give a turn, yields an empty
 * trace.
 */
#include "tools/autoplay/crank_gestures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/puzzles/one_way_crank.h"
#include "game/puzzles/tower1_game.h"
#include "game/room/kest_touch_manager.h"
#include "tools/autoplay/field_reader.h"
#include "tools/autoplay/turn_gestures.h"

namespace autoplay {

namespace {

bool onScreen(eng::Vec2 centre, float r, eng::Vec2 screen) {
  return centre.x - r >= 0 && centre.y - r >= 0 && centre.x + r <= screen.x && centre.y + r <= screen.y;
}

// A press point on the crank's own object, off the centre of its sweep: where the hint
// points when that is on it, else the first of kCrankPressRadii x 8 directions that is.
std::optional<eng::Vec2> pressPointOn(OneWayCrank& crank, eng::Vec2 centre, const GestureContext& c) {
  eng::World& w = crank.world();
  const eng::Vec2 target = c.target();
  const float last = kCrankPressRadii[std::size(kCrankPressRadii) - 1];
  // The sweep needs a radius, so a hint point closer to the centre than the smallest radius tried,
  // 6 px, is passed over even when it hits the crank.
  if (glm::length(target - centre) >= last && touchHitAt(w, target, c.screenSize) == crank.object()) return target;
  for (float r : kCrankPressRadii) {
    // A centre at x 50 rules out radii 80 and 60, which would cross the left edge, so 40 is the
    // largest that can be tried there.
    if (!onScreen(centre, r, c.screenSize)) continue;
    for (int k = 0; k < 8; ++k) {
      const float a = float(k) * 45.0f * eng::kDeg2Rad;
      const eng::Vec2 p = centre + r * eng::Vec2(std::cos(a), std::sin(a));
      if (touchHitAt(w, p, c.screenSize) == crank.object()) return p;
    }
  }
  return std::nullopt;
}

}  // namespace

// ---- the cranks ----

float crankTotalAngle(const GestureContext& c) {
  if (c.item) {
    const auto* crank = dynamic_cast<const OneWayCrank*>(c.item);
    return crank ? crank->totalAngle() : 0;
  }
  // No live item (the class table's own cases): a crank of the class as a scene makes it.
  const std::shared_ptr<eng::Component> made = eng::ComponentRegistry::create(c.className);
  // If the registry makes nothing or another class, the cast gives null and the angle is 0, which
  // turnOneWayCrank takes as no crank.
  const auto* crank = dynamic_cast<const OneWayCrank*>(made.get());
  return crank ? crank->totalAngle() : 0;
}

FingerTrace turnOneWayCrank(const GestureContext& c) {
  const float total = crankTotalAngle(c);
  auto* crank = dynamic_cast<OneWayCrank*>(c.item);
  if (total == 0 || (c.item && !crank)) {
    eng::log::warningIn("autoplay", c.className, " is no one-way crank; no crank gesture");
    return {};
  }
  if (crank && crank->hasFinish) return {};
  const float sense = total < 0 ? -1.0f : 1.0f;
  // The margin has to follow the sign: a total of -1080 becomes -1110, where adding a plain 30
  // would stop short at -1050.
  const float sweep = total + sense * kCrankMargin;

  // The centre the crank itself takes on the press: its turned part through its camera.
  eng::Vec2 centre = c.itemPoint;
  std::optional<eng::Vec2> start;
  if (crank) {
    const eng::Vec3 part = crank->turnedPart()->position();
    if (const eng::Camera* cam = crank->cam.get()) {
      const eng::Vec3 p = cam->worldToScreenPoint(part, c.screenSize);
      centre = eng::Vec2(p.x, p.y);
    } else if (c.toScreen) {
      centre = c.toScreen(part);
    }
    start = pressPointOn(*crank, centre, c);
    if (!start)
      eng::log::warningIn("autoplay", crank->object()->path(), ": no point off the centre (", centre.x, ", ", centre.y,
                          ") of its sweep finds the crank; pressing ", kFallbackRadius, " px to its right");
  }
  if (!start) start = centre + eng::Vec2(kFallbackRadius, 0);
  FingerTrace t = circleAround(centre, *start, sweep, kCrankDegreesPerSample);

  // A smoothed crank lags behind the finger, and completes only while the finger holds it.
  if (crank) {
    // A remaining lag of 15 degrees is allowed, half the margin. With a sweep of 1110 the crank
    // has then reached at least 1095, past its total of 1080.
    const float hold = followHoldSeconds(crank->Dampening, sweep, kCrankMargin * 0.5f, kCrankMaxHoldSeconds);
    if (hold < 0) {
      eng::log::warningIn("autoplay", crank->object()->path(), ": Dampening ", crank->Dampening,
                          " does not follow the finger; no crank gesture");
      return {};
    }
    holdBeforeLift(t, hold);
  }
  return t;
}

// ---- the screw-top lid ----

FingerTrace dragLidRight(const GestureContext& c) {
  float disx = 0, totalDis = 1035, multiplier = 1;
  if (c.item) {
    if (c.item->hasFinish) return {};
    disx = FieldReader::read<float>(*c.item, "disx").value_or(disx);
    totalDis = FieldReader::read<float>(*c.item, "totalDis").value_or(totalDis);
    multiplier = FieldReader::read<float>(*c.item, "Multiplier").value_or(multiplier);
  }
  // The negated comparison refuses NaN too, which a plain test for zero or less would let through;
  // the value divides the distance below.
  if (!(multiplier > 0) || !std::isfinite(multiplier)) {
    eng::log::warningIn("autoplay", c.className, ": Multiplier ", multiplier,
                        " turns nothing by a rightward drag; no lid gesture");
    return {};
  }
  const float left = std::max(0.0f, totalDis - disx) / multiplier + kLidOvershoot;
  const eng::Vec2 start = c.target();
  const float room = c.screenSize.x - kLidEdge - start.x;
  if (room < kLidMinStroke) {
    eng::log::warningIn("autoplay", c.className, ": the lid at x ", start.x, " has ", room,
                        " px to the screen's right edge; no lid gesture");
    return {};
  }
  FingerTrace t;
  // The strokes start at the same point and their lengths add up. With the default values left is
  // 1035 + 24 = 1059, so 400 px of room gives strokes of 400, 400 and 259. The room check above
  // keeps each step positive, without which the loop would not end.
  for (float done = 0; done < left;) {
    const float go = std::min(room, left - done);
    const FingerTrace stroke = dragAlong({start, start + eng::Vec2(go, 0)}, DragPace{kLidPace, kSampleSeconds});
    t = t.empty() ? stroke : then(t, stroke, kSampleSeconds);
    done += go;
  }
  return t;
}

// ---- the turning layers ----

FingerTrace turnLayerOnce(const GestureContext& c) {
  eng::Vec2 at = c.target();
  if (auto* game = dynamic_cast<Tower1Game*>(c.item)) {
    eng::World& w = game->world();
    auto isLayer = [&](eng::SceneObject* o) {
      if (!o) return false;
      for (const eng::Ref<Tower1Item>& layer : game->allItem)
        if (layer && layer->object() == o) return true;
      return false;
    };
    if (!isLayer(touchHitAt(w, at, c.screenSize))) {
      std::optional<eng::Vec2> found;
      for (const eng::Ref<Tower1Item>& layer : game->allItem) {
        if (!layer) continue;
        const eng::Vec2 p = c.screenPointOf(layer->object()->position());
        // Any layer counts as a hit, even another one lying over the point tried.
        if (isLayer(touchHitAt(w, p, c.screenSize))) {
          found = p;
          break;
        }
      }
      if (found)
        at = *found;
      else
        eng::log::warningIn("autoplay", game->object()->path(),
                            ": no layer is under the hint or under a layer's own point; dragging where the hint points");
    }
  }
  // The pace comes out at 30 / 5 = 6 px a sample.
  return dragAlong({at, at + eng::Vec2(kLayerDrag, 0)},
                   DragPace{kLayerDrag / float(kLayerDragSamples), kLayerHoldSeconds});
}

}  // namespace autoplay
