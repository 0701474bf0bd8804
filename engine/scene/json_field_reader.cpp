/*
 * Fills fields from one JSON object, as the visitor handed to a component's or record's fields().
 * Each overload fetches its key through take(), which also marks it as seen, then converts the
 * value; a value of the wrong kind is reported through bad() and the field keeps what it held.
 * References are not bound here but queued in ctx_.refs with their path and holder. Nested records
 * get an inner reader with the same ctx_ and a longer location. finish() must come after the
 * visit, since it reports the keys nobody took.
 */
#include "engine/scene/json_field_reader.h"

#include <cmath>
#include <limits>

namespace eng {
using nlohmann::json;

namespace {

bool hexDigit(char c, int& v) {
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else return false;
  return true;
}

// "#rrggbb" or "#rrggbbaa"
bool readHexColour(const std::string& s, Vec4& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and leave alpha at 1, nine give four: "#ff8000" becomes (1,
  // 128/255, 0, 1).
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi, lo;
    if (!hexDigit(s[1 + i * 2], hi) || !hexDigit(s[2 + i * 2], lo)) return false;
    c[i] = float(hi * 16 + lo) / 255.0f;
  }
  out = Vec4(c[0], c[1], c[2], c[3]);
  return true;
}

// A number, or a whole number, that is valid but does not fit the field.
bool wholeNumber(const json& x) {
  if (x.is_number_integer()) return true;
  if (!x.is_number_float()) return false;
  // 3.0 counts as whole, 3.5 does not.
  const double d = x.get<double>();
  return std::isfinite(d) && d == std::floor(d);
}

}  // namespace

std::string describeJson(const json& j) {
  // The replace handler keeps dump() from throwing on invalid UTF-8, so reporting a bad value
  // cannot itself fail.
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

bool readJsonFloat(const json& x, float& out) {
  if (!x.is_number()) return false;
  const double d = x.get<double>();
  // Checked before narrowing, because converting a double outside float's range is undefined; 1e39
  // is refused here.
  if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

bool readJsonInt(const json& x, int& out) {
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  // Unsigned comes first: is_number_integer() is true for unsigned values too, and a huge one read
  // as signed could turn negative and pass the range test.
  if (x.is_number_unsigned()) {
    if (x.get<json::number_unsigned_t>() > json::number_unsigned_t(hi)) return false;
    out = int(x.get<json::number_unsigned_t>());
    return true;
  }
  if (x.is_number_integer()) {
    const auto v = x.get<json::number_integer_t>();
    if (v < lo || v > hi) return false;
    out = int(v);
    return true;
  }
  // A float without a fraction is accepted, so 3.0 reads as 3, while 3e9 fails the range test
  // below.
  if (!wholeNumber(x)) return false;
  const double d = x.get<double>();
  if (d < double(lo) || d > double(hi)) return false;
  out = int(d);
  return true;
}

// n may be at most 4, the size of tmp. out is written only once every element has been read, so a
// failure leaves it untouched.
bool readJsonFloats(const json& x, float* out, std::size_t n) {
  if (!x.is_array() || x.size() != n) return false;
  float tmp[4];
  for (std::size_t i = 0; i < n; ++i)
    if (!readJsonFloat(x[i], tmp[i])) return false;
  std::copy(tmp, tmp + n, out);
  return true;
}

// Keys starting with "//" are let through, which leaves room for notes in the JSON.
void JsonFieldReader::finish() {
  for (auto& [k, v] : obj_.items())
    if (!seen_.count(k) && k.rfind("//", 0) != 0) ctx_.problem(where_ + "." + k, "unknown field");
}

void JsonFieldReader::field(const char* name, bool& v) {
  if (const json* x = take(name)) {
    if (x->is_boolean()) v = x->get<bool>();
    else bad(name, "expected true or false", *x);
  }
}

void JsonFieldReader::field(const char* name, int& v) {
  if (const json* x = take(name)) {
    if (readJsonInt(*x, v)) return;
    // wholeNumber() tells the two failures apart: 3e9 is whole but too large, 3.5 is not whole.
    bad(name, wholeNumber(*x) ? "expected a whole number that fits an int" : "expected a whole number", *x);
  }
}

void JsonFieldReader::field(const char* name, float& v) {
  if (const json* x = take(name)) {
    if (readJsonFloat(*x, v)) return;
    bad(name, x->is_number() ? "expected a number that fits a float" : "expected a number", *x);
  }
}

void JsonFieldReader::field(const char* name, std::string& v) {
  if (const json* x = take(name)) {
    if (x->is_string()) v = x->get<std::string>();
    else bad(name, "expected a text", *x);
  }
}

void JsonFieldReader::field(const char* name, Vec4& v) {
  const json* x = take(name);
  if (!x) return;
  float c[4] = {1, 1, 1, 1};
  if (x->is_string() && readHexColour(x->get<std::string>(), v)) return;
  // The length must match exactly, so at most one of the two reads succeeds; with three numbers
  // c[3] stays 1 and the colour is opaque. A string that is no hex colour fails both and is
  // reported.
  if (readJsonFloats(*x, c, 4) || readJsonFloats(*x, c, 3)) v = Vec4(c[0], c[1], c[2], c[3]);
  else bad(name, "expected [r, g, b] or [r, g, b, a] or \"#rrggbb\"", *x);
}

void JsonFieldReader::field(const char* name, std::vector<int>& v) {
  // Stricter than the single int field: 3.0 is refused as a list element.
  list(name, v, [](const json& e, int& out) { return e.is_number_integer() && readJsonInt(e, out); });
}

void JsonFieldReader::field(const char* name, std::vector<float>& v) {
  list(name, v, [](const json& e, float& out) { return readJsonFloat(e, out); });
}

void JsonFieldReader::field(const char* name, std::vector<std::string>& v) {
  list(name, v, [](const json& e, std::string& out) {
    if (!e.is_string()) return false;
    out = e.get<std::string>();
    return true;
  });
}

void JsonFieldReader::field(const char* name, std::vector<Vec3>& v) {
  list(name, v, [](const json& e, Vec3& out) { return readJsonFloats(e, &out.x, 3); });
}

void JsonFieldReader::ref(const char* name, const RefSlot& slot) {
  const json* x = take(name);
  if (!x) return;
  // An explicit null leaves the reference as it is and is no problem.
  if (x->is_null()) return;
  if (!x->is_string()) return bad(name, "expected a path", *x);
  // The slot made for a Ref captures it by reference, so the field must stay at its address until
  // the queue has been worked through.
  ctx_.refs.push_back({slot, x->get<std::string>(), holder_, where_ + "." + name});
}

void JsonFieldReader::refList(const char* name, const ListSlot& list,
                              const std::function<RefSlot(std::size_t)>& element) {
  const json* x = take(name);
  if (!x) return;
  if (!x->is_array()) return bad(name, "expected a list of paths", *x);
  // Sized before any slot is made: element(i) can refer to storage inside the list, which a later
  // resize could move.
  list.resize(x->size());
  for (std::size_t i = 0; i < x->size(); ++i) {
    const json& e = (*x)[i];
    // Null and wrong entries are skipped but keep their place, so the other indices still match
    // the JSON.
    if (e.is_null()) continue;
    const std::string at = where_ + "." + name + "[" + std::to_string(i) + "]";
    if (!e.is_string()) {
      ctx_.problem(at, "expected a path, found " + describeJson(e));
      continue;
    }
    ctx_.refs.push_back({element(i), e.get<std::string>(), holder_, at});
  }
}

void JsonFieldReader::record(const char* name, const std::function<void(FieldVisitor&)>& visit) {
  const json* x = take(name);
  if (!x) return;
  if (!x->is_object()) return bad(name, "expected an object", *x);
  JsonFieldReader inner(*x, holder_, where_ + "." + name, ctx_);
  visit(inner);
  // Each inner reader checks its own keys; the outer one has only marked the record's name as
  // seen.
  inner.finish();
}

void JsonFieldReader::recordList(const char* name, const ListSlot& list,
                                 const std::function<void(std::size_t, FieldVisitor&)>& visit) {
  const json* x = take(name);
  if (!x) return;
  if (!x->is_array()) return bad(name, "expected a list of objects", *x);
  // Resized first because visit(i, ...) writes straight into element i. An entry that is not an
  // object is reported and the rest are still read.
  list.resize(x->size());
  for (std::size_t i = 0; i < x->size(); ++i) {
    const std::string at = where_ + "." + name + "[" + std::to_string(i) + "]";
    if (!(*x)[i].is_object()) {
      ctx_.problem(at, "expected an object, found " + describeJson((*x)[i]));
      continue;
    }
    JsonFieldReader inner((*x)[i], holder_, at, ctx_);
    visit(i, inner);
    inner.finish();
  }
}

// Returns a pointer into obj_, or null when the key is absent, which callers treat as "leave the
// field alone". The key is marked before its value is checked, so a bad value is not reported
// again as unknown.
const json* JsonFieldReader::take(const char* name) {
  auto it = obj_.find(name);
  if (it == obj_.end()) return nullptr;
  seen_.insert(name);
  return &*it;
}

void JsonFieldReader::bad(const char* name, const char* expected, const json& found) {
  ctx_.problem(where_ + "." + name, std::string(expected) + ", found " + describeJson(found) + "; keeping the default");
}

void JsonFieldReader::vec(const char* name, float* v, std::size_t n) {
  const json* x = take(name);
  if (!x) return;
  // readJsonFloats() demands exactly n numbers and writes nothing on failure, so a vector is never
  // half replaced.
  if (!readJsonFloats(*x, v, n)) bad(name, n == 2 ? "expected [x, y]" : "expected [x, y, z]", *x);
}

template <class T, class F>
void JsonFieldReader::list(const char* name, std::vector<T>& v, F&& read) {
  const json* x = take(name);
  if (!x) return;
  if (!x->is_array()) return bad(name, "expected a list", *x);
  // Read into a separate vector and moved over at the end: the first bad element drops the whole
  // list and v keeps its old contents, unlike refList() and recordList(), which skip single
  // entries.
  std::vector<T> out(x->size());
  for (std::size_t i = 0; i < x->size(); ++i)
    if (!read((*x)[i], out[i])) return bad(name, "a list element has the wrong type", (*x)[i]);
  v = std::move(out);
}

}  // namespace eng
