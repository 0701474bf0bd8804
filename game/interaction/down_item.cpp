/*
 * A tap on an enabled, unfinished item completes its step live.
 */
#include "game/interaction/down_item.h"

#include "engine/util/log.h"

BaseTouchObject* DownItem::onDown(const eng::Finger&) {
  if (!enabled() || hasFinish) return nullptr;
  eng::log::info(object()->name());
  setCanClick();
  finishStep(true);
  return nullptr;
}
