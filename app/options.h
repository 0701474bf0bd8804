#pragma once
// Command-line options of the game.
#include <string>

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scene;    // a scene file, or a scene name under assets/scenes
  std::string dataDir;  // empty: $XDG_DATA_HOME/vellamar
  // Where content packs come from: empty, the packs shipped beside the game; else the
  // address of a pack server (its manifest is packs.json there), ending in "/".
  std::string packUrl;
  // The configuration server the login and chapter records go to (its login address, ending
  // in "/"; the chapter records go to ADDRESS + "LevelLog/"), and the application code sent
  // with them. Empty: the telemetry settings in the data folder decide (none: nothing is sent).
  std::string serverUrl;
  std::string appCode;
  float seconds = 1.0f; // headless: how long to run before printing
  // ---- autoplay: play the scene's chapter by the hint button (headless) ----
  bool autoplay = false;      // the scene is in `scene`
  double maxSeconds = 600;    // simulated seconds before it counts as stuck
  double stallSeconds = 120;  // simulated seconds without a finished step before it does
  int stopAfterSteps = 0;     // stop once this many steps are finished (0: play to the end)
  float frameSeconds = 1.0f / 60.0f;  // the simulated frame time
  bool noSkip = false;        // never the hint or a pass offer: every step by gestures
  bool trace = false;         // print each action of the player
  bool inWindow = false;      // play in a real window, through its mouse events
  // ---- the window ----
  std::string screenshot;  // write the last frame here and exit
  int frames = 0;          // run this many frames and exit (0: until the window closes)
  // Half a second after the start, look from this room part ("14_0") or open this close-up
  // ("pop4") of the chapter; empty: stay where the chapter starts.
  std::string look;
  int windowWidth = 1224;
  int windowHeight = 684;
  // The smallest window the game is played in: a smaller size asked for is raised to it
  // (logged), since nothing of a room can be framed on a few pixels.
  static constexpr int kMinWindowWidth = 320;
  static constexpr int kMinWindowHeight = 180;
  bool fullScreen = false;
};

bool parseOptions(int argc, char** argv, AppOptions& out, std::string& problem);
const char* usageText();
