/*
 * Fades a four-part guide panel between opacity 0 and 1 and fills its label by step number. The
 * texts are static, so they can be loaded before a panel exists; showStep then picks one, and
 * setInfoArr refreshes the label of a live panel. awake clears the opacities, and start
 * deactivates the object unless showStep has already run.
 */
#include "game/interaction/tutorial_info.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/util/log.h"

VEL_INVOKES(TutorialInfo, eng::Component, VEL_CALL(hideStep))

void TutorialInfo::fields(eng::FieldVisitor& v) {
  v.field("info", info);
  v.field("title", title);
  v.field("bg0", bg0);
  v.field("bg1", bg1);
  v.field("fadeTime", fadeTime);
}

eng::UiGraphic* TutorialInfo::part(int i) const {
  switch (i) {
    case 0: return info.get();
    case 1: return title.get();
    case 2: return bg0.get();
    default: return bg1.get();
  }
}

void TutorialInfo::awake() {
  setInstance(this);
  // Written as a negated test so that NaN, which fails every comparison, is replaced as well as a
  // negative time.
  if (!(fadeTime >= 0)) {
    eng::log::warning(object()->path(), " TutorialInfo: fadeTime ", fadeTime, " is negative; using ", kDefaultFadeTime);
    fadeTime = kDefaultFadeTime;
  }
  for (int i = 0; i < 4; ++i)
    if (eng::UiGraphic* g = part(i)) g->color.a = 0;
}

void TutorialInfo::start() {
  // Hidden until the guide shows a step (hidden here rather than while the scene wakes up).
  if (!shown_) object()->setActive(false);
}

void TutorialInfo::fadeAll(float alpha) {
  for (int i = 0; i < 4; ++i) {
    // A fade still running is ended first; otherwise a hideStep soon after showStep would leave
    // two tweens pulling one opacity towards 0 and 1.
    fades_[i].kill();
    if (eng::UiGraphic* g = part(i)) fades_[i] = eng::tweenAlpha(g, alpha, fadeTime);
  }
}

void TutorialInfo::setInfoArr(std::vector<std::string> texts) {
  infoArr = std::move(texts);
  if (TutorialInfo* panel = instance()) panel->applyText();
}

void TutorialInfo::applyText() {
  if (curStep_ < 0 || static_cast<std::size_t>(curStep_) >= infoArr.size()) return;
  if (eng::UiText* t = info.get()) t->text = infoArr[static_cast<std::size_t>(curStep_)];
}

void TutorialInfo::showStep(int step) {
  shown_ = true;
  hidden_ = false;
  if (step >= 0 && static_cast<std::size_t>(step) < infoArr.size()) {
    curStep_ = step;
    applyText();
  } else {
    // curStep_ keeps its old value here, so shownStep and a later setInfoArr still refer to the
    // text that is really on the label.
    eng::log::error(object()->path(), " TutorialInfo.showStep: no guide text ", step, " (", infoArr.size(),
                    " loaded); the text is left as it was");
  }
  object()->setActive(true);
  fadeAll(1);
}

void TutorialInfo::hideStep() {
  hidden_ = true;
  fadeAll(0);
}
