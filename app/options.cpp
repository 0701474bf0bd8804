#include "app/options.h"

#include <charconv>
#include <cstring>

const char* usageText() {
  return "usage: vellamar [options]\n"
         "  --headless          run without a window: load a scene, run its start-up,\n"
         "                      print the room-part tree and exit\n"
         "  --scene FILE|NAME   the scene to load (a .json file, or a name under assets/scenes)\n"
         "  --data-dir DIR      keep the settings store in DIR (default $XDG_DATA_HOME/vellamar)\n"
         "  --seconds S         headless: game seconds to run before printing (default 1)\n"
         "  --version           print the version and exit\n"
         "  --help              print this text and exit\n";
}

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
    } else {
      problem = "unknown option " + a;
      return false;
    }
  }
  if (out.headless && out.scene.empty() && !out.help && !out.version) {
    problem = "--headless needs --scene FILE";
    return false;
  }
  return true;
}
