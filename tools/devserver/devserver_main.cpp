// devserver [--port N] [--packs DIR] [--login-answer FILE] [--level-answer FILE]: serves DIR
// (default: the "packs" folder beside this program, where the build puts them) under
// http://127.0.0.1:PORT/packs/, and answers the game's login and chapter records posted to
// http://127.0.0.1:PORT/telemetry/ and .../telemetry/LevelLog/ (with the answers in the files,
// or the built-in ones), until SIGINT or SIGTERM. Port 0 (the default) takes any free port;
// the first line printed names it: "devserver listening on http://127.0.0.1:PORT". Each
// request is printed as it is answered, a posted record with its body.
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/devserver/dev_server.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: devserver [--port N] [--packs DIR] [--login-answer FILE] [--level-answer FILE]\n");
  return 1;
}

std::string defaultPacksDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("packs") : (self.parent_path() / "packs").string();
}

bool parsePort(const char* text, int& port) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < 0 || v > 65535) return false;
  port = int(v);
  return true;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string packsDir = defaultPacksDir();
  std::string loginAnswer = devserver::DevServer::defaultLoginAnswer();
  std::string levelAnswer = devserver::DevServer::defaultLevelAnswer();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--login-answer" || arg == "--level-answer") && i + 1 < argc) {
      std::string& answer = arg == "--login-answer" ? loginAnswer : levelAnswer;
      if (!readFile(argv[++i], answer)) {
        std::fprintf(stderr, "devserver: cannot read %s\n", argv[i]);
        return 1;
      }
      continue;
    }
    if (arg == "--port" && i + 1 < argc) {
      if (!parsePort(argv[++i], port)) {
        std::fprintf(stderr, "devserver: '%s' is not a port (0..65535)\n", argv[i]);
        return 1;
      }
    } else if (arg == "--packs" && i + 1 < argc) {
      packsDir = argv[++i];
    } else {
      return usage();
    }
  }

  // The signals are taken here, by sigtimedwait; the server's threads inherit the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  devserver::DevServer server(packsDir);
  server.answerTelemetry(loginAnswer, levelAnswer);
  if (!server.start(port)) {
    std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("devserver listening on %s\n", server.baseUrl().c_str());
  std::printf("devserver: serving %s under %s\n", packsDir.c_str(), server.packsUrl().c_str());
  std::printf("devserver: the game's records are answered at %s (run the game with --server %s)\n",
              server.telemetryUrl().c_str(), server.telemetryUrl().c_str());
  std::fflush(stdout);

  size_t shown = 0;
  const timespec tick{0, 200 * 1000 * 1000};
  for (;;) {
    const int sig = sigtimedwait(&stopSignals, nullptr, &tick);
    const auto seen = server.requests();
    for (; shown < seen.size(); ++shown) {
      const auto& r = seen[shown];
      std::printf("%s %s %d\n", r.method.c_str(), r.path.c_str(), r.status);
      if (r.method == "POST" && !r.body.empty()) std::printf("  %s\n", r.body.c_str());
    }
    std::fflush(stdout);
    if (sig == SIGINT || sig == SIGTERM) break;
  }
  server.stop();
  std::printf("devserver stopped\n");
  return 0;
}
