/*
 * Turns a JSON scene document into objects and components in a world, reporting faults in the data
 * and carrying on where it can. Control runs from buildAll to buildObject, which expands a
 * template use, creates the object, then its components, then its children recursively. Component
 * fields are filled through a JSON visitor, while references are only queued in the shared
 * Context. Once the tree exists, resolve binds the queued paths. Templates stay in the loader
 * between calls, so instantiate can use them later.
 */
#include "engine/scene/scene_loader.h"

#include <filesystem>
#include <set>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"

namespace eng {
using nlohmann::json;

// State of one load, passed down through the builders. References wait here because a path may
// name an object that comes later in the file. `problems` points at the loader's own list.
struct SceneLoader::Context {
  std::string file;
  std::vector<PendingRef> refs;
  std::vector<std::string>* problems;

  void problem(const std::string& where, const std::string& what) {
    std::string text = where + ": " + what;
    log::errorIn("scene", text);
    problems->push_back(std::move(text));
  }
};

namespace {

// Roots have depth 0 and only deeper values than this are refused, so a chain may hold 65 objects,
// root included.
constexpr int kMaxDepth = 64;

std::string describe(const json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Succeeds only for an array of exactly n numbers. On failure `out` may be partly written: [1,
// "a", 3] stores the 1 first. Callers therefore read into a temporary and use it only on success.
bool readFloats(const json& x, float* out, std::size_t n) {
  if (!x.is_array() || x.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!x[i].is_number()) return false;
    out[i] = x[i].get<float>();
  }
  return true;
}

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
  // Each pass reads two digits: 7 characters give three channels and leave alpha at 1, 9
  // characters give four. "#ff8000" yields 1, 128/255 (about 0.5), 0 and alpha 1.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi, lo;
    if (!hexDigit(s[1 + i * 2], hi) || !hexDigit(s[2 + i * 2], lo)) return false;
    c[i] = float(hi * 16 + lo) / 255.0f;
  }
  out = Vec4(c[0], c[1], c[2], c[3]);
  return true;
}

// Reads one component's (or record's) fields from a JSON object.
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const json& obj, SceneObject* holder, std::string where, SceneLoader::Context& ctx)
      : obj_(obj), holder_(holder), where_(std::move(where)), ctx_(ctx) {}

  // Reports keys that no field took.
  void finish() {
    // Keys that start with "//" are passed over as notes. A key whose value had the wrong type is
    // already in seen_, so it is not reported twice.
    for (auto& [k, v] : obj_.items())
      if (!seen_.count(k) && k.rfind("//", 0) != 0) ctx_.problem(where_ + "." + k, "unknown field");
  }

  void field(const char* name, bool& v) override {
    if (const json* x = take(name)) {
      if (x->is_boolean()) v = x->get<bool>();
      else bad(name, "expected true or false", *x);
    }
  }
  void field(const char* name, int& v) override {
    if (const json* x = take(name)) {
      if (x->is_number_integer()) v = x->get<int>();
      else if (x->is_number_float() && x->get<double>() == double(int(x->get<double>()))) v = int(x->get<double>());
      else bad(name, "expected a whole number", *x);
    }
  }
  void field(const char* name, float& v) override {
    if (const json* x = take(name)) {
      if (x->is_number()) v = x->get<float>();
      else bad(name, "expected a number", *x);
    }
  }
  void field(const char* name, std::string& v) override {
    if (const json* x = take(name)) {
      if (x->is_string()) v = x->get<std::string>();
      else bad(name, "expected a text", *x);
    }
  }
  void field(const char* name, Vec2& v) override { vec(name, &v.x, 2); }
  void field(const char* name, Vec3& v) override { vec(name, &v.x, 3); }
  void field(const char* name, Vec4& v) override {
    const json* x = take(name);
    if (!x) return;
    // Alpha starts at 1 for the three-number form. The attempt with 4 checks the length before it
    // writes, so a three-element array reaches the second attempt with c untouched.
    float c[4] = {1, 1, 1, 1};
    if (x->is_string() && readHexColour(x->get<std::string>(), v)) return;
    if (readFloats(*x, c, 4) || readFloats(*x, c, 3)) v = Vec4(c[0], c[1], c[2], c[3]);
    else bad(name, "expected [r, g, b] or [r, g, b, a] or \"#rrggbb\"", *x);
  }
  void field(const char* name, std::vector<int>& v) override {
    list(name, v, [](const json& e, int& out) {
      if (!e.is_number_integer()) return false;
      out = e.get<int>();
      return true;
    });
  }
  void field(const char* name, std::vector<float>& v) override {
    list(name, v, [](const json& e, float& out) {
      if (!e.is_number()) return false;
      out = e.get<float>();
      return true;
    });
  }
  void field(const char* name, std::vector<std::string>& v) override {
    list(name, v, [](const json& e, std::string& out) {
      if (!e.is_string()) return false;
      out = e.get<std::string>();
      return true;
    });
  }
  void field(const char* name, std::vector<Vec3>& v) override {
    list(name, v, [](const json& e, Vec3& out) { return readFloats(e, &out.x, 3); });
  }

  void ref(const char* name, const RefSlot& slot) override {
    const json* x = take(name);
    if (!x) return;
    if (x->is_null()) return;
    if (!x->is_string()) return bad(name, "expected a path", *x);
    ctx_.refs.push_back({slot, x->get<std::string>(), holder_, where_ + "." + name});
  }
  void refList(const char* name, const ListSlot& list,
               const std::function<RefSlot(std::size_t)>& element) override {
    const json* x = take(name);
    if (!x) return;
    if (!x->is_array()) return bad(name, "expected a list of paths", *x);
    // The size is fixed before any slot is made, because each slot refers to its element inside
    // the vector and a later resize could move it.
    list.resize(x->size());
    for (std::size_t i = 0; i < x->size(); ++i) {
      const json& e = (*x)[i];
      const std::string at = where_ + "." + name + "[" + std::to_string(i) + "]";
      if (e.is_null()) continue;
      if (!e.is_string()) {
        ctx_.problem(at, "expected a path, found " + describe(e));
        continue;
      }
      ctx_.refs.push_back({element(i), e.get<std::string>(), holder_, at});
    }
  }
  void record(const char* name, const std::function<void(FieldVisitor&)>& visit) override {
    const json* x = take(name);
    if (!x) return;
    if (!x->is_object()) return bad(name, "expected an object", *x);
    // A nested record gets its own reader, so its keys are checked separately, but the holder
    // stays the same: relative paths inside it start from the object that owns the component.
    JsonReader inner(*x, holder_, where_ + "." + name, ctx_);
    visit(inner);
    inner.finish();
  }
  void recordList(const char* name, const ListSlot& list,
                  const std::function<void(std::size_t, FieldVisitor&)>& visit) override {
    const json* x = take(name);
    if (!x) return;
    if (!x->is_array()) return bad(name, "expected a list of objects", *x);
    // As in refList, resizing comes first: records can contain references, whose queued slots
    // point into these elements until resolve runs.
    list.resize(x->size());
    for (std::size_t i = 0; i < x->size(); ++i) {
      const std::string at = where_ + "." + name + "[" + std::to_string(i) + "]";
      if (!(*x)[i].is_object()) {
        ctx_.problem(at, "expected an object, found " + describe((*x)[i]));
        continue;
      }
      JsonReader inner((*x)[i], holder_, at, ctx_);
      visit(i, inner);
      inner.finish();
    }
  }

 private:
  const json* take(const char* name) {
    auto it = obj_.find(name);
    if (it == obj_.end()) return nullptr;
    seen_.insert(name);
    return &*it;
  }
  void bad(const char* name, const char* expected, const json& found) {
    ctx_.problem(where_ + "." + name, std::string(expected) + ", found " + describe(found) + "; keeping the default");
  }
  void vec(const char* name, float* v, std::size_t n) {
    const json* x = take(name);
    if (!x) return;
    float tmp[4];
    if (readFloats(*x, tmp, n))
      std::copy(tmp, tmp + n, v);
    else
      bad(name, n == 2 ? "expected [x, y]" : "expected [x, y, z]", *x);
  }
  // All or nothing: the elements go into a fresh vector that replaces `v` only when each of them
  // was read. An empty array is valid and clears a default list.
  template <class T, class F>
  void list(const char* name, std::vector<T>& v, F&& read) {
    const json* x = take(name);
    if (!x) return;
    if (!x->is_array()) return bad(name, "expected a list", *x);
    std::vector<T> out(x->size());
    for (std::size_t i = 0; i < x->size(); ++i)
      if (!read((*x)[i], out[i])) return bad(name, "a list element has the wrong type", (*x)[i]);
    v = std::move(out);
  }

  const json& obj_;
  SceneObject* holder_;
  std::string where_;
  SceneLoader::Context& ctx_;
  std::set<std::string> seen_;
};

// Overlays one list on another, pairing elements by the value of `key`. Base order is kept and
// unmatched elements go to the end: children [A, B] overlaid with [B, C] give [A, merged B, C].
// The search also covers elements appended earlier in the same call, so two entries of `over` with
// an equal key end up as one.
json mergeByKey(const json& base, const json& over, const std::string& key) {
  json out = base.is_array() ? base : json::array();
  for (const json& o : over) {
    bool merged = false;
    if (o.is_object() && o.contains(key)) {
      for (json& b : out) {
        if (!b.is_object() || !b.contains(key) || b[key] != o[key]) continue;
        if (key == "name") {
          b = mergeSceneObject(b, o);
        } else {
          // Components: fields merge one by one; other keys replace.
          for (auto& [k, v] : o.items()) {
            // Only one level deep: a field that is itself a record or a list is replaced whole, so
            // {a: 1, b: {x: 1, y: 2}} with {b: {x: 5}} gives {a: 1, b: {x: 5}}.
            if (k == "fields" && b.contains("fields") && b["fields"].is_object() && v.is_object())
              for (auto& [fk, fv] : v.items()) b["fields"][fk] = fv;
            else
              b[k] = v;
          }
        }
        merged = true;
        break;
      }
    }
    if (!merged) out.push_back(o);
  }
  return out;
}

using Templates = std::vector<std::pair<std::string, json>>;

const json* findTemplate(const Templates& templates, const std::string& name) {
  for (auto& [n, t] : templates)
    if (n == name) return &t;
  return nullptr;
}

// The templates an object uses, itself or in any of its children written inline.
void usedTemplates(const json& j, std::vector<std::string>& out) {
  if (!j.is_object()) return;
  if (auto t = j.find("template"); t != j.end() && t->is_string()) out.push_back(t->get<std::string>());
  if (auto c = j.find("children"); c != j.end() && c->is_array())
    for (const json& k : *c) usedTemplates(k, out);
}

// Depth first along template uses from `at`, looking for `target`; `path` ends at it.
bool pathTo(const Templates& templates, const std::string& at, const std::string& target,
            std::vector<std::string>& path, std::set<std::string>& seen) {
  const json* body = findTemplate(templates, at);
  if (!body) return false;
  std::vector<std::string> used;
  usedTemplates(*body, used);
  for (const std::string& u : used) {
    // This test has to precede the `seen` test, since the target is in `seen` from the start and
    // would otherwise be skipped.
    if (u == target) {
      path.push_back(u);
      return true;
    }
    // Each template is entered once, which ends the search even when it meets a cycle that does
    // not contain the target.
    if (!seen.insert(u).second) continue;
    path.push_back(u);
    if (pathTo(templates, u, target, path, seen)) return true;
    path.pop_back();
  }
  return false;
}

// "A -> B -> A" when template `name` ends up using itself (its expansion would never end),
// else empty.
std::string templateCycle(const Templates& templates, const std::string& name) {
  // Finds only cycles through `name` itself. If D uses A while A and B use each other, D yields
  // empty and expand reports the cycle when it reaches A.
  std::vector<std::string> path{name};
  std::set<std::string> seen{name};
  if (!pathTo(templates, name, name, path, seen)) return {};
  std::string text;
  for (const std::string& n : path) text += (text.empty() ? "" : " -> ") + n;
  return text;
}

}  // namespace

// Lays `over` on a copy of `base`: plain values and other lists are replaced, nested objects merge
// key by key, components pair up by type and children by name. A base transform {position: P,
// scale: S} overlaid with {position: Q} becomes {position: Q, scale: S}.
json mergeSceneObject(const json& base, const json& over) {
  if (!base.is_object() || !over.is_object()) return over;
  json out = base;
  for (auto& [k, v] : over.items()) {
    if (k == "components" && v.is_array())
      out[k] = mergeByKey(base.value(k, json::array()), v, "type");
    else if (k == "children" && v.is_array())
      out[k] = mergeByKey(base.value(k, json::array()), v, "name");
    else if (v.is_object() && out.contains(k) && out[k].is_object())
      out[k] = mergeSceneObject(out[k], v);
    else
      out[k] = v;
  }
  return out;
}

std::optional<int> SceneLoader::layerByName(std::string_view name) {
  static const std::pair<const char*, int> kLayers[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4}, {"UI", 5}, {"Pop", 8}};
  for (auto& [n, v] : kLayers)
    if (name == n) return v;
  return std::nullopt;
}

std::optional<json> SceneLoader::parse(const std::string& text, const std::string& file) {
  try {
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    std::string msg = file + ": not a scene file: " + e.what();
    log::errorIn("scene", msg);
    problems_ = {msg};
    return std::nullopt;
  }
}

// Adds to the templates already held. A valid entry replaces one of the same name, while a
// malformed entry is reported and leaves the older one in place.
void SceneLoader::readTemplates(const json& doc, Context& ctx) {
  auto it = doc.find("templates");
  if (it == doc.end()) return;
  if (!it->is_object()) return ctx.problem(ctx.file + ": templates", "expected an object of templates");
  for (auto& [name, t] : it->items()) {
    if (!t.is_object()) {
      ctx.problem(ctx.file + ": templates." + name, "expected an object");
      continue;
    }
    std::erase_if(templates_, [&](auto& p) { return p.first == name; });
    templates_.emplace_back(name, t);
  }
  acyclic_.clear();  // a changed template may close a cycle
}

bool SceneLoader::hasTemplate(std::string_view name) const {
  for (auto& [n, t] : templates_)
    if (n == name) return true;
  return false;
}

// Resolves the template use at the top of `j`. The recursion follows a template that itself uses
// one, so the keys of the use win over its template's, and those over the next template's. When
// the name is unknown, not a text or part of a cycle, the object's own keys are returned without
// "template".
json SceneLoader::expand(const json& j, const std::string& where, Context& ctx) {
  auto it = j.find("template");
  if (it == j.end()) return j;
  if (!it->is_string()) {
    ctx.problem(where + ": template", "expected a template name");
    json copy = j;
    copy.erase("template");
    return copy;
  }
  const std::string name = it->get<std::string>();
  const json* base = findTemplate(templates_, name);
  json over = j;
  over.erase("template");
  if (!base) {
    ctx.problem(where + ": template", "no template named \"" + name + "\"");
    return over;
  }
  if (!acyclic_.count(name)) {
    if (const std::string cycle = templateCycle(templates_, name); !cycle.empty()) {
      ctx.problem(where + ": template", "templates form a cycle: " + cycle);
      return over;
    }
    acyclic_.insert(name);  // checked once per set of templates, not at every use
  }
  // Children stay unexpanded here; buildObject expands each one later. If the template has a child
  // Lamp using Bulb and the use gives Lamp layer 5, the merged Lamp keeps its "template" key and
  // the 5 then wins over Bulb's layer.
  return mergeSceneObject(expand(*base, where, ctx), over);
}

void SceneLoader::buildTransform(const json& t, SceneObject* o, Context& ctx) {
  const std::string where = ctx.file + ": " + o->path() + ": transform";
  if (!t.is_object()) return ctx.problem(where, "expected an object");
  for (auto& [k, v] : t.items()) {
    Vec3 x(0.0f);
    if (k == "position") {
      if (readFloats(v, &x.x, 3)) o->setLocalPosition(x);
      else ctx.problem(where + ".position", "expected [x, y, z], found " + describe(v));
    } else if (k == "rotation") {
      if (readFloats(v, &x.x, 3)) o->setLocalEulerAngles(x);
      else ctx.problem(where + ".rotation", "expected Euler angles [x, y, z], found " + describe(v));
    } else if (k == "scale") {
      if (v.is_number()) o->setLocalScale(Vec3(v.get<float>()));
      else if (readFloats(v, &x.x, 3)) o->setLocalScale(x);
      else ctx.problem(where + ".scale", "expected a number or [x, y, z], found " + describe(v));
    } else if (k.rfind("//", 0) != 0) {
      ctx.problem(where + "." + k, "unknown key");
    }
  }
}

// Creates one component by type name, attaches it and fills its fields. An unusable type adds
// nothing; a bad field or key is reported and the component stays.
void SceneLoader::buildComponent(const json& j, SceneObject* o, Context& ctx, std::size_t index) {
  const std::string at = ctx.file + ": " + o->path() + ": components[" + std::to_string(index) + "]";
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return ctx.problem(at, "expected { \"type\": ..., \"fields\": { ... } }");
  const std::string type = j["type"].get<std::string>();
  auto c = ComponentRegistry::create(type);
  if (!c) return ctx.problem(at, "unknown component type \"" + type + "\"");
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
  Component* added = o->addComponent(c);
  auto f = j.find("fields");
  if (f == j.end()) return;
  if (!f->is_object()) return ctx.problem(where + ".fields", "expected an object");
  JsonReader reader(*f, o, where, ctx);
  added->fields(reader);
  reader.finish();
}

// Builds one object and its subtree, or returns null when the value is not an object or lies too
// deep; the caller then goes on with the siblings. Each object is adopted before its contents are
// read, so o->path() in the messages is complete.
SceneObject* SceneLoader::buildObject(const json& raw, SceneObject* parent, Context& ctx, int depth) {
  const std::string parentPath = parent ? parent->path() + "/" : "";
  if (!raw.is_object()) {
    ctx.problem(ctx.file + ": " + parentPath + "?", "expected an object, found " + describe(raw));
    return nullptr;
  }
  if (depth > kMaxDepth) {
    ctx.problem(ctx.file + ": " + parentPath + "?", "objects nest too deeply");
    return nullptr;
  }
  // Only a template use makes a new object; any other is read where it lies (a copy here
  // would copy the whole subtree again at every level).
  json expanded;
  const bool usesTemplate = raw.contains("template");
  if (usesTemplate) {
    const auto rawName = raw.find("name");
    expanded = expand(
        raw,
        ctx.file + ": " + parentPath + (rawName != raw.end() && rawName->is_string() ? rawName->get<std::string>() : "?"),
        ctx);
  }
  const json& j = usesTemplate ? expanded : raw;
  std::string name = "Object";
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else ctx.problem(ctx.file + ": " + parentPath + "?", "name must be a text");
  }
  // Paths are split at '/', so a name containing one could not be looked up. "a/b" is reported and
  // becomes "a_b"; an empty name becomes "Object".
  if (name.empty() || name.find('/') != std::string::npos) {
    ctx.problem(ctx.file + ": " + parentPath + name, "a name must be non-empty and without '/'");
    if (name.empty()) name = "Object";
    std::replace(name.begin(), name.end(), '/', '_');
  }
  SceneObject* o = world_.adopt(std::make_shared<SceneObject>(name), parent);
  const std::string where = ctx.file + ": " + o->path();

  // Shared by the shorthand and the listed components, in the order they are built: with a valid
  // collider and a shape, the first entry of "components" has index 2.
  std::size_t compIndex = 0;
  for (auto& [k, v] : j.items()) {
    if (k == "name" || k == "children" || k == "components" || k.rfind("//", 0) == 0) continue;
    if (k == "active") {
      if (v.is_boolean()) o->setActive(v.get<bool>());
      else ctx.problem(where + ": active", "expected true or false");
    } else if (k == "layer") {
      if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) o->setLayer(v.get<int>());
      else if (v.is_string() && layerByName(v.get<std::string>())) o->setLayer(*layerByName(v.get<std::string>()));
      else ctx.problem(where + ": layer", "expected a layer number 0..31 or name, found " + describe(v));
    } else if (k == "transform") {
      buildTransform(v, o, ctx);
    } else if (k == "collider") {
      // Shorthand for a collider component: { "type": "box" | "sphere", fields... }
      if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
        ctx.problem(where + ": collider", "expected { \"type\": \"box\" or \"sphere\", ... }");
        continue;
      }
      const std::string kind = v["type"].get<std::string>();
      // A copy, because "type" only selects the component here and would otherwise reach the
      // component's reader as one of its fields.
      json fields = v;
      fields.erase("type");
      const char* type = kind == "box" ? "BoxCollider" : kind == "sphere" ? "SphereCollider" : nullptr;
      if (!type) {
        ctx.problem(where + ": collider.type", "unknown collider \"" + kind + "\" (box or sphere)");
        continue;
      }
      buildComponent(json{{"type", type}, {"fields", fields}}, o, ctx, compIndex++);
    } else if (k == "shape" || k == "material") {
      // Handled together below.
    } else if (k != "template") {
      ctx.problem(where + ": " + k, "unknown key");
    }
  }
  if (j.contains("shape") || j.contains("material")) {
    // Either key alone is enough for a MeshRenderer. The material's entries become its fields
    // directly, and the object's "shape" is added beside them, replacing a "shape" inside the
    // material.
    json fields = j.value("material", json::object());
    if (!fields.is_object()) {
      ctx.problem(where + ": material", "expected an object");
      fields = json::object();
    }
    if (j.contains("shape")) fields["shape"] = j["shape"];
    buildComponent(json{{"type", "MeshRenderer"}, {"fields", fields}}, o, ctx, compIndex++);
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) ctx.problem(where + ": components", "expected a list");
    else
      for (const json& c : *it) buildComponent(c, o, ctx, compIndex++);
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) ctx.problem(where + ": children", "expected a list");
    else
      for (const json& c : *it) buildObject(c, o, ctx, depth + 1);
  }
  return o;
}

// "." and paths starting with "./" or "../" are relative to the holder; others start at a root of
// the world, including roots that were there before this load. "Room/Door/Handle" looks for a root
// named Room, then for "Door/Handle" below it. Roots may share a name, so a failed search moves on
// to the next one.
SceneObject* SceneLoader::lookup(const std::string& path, SceneObject* holder) const {
  if (path == "." ) return holder;
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..") return holder ? holder->find(path) : nullptr;
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (auto& r : world_.roots()) {
    if (r->name() != head || r->isDestroyed()) continue;
    if (slash == std::string::npos) return r.get();
    SceneObject* o = r->find(std::string_view(path).substr(slash + 1));
    // A remainder that leads back to the root itself is not accepted as a match.
    if (o && o != r.get()) return o;
  }
  return nullptr;
}

void SceneLoader::resolve(Context& ctx) {
  for (PendingRef& p : ctx.refs) {
    SceneObject* target = lookup(p.path, p.holder);
    if (!target) {
      ctx.problem(p.where, "no object at \"" + p.path + "\"; the reference stays empty");
      continue;
    }
    if (!p.slot.bind(target))
      ctx.problem(p.where, "\"" + p.path + "\" has no " + p.slot.typeName + "; the reference stays empty");
  }
  ctx.refs.clear();
}

// Returns false only when the document is not an object or lacks a list of objects; faults inside
// objects go to problems_ and the result is still true. `built`, when given, receives the root
// objects.
bool SceneLoader::buildAll(const json& doc, const std::string& file, std::vector<SceneObject*>* built) {
  problems_.clear();
  Context ctx{file, {}, &problems_};
  if (!doc.is_object()) {
    ctx.problem(file, "a scene file holds one object with \"objects\"");
    return false;
  }
  sceneName_ = std::filesystem::path(file).stem().string();
  for (auto& [k, v] : doc.items()) {
    if (k == "name") {
      if (v.is_string()) sceneName_ = v.get<std::string>();
      else ctx.problem(file + ": name", "expected a text");
    } else if (k != "objects" && k != "templates" && k.rfind("//", 0) != 0) {
      ctx.problem(file + ": " + k, "unknown key");
    }
  }
  // Templates come first because building the objects expands them. They stay registered even if
  // the objects list then proves missing.
  readTemplates(doc, ctx);
  auto objs = doc.find("objects");
  if (objs == doc.end() || !objs->is_array()) {
    ctx.problem(file + ": objects", "expected a list of objects");
    return false;
  }
  for (const json& j : *objs)
    if (SceneObject* o = buildObject(j, nullptr, ctx, 0); o && built) built->push_back(o);
  resolve(ctx);
  return true;
}

// endLoad follows when buildAll returns false too, so each beginLoad gets its match.
bool SceneLoader::build(const json& doc, const std::string& file) {
  world_.beginLoad();
  const bool ok = buildAll(doc, file, nullptr);
  world_.endLoad();
  return ok;
}

// A trial run of the real build, whose root objects are destroyed again before the load is closed.
// Templates and the scene name change as they do in build.
std::vector<std::string> SceneLoader::check(const json& doc, const std::string& file) {
  std::vector<SceneObject*> built;
  world_.beginLoad();
  buildAll(doc, file, &built);
  for (SceneObject* o : built) world_.destroy(o);
  world_.endLoad();
  return problems_;
}

// Wraps the name in an object whose only key is "template", so it takes the same path as a use in
// a scene. Faults in the template's data are left in problems_ and do not by themselves make the
// result null. An absolute reference inside a template binds to the first fitting root, which may
// belong to an earlier instance; a relative one starts from its own holder.
SceneObject* SceneLoader::instantiate(std::string_view templateName, SceneObject* parent) {
  problems_.clear();
  Context ctx{"template " + std::string(templateName), {}, &problems_};
  if (!hasTemplate(templateName)) {
    ctx.problem(ctx.file, "no such template");
    return nullptr;
  }
  world_.beginLoad();
  SceneObject* o = buildObject(json{{"template", std::string(templateName)}}, parent, ctx, 0);
  resolve(ctx);
  world_.endLoad();
  return o;
}

}  // namespace eng
