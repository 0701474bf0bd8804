/*
 * Converts between UTF-8 and code points and breaks text into lines. breakLines splits the text at
 * "\n", has pieces() cut each paragraph where a space or canBreakBetween allows, then fills lines
 * greedily with those pieces, asking the caller's measure function for widths. Pieces are views
 * into the text passed in, while the finished lines are copies that outlive it.
 */
#include "engine/render/gl/text_layout.h"

namespace eng {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool noBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?;:%)]}'\"\u3001\u3002\uff0c\uff0e\uff01\uff1f\uff1b\uff1a\uff09\u300d\u300f\u300b\u3009\u3011"
      U"\u201d\u2019\u2026\u30fc\uff5e\u00bb";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening =
      U"([{\uff08\u300c\u300e\u300a\u3008\u3010\u201c\u2018\u00ab";
  return kOpening.find(c) != std::u32string_view::npos;
}

std::u32string_view trimRight(std::u32string_view s) {
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits one paragraph into pieces that may not be broken inside; each piece keeps the
// spaces that follow it.
std::vector<std::u32string_view> pieces(std::u32string_view p) {
  std::vector<std::u32string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const char32_t a = p[i], b = p[i + 1];
    // After a space the break comes at the next non-space, whatever it is; the punctuation rules
    // apply only where no space stands between. "ab  cd" gives "ab  " and "cd".
    const bool brk = isSpace(a) ? !isSpace(b) : (!isSpace(b) && canBreakBetween(a, b));
    if (brk) {
      out.push_back(p.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < p.size()) out.push_back(p.substr(start));
  return out;
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length; 0 marks a stray continuation byte or a value
    // no sequence starts with. E4 BD A0 has length 3 and yields U+4F60.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
    if (!ok) {
      out.push_back(0xfffd);
      // Stepping one byte, not len, lets decoding pick up again at the next valid character: E4 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) {
    // Surrogates and values past U+10FFFF have no UTF-8 form, so they are replaced before the
    // length is chosen.
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = 0xfffd;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}

bool isCjk(char32_t c) {
  return (c >= 0x2e80 && c <= 0x2fdf) ||    // radicals
         (c >= 0x3000 && c <= 0x303f) ||    // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30ff) ||    // hiragana, katakana
         (c >= 0x3100 && c <= 0x31ff) ||    // bopomofo, kana extensions
         (c >= 0x3400 && c <= 0x4dbf) ||    // extension A
         (c >= 0x4e00 && c <= 0x9fff) ||    // unified ideographs
         (c >= 0xac00 && c <= 0xd7af) ||    // hangul syllables
         (c >= 0xf900 && c <= 0xfaff) ||    // compatibility ideographs
         (c >= 0xff00 && c <= 0xffef) ||    // full-width forms
         (c >= 0x20000 && c <= 0x3134f);    // supplementary ideographs
}

bool canBreakBetween(char32_t a, char32_t b) {
  // Punctuation must be tested first: a full-width comma is itself CJK and would otherwise permit
  // a break before it.
  if (noBreakBefore(b) || noBreakAfter(a)) return false;
  return isCjk(a) || isCjk(b);
}

std::vector<std::u32string> breakLines(std::u32string_view text, float maxWidth, const MeasureFn& measure) {
  std::vector<std::u32string> lines;
  if (text.empty()) return lines;
  const bool wrap = maxWidth > 0 && measure;
  // Trailing spaces do not count, so a word that just fits is not pushed down by the space after
  // it.
  auto fits = [&](std::u32string_view s) { return measure(trimRight(s)) <= maxWidth; };

  std::size_t from = 0;
  // The test is <= so that text ending in "\n" gets one more pass, which adds an empty last line:
  // "a\n" gives "a" and "".
  while (from <= text.size()) {
    std::size_t nl = text.find(U'\n', from);
    if (nl == std::u32string_view::npos) nl = text.size();
    const std::u32string_view paragraph = text.substr(from, nl - from);
    from = nl + 1;

    if (!wrap) {
      lines.emplace_back(paragraph);
      if (nl == text.size()) break;
      continue;
    }
    std::u32string line;
    for (std::u32string_view piece : pieces(paragraph)) {
      std::u32string candidate = line;
      candidate.append(piece);
      // An empty line takes any piece, even one too wide, which the loop below then cuts.
      if (line.empty() || fits(candidate)) {
        line = std::move(candidate);
      } else {
        lines.emplace_back(trimRight(line));
        line.assign(piece);
      }
      // A piece wider than a whole line: cut it between characters, at least one a line.
      while (trimRight(line).size() > 1 && !fits(line)) {
        // Starting at 1 guarantees progress even when one character is wider than the line. With
        // room for three equal characters, "abcdefg" becomes "abc" and "def", and "g" stays in
        // line for the next piece to join.
        std::size_t n = 1;
        while (n + 1 <= line.size() && fits(std::u32string_view(line).substr(0, n + 1))) ++n;
        lines.emplace_back(trimRight(std::u32string_view(line).substr(0, n)));
        line.erase(0, n);
      }
    }
    lines.emplace_back(trimRight(line));
    if (nl == text.size()) break;
  }
  return lines;
}

}  // namespace eng
