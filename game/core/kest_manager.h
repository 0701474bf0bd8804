#pragma once
// The application manager: a persistent singleton that lives for the whole run.
//
// For now it holds only the hint cool-down: after a shown hint the chapter controller's hint
// button is replaced by a radial fill that runs from 1 down to 0 over cdTimes seconds, and
// the button comes back when it is over. The cool-down routine belongs to this persistent
// object, so it keeps running across scene changes; the next scene's controller reads
// canShowTipByCD and curFill when it starts and shows the running cool-down where it is.
//
// The rest of the application manager (the one-time start-up of the run, the frame-rate and
// play-time counters, the pause handling and the device's back key) arrives later; until
// then the chapter controller starts the game state itself.
#include "engine/scene/component.h"
#include "engine/time/scheduler.h"
#include "game/core/ddol_singleton.h"

class KestManager : public eng::Component, public DDOLSingleton<KestManager> {
  VEL_TYPE(KestManager)

 public:
  static constexpr int kDefaultCdTimes = 3;

  // ---- scene fields ----
  // Length of the hint cool-down, whole seconds.
  int cdTimes = kDefaultCdTimes;

  // ---- state ----
  // Remaining fraction of the running cool-down (1 just started, 0 over).
  float curFill = 1;
  // No cool-down is running: a hint may be shown.
  bool canShowTipByCD = true;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;

  // Changes the cool-down length (a negative length is logged and taken as 0). A running
  // cool-down keeps its remaining time; its fill is measured against the new length.
  void setCDFun(int seconds);
  // Starts the cool-down (again from the beginning when one is running): the hint button
  // is hidden and the fill shown.
  void showCDTip();
  // The end of the cool-down: the fill is emptied and the hint button shown again.
  void CDFillOver();
  // A cool-down routine is running.
  bool isCooling() const;

 private:
  eng::Routine cdRoutine();
  // Remaining seconds of the running cool-down.
  float remaining_ = 0;
  eng::RoutineId cdId_ = 0;
};
