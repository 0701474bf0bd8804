#pragma once
// The mirrored lamp sliders: two lamp pieces slide along grooves. Dragging either one moves the
// other by the mirror image of the same movement in the world (x negated; up and forward the
// same); the mirrored piece follows no groove. The puzzle is solved when item0 comes within
// kGoal (0.01) of its goal mark tar0, tested on every movement, whichever piece is dragged.
//
// Scene layout:
//   - each piece (a DengzhuItem with a collider) has its groove as ScreenDepth.points, in the
//     space of its parent: dragged, it goes to the groove's point closest to the finger's ray
//     (TrackDepth::drag); ScreenDepth.camera is optional;
//   - each piece's route (path) is the way the hint moves it: a route object, whose local x and
//     y shift every point (baseOffPos, with the lift kRouteLift in z), and its points; the
//     last point (with the shift) is where the restore puts the piece, so item0's route must
//     end on tar0;
//   - the puzzle's own object takes no finger.
// Sounds: the stone drag loop slidersndname, registered on turn-on, kept going while the pieces
// move and released when the puzzle is solved.
//
// Hint (it solves the puzzle): with input off (a drag in progress is let go; no piece takes a
// finger from here on), both pieces jump back to where they started and follow their routes,
// 0.25 s a point; the step completes when the slower one arrives. Restore: both pieces at the
// end of their routes at once. Solved, the pieces take no finger.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/chapters/ch15/track_depth.h"
#include "game/components/drag_camera.h"
#include "game/interaction/base_action_item.h"

namespace eng {
class Camera;
}
class DengzhuGame;

// The way the hint takes a piece.
struct DengzhuRoute {
  eng::Ref<eng::SceneObject> object;  // its local x and y shift every point
  std::vector<eng::Vec3> points;

  // Scene fields "object", "points".
  void fields(eng::FieldVisitor& v) {
    v.field("object", object);
    v.field("points", points);
  }
  std::size_t count() const { return points.size(); }
};

class DengzhuItem : public BaseTouchObject {
  VEL_TYPE(DengzhuItem)

 public:
  static constexpr float kSame = 1e-10f;
  // Added in local z to every route point.
  static constexpr float kRouteLift = 0.0115f;
  static constexpr float kRouteStepTime = 0.25f;

  // ---- scene fields ----
  TrackDepth ScreenDepth;  // the groove
  float Dampening = -1;    // not read
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};  // not read
  eng::Ref<eng::SceneObject> finalTransform;
  eng::Ref<DengzhuGame> game;
  eng::Ref<eng::Camera> cameraSelf;
  eng::Vec3 initPos{0.0f};  // its local position at ready
  DengzhuRoute path;
  int passStep = 0;  // the next route point of the hint
  eng::Vec3 baseOffPos{0.0f};

  void fields(eng::FieldVisitor& v) override;

  // Called by the puzzle's ready.
  void ready(DengzhuGame* g);
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  // The hint: back to initPos at once, then along the route.
  void pass();
  // The next route point in 0.25 s, or, at the route's end, the puzzle counts the piece done.
  void runStep();
  // At the route's end at once (the restore).
  void end();

  // The piece (finalTransform once ready, else this object).
  eng::SceneObject* body() const;
  // Route point i with the shift, in the piece's parent's space.
  eng::Vec3 routePoint(std::size_t i) const { return path.points[i] + baseOffPos; }

 private:
  eng::Camera* camera();
  DragCamera camera_;
};

class DengzhuGame : public BaseActionItem {
  VEL_TYPE(DengzhuGame)

 public:
  static constexpr float kGoal = 0.01f;

  // ---- scene fields ----
  eng::Ref<DengzhuItem> item0;
  eng::Ref<DengzhuItem> item1;
  eng::Ref<DengzhuItem> curItem;  // the piece being dragged
  std::string slidersndname = "varn_stone_slider_loop";
  int passStep = 0;  // pieces that finished the hint's run
  eng::Ref<eng::SceneObject> tar0;

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  void turnOff() override;
  // The puzzle's own object takes no finger.
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // A piece pressed: true (it becomes curItem) when the puzzle takes it now.
  bool setCurItem(DengzhuItem* piece);
  // The dragged piece moved; the other one moves by `offPos` in the world.
  void updateItem(const eng::Vec3& offPos);
  // Solved when item0 is within kGoal of tar0; otherwise the drag loop goes on.
  void checkWin() override;
  void showTip() override;
  void doSaveFinish() override;
  // A piece finished the hint's run: the step completes when every piece has.
  void passEnd();

  // The piece that is not `piece` (null when there is none).
  DengzhuItem* other(const DengzhuItem* piece) const;
  // How far item0 is from its mark in the world (a large number when either is missing).
  float goalDistance() const;
  bool tipping() const { return tipping_; }

 private:
  void piecesOn(bool on);
  void solved();

  bool tipping_ = false;
  int tipPieces_ = 0;  // pieces running in the hint
};
