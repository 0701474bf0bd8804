#pragma once
// The window's --look option: once the chapter has started, the camera is put straight into
// one of its room parts (by id, such as "14_0"), or one of the tools' close-ups is opened (by
// name, such as "pop4"), so that a place can be looked at or screenshotted without playing
// up to it. The saved progress is not touched.
#include <string>

namespace eng {
class World;
}

// A room-part id or close-up name made of letters, digits and underscores only.
bool validLookName(const std::string& name);

// Moves the camera into the named part of the running chapter, or opens the named close-up.
// Logs and returns false when the scene has no such part.
bool lookFromRoom(eng::World& world, const std::string& name);
