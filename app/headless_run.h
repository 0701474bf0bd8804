#pragma once
#include "app/options.h"

// Loads the scene headless, runs its start-up and prints the room-part tree.
int runHeadless(const AppOptions& opt);
