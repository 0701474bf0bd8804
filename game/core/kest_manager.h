#pragma once
// The application manager: a persistent singleton that lives for the whole run.
//
// - Start-up (init), once per run, called by the chapter controller of every scene when it is
//   created (only the first call does anything): the target frame rate, the online services
//   (environment "production"; nothing waits for them), then, unless GameConfig::isClearAll
//   wipes the settings store instead, the game state and the later managers in a fixed order
//   (through GameHooks, so that the core runs without them). The frame after the manager was
//   made, the telemetry client starts.
// - Frame rate and play time on real time: frames are counted in intervals of updateInterval
//   seconds; at the end of each interval the rate goes into fpsav (a running average) and
//   minfps, and in a chapter the interval is added to the chapter's recorded duration.
//   Paused time counts in neither: the resume moves the interval's start on by the pause.
// - The hint cool-down: after a shown hint the chapter controller's hint button is replaced
//   by a radial fill that runs from 1 down to 0 over cdTimes seconds, and the button comes
//   back when it is over. The routine belongs to this persistent object, so it keeps running
//   across scene changes; the next scene's controller reads canShowTipByCD and curFill when it
//   starts and shows the running cool-down where it is.
// - The device's back key opens the in-chapter options window (only in a chapter, isGame).
#include <string>

#include "engine/scene/component.h"
#include "engine/time/scheduler.h"
#include "game/core/ddol_singleton.h"

class KestManager : public eng::Component, public DDOLSingleton<KestManager> {
  VEL_TYPE(KestManager)

 public:
  static constexpr int kDefaultCdTimes = 3;
  static constexpr float kDefaultUpdateInterval = 5;
  static constexpr int kDefaultFrameRate = 60;
  // The online services' environment.
  static constexpr const char* kEnvironment = "production";

  // ---- scene fields ----
  // Length of the hint cool-down, whole seconds.
  int cdTimes = kDefaultCdTimes;
  // Length of one frame-rate measurement, seconds of real time.
  float updateInterval = kDefaultUpdateInterval;
  // The target frame rate set at start-up.
  int tarFrameRate = kDefaultFrameRate;

  // ---- state ----
  // Start-up has not run yet.
  bool needInit = true;
  // Real time at the start of the current measurement.
  double lastInterval = 0;
  // Frames counted in the current measurement.
  float frames = 0;
  // Running average of frames per second, and the lowest rate since the chapter started.
  float fpsav = 0;
  float minfps = 0;
  // The current scene is a chapter (set by the chapter controller).
  bool isInGame = false;
  // The online services have finished their start.
  bool canProduction = false;
  // Real time when the application was paused.
  double backTime = 0;
  // Remaining fraction of the running cool-down (1 just started, 0 over).
  float curFill = 1;
  // No cool-down is running: a hint may be shown.
  bool canShowTipByCD = true;

  KestManager() { setProcess(kUpdate); }
  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  // The frame after the manager was made: the telemetry client starts.
  void start() override;
  // Counts the frame, closes a measurement every updateInterval seconds, and opens the
  // in-chapter options window on the back key.
  void update() override;
  void onApplicationPause(bool paused) override;

  // ---- start-up ----
  // The run's start-up; later calls do nothing.
  void init();
  // Completion of the online services' start ("init finished", whatever it found).
  void OnSuccess();
  // The online services could not be started.
  void OnError(const std::string& message);

  // ---- chapters ----
  // A chapter's progress has been loaded: a new measurement starts and telemetry is told.
  void levelStart();

  // ---- the hint cool-down ----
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
  double now() const;
  // Remaining seconds of the running cool-down.
  float remaining_ = 0;
  eng::RoutineId cdId_ = 0;
  // The start-up wiped the store (GameConfig::isClearAll): nothing else starts in this run.
  bool clearedAll_ = false;
  bool paused_ = false;
};
