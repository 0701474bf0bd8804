/*
 * Writes a message into the label, then moves the banner with two tweens chained through one
 * handle. Completing the slide in calls hide(), which starts the delayed slide out.
 */
#include "game/interaction/show_text_info.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/util/log.h"

VEL_INVOKES(ShowTextInfo, eng::Component, VEL_CALL(showPlayGame) VEL_CALL(showCanotDo) VEL_CALL(show) VEL_CALL(hide))

void ShowTextInfo::fields(eng::FieldVisitor& v) {
  v.field("info", info);
  v.field("self", self);
}

void ShowTextInfo::awake() {
  setInstance(this);
  if (!self) self = object()->getComponent<eng::UiRect>();
}

eng::UiRect* ShowTextInfo::banner() {
  eng::UiRect* r = self.get();
  // Each show() and hide() comes through here, so the flag limits the error to one log line per
  // component.
  if (!r && !noBannerLogged_) {
    eng::log::error(object()->path(), " ShowTextInfo: no banner rectangle (self); the banner does not move");
    noBannerLogged_ = true;
  }
  return r;
}

void ShowTextInfo::setMessage(const std::string& text) {
  if (eng::UiText* t = info.get())
    t->text = text;
  else
    eng::log::warning(object()->path(), " ShowTextInfo: no label (info) for \"", text, "\"");
}

void ShowTextInfo::showPlayGame() {
  setMessage(playGameCn);
  show();
}

void ShowTextInfo::showCanotDo() {
  setMessage(canotDoCn);
  show();
}

void ShowTextInfo::show() {
  eng::UiRect* r = banner();
  // Leaves before isMove is set: without a tween nothing would ever clear it again.
  if (!r) return;
  // One motion at a time: a new message starts it again from where the banner is.
  move_.kill();
  isMove = true;
  // The callback holds a Ref and checks it, because the component may be gone when the tween
  // completes.
  eng::Ref<ShowTextInfo> me(this);
  move_ = eng::tweenAnchoredPosition(r, kShownPosition, kMoveTime).onComplete([me] {
    if (ShowTextInfo* s = me.get()) s->hide();
  });
}

void ShowTextInfo::hide() {
  eng::UiRect* r = banner();
  if (!r) {
    isMove = false;
    return;
  }
  move_.kill();
  isMove = true;
  eng::Ref<ShowTextInfo> me(this);
  // Undisturbed, a message keeps isMove set for 1 + 0.5 + 1 = 2.5 s.
  move_ = eng::tweenAnchoredPosition(r, kHiddenPosition, kMoveTime).delay(kStayTime).onComplete([me] {
    if (ShowTextInfo* s = me.get()) s->isMove = false;
  });
}
