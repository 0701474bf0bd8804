#pragma once
// The process's resident memory (VmRSS of /proc/self/status) in MiB; 0 where it cannot be read.
#include <cstdlib>
#include <fstream>
#include <string>

inline double residentMiB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}
