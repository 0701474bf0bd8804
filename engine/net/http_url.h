#pragma once
// The check every HTTP address goes through before the engine hands it to its transfer
// library: only absolute http:// and https:// addresses, with a host, without user
// information, spaces or control characters.
#include <string>
#include <string_view>

namespace eng {

// Why `url` cannot be fetched ("" when it can), as a phrase to follow the address in a
// message: "is not http:// or https://", "contains a space or a control character",
// "contains user information", "has no host", "has a bad port". The scheme may be in any
// case. When the address is usable and `host` is given, it gets the host part ("[::1]" for
// an IPv6 literal).
std::string httpUrlProblem(std::string_view url, std::string* host = nullptr);

// localhost, 127.x.x.x or [::1]: a plain-http address there never leaves the machine.
bool isLoopbackHost(std::string_view host);

}  // namespace eng
