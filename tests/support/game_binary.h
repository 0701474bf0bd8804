#pragma once
// The built game and tools, run as separate processes by the command-line tests: their
// paths, a shell command's exit code and output, and a run that collects the exit code and
// standard output by line (standard error is dropped).
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace vtest {

inline const std::string kGameBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";

struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs `command` through the shell and collects what it prints on the stream(s) it sends to
// the pipe.
inline RunResult run(const std::string& command) {
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct GameRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output
};

// Runs a built program with `args` (already quoted for the shell).
inline GameRun runProgram(const std::string& binary, const std::string& args) {
  const RunResult out = run(quoted(binary) + " " + args + " 2>/dev/null");
  GameRun r;
  r.exitCode = out.exitCode;
  std::istringstream in(out.out);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

// Runs the game with `args` (already quoted for the shell).
inline GameRun runGame(const std::string& args) { return runProgram(kGameBinary, args); }

}  // namespace vtest
