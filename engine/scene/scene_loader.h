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
// References are paths: absolute from a root object ("Room/Wall/Door"), or relative to the
// object holding the field ("./Handle", "../Door"); they are resolved once the whole scene
// is built. A template use merges the object's keys over the template: nested objects
// merge, components merge by type, children by name. Every problem is logged with the file,
// the object path and the field, and the field keeps its default.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/field_visitor.h"

namespace eng {

class World;
class SceneObject;

class SceneLoader {
 public:
  explicit SceneLoader(World& world) : world_(world) {}

  // Parses a scene text; logs and gives nothing when it is not JSON.
  std::optional<nlohmann::json> parse(const std::string& text, const std::string& file);
  // Builds the scene into the world and starts its lifecycle. False when the document is
  // not a scene at all; problems inside it are logged and counted.
  bool build(const nlohmann::json& doc, const std::string& file);
  // Builds and resolves without running any lifecycle, then removes what it built: the
  // scene checker's pass. Returns the problems found.
  std::vector<std::string> check(const nlohmann::json& doc, const std::string& file);
  // A template of any scene loaded so far, instantiated under `parent`.
  SceneObject* instantiate(std::string_view templateName, SceneObject* parent);
  bool hasTemplate(std::string_view name) const;

  const std::string& lastSceneName() const { return sceneName_; }
  // Problems of the last build, check or instantiate, in the logged form.
  const std::vector<std::string>& problems() const { return problems_; }

  // How scene files name the layers.
  static std::optional<int> layerByName(std::string_view name);

  struct PendingRef {
    RefSlot slot;
    std::string path;
    SceneObject* holder;
    std::string where;  // "file: object: field"
  };

  struct Context;  // one build's file, pending references and problem list

 private:
  bool buildAll(const nlohmann::json& doc, const std::string& file, std::vector<SceneObject*>* built);
  SceneObject* buildObject(const nlohmann::json& j, SceneObject* parent, Context& ctx, int depth);
  void buildComponent(const nlohmann::json& j, SceneObject* o, Context& ctx, std::size_t index);
  void buildTransform(const nlohmann::json& j, SceneObject* o, Context& ctx);
  // Merges the object over its template; `where` names the object in problems.
  nlohmann::json expand(const nlohmann::json& j, const std::string& where, Context& ctx);
  void resolve(Context& ctx);
  SceneObject* lookup(const std::string& path, SceneObject* holder) const;
  void readTemplates(const nlohmann::json& doc, Context& ctx);

  World& world_;
  std::string sceneName_;
  std::vector<std::string> problems_;
  std::vector<std::pair<std::string, nlohmann::json>> templates_;
  // Templates known to expand without a cycle, for the templates_ as they are now.
  std::set<std::string, std::less<>> acyclic_;
};

// Merges `over` into `base` the way template uses do.
nlohmann::json mergeSceneObject(const nlohmann::json& base, const nlohmann::json& over);

}  // namespace eng
