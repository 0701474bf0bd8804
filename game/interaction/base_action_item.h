#pragma once
// An action item: an object in a room part whose completion is one step of the chapter.
// Its position in the chapter's step list is saveIndex (its entry in the saved step
// array); its position in its room part's allActionItem is index, which selects the room
// part's reaction "step" + index.
#include <functional>
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "game/room/base_touch_object.h"

class BaseRoomPart;

class BaseActionItem : public BaseTouchObject {
  VEL_TYPE(BaseActionItem)

 public:
  bool canFinish = true;
  bool hasReady = true;
  bool gameType = false;
  int needPopByToolId = -1;
  int saveIndex = -1;
  std::vector<int> idPath;
  bool hasFinish = false;
  int index = 0;
  eng::Ref<BaseRoomPart> roomPart;
  std::string sndName;
  eng::Ref<eng::SceneObject> tip;

  void fields(eng::FieldVisitor& v) override;

  void init(BaseRoomPart* part, int index);
  virtual void ready() {}
  virtual void turnOff() { setOff(); }
  virtual void turnOn() { setOn(); }
  // Shows the finished state when the step is restored at chapter start.
  virtual void doSaveFinish();
  virtual void showTip();
  virtual bool canShowTip();
  virtual void gameWins() {}
  virtual void checkWin() {}

  // Completes the step live (the call puzzles make when solved).
  void finishStep();
  // Completes the step: live (isNow: saved at once, the room part reacts with animation) or
  // restored at chapter start (not saved, the room part jumps to the end state). An item
  // that is already finished is left alone: no second save and no second reaction.
  void finishStep(bool isNow);
  // A step saved as finished whose reaction was cut short (the game stopped in between): it is
  // shown finished and its room part reacts live once more, without a second save. Nothing
  // happens for an item already finished.
  void reactAgainLive();
  // Available from now on; active at once when its room part is the current one.
  void setReady();

  // How close (degrees of yaw) a hint turns the camera toward an item, how far per frame,
  // the pause after the turn, and the longest turn before the hint goes on anyway.
  static constexpr float kHintTurnCloseEnough = 30;
  static constexpr float kHintTurnDelta = -25;  // screen pixels; the rig's 0.2 makes it 5 degrees
  static constexpr float kHintTurnPause = 0.25f;
  static constexpr float kHintTurnTimeout = 5;

 protected:
  // The hint's camera turn toward this item, then `then`. The turn ends within 30 degrees,
  // or when the rig no longer turns (its yaw limits hold it), or after kHintTurnTimeout.
  void turnCameraForHint(std::function<void()> then);

 private:
  eng::Routine hintTurn(std::function<void()> then);
};

// The tool id of a pop-up close-up "pop_" + i: the whole number i, -1 when it is not one.
int popToolId(const std::string& roomPartId);
// The tool whose close-up is the pop-up object named `popName` in the running chapter's
// table (the first such tool), else the number in the pop-up's id; -1 when neither.
int popToolIdFor(const std::string& popName, const std::string& roomPartId);
