#pragma once
// A model read from a glTF 2.0 binary (.glb), on the CPU and in the engine's space: meshes,
// the node tree, materials and the pictures they use. Loaded once per file (ModelLibrary) and
// shared by every renderer that draws it; never changed after loading.
//
// Space. glTF is right-handed with +Y up and its assets' fronts toward +Z; the engine is
// left-handed (+X right, +Y up, +Z forward). A model is mirrored along Z on loading:
// engine (x, y, z) = glTF (x, y, -z), which is Blender's (x, z, y). So what faces Blender's
// front view (looking along +Y, +X right, +Z up) faces a camera looking along +Z here, with
// +X right and +Y up, and glTF's front (+Z) faces -Z, the camera. Triangles are turned so
// that cross(b - a, c - a) points out of the surface (as the built-in shapes are), and
// texture coordinates are turned so that (0, 0) is a picture's bottom-left corner (glTF's
// top-left): v = 1 - v_glTF, for both sets.
//
// Tangents: `tangent.xyz` runs along +u; bitangent = cross(normal, tangent.xyz) * tangent.w
// runs along +v (up in the picture). A normal map's texel n (in [-1, 1]) is
//   normalize(tangent * n.x + bitangent * n.y + normal * n.z)
// with green pointing up the picture, as glTF's normal maps are made. Meshes without
// tangents get them computed from the first texture coordinates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace eng {

struct ModelVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec4 tangent{1.0f, 0.0f, 0.0f, 1.0f};
  Vec2 uv0{0.0f};
  Vec2 uv1{0.0f};  // the second set (baked light); uv0 when the mesh has none
};

// An axis-aligned box; empty while lo > hi.
struct ModelBounds {
  Vec3 lo{INFINITY};
  Vec3 hi{-INFINITY};
  bool empty() const { return lo.x > hi.x; }
  void add(const Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  void add(const ModelBounds& b) {
    lo = glm::min(lo, b.lo);
    hi = glm::max(hi, b.hi);
  }
  // The box around this one carried by `m`.
  ModelBounds transformed(const Mat4& m) const;
};

// A run of a mesh's triangles and the box around them: the ray casts skip whole runs.
struct ModelTriangleRun {
  ModelBounds bounds;
  std::uint32_t firstTriangle = 0;
  std::uint32_t triangles = 0;
};

// One drawable piece: a glTF mesh primitive, with one material.
struct ModelMesh {
  std::string name;  // its glTF mesh's name ("Face"), or "mesh N"
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, each index < vertices.size()
  int material = -1;                   // into Model::materials; -1: the default material
  ModelBounds bounds;
  std::vector<ModelTriangleRun> runs;
  bool authoredTangents = false;
  bool hasUv1 = false;

  std::size_t triangleCount() const { return indices.size() / 3; }
  // Fills bounds and runs from the vertices and indices.
  void computeBounds();
  // Smooth normals from the triangles (area-weighted) for every vertex.
  void computeNormals();
  // Tangents from positions, normals and uv0, for every vertex.
  void computeTangents();
};

enum class ModelWrap : std::uint8_t { Repeat, ClampToEdge, MirroredRepeat };

// A picture of the file as it is stored there (PNG or JPEG); decoded when it is drawn.
struct ModelImage {
  std::string name;   // its glTF name, or "image N"
  std::string bytes;  // empty when the picture was refused (see Model::problems)
  int width = 0, height = 0;
  bool usable() const { return !bytes.empty() && width > 0 && height > 0; }
};

// A material's use of a picture.
struct ModelMap {
  int image = -1;    // into Model::images; -1: none
  int texCoord = 0;  // 0: uv0, 1: uv1
  ModelWrap wrapS = ModelWrap::Repeat, wrapT = ModelWrap::Repeat;
  bool present() const { return image >= 0; }
};

enum class ModelAlphaMode : std::uint8_t { Opaque, Mask, Blend };

struct ModelMaterial {
  std::string name;
  Vec4 baseColorFactor{1.0f};
  ModelMap baseColor;  // sRGB
  ModelMap normal;     // linear
  float normalScale = 1;
  ModelMap metallicRoughness;  // linear: roughness in green, metal in blue
  float metallic = 1, roughness = 1;
  ModelMap occlusion;  // linear, red; baked light and occlusion, usually on uv1
  float occlusionStrength = 1;
  ModelMap emission;   // sRGB
  Vec3 emissionFactor{0.0f};  // with KHR_materials_emissive_strength multiplied in
  ModelAlphaMode alphaMode = ModelAlphaMode::Opaque;
  float alphaCutoff = 0.5f;
  bool doubleSided = false;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Mat4 local{1.0f};        // relative to its parent
  std::vector<int> meshes;  // into Model::meshes: its glTF mesh's primitives
};

// A mesh placed by the node tree: where it is drawn relative to what draws it.
struct ModelPart {
  int mesh = 0;
  int node = 0;
  Mat4 matrix{1.0f};
};

struct Model {
  std::string name;   // as the scene names it: "models/ch14/clock.glb"
  std::string where;  // the file or pack entry it was read from
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the nodes of its scene, in order
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  // What could not be read and was left out (a mesh, a picture, ...), each naming it.
  std::vector<std::string> problems;

  // The first node of that name, or -1.
  int findNode(std::string_view nodeName) const;
  // The meshes of `node` and of every node below it, placed relative to `node` (whose own
  // transform is left out: the object that draws it stands in for it); node -1: the whole
  // file, its roots placed by their own transforms. Nodes in `skip` are left out with
  // everything below them.
  std::vector<ModelPart> parts(int node, const std::vector<int>& skip = {}) const;
  // Whether `node` lies below `above` (not itself); above -1: every node does.
  bool isBelow(int node, int above) const;
  // The material of a mesh, or a plain white one.
  const ModelMaterial& materialOf(const ModelMesh& mesh) const;
  // Bytes held: vertices, indices, runs, pictures as stored.
  std::size_t memoryBytes() const;
  std::size_t triangleCount() const;
};

}  // namespace eng
