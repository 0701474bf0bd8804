/*
 * Turns a language's name or number into its enumeration value, ignoring spaces and tabs around
 * it.
 */
#include "game/core/enum_lan.h"

#include <charconv>

std::optional<EnumLan> parseLan(std::string_view text, std::string* error) {
  std::string_view t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  // The index becomes the value, so kLanNames must keep the enumeration's order.
  for (std::size_t i = 0; i < kLanNames.size(); ++i)
    if (t == kLanNames[i]) return static_cast<EnumLan>(i);
  int n = -1;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The number must fill the whole text: "1" gives English, "1x" and "7" fail.
  if (!t.empty() && ec == std::errc() && p == t.data() + t.size() && n >= 0 && n < 7) return static_cast<EnumLan>(n);
  if (error) {
    *error = t.empty() ? "Must specify valid information for parsing in the string."
                       : "Requested value '" + std::string(text) + "' was not found.";
  }
  return std::nullopt;
}
