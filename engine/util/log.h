#pragma once
// Developer log: information, warning and error lines, optionally tagged with a channel.
// The texts the game logs are part of its behaviour (tests read them), so callers pass them
// exactly; values are appended the way the game prints them (booleans as "True"/"False").
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Info = 0, Warning = 1, Error = 2 };

using Sink = std::function<void(Level, std::string_view channel, const std::string& text)>;

// Replaces the output (stderr by default). Passing an empty sink restores stderr.
void setSink(Sink sink);
// Lines below this level are dropped before formatting reaches the sink.
void setMinLevel(Level level);
Level minLevel();

void write(Level level, std::string_view channel, const std::string& text);

namespace detail {
inline void put(std::ostringstream& os, bool v) { os << (v ? "True" : "False"); }
inline void put(std::ostringstream& os, const char* v) { os << (v ? v : ""); }
template <class T>
void put(std::ostringstream& os, const T& v) { os << v; }
}  // namespace detail

// Concatenates the arguments the way the game's log lines are built ("text" + value + ...).
template <class... A>
std::string cat(const A&... args) {
  std::ostringstream os;
  (detail::put(os, args), ...);
  return os.str();
}

template <class... A> void info(const A&... a) {
  if (minLevel() <= Level::Info) write(Level::Info, {}, cat(a...));
}
template <class... A> void warning(const A&... a) {
  if (minLevel() <= Level::Warning) write(Level::Warning, {}, cat(a...));
}
template <class... A> void error(const A&... a) { write(Level::Error, {}, cat(a...)); }

// Channel variants, for subsystems that want their own tag ("store", "scene", ...).
template <class... A> void infoIn(std::string_view ch, const A&... a) {
  if (minLevel() <= Level::Info) write(Level::Info, ch, cat(a...));
}
template <class... A> void warningIn(std::string_view ch, const A&... a) {
  if (minLevel() <= Level::Warning) write(Level::Warning, ch, cat(a...));
}
template <class... A> void errorIn(std::string_view ch, const A&... a) { write(Level::Error, ch, cat(a...)); }

}  // namespace eng::log
