/*
 * Turns the argument list into an AppOptions in two stages. A loop first reads the options one at
 * a time and checks their values with the small parsers above it; checks on combinations follow
 * once the whole line is known, so they do not depend on the order of the options. The first error
 * ends the parse with false and a reason in problem. Fields set before that error keep their new
 * values, so the result is usable only after true.
 */
#include "app/options.h"

#include "app/room_look.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "engine/util/log.h"

// The defaults and ranges in this text are typed by hand: a changed default in AppOptions or a
// changed limit in parseOptions has to be repeated here. main prints it to standard output for
// --help and to standard error after a bad option.
const char* usageText() {
  return "usage: vellamar [options]\n"
         "  --scene FILE|NAME   the scene to load (a .json file, or a name under assets/scenes\n"
         "                      or of a content pack's chapter, as chapter15; the default is\n"
         "                      the logo, then the menu room)\n"
         "  --data-dir DIR      keep the settings store in DIR (default $XDG_DATA_HOME/vellamar)\n"
         "  --pack-url URL      download the chapters' content packs from this server\n"
         "                      (http:// or https://; default: the packs beside the game)\n"
         "  --server URL        post the login and chapter records to this configuration server\n"
         "                      (http:// or https://; default: telemetry.json in the data\n"
         "                      folder, else nothing is posted)\n"
         "  --app-code ID       the application code sent with the records (a package id)\n"
         "  --window WxH        window size (default 1224x684, at least 320x180; headless: the\n"
         "                      screen's size)\n"
         "  --fullscreen        start in full screen (F11 switches)\n"
         "  --frames N          draw N frames, then exit\n"
         "  --screenshot FILE   write the last frame as a PNG file and exit (after --frames N,\n"
         "                      default 1)\n"
         "  --look PART         half a second after the start, look from the chapter's room\n"
         "                      part PART (an id such as 14_0) or open its close-up (pop4)\n"
         "  --headless          run without a window: load a scene, run its start-up,\n"
         "                      print the room-part tree and exit\n"
         "  --seconds S         headless: game seconds to run before printing (default 1)\n"
         "  --autoplay FILE|NAME|game  play the scene's chapter headless as a player who\n"
         "                      always asks for a hint, touching only what a person could; one\n"
         "                      line per finished step; exit 0 when the chapter has ended and\n"
         "                      the store holds its record, 3 when stuck or a target cannot be\n"
         "                      reached (named, with why). \"game\" starts at the logo and plays\n"
         "                      through the hall's doors every chapter in the game\n"
         "  --no-skip           autoplay: never the hint or a pass offer; every step and every\n"
         "                      puzzle by the player's own gestures\n"
         "  --trace             autoplay: print each action of the player\n"
         "  --in-window         autoplay: play in a window, through its mouse events (with\n"
         "                      --screenshot FILE: the last frame is saved)\n"
         "  --max-seconds S     autoplay: simulated seconds in all before it is stuck (default 600)\n"
         "  --stall-seconds S   autoplay: simulated seconds without a finished step before it\n"
         "                      is stuck (default 120)\n"
         "  --stop-after-steps N  autoplay: stop once N steps are finished in this run (exit 0;\n"
         "                      a later run goes on from the saved progress)\n"
         "  --frame-seconds S   autoplay: the simulated frame time (default 1/60; 0.001 to 0.1)\n"
         "  --version           print the version and exit\n"
         "  --help              print this text and exit\n";
}

namespace {

// Succeeds only if the whole string is a number within lo to hi, both included; otherwise out
// keeps its old value. from_chars skips no leading space and stops at the first character that
// does not fit, so "10s" leaves p short of the end and is refused.
template <class T>
bool parseNumber(const std::string& s, T lo, T hi, T& out) {
  T v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The range test is written as a negated "inside" because from_chars also reads "nan": a NaN
  // fails both comparisons and is refused here, while "v < lo || v > hi" would let it pass.
  if (ec != std::errc() || p != s.data() + s.size() || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

// The whole-number counterpart: "1.5" stops at the dot and fails, and a number too big for int
// comes back as an error in ec, not as a wrapped value.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// An http(s) address without spaces, quotes or brackets, made to end in "/".
bool webAddress(std::string& url) {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const bool plain = url.find_first_of(" \t\r\n\"'<>\\") == std::string::npos;
  if (!web || !plain || url.size() > 2000) return false;
  // back() needs a non-empty string, which the prefix test above has ensured. The added slash lets
  // a file or folder name be appended directly: an address ending in "/packs" becomes "/packs/".
  if (url.back() != '/') url += '/';
  return true;
}

// A package id: dot-separated names of letters, digits and '_', each starting with a letter.
bool packageId(const std::string& id) {
  if (id.size() > 200) return false;
  int parts = 0;
  std::size_t start = 0;
  // The "<=" gives a trailing dot one more round: for "a." the second round starts at 2, the size,
  // finds an empty part and refuses the id. An empty id fails the same way in its first round.
  while (start <= id.size()) {
    // Without a further dot, find returns npos, the largest size_t, so min picks the end of the
    // string and the last part runs up to it.
    const std::size_t dot = std::min(id.find('.', start), id.size());
    const std::string part = id.substr(start, dot - start);
    // The cast is needed because isalpha and isalnum are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++parts;
    start = dot + 1;
  }
  return parts >= 2;
}

}  // namespace

// Expects out to hold its defaults, since an empty scene or a frame count of 0 is read below as
// "not given".
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& problem) {
  // These remember that an option was typed, which the value cannot tell: "--seconds 1" equals the
  // default. The second one covers the autoplay switches as well as the times.
  bool secondsGiven = false, autoplayTimesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& dst) {
      // An empty argument counts as missing, so an empty string in a field can go on meaning "not
      // given".
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        problem = a + " needs a value";
        return false;
      }
      // Moves i past the value, so the loop does not read it as an option next.
      dst = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--scene") {
      std::string scene;
      if (!value(scene)) return false;
      // Together with the same test under --autoplay this catches two different scenes in either
      // order; naming the same scene twice is accepted.
      if (out.autoplay && out.scene != scene) {
        problem = "--autoplay names the scene itself; leave out --scene";
        return false;
      }
      out.scene = scene;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--pack-url" || a == "--server") {
      std::string url;
      if (!value(url)) return false;
      if (!webAddress(url)) {
        problem = a + " needs an http:// or https:// address, such as http://127.0.0.1:8080/" +
                  (a == "--server" ? "telemetry/" : "packs/");
        return false;
      }
      (a == "--server" ? out.serverUrl : out.packUrl) = url;
    } else if (a == "--app-code") {
      std::string code;
      if (!value(code)) return false;
      if (!packageId(code)) {
        problem = "--app-code needs a package id such as com.example.game (letters, digits, '_', dots between)";
        return false;
      }
      out.appCode = code;
    } else if (a == "--seconds") {
      std::string s;
      if (!value(s)) return false;
      float v = 0;
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      // 0 is allowed: runHeadless then prints the tree without stepping the world in its loop.
      if (ec != std::errc() || p != s.data() + s.size() || !(v >= 0 && v <= 3600)) {
        problem = "--seconds needs a number of seconds between 0 and 3600";
        return false;
      }
      out.seconds = v;
      secondsGiven = true;
    } else if (a == "--autoplay") {
      std::string scene;
      if (!value(scene)) return false;
      if (!out.scene.empty() && out.scene != scene) {
        problem = "--autoplay names the scene itself; leave out --scene";
        return false;
      }
      out.scene = scene;
      out.autoplay = true;
    } else if (a == "--max-seconds" || a == "--stall-seconds") {
      std::string s;
      if (!value(s)) return false;
      double& dst = a == "--max-seconds" ? out.maxSeconds : out.stallSeconds;
      if (!parseNumber(s, 0.1, 86400.0, dst)) {
        problem = a + " needs a number of simulated seconds between 0.1 and 86400";
        return false;
      }
      autoplayTimesGiven = true;
    } else if (a == "--stop-after-steps") {
      std::string s;
      if (!value(s)) return false;
      // The lower limit is 1 because 0 in this field means playing to the end.
      if (!parseInt(s, 1, 100000, out.stopAfterSteps)) {
        problem = "--stop-after-steps needs a whole number of steps between 1 and 100000";
        return false;
      }
      autoplayTimesGiven = true;
    } else if (a == "--frame-seconds") {
      std::string s;
      if (!value(s)) return false;
      // The f suffixes matter: T is deduced from both limits and the target, and frameSeconds is a
      // float. Reading the text as a float also makes "0.1" equal to the limit 0.1f, so it is
      // accepted.
      if (!parseNumber(s, 0.001f, 0.1f, out.frameSeconds)) {
        problem = "--frame-seconds needs a frame time in seconds between 0.001 and 0.1";
        return false;
      }
      autoplayTimesGiven = true;
    } else if (a == "--no-skip" || a == "--trace" || a == "--in-window") {
      (a == "--no-skip" ? out.noSkip : a == "--trace" ? out.trace : out.inWindow) = true;
      autoplayTimesGiven = true;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--look") {
      if (!value(out.look)) return false;
      if (!validLookName(out.look)) {
        problem = "--look needs a room-part id or close-up name (letters, digits and _)";
        return false;
      }
    } else if (a == "--frames") {
      std::string s;
      if (!value(s)) return false;
      if (!parseInt(s, 1, 1000000, out.frames)) {
        problem = "--frames needs a whole number of frames between 1 and 1000000";
        return false;
      }
    } else if (a == "--window") {
      std::string s;
      if (!value(s)) return false;
      // "1280x720" splits at index 4 into "1280" and "720". A missing side gives an empty string
      // and "1280x720x2" leaves "720x2"; parseInt refuses both.
      const std::size_t x = s.find_first_of("xX");
      if (x == std::string::npos || !parseInt(s.substr(0, x), 1, 16384, out.windowWidth) ||
          !parseInt(s.substr(x + 1), 1, 16384, out.windowHeight)) {
        problem = "--window needs a size WIDTHxHEIGHT in pixels, such as 1280x720";
        return false;
      }
      // The sides are raised separately, so 200x600 becomes 320x600 and the run goes on with a
      // warning.
      if (out.windowWidth < AppOptions::kMinWindowWidth || out.windowHeight < AppOptions::kMinWindowHeight) {
        const int w = std::max(out.windowWidth, AppOptions::kMinWindowWidth);
        const int h = std::max(out.windowHeight, AppOptions::kMinWindowHeight);
        eng::log::warning("--window ", s, " is too small to play in; using ", w, "x", h);
        out.windowWidth = w;
        out.windowHeight = h;
      }
    } else if (a == "--fullscreen") {
      out.fullScreen = true;
    } else {
      problem = "unknown option " + a;
      return false;
    }
  }
  // Help and version skip the combination checks, but a bad option anywhere on the line has
  // already failed in the loop.
  if (out.help || out.version) return true;
  if (autoplayTimesGiven && !out.autoplay) {
    problem =
        "--max-seconds, --stall-seconds, --stop-after-steps, --frame-seconds, --no-skip, --trace and --in-window "
        "need --autoplay SCENE";
    return false;
  }
  // Here headless stays false, which is how main comes to send the run to the window. A screenshot
  // is allowed, as runWindowed saves it after the player has finished.
  if (out.autoplay && out.inWindow) {
    if (out.headless || out.frames > 0) {
      problem = "--in-window plays in the window until the run ends; leave out --headless and --frames";
      return false;
    }
  } else if (out.autoplay) {
    // Has to come before headless is set below: the later headless check would also refuse these
    // options, but with advice to leave out a --headless that may not have been typed.
    if (!out.screenshot.empty() || out.frames > 0) {
      problem = "--autoplay runs headless; leave out --screenshot and --frames (or play --in-window)";
      return false;
    }
    if (secondsGiven) {
      problem = "--seconds is for the headless tree; --autoplay is bounded by --max-seconds";
      return false;
    }
    out.headless = true;  // autoplay always runs without a window
  }
  if (out.headless && out.scene.empty()) {
    problem = "--headless needs --scene FILE";
    return false;
  }
  // Autoplay is tested as well because a run in the window is not headless, and runWindowed
  // returns from its autoplay branch before the look is handled.
  if ((out.headless || out.autoplay) && !out.look.empty()) {
    problem = "--look needs the window; leave out --headless and --autoplay";
    return false;
  }
  if (out.headless && (!out.screenshot.empty() || out.frames > 0)) {
    problem = "--screenshot and --frames need the window; leave out --headless";
    return false;
  }
  // With 0 frames the window would stay open until closed. Autoplay in the window is left out,
  // since there the player decides when the run ends.
  if (!out.screenshot.empty() && out.frames == 0 && !out.autoplay) out.frames = 1;
  return true;
}
