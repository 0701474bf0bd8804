#pragma once
// Pieces of the small room trees the chapters' room-script tests build into the chapter room
// (tests/support/chapter_room.h): a room part with its items and go-to parts named by child name,
// a tap item, a plain object, a short camera flight and an empty timeline.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vtest::rooms {

using nlohmann::json;

inline json vec3(float x, float y, float z) { return json::array({x, y, z}); }

// A room part: `type` with `fields`, its items and go-to parts named by child name.
inline json part(const std::string& name, const std::string& type, json fields, const std::vector<std::string>& items,
                 const std::vector<std::string>& gotos, json children, const json& position = vec3(0, 0, 3)) {
  json items_ = json::array(), gotos_ = json::array();
  for (const auto& i : items) items_.push_back("./" + i);
  for (const auto& g : gotos) gotos_.push_back("./" + g);
  fields["allActionItem"] = items_;
  fields["allGotoRoomPart"] = gotos_;
  return {{"name", name},
          {"transform", {{"position", position}}},
          {"collider", {{"type", "box"}, {"size", vec3(0.5f, 0.5f, 0.5f)}}},
          {"components", {{{"type", type}, {"fields", fields}}}},
          {"children", children}};
}
// A tap item (DownItem) in front of its part.
inline json tap(const std::string& name, json fields = json::object()) {
  return {{"name", name},
          {"transform", {{"position", vec3(0, 0, 0.2f)}, {"scale", 0.1}}},
          {"collider", {{"type", "box"}}},
          {"components", {{{"type", "DownItem"}, {"fields", fields}}}}};
}
inline json thing(const std::string& name, const json& position = vec3(0, 0, 0)) {
  return {{"name", name}, {"transform", {{"position", position}}}};
}
// A short flight (0.35 s) that hands the camera back to `backTo` (empty: to no part).
inline json flight(const std::string& name, const std::string& backTo) {
  json f = {{"playTime", 0.35},
            {"points",
             {{{"position", vec3(0, 1.6f, 0)}, {"rotationEuler", vec3(0, 0, 0)}},
              {{"position", vec3(0, 1.8f, 0.5f)}, {"rotationEuler", vec3(10, 0, 0)}}}}};
  if (!backTo.empty()) {
    f["EndGotoRoom"] = true;
    f["endGotoRoom"] = backTo;
  }
  return {{"name", name}, {"components", {{{"type", "Tesh_CameraPath"}, {"fields", f}}}}};
}
// A timeline of `duration` seconds that drives nothing.
inline json timeline(const std::string& name, float duration) {
  return {{"name", name}, {"components", {{{"type", "Timeline"}, {"fields", {{"duration", duration}}}}}}};
}

}  // namespace vtest::rooms
