/*
 * Turns JSON text into a checked tree and back, and supplies the leaf reads that the header's
 * templates end in. A stored or received text first passes parseTelemetryJson; the key visitors
 * then call these reads, which log an unusable value and leave the member as it was.
 * telemetryLogText parses in the same way, masks identifiers in its own copy and dumps that again.
 * No state is kept between calls.
 */
#include "game/services/telemetry_records.h"

#include <climits>
#include <cstdint>

#include "engine/util/log.h"

using eng::log::warning;

namespace {

void bad(const std::string& where, const char* key, const char* what) {
  warning("telemetry: ", where, ": \"", key, "\" ", what, "; taken as absent");
}

// An integer within int range, checked before it is taken.
bool readIntValue(const TelemetryJson& v, const std::string& where, const char* key, int& out) {
  // Must come before the signed test, which is also true for unsigned numbers:
  // 18446744073709551615 read as int64 would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) {
      bad(where, key, "is out of range");
      return false;
    }
    out = static_cast<int>(u);
    return true;
  }
  // Only negative numbers from a parsed text get here. A number written with a fraction, even 3.0,
  // is refused below.
  if (v.is_number_integer()) {
    const std::int64_t s = v.get<std::int64_t>();
    if (s < INT_MIN || s > INT_MAX) {
      bad(where, key, "is out of range");
      return false;
    }
    out = static_cast<int>(s);
    return true;
  }
  bad(where, key, "is not an integer");
  return false;
}

// ---- the log ----

void hideIdentifiers(TelemetryJson& v) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      // The whole value is replaced, so a Device record disappears with all its keys and is not
      // descended into.
      if (it.key() == "UsersIndex" || it.key() == "Device")
        it.value() = "<hidden>";
      else
        hideIdentifiers(it.value());
    }
  } else if (v.is_array()) {
    for (TelemetryJson& e : v) hideIdentifiers(e);
  }
}

}  // namespace

// ---- checked reads ----

namespace telemetry_detail {

void read(const TelemetryJson& v, const std::string& where, const char* key, TelemetryText& out) {
  if (!v.is_string()) {
    bad(where, key, "is not a text");
    return;
  }
  out = v.get<std::string>();
}

void read(const TelemetryJson& v, const std::string& where, const char* key, int& out) {
  int n = 0;
  if (readIntValue(v, where, key, n)) out = n;
}

void read(const TelemetryJson& v, const std::string& where, const char* key, std::optional<int>& out) {
  int n = 0;
  if (readIntValue(v, where, key, n)) out = n;
}

bool isRecord(const TelemetryJson& v, const std::string& where, const char* key) {
  if (v.is_object()) return true;
  bad(where, key, "is not a record");
  return false;
}

bool isList(const TelemetryJson& v, const std::string& where, const char* key) {
  if (v.is_array()) return true;
  bad(where, key, "is not a list");
  return false;
}

bool isListRecord(const TelemetryJson& v, const std::string& at) {
  if (v.is_object()) return true;
  warning("telemetry: ", at, " is not a record; skipped");
  return false;
}

// Builds the path shown in warnings: "login answer" and "RewardVideo" give "login
// answer.RewardVideo".
std::string inside(const std::string& where, const char* key) { return where + "." + key; }

}  // namespace telemetry_detail

std::string telemetryText(const TelemetryJson& doc) {
  return doc.dump(-1, ' ', false, TelemetryJson::error_handler_t::replace);
}

// ---- parsing ----

std::optional<TelemetryJson> parseTelemetryJson(const std::string& text, std::string& error) {
  error.clear();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  // Values nested beyond the limit are dropped while parsing, so that nothing later walks an
  // unbounded depth; such a text counts as unreadable.
  bool tooDeep = false;
  const TelemetryJson::parser_callback_t limit = [&tooDeep](int depth, TelemetryJson::parse_event_t,
                                                            TelemetryJson&) {
    // The outermost value has depth 0, so depth 32 is still accepted and 33 is the first refused.
    if (depth > kMaxTelemetryDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  TelemetryJson doc;
  try {
    // The last two arguments make syntax errors throw, for the catch below, and leave comments in
    // the text a syntax error.
    doc = TelemetryJson::parse(text, limit, true, false);
  } catch (const TelemetryJson::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  // Tested before the document is used, because dropping deep values leaves a tree that looks
  // valid but lacks data.
  if (tooDeep) {
    error = "the text is nested deeper than " + std::to_string(kMaxTelemetryDepth) + " levels";
    return std::nullopt;
  }
  // A literal null counts as nothing stored: none, with the error still empty.
  if (doc.is_null() || doc.is_discarded()) return std::nullopt;
  return doc;
}

std::string telemetryLogText(const std::string& jsonText) {
  std::string error;
  std::optional<TelemetryJson> doc = parseTelemetryJson(jsonText, error);
  if (!doc) return jsonText;
  hideIdentifiers(*doc);
  return telemetryText(*doc);
}
