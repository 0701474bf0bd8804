/*
 * Looks settings up in the environment on each call, with built-in fallbacks, and builds the store
 * link from them. storeLink() checks the id before it appends it, and an empty result means there
 * is nothing to open.
 */
#include "game/core/game_config.h"

#include <cstdio>
#include <cstdlib>

#include "engine/util/log.h"

std::string GameConfig::setting(const char* name, const char* fallback) {
  const std::string var = std::string("VELLAMAR_") + name;
  // A variable that is set but empty counts as unset, so the fallback can't be blanked out from
  // the environment.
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

std::string GameConfig::storePage() { return setting("STORE_PAGE", "market://details?id="); }
std::string GameConfig::packageId() { return setting("PACKAGE_ID", playcodestr.c_str()); }

bool GameConfig::isValidPackageId(const std::string& id) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  int parts = 0;
  // True while the next character must open a part, which is at the start and after each dot.
  // "a..b" therefore fails at its second dot, while "a.b." and an empty id end with the flag still
  // true and are refused below.
  bool partStart = true;
  for (char c : id) {
    if (partStart) {
      if (!letter(c)) return false;
      partStart = false;
      ++parts;
    } else if (c == '.') {
      partStart = true;
    } else if (!letter(c) && !digit(c) && c != '_') {
      return false;
    }
  }
  return !partStart && parts >= 2;
}

std::string GameConfig::storeLink(const std::string& id) {
  if (!isValidPackageId(id)) {
    eng::log::error("GameConfig.storeLink: \"", id, "\" is not a package name; no store page is opened");
    return "";
  }
  std::string out = storePage();
  for (unsigned char c : id) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}
