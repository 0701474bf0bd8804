#include "game/services/telemetry_hooks.h"

#include "game/core/game_hooks.h"
#include "game/services/json_data_recode.h"
#include "game/services/json_manager_event.h"

void installTelemetryHooks() {
  GameHooks::initTelemetryRecords = [] { JsonDataRecode::Init(); };
  GameHooks::initTelemetryClient = [] {
    if (JsonManagerEvent* t = JsonManagerEvent::Instance()) t->init();
  };
  GameHooks::addUseHint = [](int num) { JsonDataRecode::AddUseHint(num); };
  GameHooks::startPlay = [] {
    if (JsonManagerEvent* t = JsonManagerEvent::Instance()) t->startPlay();
  };
  // The client measures the play on its own clock (whole seconds, fractions carried over,
  // paused time left out); the interval the application manager measured is not needed.
  GameHooks::addLevelDuration = [](float) {
    if (JsonManagerEvent* t = JsonManagerEvent::Instance()) t->addLevelDuration();
  };
  GameHooks::reStartPlay = [] {
    if (JsonManagerEvent* t = JsonManagerEvent::Instance()) t->reStartPlay();
  };
  GameHooks::reStartPlayBySelect = [](int lvl) {
    if (JsonManagerEvent* t = JsonManagerEvent::Instance()) t->reStartPlayBySelect(lvl);
  };
  GameHooks::sendLevelData = [] {
    if (JsonManagerEvent* t = JsonManagerEvent::Instance()) t->sendLevelData();
  };
}
