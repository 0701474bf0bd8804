#include "game/core/game_config.h"

#include <cstdlib>

std::string GameConfig::setting(const char* name, const char* fallback) {
  const std::string var = std::string("VELLAMAR_") + name;
  if (const char* v = std::getenv(var.c_str()); v && *v) return v;
  return fallback;
}

// No advertising network is wired into the desktop game; the identifiers stay empty unless
// a deployment sets them.
std::string GameConfig::Ad_ID() { return setting("Ad_ID", ""); }
std::string GameConfig::IAd_ID() { return setting("IAd_ID", ""); }
std::string GameConfig::IMov_ID() { return setting("IMov_ID", ""); }
std::string GameConfig::IIMov_ID() { return setting("IIMov_ID", ""); }
std::string GameConfig::appcodestr() { return setting("appcodestr", "0"); }
