#pragma once
// Builds scene objects from scene files (JSON, comments allowed):
//
//   { "name": "Chapter",
//     "templates": { "Lamp": { "name": "Lamp", "shape": "sphere", ... } },
//     "objects": [ { "name": "Room", "active": true, "layer": 0,
//                    "transform": { "position": [0,0,0], "rotation": [0,90,0], "scale": 1 },
//                    "collider": { "type": "box", "size": [1,1,1] },
//                    "shape": "box", "material": { "color": [1,0,0,1] },
//                    "components": [ { "type": "BaseRoomPart", "fields": { ... } } ],
//                    "children": [ { "template": "Lamp", "name": "Lamp1" } ] } ] }
//
// What an object looks like: "shape" (a built-in shape, shape_mesh.h) with "material" (the
// MeshRenderer's fields: color, size, texture, emission, opacity, visible), or a model:
//
//   { "name": "Clock", "model": "models/ch14/clock.glb", "node": "Face",
//     "material": { "color": [1, 1, 1, 1] }, "collider": { ... }, "components": [ ... ],
//     "children": [ { "name": "Hand", "model": "models/ch14/clock.glb", "node": "Hand" } ] }
//
// "model" names a glTF binary by its path (model_library.h: a pack's scene finds it in its
// pack first, then in the game's files; the game's scenes in assets/); "node" one node of it
// by name (without it, the whole file). The node's meshes and those of the nodes below it are
// drawn at the object's transform (scaled by the material's "size"), in the node's own space,
// but for a node that an object below this one names: that part is drawn by its own object
// (model_binder.h). The material's colour, emission and opacity tint the model's own
// materials. The object keeps its name, children, colliders and components; the model draws,
// it does not collide. A file or node that is not there is a problem (naming the file, the
// object and the field "model" or "node"), and the object then shows its "shape" if it gives
// one, else nothing; a "node" without a "model" is a problem too.
//
// A scene may include template files shared with other scenes (see scene_includes.h):
//
//   { "name": "Chapter", "include": ["shared/chapter.json"], "templates": { ... }, "objects": [ ... ] }
//
// Their templates are the scene's as if written in it; a name is given once: a scene's own
// template of the name of an included one, or two included files with one name, is a problem
// (naming both files), and the later one is used: the scene's own over what it includes, a
// file's own over what that file includes.
//
// References are paths: absolute from a root object ("Room/Wall/Door"), or relative to the
// object holding the field ("./Handle", "../Door"); they are resolved once the whole scene
// is built. A template use merges the object's keys over the template: nested objects
// merge, components merge by type, children by name. Every problem is logged with the file,
// the object path and the field, and the field keeps its default.
//
// Hostile or broken files cost no more than their size: the text is read by SceneParser (no
// recursion, nesting and number limits), objects nest at most kMaxObjectDepth deep, names are
// at most kMaxNameLength long, and template uses copy at most a budget proportional to the
// file and the files it includes (see SceneLoadContext). Each limit is logged when passed: a text beyond the reader's is
// no scene (the running one stays); objects too deep are left out and names too long cut, and
// the rest loads; past the budget the build stops where it is.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/model_binder.h"
#include "engine/scene/scene_includes.h"
#include "engine/scene/scene_load_context.h"
#include "engine/scene/template_library.h"

namespace eng {

class World;
class SceneObject;
class ScenePathIndex;

class SceneLoader {
 public:
  // Objects inside objects. The deepest real scene nests 11 (chapter 14's rooms, with their
  // template uses expanded).
  static constexpr int kMaxObjectDepth = 64;
  // The longest real object name has 14 characters.
  static constexpr std::size_t kMaxNameLength = 128;

  explicit SceneLoader(World& world) : world_(world) {}

  // Parses a scene text (SceneParser); logs and gives nothing when it is not JSON. problems()
  // then holds what the text had wrong (also a key given twice, which still gives a document);
  // the build or check that follows keeps them at the head of its own.
  std::optional<nlohmann::json> parse(const std::string& text, const std::string& file);
  // Builds the scene into the world and starts its lifecycle. False when the document is
  // not a scene at all; problems inside it are logged and counted (templates that ask for more
  // than the file may build stop the build there: what was built stays). Its includes are
  // read through `includes` (null: as the game's own scenes, from assets/scenes).
  bool build(const nlohmann::json& doc, const std::string& file, const SceneIncludeFiles* includes = nullptr);
  // Builds and resolves without running any lifecycle, then removes what it built: the
  // scene checker's pass. Every template of the file and of the files it includes is also made
  // once on its own, as the game makes them at run time (item slots, windows, the tap marker).
  // Returns the problems found.
  std::vector<std::string> check(const nlohmann::json& doc, const std::string& file,
                                 const SceneIncludeFiles* includes = nullptr);
  // A template of any scene loaded so far, instantiated under `parent`.
  SceneObject* instantiate(std::string_view templateName, SceneObject* parent);
  bool hasTemplate(std::string_view name) const { return templates_.has(name); }

  const std::string& lastSceneName() const { return sceneName_; }
  // Problems of the last parse (with the build or check after it), or instantiate, in the
  // logged form.
  const std::vector<std::string>& problems() const { return problems_; }

  // How scene files name the layers.
  static std::optional<int> layerByName(std::string_view name);

 private:
  using Context = SceneLoadContext;
  // `templateNames`, when given, gets the names of the scene's templates (included and own).
  bool buildAll(const nlohmann::json& doc, Context& ctx, const SceneIncludeFiles* includes,
                std::vector<SceneObject*>* built, std::vector<std::string>* templateNames);
  // Makes one template under `parent`, in a build of its own or within `whole` (whose
  // references are then found through `index`).
  SceneObject* buildTemplate(std::string_view name, SceneObject* parent, Context* whole, ScenePathIndex* index);
  SceneObject* buildObject(const nlohmann::json& j, SceneObject* parent, Context& ctx, int depth);
  void readKeys(const nlohmann::json& j, SceneObject* o, Context& ctx);
  void buildComponent(const nlohmann::json& j, SceneObject* o, Context& ctx, std::size_t index);
  void buildTransform(const nlohmann::json& j, SceneObject* o, Context& ctx);
  std::string objectName(const nlohmann::json& j, const std::string& parentPath, Context& ctx);
  // Merges the object over its template; `where` names the object in problems.
  nlohmann::json expand(const nlohmann::json& j, const std::string& where, Context& ctx);
  // Binds the references of the build; through `index` when given (the roots as they were
  // when it was made), else through a fresh one.
  void resolve(Context& ctx, ScenePathIndex* index = nullptr);
  // The included templates, then the scene's own.
  void readTemplates(const nlohmann::json& doc, Context& ctx, const SceneIncludeFiles& includes,
                     std::vector<std::string>* names);

  World& world_;
  std::string sceneName_;
  // Starts the problems of a build: those of the parse just before it stay.
  void beginProblems();

  std::vector<std::string> problems_;
  bool afterParse_ = false;
  TemplateLibrary templates_;
  // The models the build names; a template made at run time looks in the last scene's pack.
  ModelBinder models_;
};

}  // namespace eng
