#pragma once
// Text shaping that needs no font library: UTF-8 decoding and line breaking. Lines break at
// spaces and between CJK characters (and between a CJK character and a letter or digit),
// never before closing punctuation (",", "。", "）", ...) nor after opening punctuation
// ("（", "「", ...). A word wider than the line is cut between characters. "\n" always breaks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Invalid or truncated sequences decode to U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// Ideographs, kana, hangul, CJK punctuation and full-width forms.
bool isCjk(char32_t c);
// Whether a line may break between `before` and `after` (no spaces involved).
bool canBreakBetween(char32_t before, char32_t after);

using MeasureFn = std::function<float(std::u32string_view)>;

// The lines of `text` no wider than `maxWidth` (as `measure` counts width) where breaks
// allow; spaces at a break are dropped. maxWidth <= 0 breaks only at "\n". Empty text gives
// no lines; an empty paragraph gives an empty line.
std::vector<std::u32string> breakLines(std::u32string_view text, float maxWidth, const MeasureFn& measure);

}  // namespace eng
