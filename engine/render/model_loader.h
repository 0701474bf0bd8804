#pragma once
// Reads a glTF 2.0 binary (.glb) into a Model (model.h), with tinygltf: meshes, the node tree
// (names, transforms), materials (base colour, normal, metallic-roughness, occlusion and
// emission maps and factors, alpha mode, double-sidedness) and the PNG/JPEG pictures stored in
// the file. Everything must be inside the file: pictures or buffers in other files are not
// read. Skins, animations, morph targets and cameras are not read (objects are moved by the
// game's own animations).
//
// Hostile or broken files cost no more than their size and never crash: every accessor is
// checked against its buffer and every index against its mesh, the node tree against cycles
// and nodes with two parents, and a whole model holds at most kMaxVertices vertices and
// kMaxIndices indices. What cannot be used is left out with a problem naming it (a mesh, a
// picture larger than kMaxModelTextureSize on a side, a texture that does not exist), and
// the rest loads; a file that is no glTF binary at all gives no model and says why.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/model.h"

namespace eng {

struct ModelLoad {
  std::shared_ptr<Model> model;  // null when the file gave nothing usable
  std::string failure;           // why not, when it did not
};

class ModelLoader {
 public:
  // Bigger files are refused before they are parsed (a pack entry holds at most 16 MB).
  static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
  static constexpr std::size_t kMaxVertices = 1'000'000;
  static constexpr std::size_t kMaxIndices = 6'000'000;
  static constexpr std::size_t kMaxNodes = 65'536;
  // Nesting of the file's JSON (glTF itself needs about 8).
  static constexpr int kMaxJsonDepth = 64;

  // `name` is the model's name in the scenes, `where` the file or pack entry (both go into
  // the model and its problems).
  static ModelLoad load(const std::string& bytes, const std::string& name, const std::string& where);
};

}  // namespace eng
