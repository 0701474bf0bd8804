#pragma once
#include "app/options.h"

// Opens the window, loads the scene and runs the frame loop until the window closes (or for
// --frames N, then writes --screenshot). Exit code 1 when there is no display or no scene.
int runWindowed(const AppOptions& opt);
