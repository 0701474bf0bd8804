/*
 * Holds a list of the touches now in contact, which press, move and release edit by id and poll
 * copies out whole. New touches go to the back and erasing keeps the rest in order, so the list
 * stays in press order. Ids stay unique because press looks for the id before it appends.
 */
#include "engine/input/scripted_fingers.h"

#include <algorithm>

#include "engine/util/log.h"

namespace eng {
namespace {
auto findTouch(std::vector<RawTouch>& touches, int id) {
  return std::find_if(touches.begin(), touches.end(), [id](const RawTouch& t) { return t.id == id; });
}
}  // namespace

void ScriptedFingers::press(int id, const Vec2& pos) {
  auto it = findTouch(touches_, id);
  if (it != touches_.end()) {
    log::warningIn("input", "ScriptedFingers::press: touch ", id, " is already pressed; moving it instead");
    it->position = pos;
    return;
  }
  touches_.push_back(RawTouch{id, pos});
}

void ScriptedFingers::move(int id, const Vec2& pos) {
  auto it = findTouch(touches_, id);
  if (it == touches_.end()) {
    log::warningIn("input", "ScriptedFingers::move: touch ", id, " is not pressed; ignored");
    return;
  }
  it->position = pos;
}

void ScriptedFingers::release(int id) {
  auto it = findTouch(touches_, id);
  if (it == touches_.end()) {
    log::warningIn("input", "ScriptedFingers::release: touch ", id, " is not pressed; ignored");
    return;
  }
  touches_.erase(it);
}

bool ScriptedFingers::isPressed(int id) const {
  return std::any_of(touches_.begin(), touches_.end(), [id](const RawTouch& t) { return t.id == id; });
}

// Overwrites whatever out held and leaves touches_ alone, so a held touch is reported again on the
// next poll.
void ScriptedFingers::poll(std::vector<RawTouch>& out) { out = touches_; }

}  // namespace eng
