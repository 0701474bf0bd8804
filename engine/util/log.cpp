/*
 * Filters log lines by level and hands them to the installed sink, or prints them to stderr.
 */
#include "engine/util/log.h"

#include <cstdio>

namespace eng::log {
namespace {
// A function-local static is built on first use, so logging also works during static
// initialisation.
Sink& sink() {
  static Sink s;
  return s;
}
Level& level() {
  static Level l = Level::Info;
  return l;
}
const char* levelName(Level l) {
  switch (l) {
    case Level::Info: return "I";
    case Level::Warning: return "W";
    case Level::Error: return "E";
  }
  return "?";
}
}  // namespace

void setSink(Sink s) { sink() = std::move(s); }
void setMinLevel(Level l) { level() = l; }
Level minLevel() { return level(); }

void write(Level l, std::string_view channel, const std::string& text) {
  // Needed here too, because error and errorIn call write without checking the level.
  if (l < level()) return;
  if (sink()) {
    sink()(l, channel, text);
    return;
  }
  if (channel.empty())
    std::fprintf(stderr, "[%s] %s\n", levelName(l), text.c_str());
  else
    std::fprintf(stderr, "[%s] [%.*s] %s\n", levelName(l), int(channel.size()), channel.data(), text.c_str());
}

}  // namespace eng::log
