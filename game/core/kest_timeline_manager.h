#pragma once
// The scene's timeline player: plays a room script's timeline from a start time, optionally
// pausing it just before an end time, and puts a timeline at a given (or its final) frame
// for restored steps. One per scene, reached through instance().
//
// state is "Playing" or "Paused" ("Paused" initially). Each frame, with a stop time set
// (checkEndTime not 0) and "Playing", the timeline is paused once its time passes
// checkEndTime - 0.05 s. Without a stop time it runs to its end and holds the last frame.
#include <string>

#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

namespace eng {
class Timeline;
}

class KestTimelineManager : public eng::Component, public SceneSingleton<KestTimelineManager> {
  VEL_TYPE(KestTimelineManager)

 public:
  static constexpr const char* kPlaying = "Playing";
  static constexpr const char* kPaused = "Paused";
  // How long before checkEndTime the timeline is paused (seconds).
  static constexpr double kEndMargin = 0.05;

  // ---- state ----
  eng::Ref<eng::Timeline> director;  // the timeline being played
  std::string state = kPaused;
  float checkEndTime = 0;  // seconds; 0 = no stop time

  KestTimelineManager() { setProcess(kUpdate); }
  static KestTimelineManager* GetInstance() { return instance(); }

  void awake() override { setInstance(this); }
  void update() override;

  // Plays `director` from startTime at root speed `speed`, pausing before endTime (0: runs
  // to its end). Nothing (logged) without a timeline.
  void play(eng::Timeline* director, float startTime, float endTime, float speed);
  // "Paused", root speed 0.
  void pause();
  // Only when "Paused": "Playing", root speed 1.
  void resume();
  // Puts `director` at `time` (its whole duration when 0), applies that frame and holds it
  // there (root speed 0).
  void setTimeEnd(eng::Timeline* director, float time);
  bool isPlaying() const { return state == kPlaying; }
};
