#pragma once
// The lotus pad line (chapter 15): nine lotus pads form a line snaking through a three-by-three
// grid, and a lotus flower is dragged along it from the first pad to the last. Each time the
// flower arrives on another pad (within kArrive of its place in line), the move counter goes
// up, and every other pad whose period (segNum, from segNumArr) divides the counter slides out
// of the line or back in; one stone sound per move, however many pads slide. The flower only
// travels over the pads in line around it: its track (path) is rebuilt after every move and
// ends at the first pad out of line each way. Reaching the last pad brings every pad back into
// view, glides the flower onto it and solves the puzzle. The rule of which pads leave, and what
// keeps a pad beside the flower in line, is SwipeLineRule (swipe_line_rule.h): the flower is
// never shut in, and when the scene's periods could lead it into a loop that never reaches the
// last pad, the pad ahead of it stays in line (logged at start).
//
// Scene layout:
//   - the pads and the flower are children of one parent, the pool; the pads' local positions
//     are their places in line, all at local x = initx (0.054; tarx 0.1 out of line), and
//     neighbouring pads lie more than 2 x kArrive (0.11) apart;
//   - arr lists the pads in line order: 0, 1, 2 along the first row, 3, 4, 5 back along the
//     second, 6, 7, 8 along the third; the flower (curItem, a HehuaItem with a collider)
//     starts on pad 0; every pad starts in line;
//   - the puzzle's own object takes no finger (only the flower does).
// Sounds: the stone drag loop sliderSndName while the flower moves, stoneSnd when pads slide
// and when the flower reaches the last pad.
//
// Hint (it solves the puzzle): with input off (a drag in progress is let go), the pads slide
// back into view, and after 1 s the flower hops pad by pad to the last one (0.35 s a pad); the
// step completes when it gets there. Restore: the flower on the last pad at once. Solved, the
// flower takes no finger.
#include <string>
#include <vector>

#include "engine/input/finger_path.h"
#include "game/chapters/ch15/swipe_line_rule.h"
#include "game/interaction/base_action_item.h"

class HehuaItem;
class SwipeLineGame;

// A lotus pad.
class HeHuaLineItem : public eng::Component {
  VEL_TYPE(HeHuaLineItem)

 public:
  static constexpr float kOutTime = 0.45f;
  static constexpr float kBackTime = 0.55f;

  // ---- scene fields ----
  int type = 0;            // not read
  int segNum = 1;          // the period, set from the puzzle's segNumArr; 0 or less: never moves
  bool canPass = true;     // in line
  float tarx = 0.1f;       // local x out of line
  float initx = 0.054f;    // local x in line
  eng::Ref<SwipeLineGame> game;
  int index = 0;
  eng::Vec3 initPos{0.0f};  // its place in line: its local position when it starts

  void fields(eng::FieldVisitor& v) override;
  void start() override { recordStart(); }
  // Reads initPos once (the puzzle's ready calls it too, so it is there before any move).
  void recordStart();

  // A move ended with the counter at `step`: when the period divides it, the pad leaves the
  // line (unless the puzzle keeps it) or comes back, sliding over 0.45 s.
  void checkMove(int step);
  // Out of line: slides back into view over 0.55 s (it stays out of line for the rule).
  void moveBack();

 private:
  bool started_ = false;
};

class SwipeLineGame : public BaseActionItem {
  VEL_TYPE(SwipeLineGame)
  VEL_INVOKABLE(SwipeLineGame)

 public:
  static constexpr int kPads = 9;
  static constexpr int mapSize = 3;
  // How near (in the pool's units) the flower must come to a pad to arrive on it.
  static constexpr float kArrive = 0.055f;
  // The longest way the flower goes along its track in one frame, in the pool's units: less
  // than an arrival circle is wide, so that a quick finger cannot carry it over a pad.
  static constexpr float kMaxStep = 0.05f;
  static constexpr float kGlideTime = 0.45f;
  static constexpr float kTipDelay = 1.0f;
  static constexpr float kTipHopTime = 0.35f;

  // ---- scene fields ----
  std::vector<eng::Ref<HeHuaLineItem>> arr;  // the pads in line order
  eng::Ref<HehuaItem> curItem;               // the flower
  eng::FingerPath path;                      // where the flower may travel now (pool space)
  std::vector<int> segNumArr;                // each pad's period
  int moveIndex = 0;
  int moveTimes = 1;
  std::string sliderSndName = "varn_stone_slider_loop_smooth";
  std::string stoneSnd = "varn_stone_slider_00";
  bool needPlayStoneSnd = false;
  int dir = 0;  // the last move: -1 back, 1 forward

  // ---- set at ready ----
  // The grid: rows 0 and 2 hold pads 3r, 3r + 1, 3r + 2, row 1 pads 5, 4, 3.
  std::vector<std::vector<eng::Ref<HeHuaLineItem>>> allItemArr;

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  void turnOff() override;
  // The puzzle's own object takes no finger.
  BaseTouchObject* onDown(const eng::Finger& f) override;

  // The flower moved: a move when it has come to the pad behind or the pad ahead.
  void upDateItem();
  // The flower is within kArrive of pad `checkIndex`, which is in line.
  bool getNewPos(int checkIndex);
  // A move has happened: the counter, the pads, the flower's track (or the end).
  void changeItem();
  // Whether pad `curIndex`, due to leave the line, stays (the rule's guard).
  bool checkIndex(int curIndex);
  // The stone sound, once per move.
  void playStoneSound();
  void showTip() override;
  // The hint's next hop (invoked kTipDelay after showTip, then after each hop).
  void passStep();
  void doSaveFinish() override;

  // ---- reading the puzzle ----
  int padCount() const { return int(arr.size()); }
  int lastPad() const { return padCount() - 1; }
  // Pad i, or null when the scene gives none.
  HeHuaLineItem* pad(int i) const;
  // Pad i is there and in line.
  bool padInLine(int i) const;
  HehuaItem* flower() const;
  // The line as the rule sees it now.
  SwipeLineState lineState() const;
  const SwipeLineRule& rule() const { return rule_; }
  // The hint is playing (the flower takes no finger).
  bool tipping() const { return tipping_; }

 private:
  void checkScene();
  void chooseGuard();
  void rebuildPath();
  void solved();

  SwipeLineRule rule_;
  bool tipping_ = false;
};
