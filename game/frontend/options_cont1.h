#pragma once
// The in-chapter menu: resume (the in-chapter options window), the options panel, a new
// start of the chapter and the way back to the menu room. Its buttons call these by name.
#include "engine/scene/component.h"

class LevelChanger;

class OptionsCont1 : public eng::Component {
  VEL_TYPE(OptionsCont1)
  VEL_INVOKABLE(OptionsCont1)

 public:
  // The scene's fade (the scene's own LevelChanger when not set).
  eng::Ref<LevelChanger> changer;

  void fields(eng::FieldVisitor& v) override;

  void onResumeBtn();
  void onOptionsBtn();
  void onRestartBtn();
  void onMainMenuBtn();
};
