#pragma once
// The seven languages. The enumeration name is the stored language ("nowLan") and the
// suffix of the text-table columns.
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class EnumLan { Chinese = 0, English = 1, German = 2, Russian = 3, French = 4, Portuguese = 5, Spanish = 6 };

inline constexpr std::array<const char*, 7> kLanNames = {"Chinese", "English", "German", "Russian",
                                                         "French",  "Portuguese", "Spanish"};

inline const char* lanName(EnumLan l) {
  const int i = static_cast<int>(l);
  return i >= 0 && i < 7 ? kLanNames[i] : "English";
}

// Parses an enumeration name (exact) or its number ("1"). On failure `error` gets the message.
std::optional<EnumLan> parseLan(std::string_view text, std::string* error = nullptr);
