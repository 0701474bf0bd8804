#pragma once
// The panel of the first chapter's guide: a title, the guide text of the current step and two
// background images. showStep(n) puts guide text n into the label, shows the panel and fades
// the four in over fadeTime; hideStep() fades them out again (the panel stays active). The
// panel is hidden (and its four at opacity 0) until the first showStep.
//
// The guide texts (infoArr) are the same for every scene and come from the localisation in
// the current language (setInfoArr); which text shows at which step belongs to the room
// scripts that run the guide. New texts (a language change) replace the text on the panel at
// once: the panel keeps the number of the text it shows.
//
// One per scene: TutorialInfo::instance().
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"
#include "game/core/scene_singleton.h"

namespace eng {
class UiGraphic;
class UiImage;
class UiText;
}  // namespace eng

class TutorialInfo : public eng::Component, public SceneSingleton<TutorialInfo> {
  VEL_TYPE(TutorialInfo)
  VEL_INVOKABLE(TutorialInfo)

 public:
  static constexpr float kDefaultFadeTime = 1;

  // ---- scene fields ----
  eng::Ref<eng::UiText> info;   // the guide text
  eng::Ref<eng::UiText> title;
  eng::Ref<eng::UiImage> bg0;
  eng::Ref<eng::UiImage> bg1;
  float fadeTime = kDefaultFadeTime;  // seconds

  // The guide texts in the current language, by step.
  static inline std::vector<std::string> infoArr;
  // Replaces the texts; the panel of this scene, when it shows one, shows it anew from them.
  static void setInfoArr(std::vector<std::string> texts);

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  // Shows guide text `step` (an unknown step is logged and the text left as it was).
  void showStep(int step);
  void hideStep();
  // The text shown or fading in (-1: none, or hidden again).
  int shownStep() const { return hidden_ ? -1 : curStep_; }

 private:
  void fadeAll(float alpha);
  eng::UiGraphic* part(int i) const;
  eng::TweenHandle fades_[4];
  // Puts text curStep_ into the label, when there is one.
  void applyText();
  bool shown_ = false;  // showStep ran (the panel is no longer hidden at start)
  bool hidden_ = false;  // hideStep ran after the last showStep
  int curStep_ = -1;     // the text number of the last showStep
};
