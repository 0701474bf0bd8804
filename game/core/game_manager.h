#pragma once
// The chapter controller of a scene: the chapter's ordered step list, the restore of saved
// steps at chapter start, the save of each finished step, and the clickable gate of the
// interface buttons.
#include <vector>

#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class BaseActionItem;

class GameManager : public eng::Component, public SceneSingleton<GameManager> {
  VEL_TYPE(GameManager)

 public:
  // The chapter's steps in order; position = the item's saveIndex.
  std::vector<eng::Ref<BaseActionItem>> allStepArr;
  // A chapter scene (false in the menu room).
  bool isGame = true;
  eng::Ref<BaseActionItem> curStepItem;
  // The clickable gate of the interface buttons.
  bool canClick = true;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;

  // Restores the saved finished steps (called by the room manager once the progress is loaded).
  void doSaveStep();
  // Saves one finished step at once.
  void saveOneStep(int saveStepIndex);
  void setAllCanClick() { canClick = true; }
  void setAllCanNotClick() { canClick = false; }
  // Removes any hint marker (the hint control arrives with the interaction layer).
  void RemoveTips() {}
};
