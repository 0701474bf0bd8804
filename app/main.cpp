// vellamar: picks the platform, opens the settings store and runs the frame loop.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/headless_run.h"
#include "app/options.h"
#include "app/windowed_run.h"

int main(int argc, char** argv) {
  AppOptions opt;
  std::string problem;
  if (!parseOptions(argc, argv, opt, problem)) {
    std::fprintf(stderr, "vellamar: %s\n%s", problem.c_str(), usageText());
    return 2;
  }
  if (opt.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("vellamar %s\n", VELLAMAR_VERSION);
    return 0;
  }
  if (opt.autoplay && !opt.inWindow) return runAutoplay(opt);
  return opt.headless ? runHeadless(opt) : runWindowed(opt);
}
