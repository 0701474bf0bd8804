#include "engine/scene/scene_parser.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>

namespace eng {
namespace {

using nlohmann::json;

// Walks the text for the JSON reader and leaves where it is in `*at`, so that what the reader
// reports can be placed in the file.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* p, const char** at) : p_(p), at_(at) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    ++p_;
    if (at_) *at_ = p_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p_ == o.p_; }
  bool operator!=(const CountingIterator& o) const { return p_ != o.p_; }

 private:
  const char* p_ = nullptr;
  const char** at_ = nullptr;
};

// Line and column (from 1) of the last byte read, given how many bytes were read; counted once
// over the text, as the reader only goes forward.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  std::string at(std::size_t read) {
    const std::size_t last = std::min(read > 0 ? read - 1 : 0, text_.size());
    if (last < done_) {  // not expected; count again from the start
      done_ = 0;
      line_ = 1;
      lineStart_ = 0;
    }
    for (; done_ < last; ++done_)
      if (text_[done_] == '\n') {
        ++line_;
        lineStart_ = done_ + 1;
      }
    return "line " + std::to_string(line_) + ", column " + std::to_string(last - lineStart_ + 1);
  }

 private:
  std::string_view text_;
  std::size_t done_ = 0, line_ = 1, lineStart_ = 0;
};

// At most kMaxMessageChars, control characters and bytes outside ASCII shown as '?' (the
// reader quotes what it read, which may be any bytes).
std::string clipped(std::string s) {
  if (s.size() > SceneParser::kMaxMessageChars) s = s.substr(0, SceneParser::kMaxMessageChars - 3) + "...";
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return s;
}

// The JSON reader's own words without its "[json.exception.parse_error.101] parse error at line
// 1, column 6: " (the place is given by the caller).
std::string readerMessage(const std::string& what) {
  std::string_view s = what;
  if (s.rfind("[json.exception.", 0) == 0)
    if (auto close = s.find("] "); close != std::string_view::npos) s.remove_prefix(close + 2);
  if (s.rfind("parse error", 0) == 0)
    if (auto colon = s.find(": "); colon != std::string_view::npos) s.remove_prefix(colon + 2);
  return clipped(std::string(s));
}

// Builds the document from the reader's events, without recursion, with a nesting limit.
class SceneSax {
 public:
  SceneSax(const std::string& text, const std::string& file, const char* kind, SceneParse& out)
      : text_(text), file_(file), kind_(kind), out_(out), lines_(text), at_(text.data()) {}

  const char** cursor() { return &at_; }

  bool null() { return put(json(nullptr)) != nullptr; }
  bool boolean(bool v) { return put(json(v)) != nullptr; }
  bool number_integer(json::number_integer_t v) { return put(json(v)) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return put(json(v)) != nullptr; }
  bool number_float(json::number_float_t v, const std::string&) { return put(json(v)) != nullptr; }
  bool string(std::string& v) { return put(json(std::move(v))) != nullptr; }
  bool binary(json::binary_t& v) { return put(json::binary(std::move(v))) != nullptr; }

  bool start_object(std::size_t) { return open(json::object()); }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }

  bool key(std::string& k) {
    json& obj = *open_.back();
    auto [it, fresh] = obj.emplace(k, nullptr);
    if (!fresh) {
      problem(place() + ": the key \"" + clipped(k) + "\" is given twice in one object; the last one counts");
      it.value() = nullptr;
    }
    slot_ = &it.value();
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
    fail(lines_.at(position) + ": " + readerMessage(ex.what()));
    return false;
  }

  bool failed() const { return failed_; }
  json& root() { return root_; }

 private:
  std::string place() { return lines_.at(std::size_t(at_ - text_.data())); }
  void problem(std::string text) { out_.problems.push_back(file_ + ": " + std::move(text)); }
  void fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    out_.problems.insert(out_.problems.begin(), file_ + ": not a " + kind_ + ": " + why);
  }

  // Places a value where the reader is: the root, the next element of the open array, or the
  // value of the last key.
  json* put(json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool open(json&& empty) {
    if (open_.size() >= SceneParser::kMaxNestingDepth) {
      fail(place() + ": lists and objects nest deeper than " + std::to_string(SceneParser::kMaxNestingDepth) +
           " levels");
      return false;
    }
    open_.push_back(put(std::move(empty)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  const std::string& text_;
  const std::string& file_;
  const char* kind_;
  SceneParse& out_;
  LineCounter lines_;
  const char* at_;
  json root_;
  std::vector<json*> open_;  // the arrays and objects not yet closed, innermost last
  json* slot_ = nullptr;     // the value of the last key read
  bool failed_ = false;
};

}  // namespace

SceneParse SceneParser::parse(const std::string& text, const std::string& file, const char* kind) {
  SceneParse out;
  const std::string notA = std::string(": not a ") + kind + ": ";
  try {
    SceneSax sax(text, file, kind, out);
    const char* begin = text.data();
    const bool ok = json::sax_parse(CountingIterator(begin, sax.cursor()), CountingIterator(begin + text.size(), nullptr),
                                    &sax, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    if (ok && !sax.failed()) out.doc = std::move(sax.root());
  } catch (const std::bad_alloc&) {
    out.doc.reset();
    out.problems.insert(out.problems.begin(), file + notA + "it does not fit in memory");
  } catch (const std::exception& e) {  // the reader reports through parse_error; this is a last guard
    out.doc.reset();
    out.problems.insert(out.problems.begin(), file + notA + clipped(e.what()));
  }
  return out;
}

}  // namespace eng
