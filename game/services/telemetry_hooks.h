#pragma once
// Connects the telemetry to the game: the start-up entries of the application manager, the
// play-time entries of the chapters, the hint counts of the game state and the chapter end.
// The app calls it once, before the first scene loads.
void installTelemetryHooks();
