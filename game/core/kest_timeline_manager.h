#pragma once
// The scene's timeline player: plays room scripts' timelines from a start time, optionally
// pausing each just before an end time, and puts a timeline at a given (or its final) frame
// for restored steps. One per scene, reached through instance().
//
// It plays several timelines at once, each in a slot of its own with its own state and stop
// time, so that a second scene started while a first one runs toward its stop time leaves
// the first one's stop in place. A timeline keeps its slot while it plays or stands paused;
// play() takes the slot that already holds the timeline, else the first slot whose timeline
// is gone or has stopped playing (run to its end), else a new one. playInSlot() names the
// slot; the timeline the slot held before is left as it is, no longer watched.
//
// A slot's state is "Playing" or "Paused". Each frame, for every slot with a stop time
// (checkEndTime not 0) that is "Playing", the timeline is paused once its time passes
// checkEndTime - 0.05 s. Without a stop time it runs to its end and holds the last frame.
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class KestTimelineManager : public eng::Component, public SceneSingleton<KestTimelineManager> {
  VEL_TYPE(KestTimelineManager)

 public:
  static constexpr const char* kPlaying = "Playing";
  static constexpr const char* kPaused = "Paused";
  // How long before checkEndTime the timeline is paused (seconds).
  static constexpr double kEndMargin = 0.05;

  struct Slot {
    eng::Ref<eng::Timeline> director;  // the timeline played in this slot
    std::string state = kPaused;
    float checkEndTime = 0;  // seconds; 0 = no stop time
  };

  KestTimelineManager() { setProcess(kUpdate); }
  static KestTimelineManager* GetInstance() { return instance(); }

  void awake() override { setInstance(this); }
  void update() override;

  // Plays `director` from startTime at root speed `speed`, pausing before endTime (0: runs
  // to its end), in the timeline's slot (see above). The slot's index; -1 (logged) without a
  // timeline.
  int play(eng::Timeline* director, float startTime, float endTime, float speed);
  // The same in slot `slot` (0 or more; the slots grow to it). Logged and nothing for a
  // negative slot or no timeline.
  void playInSlot(int slot, eng::Timeline* director, float startTime, float endTime, float speed);
  // "Paused", root speed 0: every slot, one slot, or the slot of one timeline.
  void pause();
  void pause(int slot);
  void pause(const eng::Timeline* director);
  // Only a "Paused" slot: "Playing", root speed 1. Every slot, one slot, or one timeline's.
  void resume();
  void resume(int slot);
  void resume(const eng::Timeline* director);
  // Puts `director` at `time` (its whole duration when 0), applies that frame and holds it
  // there (root speed 0). With SkippedSignals::Fire the timeline's signals that the jump
  // passes over run first, in time order, once (a restored room that live play changed
  // through signals). Its slot, if it has one, is left as it is.
  void setTimeEnd(eng::Timeline* director, float time,
                  eng::Timeline::SkippedSignals signals = eng::Timeline::SkippedSignals::Silent);

  // The slot holding `director`, -1 when none does.
  int slotOf(const eng::Timeline* director) const;
  // Slot `i`, or null past the slots in use.
  const Slot* slot(int i) const;
  int slotCount() const { return static_cast<int>(slots_.size()); }
  // Some slot is "Playing" / the slot of `director` is.
  bool isPlaying() const;
  bool isPlaying(const eng::Timeline* director) const;

 private:
  int freeSlot() const;
  void pauseSlot(Slot& s);
  void resumeSlot(Slot& s);

  std::vector<Slot> slots_;
};
