#include "app/options.h"

#include <charconv>
#include <cstring>

const char* usageText() {
  return "usage: vellamar [options]\n"
         "  --scene FILE|NAME   the scene to load (a .json file, or a name under assets/scenes;\n"
         "                      in a window the default is the workshop)\n"
         "  --data-dir DIR      keep the settings store in DIR (default $XDG_DATA_HOME/vellamar)\n"
         "  --window WxH        window size (default 1224x684)\n"
         "  --fullscreen        start in full screen (F11 switches)\n"
         "  --frames N          draw N frames, then exit\n"
         "  --screenshot FILE   write the last frame as a PNG file and exit (after --frames N,\n"
         "                      default 1)\n"
         "  --headless          run without a window: load a scene, run its start-up,\n"
         "                      print the room-part tree and exit\n"
         "  --seconds S         headless: game seconds to run before printing (default 1)\n"
         "  --version           print the version and exit\n"
         "  --help              print this text and exit\n";
}

namespace {

bool parseInt(const std::string& s, int lo, int hi, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, AppOptions& out, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        problem = a + " needs a value";
        return false;
      }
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
      if (!value(out.scene)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--seconds") {
      std::string s;
      if (!value(s)) return false;
      float v = 0;
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      if (ec != std::errc() || p != s.data() + s.size() || !(v >= 0 && v <= 3600)) {
        problem = "--seconds needs a number of seconds between 0 and 3600";
        return false;
      }
      out.seconds = v;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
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
      const std::size_t x = s.find_first_of("xX");
      if (x == std::string::npos || !parseInt(s.substr(0, x), 1, 16384, out.windowWidth) ||
          !parseInt(s.substr(x + 1), 1, 16384, out.windowHeight)) {
        problem = "--window needs a size WIDTHxHEIGHT in pixels, such as 1280x720";
        return false;
      }
    } else if (a == "--fullscreen") {
      out.fullScreen = true;
    } else {
      problem = "unknown option " + a;
      return false;
    }
  }
  if (out.help || out.version) return true;
  if (out.headless && out.scene.empty()) {
    problem = "--headless needs --scene FILE";
    return false;
  }
  if (out.headless && (!out.screenshot.empty() || out.frames > 0)) {
    problem = "--screenshot and --frames need the window; leave out --headless";
    return false;
  }
  if (!out.screenshot.empty() && out.frames == 0) out.frames = 1;
  return true;
}
