/*
 * Judges by plain text checks, without any lookup, whether an address can be fetched, and cuts its
 * host out on the way. The first rule broken decides the answer, and the host is written only when
 * none is.
 */
#include "engine/net/http_url.h"

#include <cctype>

namespace eng {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

std::string httpUrlProblem(std::string_view url, std::string* host) {
  size_t rest = 0;
  if (startsWithNoCase(url, "http://"))
    rest = 7;
  else if (startsWithNoCase(url, "https://"))
    rest = 8;
  else
    return "is not http:// or https://";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "contains a space or a control character";

  const size_t end = url.find_first_of("/?#", rest);
  const std::string_view authority = url.substr(rest, end == std::string_view::npos ? url.size() - rest : end - rest);
  if (authority.find('@') != std::string_view::npos) return "contains user information";

  std::string_view name, port;
  // An IPv6 literal contains colons itself, so its port is looked for only behind the closing
  // bracket.
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return "has no host";
    name = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return "has a bad port";
      port = after.substr(1);
      if (port.empty()) return "has a bad port";
    }
  } else {
    const size_t colon = authority.find(':');
    name = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return "has a bad port";
    }
  }
  if (name.empty() || name == "[]") return "has no host";
  // Five digits are enough for 65535, and the limit keeps `number` from overflowing.
  if (port.size() > 5) return "has a bad port";
  long number = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return "has a bad port";
    number = number * 10 + (c - '0');
  }
  if (!port.empty() && (number == 0 || number > 65535)) return "has a bad port";
  if (host) *host = std::string(name);
  return {};
}

bool isLoopbackHost(std::string_view host) {
  std::string h(host);
  for (char& c : h) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (h == "localhost" || h == "[::1]") return true;
  if (h.rfind("127.", 0) != 0) return false;
  for (char c : h)
    if (c != '.' && (c < '0' || c > '9')) return false;  // 127.example.com is a name, not the loopback net
  return true;
}

}  // namespace eng
