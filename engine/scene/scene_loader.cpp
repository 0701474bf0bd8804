/*
 * Turns a parsed scene document into objects in the world. Templates are gathered first, then each
 * object is built with its components and children, from its template's copy where it uses one.
 * References are only collected on the way and are bound once the objects stand, so one may point
 * at an object further down the file. Full builds, the checker's pass and templates made at run
 * time share this path and differ in whose budget they use and in what becomes of the objects.
 * Mistakes in the data go to the problem list, and building goes on where it can.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/json_field_reader.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/scene_path_index.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {
using nlohmann::json;

namespace {

std::string clippedName(std::string name) {
  if (name.size() > SceneLoader::kMaxNameLength) name.resize(SceneLoader::kMaxNameLength);
  return name;
}

}  // namespace

std::optional<int> SceneLoader::layerByName(std::string_view name) {
  static const std::pair<const char*, int> kLayers[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4}, {"UI", 5}, {"Pop", 8}};
  for (auto& [n, v] : kLayers)
    if (name == n) return v;
  return std::nullopt;
}

// There is no load context yet, so the problems are logged here directly. When a document came
// out, `afterParse_` marks them as belonging to the build that follows.
std::optional<json> SceneLoader::parse(const std::string& text, const std::string& file) {
  SceneParse p = SceneParser::parse(text, file);
  for (const std::string& line : p.problems) log::errorIn("scene", line);
  problems_ = std::move(p.problems);
  afterParse_ = p.doc.has_value();
  return std::move(p.doc);
}

// A build right after a successful parse adds to the parse's problems instead of wiping them. The
// mark is used up here, so building the same document again starts with an empty list.
void SceneLoader::beginProblems() {
  if (!afterParse_) problems_.clear();
  afterParse_ = false;
}

// Included files come first and the scene's own templates last, so on a shared name the scene's is
// the last one added. When `names` is given, it receives each accepted name once, even if several
// files define it.
void SceneLoader::readTemplates(const json& doc, Context& ctx, const SceneIncludeFiles& includes,
                                std::vector<std::string>* names) {
  // Which file of this scene gave each name so far.
  std::unordered_map<std::string, std::string> from;
  auto take = [&](const std::string& name, const json& t, const std::string& file, const std::string& where) {
    if (!t.is_object()) return ctx.problem(where + ": templates." + clippedName(name), "expected an object");
    auto [it, fresh] = from.try_emplace(name, file);
    if (!fresh) {
      ctx.problem(where + ": templates." + clippedName(name), "a template of this name comes from " + it->second +
                                                                  " already; a name is given once (this one is used)");
      // Remembers the newest giver, so a third template of the name is reported against the second
      // file and not the first.
      it->second = file;
    } else if (names) {
      names->push_back(name);
    }
    templates_.add(name, t, file);
  };
  for (SceneIncludes::File& f : SceneIncludes::read(doc, includes, ctx))
    for (auto& [name, t] : f.templates.items()) take(name, t, f.where, f.where);
  auto it = doc.find("templates");
  if (it == doc.end()) return;
  if (!it->is_object()) return ctx.problem(ctx.file + ": templates", "expected an object of templates");
  for (auto& [name, t] : it->items()) take(name, t, ctx.file, ctx.file);
}

// Needs a "template" key in `j`, which buildObject() checks; the iterator is used without a test.
// When the template cannot be used, the result is the object's own keys, so a wrong template name
// costs the template's parts but not the object.
json SceneLoader::expand(const json& j, const std::string& where, Context& ctx) {
  // The object without its template: its own keys only.
  auto own = [&j] {
    json over = j;
    over.erase("template");
    return over;
  };
  auto it = j.find("template");
  if (!it->is_string()) {
    ctx.problem(where + ": template", "expected a template name");
    return own();
  }
  const std::string& name = it->get_ref<const std::string&>();
  if (!templates_.has(name)) {
    ctx.problem(where + ": template", "no template named \"" + clippedName(name) + "\"");
    return own();
  }
  // Asked before expanding, so a template that leads back to itself is reported with its cycle and
  // never expanded.
  if (const std::string& cycle = templates_.cycleOf(name); !cycle.empty()) {
    ctx.problem(where + ": template", "templates form a cycle: " + cycle);
    return own();
  }
  std::size_t work = 0;
  const TemplateLibrary::Expansion* e = templates_.expand(name, work, ctx.left());
  // Charged are both the work of expanding and the size of the copy made below: work of 40 for an
  // expansion of 60 values costs 100.
  if (!e || !ctx.spend(work + e->values)) {
    // One more than what is left can never be paid, so this marks the budget as spent even when
    // expand() gave up before anything was charged. If the charge above already failed, left() is
    // 0 and this call returns without a second problem.
    ctx.spend(ctx.left() + 1);  // said once: the budget is spent
    return own();
  }
  for (const std::string& p : e->problems) ctx.problem(where + ": template", p);
  // The expansion belongs to the library and is const, so the object's own keys are merged into a
  // copy. `j` still carries "template", hence the erase after the merge.
  json out = e->object;
  mergeSceneObjectInto(out, j);
  out.erase("template");
  return out;
}

void SceneLoader::buildTransform(const json& t, SceneObject* o, Context& ctx) {
  const std::string where = ctx.file + ": " + o->path() + ": transform";
  if (!t.is_object()) return ctx.problem(where, "expected an object");
  for (auto& [k, v] : t.items()) {
    Vec3 x(0.0f);
    if (k == "position") {
      // The three numbers are written through the address of x.x, which relies on the parts of a
      // Vec3 lying side by side in memory.
      if (readJsonFloats(v, &x.x, 3)) o->setLocalPosition(x);
      else ctx.problem(where + ".position", "expected [x, y, z], found " + describeJson(v));
    } else if (k == "rotation") {
      if (readJsonFloats(v, &x.x, 3)) o->setLocalEulerAngles(x);
      else ctx.problem(where + ".rotation", "expected Euler angles [x, y, z], found " + describeJson(v));
    } else if (k == "scale") {
      // A single number scales all three axes: 2 gives (2, 2, 2). Only when the value is not a
      // fitting number is it tried as a list.
      if (float s = 1; readJsonFloat(v, s)) o->setLocalScale(Vec3(s));
      else if (readJsonFloats(v, &x.x, 3)) o->setLocalScale(x);
      else ctx.problem(where + ".scale", "expected a number or [x, y, z], found " + describeJson(v));
    } else if (k.rfind("//", 0) != 0) {
      ctx.problem(where + "." + k, "unknown key");
    }
  }
}

// `index` serves only the problem texts. A bad type adds nothing to the object, while a bad
// "enabled" or "fields" is reported and the component stays with its defaults.
void SceneLoader::buildComponent(const json& j, SceneObject* o, Context& ctx, std::size_t index) {
  const std::string at = ctx.file + ": " + o->path() + ": components[" + std::to_string(index) + "]";
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return ctx.problem(at, "expected { \"type\": ..., \"fields\": { ... } }");
  const std::string type = j["type"].get<std::string>();
  auto c = ComponentRegistry::create(type);
  if (!c) return ctx.problem(at, "unknown component type \"" + clippedName(type) + "\"");
  const std::string where = ctx.file + ": " + o->path() + ": " + type;
  for (auto& [k, v] : j.items()) {
    if (k == "type" || k == "fields" || k.rfind("//", 0) == 0) continue;
    if (k == "enabled") {
      if (v.is_boolean()) c->setEnabled(v.get<bool>());
      else ctx.problem(where + ".enabled", "expected true or false");
    } else {
      ctx.problem(where + "." + k, "unknown key (fields go under \"fields\")");
    }
  }
  // The fields are read after the component has been added, with `o` as the holder from which
  // their references are looked up later.
  Component* added = o->addComponent(c);
  auto f = j.find("fields");
  if (f == j.end()) return;
  if (!f->is_object()) return ctx.problem(where + ".fields", "expected an object");
  JsonFieldReader reader(*f, o, where, ctx);
  added->fields(reader);
  // Must follow fields(): it reports the keys that no field asked for, and before that call none
  // has been asked for.
  reader.finish();
}

// The result is never empty and holds no '/', because paths are made by joining names with '/'.
// "a/b" becomes "a_b", and an empty or missing name, or one that is not a text, becomes "Object".
// All but the missing name are reported.
std::string SceneLoader::objectName(const json& j, const std::string& parentPath, Context& ctx) {
  std::string name = "Object";
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else ctx.problem(ctx.file + ": " + parentPath + "?", "name must be a text");
  }
  if (name.size() > kMaxNameLength) {
    name = clippedName(std::move(name));
    ctx.problem(ctx.file + ": " + parentPath + name + "...",
                "a name longer than " + std::to_string(kMaxNameLength) + " characters; cut to that length");
  }
  if (name.empty() || name.find('/') != std::string::npos) {
    ctx.problem(ctx.file + ": " + parentPath + name, "a name must be non-empty and without '/'");
    if (name.empty()) name = "Object";
    std::replace(name.begin(), name.end(), '/', '_');
  }
  return name;
}

// The object's own keys, other than its name, components and children.
void SceneLoader::readKeys(const json& j, SceneObject* o, Context& ctx) {
  const std::string where = ctx.file + ": " + o->path();
  // Counts the components in the order they are made: the collider shorthand, then the renderer
  // made from shape, material or model, then the "components" list. On an object with both a
  // collider and a shape, the first entry of the list is therefore components[2] in problems.
  std::size_t compIndex = 0;
  for (auto& [k, v] : j.items()) {
    if (k == "name" || k == "children" || k == "components" || k.rfind("//", 0) == 0) continue;
    if (k == "active") {
      if (v.is_boolean()) o->setActive(v.get<bool>());
      else ctx.problem(where + ": active", "expected true or false");
    } else if (k == "layer") {
      // Starts outside the valid range. A number that does not fit falls through to the name test,
      // fails that too and is reported.
      int layer = -1;
      if (readJsonInt(v, layer) && layer >= 0 && layer < 32) o->setLayer(layer);
      else if (v.is_string() && layerByName(v.get<std::string>())) o->setLayer(*layerByName(v.get<std::string>()));
      else ctx.problem(where + ": layer", "expected a layer number 0..31 or name, found " + describeJson(v));
    } else if (k == "transform") {
      buildTransform(v, o, ctx);
    } else if (k == "collider") {
      // Shorthand for a collider component: { "type": "box" | "sphere", fields... }
      if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
        ctx.problem(where + ": collider", "expected { \"type\": \"box\" or \"sphere\", ... }");
        continue;
      }
      const std::string kind = v["type"].get<std::string>();
      const char* type = kind == "box" ? "BoxCollider" : kind == "sphere" ? "SphereCollider" : nullptr;
      if (!type) {
        ctx.problem(where + ": collider.type", "unknown collider \"" + clippedName(kind) + "\" (box or sphere)");
        continue;
      }
      // The shorthand is rewritten as an ordinary component, so it gets the same checks: { "type":
      // "box", ... } becomes a "BoxCollider" with the remaining keys as its fields.
      json fields = v;
      fields.erase("type");
      buildComponent(json{{"type", type}, {"fields", std::move(fields)}}, o, ctx, compIndex++);
    } else if (k == "shape" || k == "material" || k == "model" || k == "node") {
      // Handled together below.
    } else if (k != "template") {
      ctx.problem(where + ": " + k, "unknown key");
    }
  }
  const bool hasModel = j.contains("model");
  if (j.contains("node") && !hasModel) ctx.problem(where + ": node", "a node is a part of a model; \"model\" names it");
  if (j.contains("shape") || j.contains("material") || hasModel) {
    // The keys of "material" become the renderer's fields, and shape, model and node are laid over
    // them. A material {"a": 1} beside a shape "s" gives the fields {"a": 1, "shape": "s"}.
    json fields = j.value("material", json::object());
    if (!fields.is_object()) {
      ctx.problem(where + ": material", "expected an object");
      fields = json::object();
    }
    // "node" is left out when there is no model, as that was reported above. The contains() test
    // is needed because reading a missing key of a const JSON object is undefined.
    for (const char* key : {"shape", "model", "node"})
      if (j.contains(key) && (hasModel || std::string_view(key) == "shape")) fields[key] = j[key];
    buildComponent(json{{"type", "MeshRenderer"}, {"fields", std::move(fields)}}, o, ctx, compIndex++);
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) ctx.problem(where + ": components", "expected a list");
    else
      for (const json& c : *it) buildComponent(c, o, ctx, compIndex++);
  }
  // Every renderer that names a model, however it was written, gets it (or the problem).
  for (const auto& c : o->components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && !r->model.empty()) {
      // Set before attach(), so the renderer already knows whether the object has a shape to fall
      // back on when its model is looked up.
      r->setShapeFallback(j.contains("shape"));
      models_.attach(*r, [&](const std::string& field, const std::string& what) { ctx.problem(where + ": " + field, what); });
    }
}

// Builds one object and, through recursion, everything below it. Null means that this object was
// not made; its siblings are still tried, though after the budget is spent each of them returns
// here at once. Objects already built stay in the world.
SceneObject* SceneLoader::buildObject(const json& raw, SceneObject* parent, Context& ctx, int depth) {
  if (ctx.exhausted()) return nullptr;
  const std::string parentPath = parent ? parent->path() + "/" : "";
  if (!raw.is_object()) {
    ctx.problem(ctx.file + ": " + parentPath + "?", "expected an object, found " + describeJson(raw));
    return nullptr;
  }
  // Roots have depth 0, so kMaxObjectDepth is the deepest level still built. This also bounds the
  // recursion over children.
  if (depth > kMaxObjectDepth) {
    ctx.problem(ctx.file + ": " + parentPath + "?",
                "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels; the rest is left out");
    return nullptr;
  }
  // Only a template use makes a new object; any other is read where it lies (a copy here
  // would copy the whole subtree again at every level).
  json expanded;
  const bool usesTemplate = raw.contains("template");
  if (usesTemplate) {
    const auto rawName = raw.find("name");
    // The object does not exist yet, so problems in its template use the name as written, or "?"
    // without one.
    const std::string shown = rawName != raw.end() && rawName->is_string() ? clippedName(rawName->get<std::string>()) : "?";
    expanded = expand(raw, ctx.file + ": " + parentPath + shown, ctx);
    // Once the budget is gone, the own keys that expand() returned are dropped too, and no
    // half-made object is added.
    if (ctx.exhausted()) return nullptr;
  }
  const json& j = usesTemplate ? expanded : raw;
  // Placed under its parent before its keys are read, because the problems found there name the
  // object by its full path. `j` may refer to the local `expanded`, which stays alive until the
  // children below are built.
  SceneObject* o = world_.adopt(std::make_shared<SceneObject>(objectName(j, parentPath, ctx)), parent);
  readKeys(j, o, ctx);
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) ctx.problem(ctx.file + ": " + o->path() + ": children", "expected a list");
    else
      for (const json& c : *it) buildObject(c, o, ctx, depth + 1);
  }
  return o;
}

// The second pass over the references. It runs after building, so an object may refer to one that
// comes later in the file. A path that leads nowhere, or to an object without the wanted type, is
// reported and binds nothing.
void SceneLoader::resolve(Context& ctx, ScenePathIndex* shared) {
  // An index over the world is made only when the caller brings none; check() passes one of its
  // own for the templates it tries out.
  std::optional<ScenePathIndex> own;
  ScenePathIndex& index = shared ? *shared : own.emplace(world_);
  for (PendingRef& p : ctx.refs) {
    SceneObject* target = index.lookup(p.path, p.holder);
    if (!target) {
      ctx.problem(p.where, "no object at \"" + clippedName(p.path) + "\"; the reference stays empty");
      continue;
    }
    if (!p.slot.bind(target))
      ctx.problem(p.where, "\"" + clippedName(p.path) + "\" has no " + p.slot.typeName + "; the reference stays empty");
  }
  // Emptied so that resolving again with this context does not bind or report the same references
  // twice.
  ctx.refs.clear();
}

// Returns false only when the document is not an object or has no list of objects; all other
// problems leave it true. The templates are read before that list is looked for, so a document
// without one still adds its templates to the library.
bool SceneLoader::buildAll(const json& doc, Context& ctx, const SceneIncludeFiles* includes,
                           std::vector<SceneObject*>* built, std::vector<std::string>* templateNames) {
  const std::string& file = ctx.file;
  if (!doc.is_object()) {
    ctx.problem(file, "a scene file holds one object with \"objects\"");
    return false;
  }
  // The file's name stands in until a "name" key replaces it: "scenes/chapter14.json" gives
  // "chapter14".
  sceneName_ = std::filesystem::path(file).stem().string();
  // Set before any object is built, since models are already attached while an object's keys are
  // read.
  models_.setPack(includes ? includes->pack() : nullptr);
  for (auto& [k, v] : doc.items()) {
    if (k == "name") {
      if (v.is_string()) sceneName_ = v.get<std::string>();
      else ctx.problem(file + ": name", "expected a text");
    } else if (k != "objects" && k != "templates" && k != "include" && k.rfind("//", 0) != 0) {
      ctx.problem(file + ": " + clippedName(k), "unknown key");
    }
  }
  readTemplates(doc, ctx, includes ? *includes : SceneIncludeFiles::game(), templateNames);
  auto objs = doc.find("objects");
  if (objs == doc.end() || !objs->is_array()) {
    ctx.problem(file + ": objects", "expected a list of objects");
    return false;
  }
  // `built` receives the roots only; children are reached through them.
  for (const json& j : *objs)
    if (SceneObject* o = buildObject(j, nullptr, ctx, 0); o && built) built->push_back(o);
  models_.bind();
  resolve(ctx);
  return true;
}

// Null `includes` stands for the game's own scene files. The budget starts from the size of this
// document and grows as readTemplates() takes in included files. endLoad() is reached whether or
// not the document was usable.
bool SceneLoader::build(const json& doc, const std::string& file, const SceneIncludeFiles* includes) {
  beginProblems();
  Context ctx(file, problems_, countJsonValues(doc));
  world_.beginLoad();
  const bool ok = buildAll(doc, ctx, includes, nullptr, nullptr);
  world_.endLoad();
  ctx.finish();
  // The models the last scene used and this one does not are let go.
  ModelLibrary::shared().releaseUnused();
  return ok;
}

// With `whole` the template is built on that context's budget and problem list; without it, on a
// budget of its own. Either way the context is new, so resolve() sees only the references of this
// template.
SceneObject* SceneLoader::buildTemplate(std::string_view name, SceneObject* parent, Context* whole,
                                        ScenePathIndex* index) {
  const std::string& file = templates_.fileOf(name);
  std::string where = (file.empty() ? "" : file + ": ") + "template " + clippedName(std::string(name));
  // The budget of a template made on its own is that of a file as large as the template.
  std::size_t work = 0;
  // Expanded here just to learn its size, with a limit of 100000 * 16 = 1600000. A template of 500
  // values then gets 500 * 16 + 100000 = 108000 to spend; without an expansion only the allowance
  // is left.
  const TemplateLibrary::Expansion* e =
      whole ? nullptr
            : templates_.expand(name, work, SceneLoadContext::kWorkAllowance * SceneLoadContext::kWorkPerValue);
  auto make = [&](Context& ctx) {
    // An object with nothing but a "template" key takes the same way as a template use in a scene,
    // with the same checks and charges.
    SceneObject* o = buildObject(json{{"template", std::string(name)}}, parent, ctx, 0);
    models_.bind();
    resolve(ctx, index);
    ctx.finish();
    return o;
  };
  if (whole) {
    Context within(where, *whole);
    return make(within);
  }
  Context own(where, problems_, e ? e->values : 0);
  return make(own);
}

// Builds the scene for real in the world, destroys what it made and returns the problems, so it
// finds what a build would find.
std::vector<std::string> SceneLoader::check(const json& doc, const std::string& file,
                                            const SceneIncludeFiles* includes) {
  beginProblems();
  Context ctx(file, problems_, countJsonValues(doc));
  std::vector<SceneObject*> built;
  std::vector<std::string> templateNames;
  // Declared before the load begins, so it ends only after the objects are destroyed and endLoad()
  // has run.
  World::DestroyBatch batch(world_);
  world_.beginLoad();
  const bool ok = buildAll(doc, ctx, includes, &built, &templateNames);
  // The templates the game makes at run time are made here once each, beside the scene's
  // objects, so that their problems show now. They share the file's budget, and their
  // references into the scene are looked up among the scene's own roots.
  ScenePathIndex sceneRoots(world_);
  sceneRoots.indexRoots();
  if (ok)
    for (const std::string& name : templateNames) {
      // The templates share one budget, so once it is spent the remaining ones are not tried.
      if (ctx.exhausted()) break;
      if (templates_.has(name))
        if (SceneObject* o = buildTemplate(name, nullptr, &ctx, &sceneRoots)) built.push_back(o);
    }
  for (SceneObject* o : built) world_.destroy(o);
  world_.endLoad();
  ctx.finish();
  return problems_;
}

// Clears the list itself instead of calling beginProblems(), so problems left by a parse are
// dropped as well. An unknown name is reported through a context made just for that and returns
// null before a load is begun.
SceneObject* SceneLoader::instantiate(std::string_view templateName, SceneObject* parent) {
  problems_.clear();
  afterParse_ = false;
  if (!hasTemplate(templateName)) {
    Context ctx("template " + clippedName(std::string(templateName)), problems_, 0);
    ctx.problem(ctx.file, "no such template");
    return nullptr;
  }
  world_.beginLoad();
  SceneObject* o = buildTemplate(templateName, parent, nullptr, nullptr);
  world_.endLoad();
  return o;
}

}  // namespace eng
