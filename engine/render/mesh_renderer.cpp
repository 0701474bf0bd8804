/*
 * Keeps an object's look as data: the members that fields() hands to a visitor, three maps of
 * named properties filled by setters, and a model with its placed parts. awake() checks the shape
 * name. The maps compare with std::less<>, so a string_view finds its entry without a std::string
 * being built; one is made only when a new name is inserted.
 */
#include "engine/render/mesh_renderer.h"

#include <array>

#include "engine/util/log.h"

namespace eng {
namespace {
constexpr std::array<std::string_view, 9> kShapes = {"box",   "cylinder", "sphere", "plane", "quad",
                                                      "torus", "frame",    "ring",   "handle"};
}

void MeshRenderer::fields(FieldVisitor& v) {
  v.field("shape", shape);
  v.field("size", size);
  v.field("color", color);
  v.field("texture", texture);
  v.field("emission", emission);
  v.field("opacity", opacity);
  v.field("visible", visible);
  v.field("model", model);
  v.field("node", node);
}

// The name is replaced in the component itself, so later readers of shape find one of kShapes
// until something assigns it again.
void MeshRenderer::awake() {
  if (!isKnownShape(shape)) {
    log::warning("MeshRenderer on ", object() ? object()->path() : std::string("?"), ": unknown shape \"", shape,
                 "\", using \"box\"");
    shape = "box";
  }
}

bool MeshRenderer::isKnownShape(std::string_view s) {
  for (std::string_view k : kShapes)
    if (k == s) return true;
  return false;
}

void MeshRenderer::setFloat(std::string_view name, float v) {
  auto it = floats_.find(name);
  if (it != floats_.end())
    it->second = v;
  else
    floats_.emplace(std::string(name), v);
}

float MeshRenderer::getFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : fallback;
}

bool MeshRenderer::hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void MeshRenderer::setColor(std::string_view name, const Vec4& c) {
  auto it = colors_.find(name);
  if (it != colors_.end())
    it->second = c;
  else
    colors_.emplace(std::string(name), c);
}

Vec4 MeshRenderer::getColor(std::string_view name, const Vec4& fallback) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : fallback;
}

bool MeshRenderer::hasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

void MeshRenderer::setTexture(std::string_view name, std::string path) {
  auto it = textures_.find(name);
  // An empty path is never stored, so hasTexture() is true only for a property that has a path.
  if (path.empty()) {
    if (it != textures_.end()) textures_.erase(it);
  } else if (it != textures_.end()) {
    it->second = std::move(path);
  } else {
    textures_.emplace(std::string(name), std::move(path));
  }
}

// The reference leads into the map or to one shared empty string. It ends when the property is
// removed, and setTexture() changes the text behind it.
const std::string& MeshRenderer::getTexture(std::string_view name) const {
  static const std::string none;
  auto it = textures_.find(name);
  return it != textures_.end() ? it->second : none;
}

bool MeshRenderer::hasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }

void MeshRenderer::setModel(std::shared_ptr<const Model> m, std::vector<ModelPart> parts) {
  model_ = std::move(m);
  // Parts refer to meshes by index into the model, so they are dropped when there is none. The
  // test reads model_ because m has been moved from.
  parts_ = model_ ? std::move(parts) : std::vector<ModelPart>{};
}

}  // namespace eng
