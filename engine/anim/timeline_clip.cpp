/*
 * Keeps one process-wide table from kind name to factory, which registration writes and the lookup
 * and creation functions read.
 */
#include "engine/anim/timeline_clip.h"

#include <map>

namespace eng {

namespace {

std::map<std::string, TimelineClipFactory, std::less<>>& kinds() {
  // Built on first use, so a kind can be registered from another file's static initializer
  // whatever order those run in.
  static std::map<std::string, TimelineClipFactory, std::less<>> k;
  return k;
}

}  // namespace

void registerTimelineClipKind(const std::string& name, TimelineClipFactory f) { kinds()[name] = std::move(f); }

bool hasTimelineClipKind(std::string_view name) {
  auto it = kinds().find(name);
  return it != kinds().end() && it->second;
}

std::unique_ptr<TimelineClipBehaviour> createTimelineClip(std::string_view name, SceneObject* exposedRef,
                                                          double clipDuration) {
  auto it = kinds().find(name);
  if (it == kinds().end() || !it->second) return nullptr;
  return it->second(exposedRef, clipDuration);
}

}  // namespace eng
