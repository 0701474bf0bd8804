/*
 * Turns the bytes of a .glb file into a Model in the engine's space. load() tests the size and the
 * framing, lets tinygltf parse with callbacks that keep pictures undecoded and open no files, then
 * has a Reader copy the result over. Faults that leave the file unreadable end in
 * ModelLoad::failure; smaller ones are noted in Model::problems and the part is left out or
 * replaced. The Reader's steps build on each other: materials look at the images, meshes at the
 * materials, nodes at the meshes.
 */
#include "engine/render/model_loader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/render/model_gltf_mesh.h"
#include "engine/render/model_image.h"

namespace eng {
namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"

std::uint32_t word(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;  // little-endian, as the machines the game runs on
}

// The first line of a text (tinygltf's messages end in newlines).
std::string firstLine(std::string s) {
  if (auto nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
  return s.empty() ? std::string("unreadable") : s;
}

// Why the bytes are no glTF binary that tinygltf may be given, or "".
std::string glbProblem(const std::string& b) {
  // 20 bytes are the 12-byte header and the 8-byte head of the first chunk, so the words read
  // below all lie inside.
  if (b.size() < 20 || word(b, 0) != kGlbMagic) return "not a glTF binary (.glb) file";
  if (word(b, 4) != 2) return "a glTF binary of version " + std::to_string(word(b, 4)) + ", not 2";
  if (word(b, 8) > b.size()) return "a glTF binary cut short (it says " + std::to_string(word(b, 8)) + " bytes)";
  const std::uint32_t jsonLength = word(b, 12);
  // Also bounds the scan below: the JSON starts at 20 and must end inside the file.
  if (word(b, 16) != kJsonChunk || jsonLength > b.size() - 20) return "a glTF binary without its JSON part";
  // tinygltf's JSON reader is given nothing nested deeper than a glTF file needs.
  int depth = 0;
  // Brackets inside strings must not count: in {"a[":[1]} the depth reaches 2, not 3. An escaped
  // quote does not end the string.
  bool inString = false, escaped = false;
  for (std::size_t i = 20; i < 20 + std::size_t(jsonLength); ++i) {
    const char c = b[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > ModelLoader::kMaxJsonDepth)
        return "its JSON nests deeper than " + std::to_string(ModelLoader::kMaxJsonDepth) + " levels";
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return {};
}

// Pictures written into the JSON as data URIs arrive here decoded; pictures in buffer views
// are read afterwards, checked (tinygltf does not check those views before handing them on).
struct ImageBytes {
  std::map<int, std::string> fromUri;
};

// Always returns true, so a picture does not fail the whole load here; the Reader reports what is
// unusable. `index` is the image's place in the glTF list, by which images() finds the bytes
// again.
bool keepImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
               const unsigned char* bytes, int size, void* user) {
  if (image->bufferView < 0 && bytes && size > 0)
    static_cast<ImageBytes*>(user)->fromUri[index].assign(reinterpret_cast<const char*>(bytes), std::size_t(size));
  return true;
}

// No file outside the model is ever read or written.
bool noFile(const std::string&, void*) { return false; }
std::string sameName(const std::string& path, void*) { return path; }
bool noRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "the file " + path + " lies outside the model, which the game does not read\n";
  return false;
}
bool noWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are not written\n";
  return false;
}

ModelWrap wrapOf(int gl) {
  switch (gl) {
    case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE: return ModelWrap::ClampToEdge;
    case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT: return ModelWrap::MirroredRepeat;
    default: return ModelWrap::Repeat;
  }
}

// Used before each clamp, since std::clamp lets a NaN through.
float finiteOr(double v, float fallback) { return std::isfinite(v) ? float(v) : fallback; }

// Copies one parsed glTF file into one Model, both held by reference. Images, materials and nodes
// keep their glTF numbers, so an entry is added even for a broken picture; primitives may be left
// out, so meshes are renumbered and meshPrimitives_ leads from the old numbers to the new. Call
// the public methods in the order load() does.
class Reader {
 public:
  Reader(const tinygltf::Model& g, Model& m) : g_(g), m_(m) {}

  void images(const ImageBytes& fromUri) {
    for (std::size_t i = 0; i < g_.images.size(); ++i) {
      const tinygltf::Image& gi = g_.images[i];
      ModelImage img;
      img.name = gi.name.empty() ? "image " + std::to_string(i) : gi.name;
      std::string why;
      if (gi.bufferView >= 0) {
        if (!gltfBufferViewBytes(g_, gi.bufferView, img.bytes, why)) img.bytes.clear();
      } else if (auto it = fromUri.fromUri.find(int(i)); it != fromUri.fromUri.end()) {
        img.bytes = it->second;
      } else {
        why = "it lies outside the model file, which the game does not read";
      }
      // Runs only if the bytes were found. On failure they are emptied, and the picture stays in
      // the list as an entry without data.
      if (why.empty() && !inspectModelImage(img.bytes, img.width, img.height, why)) img.bytes.clear();
      if (!why.empty()) problem("picture \"" + img.name + "\": " + why + "; drawn without it");
      m_.images.push_back(std::move(img));
    }
  }

  void materials() {
    for (std::size_t i = 0; i < g_.materials.size(); ++i) {
      const tinygltf::Material& gm = g_.materials[i];
      ModelMaterial mat;
      mat.name = gm.name.empty() ? "material " + std::to_string(i) : gm.name;
      const std::string at = "material \"" + mat.name + "\"";
      const auto& pbr = gm.pbrMetallicRoughness;
      for (int c = 0; c < 4 && c < int(pbr.baseColorFactor.size()); ++c)
        mat.baseColorFactor[c] = std::clamp(finiteOr(pbr.baseColorFactor[std::size_t(c)], 1), 0.0f, 1.0f);
      mat.baseColor = map(pbr.baseColorTexture.index, pbr.baseColorTexture.texCoord, at + ": base colour");
      mat.metallic = std::clamp(finiteOr(pbr.metallicFactor, 1), 0.0f, 1.0f);
      mat.roughness = std::clamp(finiteOr(pbr.roughnessFactor, 1), 0.0f, 1.0f);
      mat.metallicRoughness =
          map(pbr.metallicRoughnessTexture.index, pbr.metallicRoughnessTexture.texCoord, at + ": metallic-roughness");
      mat.normal = map(gm.normalTexture.index, gm.normalTexture.texCoord, at + ": normal map");
      mat.normalScale = finiteOr(gm.normalTexture.scale, 1);
      mat.occlusion = map(gm.occlusionTexture.index, gm.occlusionTexture.texCoord, at + ": occlusion");
      mat.occlusionStrength = std::clamp(finiteOr(gm.occlusionTexture.strength, 1), 0.0f, 1.0f);
      mat.emission = map(gm.emissiveTexture.index, gm.emissiveTexture.texCoord, at + ": emission");
      for (int c = 0; c < 3 && c < int(gm.emissiveFactor.size()); ++c)
        mat.emissionFactor[c] = std::max(0.0f, finiteOr(gm.emissiveFactor[std::size_t(c)], 0));
      if (auto ext = gm.extensions.find("KHR_materials_emissive_strength"); ext != gm.extensions.end()) {
        const tinygltf::Value& s = ext->second.Get("emissiveStrength");
        // Multiplies the factor set above, so it has to come after it: (1, 0.5, 0) at strength 4
        // becomes (4, 2, 0).
        if (s.IsNumber()) mat.emissionFactor *= std::max(0.0f, finiteOr(s.GetNumberAsDouble(), 1));
      }
      if (gm.alphaMode == "MASK") mat.alphaMode = ModelAlphaMode::Mask;
      else if (gm.alphaMode == "BLEND") mat.alphaMode = ModelAlphaMode::Blend;
      else if (gm.alphaMode != "OPAQUE") problem(at + ": unknown alpha mode \"" + gm.alphaMode + "\"; drawn opaque");
      mat.alphaCutoff = std::clamp(finiteOr(gm.alphaCutoff, 0.5f), 0.0f, 1.0f);
      mat.doubleSided = gm.doubleSided;
      m_.materials.push_back(std::move(mat));
    }
  }

  void meshes() {
    // One budget for all meshes of the file. A primitive that goes over it is left out, and a
    // later, smaller one may still fit.
    ModelBudget budget{ModelLoader::kMaxVertices, ModelLoader::kMaxIndices};
    meshPrimitives_.resize(g_.meshes.size());
    for (std::size_t i = 0; i < g_.meshes.size(); ++i) {
      const tinygltf::Mesh& gm = g_.meshes[i];
      const std::string name = gm.name.empty() ? "mesh " + std::to_string(i) : gm.name;
      for (std::size_t k = 0; k < gm.primitives.size(); ++k) {
        const tinygltf::Primitive& p = gm.primitives[k];
        const std::string at = "mesh \"" + name + "\"" + (gm.primitives.size() > 1 ? ", part " + std::to_string(k) : "");
        ModelMesh mesh;
        mesh.name = name;
        std::string why;
        if (!readGltfPrimitive(g_, p, mesh, budget, why)) {
          problem(at + ": " + why + "; left out");
          continue;
        }
        // The cast keeps the comparison signed, so -1 (no material) stays -1 instead of turning
        // into a huge number.
        if (p.material >= int(m_.materials.size())) problem(at + ": material " + std::to_string(p.material) + " does not exist");
        mesh.material = p.material < int(m_.materials.size()) ? p.material : -1;
        // Taken before the push, so it is the number the mesh is about to get. If the first of two
        // primitives is left out, the second is recorded as mesh 0 of a model still empty.
        meshPrimitives_[i].push_back(int(m_.meshes.size()));
        m_.meshes.push_back(std::move(mesh));
      }
    }
    if (m_.meshes.empty()) problem("holds no mesh that can be drawn");
  }

  void nodes() {
    if (g_.nodes.size() > ModelLoader::kMaxNodes) {
      problem("holds " + std::to_string(g_.nodes.size()) + " nodes, more than " +
              std::to_string(ModelLoader::kMaxNodes) + "; only the first are read");
    }
    const std::size_t count = std::min(g_.nodes.size(), ModelLoader::kMaxNodes);
    // The nodes are all made before they are linked, as a child may come later in the list than
    // its parent.
    m_.nodes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const tinygltf::Node& gn = g_.nodes[i];
      ModelNode& n = m_.nodes[i];
      n.name = gn.name.empty() ? "node " + std::to_string(i) : gn.name;
      n.local = localMatrix(gn, n.name);
      if (gn.mesh >= 0 && std::size_t(gn.mesh) < meshPrimitives_.size()) n.meshes = meshPrimitives_[std::size_t(gn.mesh)];
      else if (gn.mesh >= 0) problem("node \"" + n.name + "\": mesh " + std::to_string(gn.mesh) + " does not exist");
    }
    // Only the first parent that names a child gets it, so a node ends up with one parent at most,
    // which breakCycles() relies on. Children past the node limit count as not existing.
    for (std::size_t i = 0; i < count; ++i)
      for (int c : g_.nodes[i].children) {
        const std::string at = "node \"" + m_.nodes[i].name + "\": child " + std::to_string(c);
        if (c < 0 || std::size_t(c) >= count) problem(at + " does not exist");
        else if (std::size_t(c) == i) problem(at + " is the node itself; left out");
        else if (m_.nodes[std::size_t(c)].parent >= 0) problem(at + " has another parent already; left out");
        else {
          m_.nodes[std::size_t(c)].parent = int(i);
          m_.nodes[i].children.push_back(c);
        }
      }
    // Before roots(): a closed ring has no node without a parent, so it could not be reached from
    // any root. The cut gives it one.
    breakCycles();
    roots();
  }

  void extensions() {
    for (const std::string& e : g_.extensionsRequired)
      if (e != "KHR_materials_emissive_strength")
        problem("needs the glTF extension " + e + ", which the game does not read; drawn without it");
  }

 private:
  void problem(const std::string& what) { m_.problems.push_back(what); }

  // Resolves a texture number to a picture, a coordinate set and wrap modes. Returns a default
  // ModelMap when a link in the chain is missing. Picture numbers can be used as they are because
  // images() made one entry for each glTF image.
  ModelMap map(int texture, int texCoord, const std::string& at) {
    ModelMap out;
    if (texture < 0) return out;
    if (std::size_t(texture) >= g_.textures.size()) {
      problem(at + ": texture " + std::to_string(texture) + " does not exist");
      return out;
    }
    const tinygltf::Texture& t = g_.textures[std::size_t(texture)];
    if (t.source < 0 || std::size_t(t.source) >= m_.images.size()) {
      problem(at + ": texture " + std::to_string(texture) + " has no picture");
      return out;
    }
    if (!m_.images[std::size_t(t.source)].usable()) return out;  // said with the picture
    if (texCoord != 0 && texCoord != 1) {
      problem(at + ": texture coordinates " + std::to_string(texCoord) + " (the game reads sets 0 and 1); set 0 used");
      texCoord = 0;
    }
    out.image = t.source;
    out.texCoord = texCoord;
    if (t.sampler >= 0 && std::size_t(t.sampler) < g_.samplers.size()) {
      out.wrapS = wrapOf(g_.samplers[std::size_t(t.sampler)].wrapS);
      out.wrapT = wrapOf(g_.samplers[std::size_t(t.sampler)].wrapT);
    }
    return out;
  }

  // The node's transform in the engine's space: S M S with S the mirror along Z.
  Mat4 localMatrix(const tinygltf::Node& gn, const std::string& name) {
    Mat4 m(1.0f);
    if (gn.matrix.size() == 16) {
      // glTF lists matrices column by column, as glm stores them: numbers 12 to 14 are the
      // translation and land in m[3].
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = float(gn.matrix[std::size_t(c * 4 + r)]);
    } else {
      Vec3 t(0.0f), s(1.0f);
      Quat q(1, 0, 0, 0);
      if (gn.translation.size() == 3) t = Vec3(gn.translation[0], gn.translation[1], gn.translation[2]);
      if (gn.scale.size() == 3) s = Vec3(gn.scale[0], gn.scale[1], gn.scale[2]);
      // glTF writes x, y, z, w while this constructor takes w first. Normalised because
      // mat4_cast() gives a pure rotation only for unit length.
      if (gn.rotation.size() == 4) q = glm::normalize(Quat(float(gn.rotation[3]), float(gn.rotation[0]),
                                                           float(gn.rotation[1]), float(gn.rotation[2])));
      m = glm::translate(Mat4(1.0f), t) * glm::mat4_cast(q) * glm::scale(Mat4(1.0f), s);
    }
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (!std::isfinite(m[c][r])) {
          problem("node \"" + name + "\": its transform is not made of finite numbers; left in place");
          return Mat4(1.0f);
        }
    // Vertices have their z negated, so the transform is mirrored on both sides: a translation of
    // (1, 2, 3) becomes (1, 2, -3). In a chain of nodes the inner mirrors cancel, as mirroring
    // twice changes nothing.
    const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    return mirror * m * mirror;
  }

  // Every node has one parent at most; a chain of parents that comes back to itself is
  // broken where it closes.
  void breakCycles() {
    // Climbs from each node to its root or to a node already seen. For nodes 0 and 1 that are each
    // other's parents, the climb from 0 takes in 0 and 1 and meets 0 again, still in state 1; 0 is
    // cut from 1 and remains the parent of 1.
    std::vector<std::uint8_t> state(m_.nodes.size(), 0);  // 0 not seen, 1 on the way up, 2 done
    std::vector<int> chain;
    for (std::size_t start = 0; start < m_.nodes.size(); ++start) {
      chain.clear();
      int n = int(start);
      while (n >= 0 && state[std::size_t(n)] == 0) {
        state[std::size_t(n)] = 1;
        chain.push_back(n);
        n = m_.nodes[std::size_t(n)].parent;
      }
      // State 1 can only be a node of this very chain, as earlier chains were set to 2; meeting a
      // 2 means that the way up is already known to end.
      if (n >= 0 && state[std::size_t(n)] == 1) {
        ModelNode& child = m_.nodes[std::size_t(n)];
        ModelNode& parent = m_.nodes[std::size_t(child.parent)];
        problem("node \"" + child.name + "\" lies below itself; cut from \"" + parent.name + "\"");
        std::erase(parent.children, n);
        child.parent = -1;
      }
      for (int c : chain) state[std::size_t(c)] = 2;
    }
  }

  // Without scenes the nodes that have no parent are the roots; otherwise only those that the
  // chosen scene lists.
  void roots() {
    if (g_.scenes.empty()) {
      for (std::size_t i = 0; i < m_.nodes.size(); ++i)
        if (m_.nodes[i].parent < 0) m_.roots.push_back(int(i));
      return;
    }
    // A missing or wrong default scene means the first one.
    const std::size_t s = g_.defaultScene >= 0 && std::size_t(g_.defaultScene) < g_.scenes.size() ? std::size_t(g_.defaultScene) : 0;
    for (int n : g_.scenes[s].nodes) {
      // A node with a parent is reached through that parent, and as a root it would be there
      // twice. Repeated entries are dropped silently.
      if (n < 0 || std::size_t(n) >= m_.nodes.size()) problem("the scene's node " + std::to_string(n) + " does not exist");
      else if (m_.nodes[std::size_t(n)].parent >= 0) problem("the scene's node \"" + m_.nodes[std::size_t(n)].name + "\" has a parent; left out");
      else if (std::find(m_.roots.begin(), m_.roots.end(), n) == m_.roots.end()) m_.roots.push_back(n);
    }
  }

  const tinygltf::Model& g_;
  Model& m_;
  std::vector<std::vector<int>> meshPrimitives_;  // the ModelMeshes of each glTF mesh
};

}  // namespace

// Returns either a model or a failure, never both. A model can still hold no mesh at all; its
// problems then say so.
ModelLoad ModelLoader::load(const std::string& bytes, const std::string& name, const std::string& where) {
  ModelLoad out;
  if (bytes.size() > kMaxFileBytes) {
    out.failure = "a file of " + std::to_string(bytes.size()) + " bytes, more than a model may have (" +
                  std::to_string(kMaxFileBytes >> 20) + " MB)";
    return out;
  }
  if (std::string why = glbProblem(bytes); !why.empty()) {
    out.failure = std::move(why);
    return out;
  }
  tinygltf::Model g;
  ImageBytes fromUri;
  std::string err, warn;
  bool ok = false;
  try {
    tinygltf::TinyGLTF gltf;
    gltf.SetImageLoader(keepImage, &fromUri);
    gltf.SetFsCallbacks(tinygltf::FsCallbacks{noFile, sameName, noRead, noWrite, nullptr});
    ok = gltf.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size()), "");
  } catch (const std::exception& e) {
    err = e.what();
  } catch (...) {
    err = "unreadable";
  }
  if (!ok) {
    out.failure = "not a usable glTF file: " + firstLine(err);
    return out;
  }
  auto m = std::make_shared<Model>();
  m->name = name;
  m->where = where;
  // One problem for each line that is not empty: two lines with an empty one between them give two
  // problems.
  for (std::size_t start = 0; start < warn.size();) {
    std::size_t end = warn.find('\n', start);
    if (end == std::string::npos) end = warn.size();
    if (end > start) m->problems.push_back("glTF: " + warn.substr(start, end - start));
    start = end + 1;
  }
  Reader r(g, *m);
  r.extensions();
  r.images(fromUri);
  r.materials();
  r.meshes();
  r.nodes();
  out.model = std::move(m);
  return out;
}

}  // namespace eng
