#pragma once
// An action item: an object in a room part whose completion is one step of the chapter.
// Its position in the chapter's step list is saveIndex (its entry in the saved step
// array); its position in its room part's allActionItem is index, which selects the room
// part's reaction "step" + index.
#include <string>
#include <vector>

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
  // Completes the step: live (isNow) or restored at chapter start.
  void finishStep(bool isNow);
  void setReady();
};

// The tool id of a pop-up close-up "pop_" + i: the whole number i, -1 when it is not one.
int popToolId(const std::string& roomPartId);
