#pragma once
// The turning line tiles: tiles carrying pieces of a channel, each turned by circling the
// finger around it and snapping to quarter turns. The puzzle is solved when every tile
// rests in one of its accepted quarters (LineItem::tarIndex), so that the lines connect.
//
// The puzzle does the turning itself, with the segmented-dial rules of segment_dial.h, on
// whichever tile was pressed: the tile hands the press to setItem, and the puzzle takes the
// finger. Differences from the segmented dial: it turns `curItem` (not its own object) about
// Axis (0, 0, -1); the turn starts from the tile's quarter (Segment x curIndex); the
// previous finger position of a sweep is the platform's pointer position; it clicks
// "varn_seg0" every sndSegment (45) degrees; the release stores the reduced quarter in the
// tile and no tile can be pressed until the glide has ended and the puzzle has been checked.
//
// A tile's scene pose is quarter 0, its local rotation turned Segment x curIndex about Axis
// from there (the start rotation must agree with curIndex): the hint and the restore set
// absolute angles. A counter-clockwise finger turns a tile by a positive angle about Axis,
// which shows counter-clockwise only when Axis points away from the camera: the tiles'
// parent must face so (with the identity rest, its -z away from the camera), or the tiles
// turn against the finger. Only the tiles carry colliders; a press on the puzzle's own
// object turns nothing.
//
// The hint solves it: input off, every tile that does not fit turns to its first accepted
// quarter over 0.85 s, and the step completes 1 s later. Restored, those tiles jump there.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/components/circle_drag.h"
#include "game/interaction/base_action_item.h"
#include "game/room/base_touch_object.h"

class DragLineConnGame;

class LineItem : public BaseTouchObject {
  VEL_TYPE(LineItem)

 public:
  // ---- scene fields ----
  int curIndex = 0;  // the tile's quarter now (its start quarter in the scene)
  eng::Ref<DragLineConnGame> game;
  std::vector<int> tarIndex{1};  // accepted quarters; the first is the pose of the hint and the restore

  void fields(eng::FieldVisitor& v) override;
  void init(DragLineConnGame* g);
  // The press goes to the puzzle, which takes the finger when a tile may be turned.
  BaseTouchObject* onDown(const eng::Finger& f) override;
  // curIndex is one of the accepted quarters.
  bool hasFit() const;
  // Unless the tile fits: its local rotation to the absolute angles segV x tarIndex[0] over
  // rotT seconds (0: at once), its quarter with it.
  void pass(const eng::Vec3& segV, float rotT);
};

class DragLineConnGame : public BaseActionItem, public SegmentDrag {
  VEL_TYPE(DragLineConnGame)
  VEL_INVOKABLE(DragLineConnGame)

 public:
  static constexpr const char* kClickSound = "varn_seg0";
  static constexpr float kClickSpacing = 45;
  static constexpr float kTipTurnTime = 0.85f;
  static constexpr float kTipFinishDelay = 1.0f;

  // ---- scene fields: SegmentDrag's (the tiles' Axis, a quarter turn, with tarIndex after
  // Dampening; the finger state is curItem's), then these ----
  int tarIndex = 0;  // not read: the accepted quarters are the tiles'
  std::string passSegSnd = "FOY_Box_HoloDial_Vert change_segment_click";  // not read
  // Declared by the puzzle, read by nothing.
  float k = 10, fric = 14, force = 1;
  eng::Ref<LineItem> curItem;  // the tile being turned (the last one turned)
  bool canDrag = false;        // a tile may be pressed
  std::vector<eng::Ref<LineItem>> allItem;

  DragLineConnGame() {
    Axis = eng::Vec3(0, 0, -1);
    sndSegment = kClickSpacing;
    setProcess(kLateUpdate);
  }

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  // The tiles' touch targets on or off (and the puzzle's own switch).
  void turnOn() override;
  void turnOff() override;
  // A press on `tile`: the puzzle takes the finger, or null when it is off, solved or busy.
  BaseTouchObject* setItem(LineItem* tile, const eng::Finger& f);
  void onDrag(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void lateUpdate() override;
  // Solved when every tile fits; otherwise the tiles may be pressed again.
  void checkWin() override;
  void doSaveFinish() override;
  void showTip() override;
  // The hint's end (invoked kTipFinishDelay after showTip).
  void tipFinish();

  // Segment x Axis: the absolute angles of one quarter.
  eng::Vec3 quarterAngles() const { return Axis * Segment; }

 protected:
  // Turns curItem.
  void turnDial(float angle) override;
  void playClick() override { playSnd(sndName); }
  void glideEnded() override { checkWin(); }
};
