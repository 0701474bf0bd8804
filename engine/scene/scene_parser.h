#pragma once
// The one reader of scene texts (JSON with comments), for the game's scenes, the scenes inside
// content packs and the scene checker alike. It never throws and never recurses: a text that is
// not JSON, nests deeper than kMaxNestingDepth, or holds a number no double can hold (1e999)
// gives no document and one problem naming the file, the line and the column. A key written
// twice in one object is a problem too, but the document stands, with the last value (as JSON
// readers commonly do).
//
//   SceneParse p = SceneParser::parse(text, "chapter14.json");
//   if (!p.doc) ... p.problems[0] == "chapter14.json: not a scene file: line 3, column 7: ..."
//
// The template files that scenes include are read by it too; their problems say "not a
// template file".
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct SceneParse {
  std::optional<nlohmann::json> doc;   // empty: the text is not a JSON document we take
  std::vector<std::string> problems;   // "FILE: ..." lines; with no doc, the first says why
};

class SceneParser {
 public:
  // Arrays and objects inside one another. The deepest real scene nests 27 levels (chapter 14:
  // rooms in rooms, with component records inside); each object level of a scene costs two (the
  // object and its "children" list), so this leaves room for far deeper rooms than any scene
  // needs while keeping every reader of the document well inside its stack.
  static constexpr std::size_t kMaxNestingDepth = 256;
  // The longest message of the JSON reader kept in a problem (its "last read" can be a whole
  // long text).
  static constexpr std::size_t kMaxMessageChars = 240;

  // `kind` names what the text should be in the problem of a text that is none.
  static SceneParse parse(const std::string& text, const std::string& file, const char* kind = "scene file");
};

}  // namespace eng
