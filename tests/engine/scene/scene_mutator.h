#pragma once
// Seeded mutations of real scene texts, for the loader's fuzz test: the same seed gives the
// same mutant. Text mutations work on the bytes (comments and all); tree mutations parse the
// scene, change the document and write it out again.
//
//   vtest::SceneMutator m(seed);
//   std::string broken = m.mutate(vtest::Mutation::HugeNumber, text);
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_parser.h"

namespace vtest {

enum class Mutation {
  ByteFlips,      // a few bytes set to random values
  Truncation,     // the text cut short
  HugeNumber,     // a number no double or int holds, or not a JSON number at all
  DeepArrays,     // lists inside lists, hundreds to a hundred thousand deep
  DeepChildren,   // objects inside objects, past the object depth and past the text's
  DuplicateKey,   // a key written twice in one object
  WrongType,      // a value replaced by one of another kind
  LongString,     // a text (or a name) of a megabyte
  TemplateCycle,  // templates built on themselves, directly or through others or children
  TemplateChain,  // thousands of templates built on each other, or doubling at each level
  Structure,      // keys removed, elements copied a thousandfold, subtrees moved
  Mixed,          // two to four of the above at once
};

inline const char* mutationName(Mutation m) {
  switch (m) {
    case Mutation::ByteFlips: return "byte flips";
    case Mutation::Truncation: return "truncation";
    case Mutation::HugeNumber: return "huge numbers";
    case Mutation::DeepArrays: return "deep lists";
    case Mutation::DeepChildren: return "deep children";
    case Mutation::DuplicateKey: return "duplicated keys";
    case Mutation::WrongType: return "wrong types";
    case Mutation::LongString: return "long strings";
    case Mutation::TemplateCycle: return "template cycles";
    case Mutation::TemplateChain: return "template chains";
    case Mutation::Structure: return "structure";
    case Mutation::Mixed: return "mixed";
  }
  return "?";
}

// Whether every mutant of the kind is broken (the loader must find a problem).
inline bool alwaysBroken(Mutation m) {
  return m == Mutation::HugeNumber || m == Mutation::DeepArrays || m == Mutation::DeepChildren ||
         m == Mutation::DuplicateKey || m == Mutation::TemplateCycle;
}

class SceneMutator {
 public:
  explicit SceneMutator(std::uint32_t seed) : rng_(seed) {}

  std::string mutate(Mutation kind, const std::string& text) {
    switch (kind) {
      case Mutation::ByteFlips: return byteFlips(text);
      case Mutation::Truncation: return text.substr(0, pick(text.size() > 1 ? text.size() - 1 : 1));
      case Mutation::HugeNumber: return hugeNumber(text);
      case Mutation::DeepArrays: return deepArrays(text);
      case Mutation::DeepChildren: return deepChildren(text);
      case Mutation::DuplicateKey: return duplicateKey(text);
      case Mutation::WrongType: return onTree(text, [this](nlohmann::json& d) { wrongType(d); });
      case Mutation::LongString: return onTree(text, [this](nlohmann::json& d) { longString(d); });
      case Mutation::TemplateCycle: return onTree(text, [this](nlohmann::json& d) { templateCycle(d); });
      case Mutation::TemplateChain: return onTree(text, [this](nlohmann::json& d) { templateChain(d); });
      case Mutation::Structure: return onTree(text, [this](nlohmann::json& d) { structure(d); });
      case Mutation::Mixed: {
        static constexpr Mutation kParts[] = {Mutation::ByteFlips,  Mutation::HugeNumber, Mutation::DuplicateKey,
                                              Mutation::WrongType,  Mutation::Structure,  Mutation::TemplateCycle,
                                              Mutation::LongString, Mutation::DeepArrays};
        std::string out = text;
        const std::size_t n = 2 + pick(3);
        for (std::size_t i = 0; i < n; ++i) out = mutate(kParts[pick(std::size(kParts))], out);
        return out;
      }
    }
    return text;
  }

 private:
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  template <class T, std::size_t N>
  const T& oneOf(const T (&options)[N]) {
    return options[pick(N)];
  }

  std::string byteFlips(std::string text) {
    const std::size_t n = 1 + pick(8);
    for (std::size_t i = 0; i < n && !text.empty(); ++i) text[pick(text.size())] = char(pick(256));
    return text;
  }

  // The text's strings outside comments, as [begin, end) with the quotes, and where its
  // numbers start (a "-" or a digit after ':', '[', ',' or a space).
  struct Tokens {
    std::vector<std::pair<std::size_t, std::size_t>> strings;
    std::vector<std::size_t> numbers;
  };
  static Tokens tokens(const std::string& text) {
    Tokens out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
        i = std::min(text.find('\n', i), text.size());
      } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
        const std::size_t end = text.find("*/", i + 2);
        i = end == std::string::npos ? text.size() : end + 1;
      } else if (c == '"') {
        const std::size_t begin = i;
        for (++i; i < text.size() && text[i] != '"'; ++i)
          if (text[i] == '\\') ++i;
        out.strings.push_back({begin, std::min(i + 1, text.size())});
      } else if ((c == '-' || (c >= '0' && c <= '9')) && i > 0 &&
                 std::string_view(":[, \n").find(text[i - 1]) != std::string_view::npos) {
        out.numbers.push_back(i);
      }
    }
    return out;
  }
  std::size_t numberEnd(const std::string& text, std::size_t at) {
    while (at < text.size() && std::string_view("+-.eE0123456789").find(text[at]) != std::string_view::npos) ++at;
    return at;
  }
  // Replaces one number of the text (or, with none, appends where it breaks the text).
  std::string replaceNumber(const std::string& text, const std::string& with) {
    const auto starts = tokens(text).numbers;
    if (starts.empty()) return text + with;
    const std::size_t at = starts[pick(starts.size())];
    return text.substr(0, at) + with + text.substr(numberEnd(text, at));
  }

  std::string hugeNumber(const std::string& text) {
    static const std::string kNumbers[] = {"1e999", "-1e999", "1e400", "-2e308", "1.5e99999", "NaN", "Infinity",
                                           "0x7fffffff", "1e", "--1", "01.5e+"};
    return replaceNumber(text, oneOf(kNumbers));
  }

  std::string deepArrays(const std::string& text) {
    static const std::size_t kDepths[] = {257, 300, 10000, 100000};
    const std::size_t d = oneOf(kDepths);
    return replaceNumber(text, std::string(d, '[') + std::string(d, ']'));
  }

  std::string deepChildren(const std::string& text) {
    // Past the object depth (65 .. 120 objects, which the text still allows) or past the text's
    // nesting (5000).
    static const std::size_t kDepths[] = {70, 100, 120, 5000};
    const std::size_t d = oneOf(kDepths);
    std::string chain;
    for (std::size_t i = 0; i < d; ++i) chain += "{\"name\":\"Deep" + std::to_string(i) + "\",\"children\":[";
    for (std::size_t i = 0; i < d; ++i) chain += "]}";
    const std::string marker = "\"objects\"";
    const std::size_t at = text.find('[', text.find(marker) == std::string::npos ? 0 : text.find(marker));
    if (at == std::string::npos) return chain;
    std::size_t next = at + 1;
    while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
    const bool empty = next < text.size() && text[next] == ']';
    return text.substr(0, at + 1) + chain + (empty ? "" : ",") + text.substr(at + 1);
  }

  std::string duplicateKey(const std::string& text) {
    // The keys: strings followed by ':'.
    std::vector<std::pair<std::size_t, std::size_t>> keys;
    for (const auto& [b, e] : tokens(text).strings) {
      std::size_t j = e;
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      if (j < text.size() && text[j] == ':') keys.push_back({b, e});
    }
    if (keys.empty()) return text + "{\"a\":1,\"a\":2}";
    const auto [b, e] = keys[pick(keys.size())];
    static const std::string kValues[] = {"null", "0", "\"again\"", "[]", "{}", "true"};
    return text.substr(0, b) + text.substr(b, e - b) + ": " + oneOf(kValues) + ", " + text.substr(b);
  }

  template <class F>
  std::string onTree(const std::string& text, F&& change) {
    eng::SceneParse p = eng::SceneParser::parse(text, "mutant");
    if (!p.doc) return byteFlips(text);  // an earlier mutation broke the text already
    change(*p.doc);
    return p.doc->dump(1);
  }

  // Every value of the document, for picking one.
  static std::vector<nlohmann::json*> values(nlohmann::json& d) {
    std::vector<nlohmann::json*> out, todo{&d};
    while (!todo.empty()) {
      nlohmann::json* j = todo.back();
      todo.pop_back();
      out.push_back(j);
      if (j->is_object() || j->is_array())
        for (auto& e : *j) todo.push_back(&e);
    }
    return out;
  }

  void wrongType(nlohmann::json& d) {
    auto all = values(d);
    const std::size_t n = 1 + pick(4);
    for (std::size_t i = 0; i < n && all.size() > 1; ++i) {
      nlohmann::json* j = all[1 + pick(all.size() - 1)];
      if (j->is_string()) *j = pick(2) ? nlohmann::json(42) : nlohmann::json::array({1, 2});
      else if (j->is_number()) *j = pick(2) ? nlohmann::json("seven") : nlohmann::json(nullptr);
      else if (j->is_boolean()) *j = "true";
      else if (j->is_array()) *j = nlohmann::json::object({{"x", 1}});
      else if (j->is_object()) *j = pick(2) ? nlohmann::json::array() : nlohmann::json(3.5);
      else *j = nlohmann::json::object();
      all = values(d);  // the replaced value's insides are gone
    }
  }

  void longString(nlohmann::json& d) {
    std::vector<nlohmann::json*> strings;
    for (nlohmann::json* j : values(d))
      if (j->is_string()) strings.push_back(j);
    const std::string big(std::size_t(1) << (17 + pick(4)), 'w');  // 128 KB to 1 MB
    if (strings.empty()) {
      d["objects"] = nlohmann::json::array({{{"name", big}}});
      return;
    }
    *strings[pick(strings.size())] = big;
  }

  // Gives the document templates if it has none.
  static nlohmann::json& templatesOf(nlohmann::json& d) {
    if (!d.contains("templates") || !d["templates"].is_object() || d["templates"].empty())
      d["templates"] = {{"Piece", {{"name", "Piece"}, {"transform", {{"position", {0, 1, 0}}}}}},
                        {"Holder", {{"name", "Holder"}, {"children", {{{"template", "Piece"}, {"name", "P"}}}}}}};
    return d["templates"];
  }
  std::string templateName(nlohmann::json& templates) {
    auto it = templates.begin();
    std::advance(it, std::ptrdiff_t(pick(templates.size())));
    return it.key();
  }
  static void useAtRoot(nlohmann::json& d, const std::string& name) {
    if (!d.contains("objects") || !d["objects"].is_array()) d["objects"] = nlohmann::json::array();
    d["objects"].push_back({{"template", name}, {"name", "Use" + name}});
  }

  void templateCycle(nlohmann::json& d) {
    nlohmann::json& t = templatesOf(d);
    const std::string a = templateName(t), b = templateName(t);
    switch (pick(4)) {
      case 0: t[a]["template"] = a; break;  // built on itself
      case 1:                               // built on each other
        t[a]["template"] = b;
        t[b]["template"] = a;
        break;
      case 2:  // a child that uses its own template
        t[a]["children"] = nlohmann::json::array({{{"template", a}, {"name", "Again"}}});
        break;
      default: {  // a ring of thousands
        const int n = 2000 + int(pick(4000));
        for (int i = 0; i < n; ++i)
          t["Ring" + std::to_string(i)] = {{"template", "Ring" + std::to_string((i + 1) % n)}, {"name", "R"}};
        t[a]["template"] = "Ring0";
        break;
      }
    }
    useAtRoot(d, a);
  }

  void templateChain(nlohmann::json& d) {
    nlohmann::json& t = templatesOf(d);
    const std::string base = templateName(t);
    if (pick(3) == 0) {  // each level holds two of the level below: 2^n objects asked for
      t["Double0"] = {{"template", base}, {"name", "D"}};
      const int n = 30 + int(pick(20));
      for (int i = 1; i <= n; ++i)
        t["Double" + std::to_string(i)] = {
            {"name", "D" + std::to_string(i)},
            {"children", {{{"template", "Double" + std::to_string(i - 1)}, {"name", "L"}},
                          {{"template", "Double" + std::to_string(i - 1)}, {"name", "R"}}}}};
      useAtRoot(d, "Double" + std::to_string(n));
      return;
    }
    const int n = 1000 + int(pick(4001));
    std::string below = base;
    for (int i = 0; i < n; ++i) {
      const std::string name = "Chain" + std::to_string(i);
      t[name] = {{"template", below}, {"name", name}, {"transform", {{"scale", 1 + i % 3}}}};
      below = name;
    }
    useAtRoot(d, below);
    useAtRoot(d, "Chain" + std::to_string(n / 2));
  }

  void structure(nlohmann::json& d) {
    auto all = values(d);
    switch (pick(3)) {
      case 0: {  // a key removed
        std::vector<nlohmann::json*> objects;
        for (nlohmann::json* j : all)
          if (j->is_object() && !j->empty()) objects.push_back(j);
        if (objects.empty()) return;
        nlohmann::json* o = objects[pick(objects.size())];
        auto it = o->begin();
        std::advance(it, std::ptrdiff_t(pick(o->size())));
        o->erase(it);
        break;
      }
      case 1: {  // an element copied a thousandfold
        std::vector<nlohmann::json*> lists;
        for (nlohmann::json* j : all)
          if (j->is_array() && !j->empty()) lists.push_back(j);
        if (lists.empty()) return;
        nlohmann::json* l = lists[pick(lists.size())];
        const nlohmann::json e = (*l)[pick(l->size())];
        const int copies = e.dump().size() < 1000 ? 1000 : 10;  // whole rooms only ten times
        for (int i = 0; i < copies; ++i) l->push_back(e);
        break;
      }
      default: {  // a subtree put in another's place
        if (all.size() < 2) return;
        const nlohmann::json moved = *all[pick(all.size())];
        *all[1 + pick(all.size() - 1)] = moved;
        break;
      }
    }
  }

  std::mt19937 rng_;
};

}  // namespace vtest
