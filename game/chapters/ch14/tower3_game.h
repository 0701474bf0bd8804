#pragma once
// The tower's shell puzzle (chapter 14, the third floor of the city tower).
//
// Four blocks sit in slots around a fixed core. Each block slides along its own short track
// (point 0 out, point 1 in) and, once let go, glides to the nearer end. A push button turns
// the outer shell a quarter turn (rotV): the blocks that are out ride along and advance their
// facing (dirType 0 -> 1 -> 2 -> 3 -> 0); the blocks that are in stay with the core. Solved
// when every block is in and, in allItem order, each facing is one more than the one before
// it (3 wraps to 0).
//
// Scene layout:
//   - the Tower3Game object is the push button's touch target: it carries the puzzle's only
//     collider of its own (pushBtn is the part that moves down, it may be the same object);
//   - outCont is the turning shell, inCont the fixed core; the blocks and their track objects
//     start as children of the shell (they are out), and the shell starts at the identity
//     rotation (the hint puts it back there);
//   - a block's track is an object of its own: its points are in that object's space and the
//     object is re-parented with the block, so the track turns with the shell while the block
//     is out;
//   - tarObj is a plain marker handed to the blocks; the track ends are read from the track
//     objects themselves (Tower3Track::worldPoint), so nothing moves it.
// The hint lets blocks 0 and 2 slide in, turns the shell twice rotV and lets blocks 1 and 3
// slide in: the scene's facings must make that the solution.
//
// While a block glides or the shell turns, the button and the blocks do not react (canDown).
// Two blocks with the same facing cannot be dragged: the press is taken by the puzzle and
// ignored. A block changes parent (core or shell) keeping its world pose, its track with it.
// A scene facing outside 0..3 is logged and wrapped into one.
//
// The hint stops whatever runs (a glide, the button, a shell turn), puts the shell back to
// the identity and every block to its start, then plays the solution with input off; the
// second half (blocks 1 and 3) starts once the half turn has ended, so they slide to where
// their tracks have come round to. Solved (live, by the hint or restored), the blocks take no
// finger.
#include <string>
#include <vector>

#include "engine/input/finger_path.h"
#include "game/interaction/base_action_item.h"

namespace eng {
class Camera;
}
class Tower3Game;

// A block's track: its object (which moves with the block's parent) and its points in that
// object's space.
struct Tower3Track {
  eng::Ref<eng::SceneObject> object;
  eng::FingerPath line;

  void fields(eng::FieldVisitor& v) {
    v.field("object", object);
    v.field("points", line.points);
  }
  // The world point of track point i (the track object's origin when it has no such point).
  eng::Vec3 worldPoint(std::size_t i) const;
};

class Tower3Item : public BaseTouchObject {
  VEL_TYPE(Tower3Item)

 public:
  // Largest move along the track per query, in scene units.
  static constexpr float kMaxStep = 1;
  // Squared distance below which the block has not moved.
  static constexpr float kSame = 1e-10f;

  Tower3Item() { setProcess(kUpdate); }

  // ---- scene fields ----
  Tower3Track path;
  float Dampening = -1;
  eng::Vec2 deltaDifference{0.0f};
  eng::Vec3 remainingDelta{0.0f};
  eng::Ref<eng::SceneObject> finalTransform;
  eng::Ref<eng::Camera> curCamera;
  int id = 0;
  int dirType = 0;
  eng::Ref<Tower3Game> game;
  eng::Ref<eng::SceneObject> tarObj;
  bool isIn = false;
  bool canMove = false;
  float autoSpd = 0.1f;
  eng::Vec3 initPos{0.0f};
  eng::Quat initRot{1, 0, 0, 0};
  eng::Vec3 pathinitPos{0.0f};
  eng::Quat pathinitRot{1, 0, 0, 0};
  bool canDrag = true;
  eng::Ref<eng::SceneObject> tempPart;
  bool isSide = true;

  void fields(eng::FieldVisitor& v) override;

  // Called by the puzzle's ready: index, puzzle and marker; the start poses are taken here.
  void init(int v, Tower3Game* g, eng::SceneObject* marker);
  // Back to the start: under tempPart with the start pose, the track too; no glide on release.
  void reset();
  // At once at point 1 of the track (in).
  void end();
  // The hint's slide in: to point 1 of the track in 0.35 s, then the puzzle's setIn.
  void runPass();

  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void update() override;

  // Moves the block toward the finger along its track.
  void UpdateTranslation();
  // `position` (the block's world position) to the track's point closest to the ray through
  // `screenPoint`, from where it is now; false when there is none (no camera, no track).
  bool tryConvert(eng::Vec3& position, eng::Vec2 screenPoint);

  // The block (finalTransform once initialised, else this object).
  eng::SceneObject* block() const;
  // The track's object (null when the scene gives none).
  eng::SceneObject* track() const { return path.object.get(); }
  // Kills the block's running glide.
  void stopGlide();

 private:
  eng::Camera* camera();
  eng::Vec2 screenOf(const eng::Vec3& world);
  // Glides the block's world position to `to` over `seconds`, then `then`.
  void glideTo(const eng::Vec3& to, float seconds, void (Tower3Game::*then)(Tower3Item*));
};

class Tower3Game : public BaseActionItem {
  VEL_TYPE(Tower3Game)
  VEL_INVOKABLE(Tower3Game)

 public:
  // Button travel times: down, the pause before it comes back up (from the press), up.
  static constexpr float kPressDown = 0.35f;
  static constexpr float kPressHold = 0.351f;
  static constexpr float kPressUp = 0.25f;
  // The hint: the pause before the first slide.
  static constexpr float kPassDelay = 0.1f;

  // ---- scene fields ----
  std::vector<eng::Ref<Tower3Item>> allItem;
  eng::Ref<Tower3Item> curItem;  // not read
  bool canDown = true;
  eng::Ref<eng::SceneObject> inCont;
  eng::Ref<eng::SceneObject> outCont;
  float rotTime = 1;
  int rotStep = 0;  // not read
  eng::Vec3 rotV{0, -90, 0};
  eng::Ref<eng::SceneObject> tarObj;
  eng::Ref<eng::SceneObject> pushBtn;
  float upPos = -0.007f;
  float downPos = -0.003f;
  std::string sliderSndName = "varn_stone_slider_loop_smooth";
  bool isPass = false;
  int passStep = 0;

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  void turnOff() override;
  // The push button: advances the facings of the blocks that are out, presses the button and
  // then turns the shell. Captures nothing.
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // The shell's quarter turn after the button came back up.
  void rotOver();
  // Whether the block may be dragged now.
  bool checkCanMove(Tower3Item* block);
  void setIn(Tower3Item* block);
  void setOut(Tower3Item* block);
  void checkWin() override;
  void showTip() override;
  void passStep0();
  void runNextStep();
  void doSaveFinish() override;
  void runNextStepEnd();
  // Keeps the slide loop playing for `times` frames (0: the default).
  void playSlideSnd(int times);

  // Whether the facings in allItem order count up by one (3 wraps to 0).
  static bool facingsInOrder(const std::vector<int>& dirTypes);

 private:
  Tower3Item* block(std::size_t i) const { return i < allItem.size() ? allItem[i].get() : nullptr; }
  // Kills the puzzle's own tweens (glides, the button, the shell) and its pending calls.
  void stopAll();
  // Solved (live or by the hint): the step finishes and the blocks take no finger.
  void solved();
  void blocksOn(bool on);
  void putUnder(Tower3Item* b, eng::SceneObject* parent);
};
