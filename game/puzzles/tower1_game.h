#pragma once
// The ring puzzle of the city tower (chapter 14): rings stacked on one axis, each turned by
// dragging the finger horizontally across it, Multiplier degrees per pixel about `Axis` in
// the ring's own axes. On release the ring snaps in 0.25 s to the nearest step of
// `segmentAng` degrees (halves to even), reduced into 0 .. totalIndex - 1, and the puzzle
// is solved when every ring stands on the same step, whichever step that is.
//
// The rings (Tower1Item) are the touch targets: a press on a ring hands it to the puzzle,
// which takes the finger itself. The puzzle's own object is never a handle: a press that
// reaches it (a collider put on it by mistake) is not taken, so nothing can turn a ring that
// was not pressed.
//
// Poses are absolute: each ring rests at the identity local rotation, and step k is the
// rotation of k x segmentAng about Axis from there. `index` holds the ring's current step;
// its scene value is the scrambled start, which the start turns the ring to. The snap tween
// runs on rotations, so it takes the short way round (a ring let go at -1 step goes the last
// few degrees to step totalIndex - 1, not three quarters of a turn back).
//
// A segmentAng that leaves no whole step in a turn (0, negative, above 360) is refused when
// the puzzle starts: an error names the object and the puzzle stays off (its rings take no
// finger). The hint and the restore still work, since they need no steps.
//
// Sounds: the stone drag loop `sliderSndName` (registered on turn-on, kept going while a
// ring turns and for 15 frames of the snap, released when solved).
//
// Hint (it solves the puzzle): the rings turn back to step 0 in 0.45 s with input off, and
// the step finishes 0.75 s after the hint. Restore: the rings are set to step 0 at once.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/interaction/base_action_item.h"

class Tower1Game;

// One ring of the ring puzzle.
class Tower1Item : public BaseTouchObject {
  VEL_TYPE(Tower1Item)

 public:
  eng::Ref<Tower1Game> game;  // set by the puzzle at start when the scene leaves it empty
  int index = 0;              // the ring's current step; the scene value is the scrambled start

  void fields(eng::FieldVisitor& v) override;
  // Hands the ring to its puzzle, which takes the finger (or refuses it).
  BaseTouchObject* onDown(const eng::Finger& f) override;
};

class Tower1Game : public BaseActionItem {
  VEL_TYPE(Tower1Game)
  VEL_INVOKABLE(Tower1Game)

 public:
  static constexpr float kSnapTime = 0.25f;
  static constexpr int kSnapLoopFrames = 15;
  static constexpr float kTipTurnTime = 0.45f;
  static constexpr float kTipFinishDelay = 0.75f;
  static constexpr int kTipLoopFrames = 25;

  // ---- scene fields and state ----
  eng::Vec3 Axis{0, -1, 0};  // the rings' turning axis, in their own axes
  float Multiplier = 1;      // degrees per pixel
  int segmentAng = 0;        // one step, in degrees (scene)
  int stepIndex = 0;         // the step of the last release, 0 .. totalIndex - 1
  int totalIndex = 0;        // steps in a turn: 360 / segmentAng, whole-number division
  float disx = 0;            // the dragged ring's angle
  std::vector<eng::Ref<Tower1Item>> allItem;
  eng::Ref<Tower1Item> curItem;  // the ring pressed last
  bool canDown = true;           // false while a ring snaps
  std::string sliderSndName = "varn_stone_move";

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  void turnOff() override;
  // A ring pressed: the puzzle itself when it takes the finger, null when it refuses.
  BaseTouchObject* checkItem(Tower1Item* ring);
  // The puzzle's own object takes no finger (only its rings do).
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  // Turns the pressed ring by a horizontal drag of `delta` pixels.
  void RotateX(float delta);
  void onUp(const eng::Finger& f) override;
  void checkWin() override;
  void doSaveFinish() override;
  void showTip() override;
  // The end of the hint: the step finishes.
  void tipFinish();

  // The start accepted segmentAng (the puzzle can be played).
  bool playable() const { return playable_; }
  // Every ring on the same step.
  bool ringsAligned() const;

 protected:
  // The start without the hint flag: totalIndex, each ring's game and its start turn.
  // Refuses a segmentAng that leaves totalIndex at 0 or below.
  void prepareRings();
  // Solved: the step finishes, the drag loop is released and the rings stop taking fingers.
  void solved();
  void ringsOn(bool on);

 private:
  bool playable_ = false;
  bool tipping_ = false;  // the hint's turn back runs
};
