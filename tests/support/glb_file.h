#pragma once
// Small glTF binaries (.glb) written by hand for the model tests and benchmarks: meshes,
// nodes, materials and PNG pictures described in glTF's own space, packed into the JSON and
// binary chunks; edit() changes the JSON before packing, to make broken files.
//
//   vtest::GlbFile f;
//   const int quad = f.addMesh(vtest::GlbFile::quad("Face"));
//   f.addNode({.name = "Face", .mesh = quad});
//   dir.write("models/face.glb", f.bytes());
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"

namespace vtest {

struct GlbRgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A PNG of w x h pixels; `at(x, y)` with y = 0 the top row.
inline std::string pngBytes(int w, int h, const std::function<GlbRgba(int, int)>& at) {
  std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const GlbRgba c = at(x, y);
      std::uint8_t* p = px.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), std::size_t(size)); },
                         &out, w, h, 4, px.data(), w * 4);
  return out;
}

class GlbFile {
 public:
  struct Mesh {
    std::string name;
    std::vector<eng::Vec3> positions;
    std::vector<eng::Vec3> normals;    // empty: none in the file
    std::vector<eng::Vec4> tangents;   // empty: none
    std::vector<eng::Vec2> uv0, uv1;   // empty: none
    std::vector<std::uint32_t> indices;  // empty: not indexed
    int indexBits = 16;                  // 8, 16 or 32
    int material = -1;
    int mode = 4;
  };
  struct Node {
    std::string name;
    int mesh = -1;
    std::vector<int> children;
    std::optional<eng::Vec3> translation;
    std::optional<eng::Vec4> rotation;  // x, y, z, w
    std::optional<eng::Vec3> scale;
  };
  struct Material {
    std::string name;
    eng::Vec4 baseColor{1.0f};
    int baseColorTexture = -1;  // textures are the images, one each, in order
    int normalTexture = -1;
    int metallicRoughnessTexture = -1;
    int occlusionTexture = -1;
    int occlusionTexCoord = 0;
    int emissiveTexture = -1;
    eng::Vec3 emissive{0.0f};
    float emissiveStrength = 1;  // written as KHR_materials_emissive_strength when not 1
    std::string alphaMode = "OPAQUE";
    bool doubleSided = false;
  };

  // A 1 x 1 square in glTF's XY plane facing glTF's +Z (its front), the picture upright
  // (glTF's v = 0 at the top), with normals, optionally tangents, and a second set of
  // coordinates in the right half of a baked picture.
  static Mesh quad(std::string name, float size = 1, bool withTangents = false) {
    Mesh m;
    m.name = std::move(name);
    const float h = size / 2;
    m.positions = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    m.normals.assign(4, {0, 0, 1});
    if (withTangents) m.tangents.assign(4, {1, 0, 0, 1});
    m.uv0 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m.uv1 = {{0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
  }

  int addMesh(Mesh m) {
    meshes_.push_back(std::move(m));
    return int(meshes_.size()) - 1;
  }
  int addNode(Node n) {
    nodes_.push_back(std::move(n));
    return int(nodes_.size()) - 1;
  }
  int addMaterial(Material m) {
    materials_.push_back(std::move(m));
    return int(materials_.size()) - 1;
  }
  // A picture stored in the binary chunk (image i is texture i).
  int addImage(std::string name, std::string bytes, std::string mime = "image/png") {
    images_.push_back({std::move(name), std::move(bytes), std::move(mime)});
    return int(images_.size()) - 1;
  }
  // The scene's root nodes (default: every node no other names as a child).
  void setRoots(std::vector<int> roots) { roots_ = std::move(roots); }
  // Changes the JSON just before it is packed.
  void edit(std::function<void(nlohmann::json&)> fn) { edits_.push_back(std::move(fn)); }

  std::string bytes() const {
    nlohmann::json j;
    std::string bin;
    build(j, bin);
    for (const auto& e : edits_) e(j);
    return pack(j.dump(), bin);
  }

  // A .glb of a JSON text and a binary chunk, as they are (for hostile files).
  static std::string pack(std::string json, std::string bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out;
    auto word = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    const std::uint32_t total = 12 + 8 + std::uint32_t(json.size()) + (bin.empty() ? 0 : 8 + std::uint32_t(bin.size()));
    word(0x46546C67);
    word(2);
    word(total);
    word(std::uint32_t(json.size()));
    word(0x4E4F534A);
    out += json;
    if (!bin.empty()) {
      word(std::uint32_t(bin.size()));
      word(0x004E4942);
      out += bin;
    }
    return out;
  }

 private:
  struct Image {
    std::string name, bytes, mime;
  };

  // Appends data to the binary chunk as a buffer view; its index.
  static int view(nlohmann::json& j, std::string& bin, const void* data, std::size_t size) {
    while (bin.size() % 4) bin += '\0';
    j["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}});
    bin.append(static_cast<const char*>(data), size);
    return int(j["bufferViews"].size()) - 1;
  }
  template <class T>
  static int accessor(nlohmann::json& j, std::string& bin, const std::vector<T>& v, const char* type, int comps) {
    std::vector<float> flat;
    for (const T& e : v)
      for (int c = 0; c < comps; ++c) flat.push_back(e[c]);
    const int bv = view(j, bin, flat.data(), flat.size() * sizeof(float));
    j["accessors"].push_back({{"bufferView", bv}, {"componentType", 5126}, {"count", v.size()}, {"type", type}});
    return int(j["accessors"].size()) - 1;
  }
  static int indexAccessor(nlohmann::json& j, std::string& bin, const std::vector<std::uint32_t>& idx, int bits) {
    std::string data;
    for (std::uint32_t i : idx) {
      if (bits == 8) data += char(std::uint8_t(i));
      else if (bits == 16) {
        const std::uint16_t s = std::uint16_t(i);
        data.append(reinterpret_cast<const char*>(&s), 2);
      } else {
        data.append(reinterpret_cast<const char*>(&i), 4);
      }
    }
    const int bv = view(j, bin, data.data(), data.size());
    const int type = bits == 8 ? 5121 : bits == 16 ? 5123 : 5125;
    j["accessors"].push_back({{"bufferView", bv}, {"componentType", type}, {"count", idx.size()}, {"type", "SCALAR"}});
    return int(j["accessors"].size()) - 1;
  }

  void build(nlohmann::json& j, std::string& bin) const {
    using nlohmann::json;
    j = json::object();
    j["asset"] = {{"version", "2.0"}};
    j["bufferViews"] = json::array();
    j["accessors"] = json::array();
    for (const Mesh& m : meshes_) {
      json attrs = json::object();
      attrs["POSITION"] = accessor(j, bin, m.positions, "VEC3", 3);
      if (!m.normals.empty()) attrs["NORMAL"] = accessor(j, bin, m.normals, "VEC3", 3);
      if (!m.tangents.empty()) attrs["TANGENT"] = accessor(j, bin, m.tangents, "VEC4", 4);
      if (!m.uv0.empty()) attrs["TEXCOORD_0"] = accessor(j, bin, m.uv0, "VEC2", 2);
      if (!m.uv1.empty()) attrs["TEXCOORD_1"] = accessor(j, bin, m.uv1, "VEC2", 2);
      json prim = {{"attributes", attrs}, {"mode", m.mode}};
      if (!m.indices.empty()) prim["indices"] = indexAccessor(j, bin, m.indices, m.indexBits);
      if (m.material >= 0) prim["material"] = m.material;
      j["meshes"].push_back({{"name", m.name}, {"primitives", json::array({prim})}});
    }
    for (const Image& im : images_) {
      const int bv = view(j, bin, im.bytes.data(), im.bytes.size());
      j["images"].push_back({{"name", im.name}, {"bufferView", bv}, {"mimeType", im.mime}});
      j["textures"].push_back({{"source", int(j["images"].size()) - 1}});
    }
    for (const Material& m : materials_) {
      json pbr = {{"baseColorFactor", {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a}}};
      if (m.baseColorTexture >= 0) pbr["baseColorTexture"] = {{"index", m.baseColorTexture}};
      if (m.metallicRoughnessTexture >= 0) pbr["metallicRoughnessTexture"] = {{"index", m.metallicRoughnessTexture}};
      json mat = {{"name", m.name}, {"pbrMetallicRoughness", pbr}, {"alphaMode", m.alphaMode}, {"doubleSided", m.doubleSided},
                  {"emissiveFactor", {m.emissive.r, m.emissive.g, m.emissive.b}}};
      if (m.normalTexture >= 0) mat["normalTexture"] = {{"index", m.normalTexture}};
      if (m.occlusionTexture >= 0) mat["occlusionTexture"] = {{"index", m.occlusionTexture}, {"texCoord", m.occlusionTexCoord}};
      if (m.emissiveTexture >= 0) mat["emissiveTexture"] = {{"index", m.emissiveTexture}};
      if (m.emissiveStrength != 1)
        mat["extensions"] = {{"KHR_materials_emissive_strength", {{"emissiveStrength", m.emissiveStrength}}}};
      j["materials"].push_back(mat);
    }
    std::vector<bool> child(nodes_.size(), false);
    for (const Node& n : nodes_) {
      json node = {{"name", n.name}};
      if (n.mesh >= 0) node["mesh"] = n.mesh;
      if (!n.children.empty()) node["children"] = n.children;
      if (n.translation) node["translation"] = {n.translation->x, n.translation->y, n.translation->z};
      if (n.rotation) node["rotation"] = {n.rotation->x, n.rotation->y, n.rotation->z, n.rotation->w};
      if (n.scale) node["scale"] = {n.scale->x, n.scale->y, n.scale->z};
      for (int c : n.children)
        if (c >= 0 && std::size_t(c) < child.size()) child[std::size_t(c)] = true;
      j["nodes"].push_back(node);
    }
    std::vector<int> roots = roots_;
    if (roots.empty())
      for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (!child[i]) roots.push_back(int(i));
    j["scenes"] = json::array({{{"nodes", roots}}});
    j["scene"] = 0;
    if (!bin.empty()) j["buffers"] = json::array({{{"byteLength", bin.size()}}});
  }

  std::vector<Mesh> meshes_;
  std::vector<Node> nodes_;
  std::vector<Material> materials_;
  std::vector<Image> images_;
  std::vector<int> roots_;
  std::vector<std::function<void(nlohmann::json&)>> edits_;
};

}  // namespace vtest
