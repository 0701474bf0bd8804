/*
 * Feeds texts to SceneParser::parse along with a file name and checks what comes back: doc and
 * problems. A text that cannot be read gives no doc and a first problem with its file, line and
 * column, while a repeated key gives a doc and problems side by side. So doc alone tells whether
 * parsing worked, and problems can hold entries even then.
 */
#include "engine/scene/scene_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// The innermost list is empty: nested(2) is "[[]]", two levels deep.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// For a number out of range the column is that of its last character: -2e308 fills columns 12 to
// 17. For nesting, the outer object is level 1 and takes seven characters before the lists, so the
// 256th bracket is level 257 and stands at column 7 + 256 = 263.
TEST(SceneParser, TextThatIsNoDocumentNamesTheFileLineAndColumn) {
  const struct {
    const char* label;
    std::string text;
    std::string problem;  // the whole first problem
  } cases[] = {
      {"a number too large for a double", "{ \"objects\": [\n  { \"x\": 1e999 } ] }",
       "s.json: not a scene file: line 2, column 14: number overflow parsing '1e999'"},
      {"and too small", "{ \"a\": [1, -2e308] }", "s.json: not a scene file: line 1, column 17: number overflow parsing '-2e308'"},
      {"nesting one level too deep", "{ \"a\": " + nested(SceneParser::kMaxNestingDepth) + " }",
       "s.json: not a scene file: line 1, column 263: lists and objects nest deeper than 256 levels"},
      {"a hundred thousand levels", nested(100000), "s.json: not a scene file: line 1, column 257: lists and objects nest deeper than 256 levels"},
      {"cut short", "{ \"objects\": [ { \"name\": \"A\" }", "s.json: not a scene file: line 1, column 31: syntax error while parsing array - unexpected end of input; expected ']'"},
      {"not JSON at all", "objects", "s.json: not a scene file: line 1, column 1: syntax error while parsing value - invalid literal; last read: 'o'"},
      {"empty", "", "s.json: not a scene file: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"a broken byte in a text", "{ \"name\": \"R\xff\" }", "s.json: not a scene file: line 1, column 13: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"R?'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const SceneParse p = SceneParser::parse(c.text, "s.json");
    EXPECT_FALSE(p.doc);
    // The test has to stop here when the list is empty, since the next check reads problems[0].
    ASSERT_FALSE(p.problems.empty());
    EXPECT_EQ(p.problems[0], c.problem);
  }
}

TEST(SceneParser, ReadsCommentsAndNestingUpToTheLimit) {
  const SceneParse p = SceneParser::parse(
      "// a note\n{ /* inline */ \"objects\": [], \"deep\": " + nested(SceneParser::kMaxNestingDepth - 1) +
          ", \"n\": [1, -2, 3.5, 18446744073709551615, 1e308] }",
      "s.json");
  ASSERT_TRUE(p.doc) << (p.problems.empty() ? "" : p.problems[0]);
  EXPECT_TRUE(p.problems.empty());
  EXPECT_TRUE((*p.doc)["objects"].is_array());
  EXPECT_EQ((*p.doc)["n"][1], -2);
  // The largest 64-bit unsigned value must stay an integer; as a double it would round up to 2^64.
  EXPECT_EQ((*p.doc)["n"][3].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_DOUBLE_EQ((*p.doc)["n"][4].get<double>(), 1e308);
  const nlohmann::json* at = &(*p.doc)["deep"];
  int depth = 0;
  // The text holds 255 lists inside each other. The walk stops at the innermost one, which is
  // empty, after 254 steps.
  while (at->is_array() && !at->empty()) {
    at = &(*at)[0];
    ++depth;
  }
  EXPECT_EQ(depth, int(SceneParser::kMaxNestingDepth) - 2);  // the outer object is one more level
}

// The column is that of the repeated key's closing quote: "name" fills columns 3 to 8. The second
// "transform" replaces the object with the number 2, so values are not merged.
TEST(SceneParser, AKeyGivenTwiceIsAProblemAndTheLastValueCounts) {
  const SceneParse p = SceneParser::parse(
      "{ \"objects\": [ { \"name\": \"A\",\n  \"name\": \"B\", \"transform\": {\"scale\": 1}, \"transform\": 2 } ] }",
      "twice.json");
  ASSERT_TRUE(p.doc);
  EXPECT_EQ((*p.doc)["objects"][0]["name"], "B");
  EXPECT_EQ((*p.doc)["objects"][0]["transform"], 2);
  ASSERT_EQ(p.problems.size(), 2u);
  EXPECT_EQ(p.problems[0], "twice.json: line 2, column 8: the key \"name\" is given twice in one object; the last one counts");
  EXPECT_EQ(p.problems[1],
            "twice.json: line 2, column 53: the key \"transform\" is given twice in one object; the last one counts");
}

TEST(SceneParser, ALongTokenIsCutInTheProblem) {
  const std::string text = "{ \"a\": tru" + std::string(100000, 'e') + " }";
  const SceneParse p = SceneParser::parse(text, "long.json");
  EXPECT_FALSE(p.doc);
  ASSERT_FALSE(p.problems.empty());
  // The text is over 100000 characters long, yet the problem stays bounded; the extra 100 leaves
  // room for the file name and position checked next.
  EXPECT_LE(p.problems[0].size(), SceneParser::kMaxMessageChars + 100);
  EXPECT_NE(p.problems[0].find("long.json: not a scene file: line 1, column"), std::string::npos) << p.problems[0];
}

}  // namespace
}  // namespace eng
