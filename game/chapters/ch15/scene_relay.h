#pragma once
// The pattern of chapter 15's parts that open the way onward: a step sends "update" + n to
// another part by its id and plays a scripted scene, a camera flight with its timeline at
// one speed (live), or shows the timeline's end at once (restored).
#include <string>

#include "game/room/room_script.h"

namespace ch15 {

inline void relayWithScene(const std::string& id, int update, const room_script::Scene& scene, bool isNow,
                           const std::string& what) {
  room_script::relay(id, update, isNow);
  room_script::playScene(scene, isNow, what);
}

}  // namespace ch15
