#pragma once
// Records the log while alive, for tests that check what the code logged.
//
//   vtest::LogCapture log;
//   thing.doSomethingBad();
//   EXPECT_TRUE(log.hasAt(eng::log::Level::Warning, "Room/Desk"));
//
// Every line that reaches the sink is kept with its level, channel and text (the log's own
// minimum level still applies: set it with eng::log::setMinLevel to see info lines). On
// destruction the sink the capture replaced is put back: the default (stderr) one, or the
// capture around it when captures are nested. A nested capture also hands each line on to
// the one around it, so each capture holds everything logged while it lived.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/log.h"

namespace vtest {

class LogCapture {
 public:
  using Level = eng::log::Level;

  struct Line {
    Level level;
    std::string channel;
    std::string text;
  };

  LogCapture() : outer_(current()) {
    current() = this;
    install(this);
  }
  ~LogCapture() {
    current() = outer_;
    install(outer_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Everything recorded, in order.
  const std::vector<Line>& all() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  // Forgets what was recorded so far.
  void clear() { lines_.clear(); }

  // The texts at `minLevel` or above, in order.
  std::vector<std::string> lines(Level minLevel = Level::Info) const {
    return texts([&](const Line& l) { return l.level >= minLevel; });
  }
  // The texts of exactly one level.
  std::vector<std::string> at(Level level) const {
    return texts([&](const Line& l) { return l.level == level; });
  }
  std::vector<std::string> warnings() const { return at(Level::Warning); }
  std::vector<std::string> errors() const { return at(Level::Error); }

  // Lines at `minLevel` or above whose text contains `part`.
  int count(std::string_view part, Level minLevel = Level::Info) const {
    return countIf([&](const Line& l) { return l.level >= minLevel && contains(l.text, part); });
  }
  bool has(std::string_view part, Level minLevel = Level::Info) const { return count(part, minLevel) > 0; }

  // Lines of exactly `level` whose text contains `part`.
  int countAt(Level level, std::string_view part) const {
    return countIf([&](const Line& l) { return l.level == level && contains(l.text, part); });
  }
  bool hasAt(Level level, std::string_view part) const { return countAt(level, part) > 0; }

  // Lines of exactly `level` whose whole text is `text`.
  int countLine(Level level, std::string_view text) const {
    return countIf([&](const Line& l) { return l.level == level && l.text == text; });
  }
  bool hasLine(Level level, std::string_view text) const { return countLine(level, text) > 0; }

  // The texts at `minLevel` or above, one a line, for failure messages.
  std::string joined(Level minLevel = Level::Info) const {
    std::string out;
    for (const std::string& t : lines(minLevel)) out += "  " + t + "\n";
    return out;
  }

 private:
  static LogCapture*& current() {
    static LogCapture* c = nullptr;
    return c;
  }
  static void install(LogCapture* c) {
    if (!c) {
      eng::log::setSink({});
      return;
    }
    eng::log::setSink([c](Level level, std::string_view channel, const std::string& text) {
      c->record(level, channel, text);
    });
  }
  static bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
  }

  void record(Level level, std::string_view channel, const std::string& text) {
    lines_.push_back({level, std::string(channel), text});
    if (outer_) outer_->record(level, channel, text);
  }
  template <class Pred>
  std::vector<std::string> texts(Pred pred) const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
      if (pred(l)) out.push_back(l.text);
    return out;
  }
  template <class Pred>
  int countIf(Pred pred) const {
    int n = 0;
    for (const Line& l : lines_)
      if (pred(l)) ++n;
    return n;
  }

  LogCapture* outer_;
  std::vector<Line> lines_;
};

}  // namespace vtest
