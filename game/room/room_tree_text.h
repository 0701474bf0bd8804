#pragma once
#include <string>

// The running chapter's room-part tree, one line per part in registration order, indented
// by depth: id, class, "on" or "off" (whether the part can be touched now).
std::string roomTreeText();
