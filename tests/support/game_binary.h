#pragma once
// The built game and tools, run as separate processes by the command-line tests: their
// paths, and a run that collects the exit code and standard output by line (standard error
// is dropped).
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace vtest {

inline const std::string kGameBinary = std::string(VELLAMAR_TEST_BIN_DIR) + "/vellamar";

struct GameRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output
};

// Runs a built program with `args` (already quoted for the shell).
inline GameRun runProgram(const std::string& binary, const std::string& args) {
  GameRun r;
  const std::string command = "'" + binary + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::string out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

// Runs the game with `args` (already quoted for the shell).
inline GameRun runGame(const std::string& args) { return runProgram(kGameBinary, args); }

}  // namespace vtest
