#pragma once
// The chapter's room manager: builds the room-part tree from the initial room, registers
// the pop-up close-ups, places the camera rig, loads the saved progress 0.35 s after start
// and replays it, and keeps track of the current part and the open pop-up.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class BaseRoomPart;
class GameManager;

class KestRoomManager : public eng::Component, public SceneSingleton<KestRoomManager> {
  VEL_TYPE(KestRoomManager)
  VEL_INVOKABLE(KestRoomManager)

 public:
  std::vector<eng::Ref<BaseRoomPart>> allRoomPart;
  eng::Ref<BaseRoomPart> initRoom;
  std::vector<eng::Ref<BaseRoomPart>> allPopRoom;
  eng::Ref<BaseRoomPart> curRoom;
  eng::Ref<BaseRoomPart> tempCurRoom;
  eng::Ref<BaseRoomPart> curPopRoom;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  void doSaveStep();
  bool updateRoomPartById(const std::string& id, int stepIndex, bool isNow);
  void setCurRoomPart(BaseRoomPart* part);
  void ShowToolWin(const std::string& roomName);
  void backToMain();
  // The registered part with this id, or null.
  BaseRoomPart* findPartById(const std::string& id) const;
};

// Whether the chapter has finished starting: the chapter controller has started and run its
// delayed StartGame, and the room manager has started and replayed the saved progress
// (doSaveStep). Tools that drive a chapter wait for it.
bool chapterHasStarted(const GameManager* gm, const KestRoomManager* rm);
