#pragma once

namespace eng {

// Registers the animation component types (Animator, Timeline) by name.
void registerAnimTypes();

}  // namespace eng
