#pragma once
#include "app/options.h"

// Loads the scene headless, runs its start-up and prints the room-part tree.
int runHeadless(const AppOptions& opt);

// Plays the scene's chapter headless by the hint button (tools/autoplay): one line per
// finished step on standard output, then the outcome. Exit status: 0 when the chapter has
// ended, 1 when there is no chapter to play (the scene does not load, or has no chapter
// controller or no steps), 3 when the player is stuck (the step is named).
// With the scene "game" it plays the whole game from the logo, through the hall's doors
// (app/autoplay_run.h).
int runAutoplay(const AppOptions& opt);
