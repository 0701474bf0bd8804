#pragma once
// The eye dial and the flip tiles on the thunder-god figure (chapter 15).
//
// A dial (LeiSliderItem) is turned by horizontal drags (Multiplier degrees per pixel) and,
// once let go, glides to the nearest of its positions (a quarter turn each with Segment 90);
// the tiles spin with it, one and a half times as fast. When it settles, the glowing eye
// shows the picture and the colour of the position the dial points at (allTxt, allCol, one
// per position), and a release that moved the dial by an odd number of positions, either
// way, flips the state of every tile at once. A tile (LeiDownItem) is flipped by a tap, a
// half turn, but only while the dial points at that tile's position (its `index`). The
// puzzle is solved when every tile's state (`type`, 1 or 0) equals its entry of passData; it
// is checked only when the dial settles and when a tile's flip ends.
//
// The eye is a renderer (meshRenderer0) whose properties the puzzle writes: "qiangdu" (the
// glow: showqiangdu shown, hideqiangdu hidden), "eyecol" (a colour) and "eyeImage" (a
// picture, a path under assets/, which the renderer draws as the eye's base colour and
// emission). The glow fades out (one unit a second) while the dial is held and comes back
// 0.05 s after it settles. A position without a picture or a colour is logged and the eye
// keeps what it shows.
//
// While the dial is held or gliding, or a tile flips, nothing else takes the finger: a
// press on the dial is taken by the puzzle and ignored, a tap on a tile does nothing.
//
// The hint solves the puzzle: input off, every tile whose state is wrong flips (0.78 s), and
// the step completes 1 s later. What was under way goes on to its end without counting: a
// glide still settles and shows the eye, a flip still ends its turn, but neither checks or
// flips anything, and neither can complete the step again. Restored, the wrong tiles turn
// at once. Solved, the dial and the tiles take no more presses.
//
// The dial's loop sound is registered when the puzzle is turned on (and again on each
// press, so that it is the one the drag keeps going).
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_visitor.h"
#include "engine/time/scheduler.h"
#include "game/interaction/base_action_item.h"
#include "game/room/base_touch_object.h"

class LeiZhenZiGame;

// The dial.
class LeiSliderItem : public BaseTouchObject {
  VEL_TYPE(LeiSliderItem)

 public:
  // A Segment that is not a positive angle falls back to this (four positions).
  static constexpr float kFallbackSegment = 90;

  // ---- scene fields and state ----
  float Multiplier = 1;  // degrees per pixel
  eng::Vec3 Axis{0, 1, 0};
  float Segment = 90;
  int offNum = 4;      // positions per turn (from Segment, at init)
  int tempIndex = 0;   // the last resting position, any sign
  int checkIndex = 0;  // tempIndex reduced into 0 .. offNum - 1
  float mVelocity = 0;
  float rotDis = 0;     // target angle
  float curRotDis = 0;  // shown angle
  bool isBack = false;  // gliding
  float sndSegment = 45;  // not read
  std::string sliderSndName = "varn_rotate_loop";
  eng::Ref<LeiZhenZiGame> game;
  int changeIndex = 0;  // parity of the last move: -1, 0 or 1
  // Declared by the dial, read by nothing.
  float k = 10, fric = 20, force = 1;

  LeiSliderItem() { setProcess(kLateUpdate); }

  void fields(eng::FieldVisitor& v) override;
  // Given its puzzle; the positions per turn are set here (the figure may start hidden, so
  // this does not wait for the dial's own start).
  void init(LeiZhenZiGame* g);
  // Its loop sound registered and its touch target on.
  void turnOn();
  // Its touch target off; a glide under way still settles.
  void turnOff();
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onDrag(const eng::Finger& f) override;
  // The dial turned by a horizontal screen move of `delta` pixels.
  void RotateX(float delta);
  void onUp(const eng::Finger& f) override;
  void lateUpdate() override;

  // Whether it is held by a finger or gliding.
  bool busy() const { return held_ || isBack; }

 private:
  void turnBy(float angle);
  bool held_ = false;
};

// A tile.
class LeiDownItem : public BaseTouchObject {
  VEL_TYPE(LeiDownItem)

 public:
  static constexpr float kFlipSeconds = 0.78f;
  static constexpr const char* kFlipSnd = "varn_seg4";

  // ---- scene fields ----
  int index = 0;  // the dial position that unlocks it
  int type = 1;   // its state, 1 or 0
  eng::Ref<LeiZhenZiGame> game;
  eng::Vec3 rotDis{0, 0, 180};  // its flip (Euler angles, own axes)

  void fields(eng::FieldVisitor& v) override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // The tap's flip: its state, a half turn over kFlipSeconds, then the puzzle checks.
  void startRot();
  // The hint's and the restore's flip: its state and a half turn over rotT seconds (0: at once).
  void pass(float rotT);
  // 1 becomes 0, anything else 1.
  void changeType();
  // Its half turn is under way.
  bool flipping() const;
};

// One colour of the eye (a record, so that the scene lists them as { "color": ... }).
struct LeiEyeColour {
  eng::Vec4 color{1.0f};
  void fields(eng::FieldVisitor& v) { v.field("color", color); }
};

class LeiZhenZiGame : public BaseActionItem {
  VEL_TYPE(LeiZhenZiGame)
  VEL_INVOKABLE(LeiZhenZiGame)

 public:
  static constexpr const char* kGlow = "qiangdu";
  static constexpr const char* kEyeColour = "eyecol";
  static constexpr const char* kEyeImage = "eyeImage";
  static constexpr const char* kLightSnd = "varn_light_on_00";
  static constexpr float kShowEyeWait = 0.05f;
  static constexpr float kTipFinishDelay = 1.0f;
  // How much faster than the dial the tiles spin.
  static constexpr float kTileSpin = 1.5f;

  // ---- scene fields and state ----
  eng::Ref<LeiSliderItem> sliderItem;
  std::vector<eng::Ref<LeiDownItem>> allItem;
  bool canDown = true;
  std::vector<int> passData;
  eng::Ref<eng::MeshRenderer> meshRenderer0;
  eng::Ref<eng::MeshRenderer> material0;  // the eye's material (taken in ready)
  std::vector<std::string> allTxt;        // the eye's picture per dial position
  std::vector<LeiEyeColour> allCol;       // the eye's colour per dial position
  float curQiangdu = 0;
  float showqiangdu = 0.1f;
  float hideqiangdu = -1;
  bool isPass = false;  // the hint is solving it

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  // The tiles' and the dial's touch targets on or off.
  void turnOn() override;
  void turnOff() override;
  // Every tile spins about its own z by kTileSpin x offx.
  void updateItem(float offx);
  // The dial is pressed: the eye fades out, nothing else takes the finger.
  void startDrag();
  // The dial has settled: the eye shows its position, then the puzzle checks.
  void stopDrag();
  eng::Routine hideEye();
  eng::Routine showEye();
  // Flips every tile when changeIndex is not 0; solved when every state equals passData.
  void checkWin(int changeIndex);
  void checkWin() override { checkWin(0); }
  void showTip() override;
  void tipFinish();
  void doSaveFinish() override;

  // Every tile's state equals its passData entry (a tile without one counts as right).
  bool allMatch() const;
  // The target state of tile i (-1: none given).
  int target(std::size_t i) const { return i < passData.size() ? passData[i] : -1; }
  // Something moves: the dial held or gliding, or a tile flipping.
  bool busy() const;

 private:
  void setGlow(float v);
  // The eye's picture and colour for dial position i (logged when the scene has none).
  void showPosition(int i);
  bool playable() const { return !hasFinish && !isPass; }

  eng::RoutineId hideEyeId_ = 0;
  eng::RoutineId showEyeId_ = 0;
};
