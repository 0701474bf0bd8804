/*
 * Formats the total play time stored in KestData, writes it to the panel's text and activates the
 * panel.
 */
#include "game/frontend/kest_ui_game_end.h"

#include <cstdio>

#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/kest_data.h"

VEL_INVOKES(KestUIGameEnd, eng::Component, VEL_CALL(Show))

void KestUIGameEnd::fields(eng::FieldVisitor& v) { v.field("timeText", timeText); }

std::string KestUIGameEnd::formatPlayTime(long long seconds) {
  // Clamped first, since division and remainder of a negative number would give negative parts.
  if (seconds < 0) seconds = 0;
  char buf[64];
  // Two digits are a minimum width: 360000 seconds gives ": 100:00:00".
  std::snprintf(buf, sizeof buf, ": %02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return buf;
}

void KestUIGameEnd::Show() {
  KestData* data = KestData::Instance();
  const int total = data ? data->sumTotalTime : 0;
  eng::log::info("KestData.sumTotalTime:::", total);
  if (total < 0) eng::log::warning(object()->path(), " KestUIGameEnd: the total play time ", total, " is negative; 0 is shown");
  if (timeText)
    timeText->text = formatPlayTime(total);
  else
    eng::log::warning(object()->path(), " KestUIGameEnd: no timeText; the play time is not shown");
  // Runs even without a timeText, so the panel still appears.
  object()->setActive(true);
}
