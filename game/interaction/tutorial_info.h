#pragma once
// The panel of the first chapter's guide: a title, the guide text of the current step and two
// background images. showStep(n) puts guide text n into the label, shows the panel and fades
// the four in over fadeTime; hideStep() fades them out again (the panel stays active). The
// panel is hidden (and its four at opacity 0) until the first showStep.
//
// The guide texts (infoArr) are the same for every scene and come from the localisation in
// the current language (setInfoArr); which text shows at which step belongs to the room
// scripts that run the guide.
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
  static void setInfoArr(std::vector<std::string> texts) { infoArr = std::move(texts); }

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  // Shows guide text `step` (an unknown step is logged and the text left as it was).
  void showStep(int step);
  void hideStep();

 private:
  void fadeAll(float alpha);
  eng::UiGraphic* part(int i) const;
  eng::TweenHandle fades_[4];
  bool shown_ = false;  // showStep ran (the panel is no longer hidden at start)
};
