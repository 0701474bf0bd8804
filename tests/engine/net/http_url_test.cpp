// The address check shared by the HTTP client and the pack downloads.
#include "engine/net/http_url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HttpUrl, AcceptsOnlyAbsoluteHttpAddressesWithAHost) {
  struct Case {
    const char* url;
    const char* problem;  // "" when usable
    const char* host;     // when usable
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/telemetry/", "", "127.0.0.1"},
      {"https://example.com/a/b?x=1#top", "", "example.com"},
      {"HTTPS://Example.com", "", "Example.com"},
      {"http://example.com?x=/y", "", "example.com"},
      {"http://[::1]:443/", "", "[::1]"},
      {"http://[::1]/", "", "[::1]"},
      {"ftp://127.0.0.1/", "is not http:// or https://", ""},
      {"file:///etc/passwd", "is not http:// or https://", ""},
      {"httpx://host/", "is not http:// or https://", ""},
      {"http:/host/", "is not http:// or https://", ""},
      {"//host/", "is not http:// or https://", ""},
      {"", "is not http:// or https://", ""},
      {"http://host/a b", "contains a space or a control character", ""},
      {"http://host/\r\nX: 1", "contains a space or a control character", ""},
      {"http://host/\x7f", "contains a space or a control character", ""},
      {"http://user@host/", "contains user information", ""},
      {"http://user:pw@host:80/", "contains user information", ""},
      {"http://", "has no host", ""},
      {"http:///path", "has no host", ""},
      {"http://:80/", "has no host", ""},
      {"http://[::1/", "has no host", ""},
      {"http://host:/", "has a bad port", ""},
      {"http://host:0/", "has a bad port", ""},
      {"http://host:65536/", "has a bad port", ""},
      {"http://host:8o/", "has a bad port", ""},
      {"http://host:123456/", "has a bad port", ""},
      {"http://[::1]x/", "has a bad port", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The preset shows that a refused address leaves the caller's string alone instead of clearing
    // it.
    std::string host = "unchanged";
    EXPECT_EQ(eng::httpUrlProblem(c.url, &host), c.problem);
    EXPECT_EQ(host, std::string(c.problem).empty() ? c.host : "unchanged");
    EXPECT_EQ(eng::httpUrlProblem(c.url), c.problem);  // the host is optional
  }
}

TEST(HttpUrl, TellsLoopbackHostsApart) {
  const struct {
    const char* host;
    bool loopback;
  } cases[] = {
      {"localhost", true},       {"LocalHost", true},   {"127.0.0.1", true},       {"127.1.2.3", true},
      {"[::1]", true},           {"example.com", false}, {"127.example.com", false}, {"128.0.0.1", false},
      {"localhost.evil", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(eng::isLoopbackHost(c.host), c.loopback);
  }
}

}  // namespace
