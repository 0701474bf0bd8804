#pragma once
// Custom clip kinds for timeline "clip" tracks, registered by name. A scene clip names its
// kind in "behaviour"; each time the timeline's graph starts (play(), or the first evaluate
// after stop()), the kind's factory builds one behaviour per clip from the clip's exposed
// scene reference and duration.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class SceneObject;

class TimelineClipBehaviour {
 public:
  virtual ~TimelineClipBehaviour() = default;
  // Once per graph start, before the first processFrame.
  virtual void graphStart() {}
  // Each evaluation while the clip covers the time, with the time since the clip's start
  // (0 .. clipDuration); a clip passed since the last evaluation gets clipTime = clipDuration.
  virtual void processFrame(double clipTime, double clipDuration) { (void)clipTime, (void)clipDuration; }
};

using TimelineClipFactory =
    std::function<std::unique_ptr<TimelineClipBehaviour>(SceneObject* exposedRef, double clipDuration)>;

// Registers a kind; a second registration of the same name replaces the first.
void registerTimelineClipKind(const std::string& name, TimelineClipFactory f);
bool hasTimelineClipKind(std::string_view name);
// A new behaviour of the named kind, or null for an unknown kind (or a factory giving none).
std::unique_ptr<TimelineClipBehaviour> createTimelineClip(std::string_view name, SceneObject* exposedRef,
                                                          double clipDuration);

}  // namespace eng
