/*
 * Loads the telemetry addresses and identity from a JSON file in the data folder and decides which
 * addresses may be used. load() reads the file, readText() copies the known keys into the fields
 * unverified, and check() then empties each address that acceptableUrl() refuses, so check() has
 * to run after the fields are filled. A missing or unreadable file yields default settings, not an
 * error.
 */
#include "game/services/telemetry_settings.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/util/log.h"

using eng::log::info;
using eng::log::warning;

namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The host of an absolute address (brackets kept for IPv6), "" when there is none.
std::string hostOf(const std::string& url) {
  const std::size_t start = url.find("://");
  if (start == std::string::npos) return {};
  const std::size_t from = start + 3;
  // The authority ends at the first slash, question mark or hash; "localhost:8080/a" leaves
  // "localhost:8080", and the port is cut off below.
  std::size_t end = url.find_first_of("/?#", from);
  if (end == std::string::npos) end = url.size();
  std::string authority = url.substr(from, end - from);
  // Credentials are not allowed in the address ("user@host").
  if (authority.find('@') != std::string::npos) return {};
  // An IPv6 host contains colons itself, so it is cut at the closing bracket; without one the
  // result is empty and the address is refused.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

std::string TelemetrySettings::levelLogAddress() const {
  // An explicit address wins; otherwise the segment is appended to the login address, with a slash
  // added only if it does not already end in one.
  if (!levelLogUrl.empty()) return levelLogUrl;
  if (loginUrl.empty()) return {};
  return loginUrl + (loginUrl.back() == '/' ? "" : "/") + kLevelLogSegment;
}

bool TelemetrySettings::acceptableUrl(const std::string& url) {
  // The unsigned type keeps bytes above 0x7f from turning negative and being refused as control
  // characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  const std::string host = hostOf(url);
  if (host.empty()) return false;
  if (startsWith(url, "https://")) return true;
  // The host is compared whole, so a longer name that merely begins with "localhost" does not
  // pass.
  if (startsWith(url, "http://")) return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  return false;
}

void TelemetrySettings::check() {
  for (std::string* url : {&loginUrl, &levelLogUrl}) {
    if (url->empty() || acceptableUrl(*url)) continue;
    warning("TelemetrySettings: the address \"", *url,
            "\" is refused (only https, or http to this machine); it is left empty");
    url->clear();
  }
  if (loginUrl.empty() && !levelLogUrl.empty())
    warning("TelemetrySettings: a level-log address without a login address; nothing is sent");
}

bool TelemetrySettings::readText(const std::string& text, const std::string& where) {
  // With exceptions off, a syntax error gives a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    warning("TelemetrySettings: ", where, " is not a JSON object; ignored");
    return false;
  }
  // Each entry points at a field of this object, so a missing, null or mistyped key leaves that
  // field's earlier value while the other keys are still read.
  const struct {
    const char* key;
    std::string* field;
  } keys[] = {{"loginUrl", &loginUrl}, {"levelLogUrl", &levelLogUrl}, {"appName", &AppName}, {"appCode", &playcodestr}};
  for (const auto& k : keys) {
    auto it = doc.find(k.key);
    if (it == doc.end() || it->is_null()) continue;
    if (!it->is_string()) {
      warning("TelemetrySettings: ", where, ": \"", k.key, "\" is not a text; ignored");
      continue;
    }
    *k.field = it->get<std::string>();
  }
  return true;
}

TelemetrySettings TelemetrySettings::load(const std::string& dataFolder) {
  TelemetrySettings s;
  const std::string path = (std::filesystem::path(dataFolder) / kFileName).string();
  std::error_code ec;
  // The error code overload does not throw; a failed lookup is handled like a missing file.
  if (!std::filesystem::exists(path, ec)) {
    info("TelemetrySettings: no ", path, "; telemetry is kept locally");
    return s;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    warning("TelemetrySettings: ", path, " cannot be read; ignored");
    return s;
  }
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  s.readText(text, path);
  s.check();
  return s;
}
