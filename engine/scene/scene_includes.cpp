/*
 * Follows the "include" lists of a scene down through the template files and joins the templates
 * they hold. The walk keeps its own stack of frames instead of recursing: each entry of the top
 * frame's list is turned into text, checked against the files on the way and those seen, parsed,
 * and pushed as a new frame. A frame whose list has run out hands over its templates and is
 * popped, which puts a file behind everything it includes. Flattening then lays these sets over
 * one another in that order. An entry that cannot be used becomes a problem in the load context
 * and the walk goes on.
 */
#include "engine/scene/scene_includes.h"

#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "engine/files/assets.h"
#include "engine/scene/scene_load_context.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/scene_source.h"

namespace eng {
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kShared = "shared/";
constexpr std::string_view kJson = ".json";

// At most this much of a name in a problem.
std::string shown(const std::string& name) {
  constexpr std::size_t kShown = 128;
  return name.size() <= kShown ? name : name.substr(0, kShown) + "...";
}

// Refusing a leading '.' also refuses "." and "..", so no part of a name can step out of the
// folder. A backslash or a colon fails the character test, and an empty part (from "a//b" or a
// leading '/') fails at once.
bool namePartOk(std::string_view part) {
  if (part.empty() || part.front() == '.') return false;
  for (char c : part) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// One file on the way down: the scene at the bottom, then each file being read.
struct Frame {
  std::string name;               // as it was included (the scene: its file's name)
  std::string where;
  // Held by pointer so that the document keeps its address when the stack grows and moves its
  // frames; `doc` and `list` point into it.
  std::unique_ptr<json> own;      // an included file's document (null for the scene's)
  const json* doc = nullptr;
  const json* list = nullptr;     // its "include" list, when it is one
  std::size_t next = 0;
  int depth = 0;
};

// The "include" list of a document (null without one; a problem when it is not a list).
const json* includeList(const json& doc, const std::string& where, SceneLoadContext& ctx) {
  if (!doc.is_object()) return nullptr;
  auto it = doc.find("include");
  if (it == doc.end()) return nullptr;
  if (!it->is_array()) {
    ctx.problem(where + ": include", "expected a list of template files, such as [\"shared/interface.json\"]");
    return nullptr;
  }
  return &*it;
}

// What an included document holds; false when it holds nothing usable.
bool takeTemplateFile(const json& doc, const std::string& where, SceneLoadContext& ctx) {
  if (!doc.is_object()) {
    ctx.problem(where, "a template file holds one object with \"templates\"");
    return false;
  }
  for (auto& [k, v] : doc.items()) {
    if (k == "templates") {
      if (!v.is_object()) ctx.problem(where + ": templates", "expected an object of templates");
    } else if (k != "include" && k.rfind("//", 0) != 0) {
      ctx.problem(where + ": " + shown(k), "unknown key (a template file holds \"templates\" and \"include\")");
    }
  }
  return true;
}

}  // namespace

SceneIncludeFiles::SceneIncludeFiles(std::string sceneFolder, std::shared_ptr<const SceneSource> pack)
    : folder_(std::move(sceneFolder)), pack_(std::move(pack)) {}

SceneIncludeFiles SceneIncludeFiles::game() { return SceneIncludeFiles((fs::path(assets::root()) / "scenes").string()); }

SceneIncludeFiles SceneIncludeFiles::ofPack(std::shared_ptr<const SceneSource> pack) {
  return SceneIncludeFiles((fs::path(assets::root()) / "scenes").string(), std::move(pack));
}

std::string SceneIncludeFiles::nameProblem(const std::string& name) {
  static const std::string kRule =
      "a template file is named by its path below the scenes, in a folder, such as \"shared/interface.json\" "
      "(letters, digits, '_', '-' and '.', no part starting with '.')";
  if (name.size() > SceneIncludes::kMaxNameLength)
    return "a name longer than " + std::to_string(SceneIncludes::kMaxNameLength) + " characters";
  std::string_view rest = name;
  std::size_t parts = 0;
  while (true) {
    const std::size_t slash = rest.find('/');
    // For the last part `slash` is npos, and substr() takes all that is left.
    // "shared/interface.json" passes through here twice, so `parts` ends at 2 and `rest` at
    // "interface.json", which the ending is then tested on.
    if (!namePartOk(rest.substr(0, slash))) return kRule;
    ++parts;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (parts < 2) return kRule;
  if (rest.size() <= kJson.size() || rest.substr(rest.size() - kJson.size()) != kJson)
    return "a template file's name ends in \".json\"";
  return {};
}

bool SceneIncludeFiles::read(const std::string& name, std::string& text, std::string& where, std::string& why) const {
  if (std::string problem = nameProblem(name); !problem.empty()) {
    why = std::move(problem);
    return false;
  }
  // For a pack's scene a name outside "shared/" is looked for in the pack only: when the pack
  // lacks it, the read fails and does not turn to the game's folder.
  if (pack_ && name.rfind(kShared, 0) != 0) {
    if (pack_->readSceneFile(name, text, where)) return true;
    why = "the pack holds no such file (scenes/" + name + ")";
    return false;
  }
  // Joining counts on the name check above: an absolute right side would replace the folder
  // altogether, but a leading '/' makes an empty first part and is refused.
  const std::string path = (fs::path(folder_) / name).string();
  if (!assets::exists(path)) {
    why = "no such file (" + path + ")";
    return false;
  }
  if (!assets::readText(path, text)) {
    why = "cannot read " + path;
    return false;
  }
  where = path;
  return true;
}

std::vector<SceneIncludes::File> SceneIncludes::read(const json& doc, const SceneIncludeFiles& files,
                                                     SceneLoadContext& ctx) {
  std::vector<File> out;
  std::vector<Frame> stack;
  std::unordered_set<std::string> seen;  // every file read (or refused) so far
  {
    // The scene's frame leaves `own` null, which is how the loop knows not to put the scene itself
    // among the included files.
    Frame scene;
    scene.name = fs::path(ctx.file).filename().string();
    scene.where = ctx.file;
    scene.doc = &doc;
    scene.list = includeList(doc, ctx.file, ctx);
    stack.push_back(std::move(scene));
  }
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (!f.list || f.next >= f.list->size()) {
      if (f.own) {
        File done{f.where, json::object()};
        if (auto t = f.doc->find("templates"); t != f.doc->end() && t->is_object()) done.templates = std::move(*t);
        // Included templates raise the work budget as if they stood in the scene. {"A": {"x": 1}}
        // counts as 3 values (both objects and the number), which allows 48 more.
        ctx.allow(countJsonValues(done.templates));
        out.push_back(std::move(done));
      }
      stack.pop_back();
      continue;
    }
    // The index moves on before any check, so an entry that is refused by one of the `continue`s
    // below is not met again.
    const std::size_t index = f.next++;
    const json& entry = (*f.list)[index];
    const std::string at = f.where + ": include[" + std::to_string(index) + "]";
    if (!entry.is_string()) {
      ctx.problem(at, "expected the name of a template file, found " + std::string(entry.type_name()));
      continue;
    }
    const std::string& name = entry.get_ref<const std::string&>();
    const std::string named = at + " \"" + shown(name) + "\"";
    std::string text, where, why;
    // The file is read before the cycle and repeat checks because both compare `where`, the place
    // it was found, which only a successful read gives.
    if (!files.read(name, text, where, why)) {
      ctx.problem(named, why);
      continue;
    }
    bool onTheWay = false;
    // This has to come before the `seen` check: an included file still on the stack is in `seen`
    // as well, and a cycle would otherwise be passed over silently as a repeat.
    for (const Frame& below : stack) onTheWay = onTheWay || below.where == where;
    if (onTheWay) {
      std::string cycle;
      bool from = false;
      // The text starts at the file that is met again, not at the scene. With shared/a.json and
      // shared/b.json on the stack and b including a, it reads "shared/a.json -> shared/b.json ->
      // shared/a.json".
      for (const Frame& below : stack) {
        from = from || below.where == where;
        if (from) cycle += below.name + " -> ";
      }
      ctx.problem(named, "template files include one another in a cycle: " + cycle + name + "; left out");
      continue;
    }
    if (seen.count(where)) continue;  // read already, through another file
    // The scene has depth 0, so a file at depth 8 is still read and its own includes are refused.
    // A file refused here is not put in `seen`, so a shorter way to it later in the walk can still
    // bring it in.
    if (f.depth + 1 > kMaxDepth) {
      ctx.problem(named, "template files include one another more than " + std::to_string(kMaxDepth) +
                             " deep; this one is left out");
      continue;
    }
    if (seen.size() >= kMaxFiles) {
      ctx.problem(named, "a scene includes at most " + std::to_string(kMaxFiles) + " template files; left out");
      continue;
    }
    // Marked before parsing, so a file that does not parse reports its problems once, however many
    // files include it. It still counts towards kMaxFiles.
    seen.insert(where);
    SceneParse p = SceneParser::parse(text, where, "template file");
    text.clear();
    for (const std::string& line : p.problems) ctx.problem(named, line);
    if (!p.doc || !takeTemplateFile(*p.doc, where, ctx)) continue;
    Frame next;
    next.name = name;
    next.where = std::move(where);
    // The document moves to its final place on the heap first; `doc` and `list` are taken from
    // there and not from `p`, which ends with this turn of the loop.
    next.own = std::make_unique<json>(std::move(*p.doc));
    next.doc = next.own.get();
    next.list = includeList(*next.doc, next.where, ctx);
    next.depth = f.depth + 1;
    stack.push_back(std::move(next));  // `f` is not used after this
  }
  return out;
}

json SceneIncludes::flatten(const json& doc, const SceneIncludeFiles& files, SceneLoadContext& ctx) {
  if (!doc.is_object()) return doc;
  return flatten(doc, read(doc, files, ctx));
}

// Takes the files by value because their template bodies are moved out into the result.
json SceneIncludes::flatten(const json& doc, std::vector<File> included) {
  json out = doc;
  if (!out.is_object()) return out;
  out.erase("include");
  // Without included files the scene's own "templates" stays just as it was written, whatever its
  // kind.
  if (included.empty()) return out;
  json templates = json::object();
  for (File& f : included)
    for (auto& [name, body] : f.templates.items()) templates[name] = std::move(body);
  // Assigned last, so the scene wins: with A and B included and a B of its own, the result holds
  // the included A and the scene's B.
  if (auto own = doc.find("templates"); own != doc.end() && own->is_object())
    for (auto& [name, body] : own->items()) templates[name] = body;
  out["templates"] = std::move(templates);
  return out;
}

}  // namespace eng
