/*
 * Turns one glTF primitive into a mesh in the engine's space. Accessors go through elementsOf(),
 * which resolves them to a checked pointer, stride and count in an Elements; component() and
 * indexAt() then read from that without checks of their own. readGltfPrimitive() settles the
 * vertex count from POSITION, holds the other attributes and the indices to it, makes a plain
 * triangle list and only then converts the vertices. The shared ModelBudget is charged at the end,
 * so a primitive that fails uses up none of it.
 */
#include "engine/render/model_gltf_mesh.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace eng {
namespace {

// An accessor's elements where they lie in their buffer, checked to lie inside it.
struct Elements {
  const unsigned char* base = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
  int componentType = 0;
  int componentSize = 0;
  int components = 0;
  bool normalized = false;
};

// Returns 0 for types that are not read, such as doubles, which elementsOf() turns into an error.
int componentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

int componentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;
  }
}

// The bytes [offset, offset + length) of a buffer view, checked; false with why.
bool viewRange(const tinygltf::Model& g, int view, const unsigned char*& start, std::size_t& length, std::string& why) {
  if (view < 0 || std::size_t(view) >= g.bufferViews.size()) {
    why = "buffer view " + std::to_string(view) + " does not exist";
    return false;
  }
  const tinygltf::BufferView& bv = g.bufferViews[std::size_t(view)];
  if (bv.buffer < 0 || std::size_t(bv.buffer) >= g.buffers.size()) {
    why = "buffer view " + std::to_string(view) + " names no buffer";
    return false;
  }
  const std::vector<unsigned char>& data = g.buffers[std::size_t(bv.buffer)].data;
  // Compares by subtraction, as offset + length could overflow. With 100 bytes of data and an
  // offset of 90, a length of 20 is more than the 10 left and is refused.
  if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset) {
    why = "buffer view " + std::to_string(view) + " reaches past the end of its buffer";
    return false;
  }
  start = data.data() + bv.byteOffset;
  length = bv.byteLength;
  return true;
}

// Fills e for accessor `index`, or returns false with why. On failure e may be partly filled, so
// callers must not read through it.
bool elementsOf(const tinygltf::Model& g, int index, Elements& e, std::string& why) {
  if (index < 0 || std::size_t(index) >= g.accessors.size()) {
    why = "accessor " + std::to_string(index) + " does not exist";
    return false;
  }
  const tinygltf::Accessor& a = g.accessors[std::size_t(index)];
  const std::string name = "accessor " + std::to_string(index);
  if (a.sparse.isSparse) {
    why = name + " is sparse, which the game does not read";
    return false;
  }
  e.componentType = a.componentType;
  e.componentSize = componentSize(a.componentType);
  e.components = componentCount(a.type);
  if (!e.componentSize || !e.components) {
    why = name + " has an unknown type";
    return false;
  }
  const unsigned char* start = nullptr;
  std::size_t length = 0;
  if (!viewRange(g, a.bufferView, start, length, why)) {
    why = name + ": " + why;
    return false;
  }
  const std::size_t element = std::size_t(e.componentSize) * std::size_t(e.components);
  const std::size_t viewStride = g.bufferViews[std::size_t(a.bufferView)].byteStride;
  // A view stride of 0 means tightly packed elements; three floats then lie 12 bytes apart.
  e.stride = viewStride ? viewStride : element;
  e.count = a.count;
  e.normalized = a.normalized;
  if (e.stride < element) {
    why = name + ": its view's stride is smaller than one element";
    return false;
  }
  // The last element needs only its own bytes, not a whole stride: three 12-byte elements at
  // stride 16 need 2 * 16 + 12 = 44 bytes. The division comes first so that the product after it
  // cannot overflow, and the stride is at least one element here, so never 0. With no elements
  // count - 1 would wrap.
  if (e.count > 0) {
    const bool fits = a.byteOffset <= length && (e.count - 1) <= (length - a.byteOffset) / e.stride &&
                      a.byteOffset + (e.count - 1) * e.stride + element <= length;
    if (!fits) {
      why = name + " reaches past the end of its buffer view";
      return false;
    }
  }
  e.base = start + a.byteOffset;
  return true;
}

// Copies the bytes, since p need not be aligned for T and could not be read through a cast pointer
// then.
template <class T>
T readAt(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Component `c` of element `i` as a float (normalised integers mapped as glTF says).
float component(const Elements& e, std::size_t i, int c) {
  const unsigned char* p = e.base + i * e.stride + std::size_t(c) * std::size_t(e.componentSize);
  switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return readAt<float>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return e.normalized ? float(*p) / 255.0f : float(*p);
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const float v = float(readAt<std::int8_t>(p));
      // Signed types have one value more below zero: -128 / 127 is about -1.008, which is held to
      // -1.
      return e.normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      const float v = float(readAt<std::uint16_t>(p));
      return e.normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      const float v = float(readAt<std::int16_t>(p));
      return e.normalized ? std::max(v / 32767.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return float(readAt<std::uint32_t>(p));
    default: return 0;
  }
}

// Reads an index whole instead of through a float, which cannot hold every integer above 2^24. The
// default case is the 32-bit type, as readGltfPrimitive() lets only the three unsigned types
// through.
std::uint32_t indexAt(const Elements& e, std::size_t i) {
  const unsigned char* p = e.base + i * e.stride;
  switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return readAt<std::uint16_t>(p);
    default: return readAt<std::uint32_t>(p);
  }
}

// An optional attribute of the primitive with `components` components and one element per
// vertex: null when absent, false with why when it is there but unusable.
bool attribute(const tinygltf::Model& g, const tinygltf::Primitive& p, const char* name, int components,
               std::size_t vertices, Elements& e, bool& present, std::string& why) {
  // Stays false for an absent attribute, which still returns true: callers look at `present`
  // before they read e.
  present = false;
  auto it = p.attributes.find(name);
  if (it == p.attributes.end()) return true;
  if (!elementsOf(g, it->second, e, why)) {
    why = std::string(name) + ": " + why;
    return false;
  }
  if (e.components != components) {
    why = std::string(name) + " has " + std::to_string(e.components) + " components, not " + std::to_string(components);
    return false;
  }
  // readGltfPrimitive() reads the attributes with the same vertex number, so a shorter one would
  // be read past its end.
  if (e.count != vertices) {
    why = std::string(name) + " has " + std::to_string(e.count) + " elements for " + std::to_string(vertices) + " vertices";
    return false;
  }
  present = true;
  return true;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The triangles of the primitive's index list, in glTF's winding.
bool triangles(const std::vector<std::uint32_t>& list, int mode, std::vector<std::uint32_t>& out, std::string& why) {
  out.clear();
  switch (mode) {
    case TINYGLTF_MODE_TRIANGLES:
      // Left-over indices are dropped: 8 give two triangles, from the first 6.
      out.assign(list.begin(), list.begin() + std::ptrdiff_t(list.size() / 3 * 3));
      return true;
    case TINYGLTF_MODE_TRIANGLE_STRIP:
      // Every second triangle of a strip runs the other way round, so its last two corners are
      // swapped: 0 1 2 3 gives (0, 1, 2) and (1, 3, 2). The bound is written i + 2 < size because
      // size - 2 would wrap for a short list.
      for (std::size_t i = 0; i + 2 < list.size(); ++i) {
        const bool odd = i % 2;
        out.insert(out.end(), {list[i], list[i + (odd ? 2 : 1)], list[i + (odd ? 1 : 2)]});
      }
      return true;
    case TINYGLTF_MODE_TRIANGLE_FAN:
      // The triangles of a fan share the first vertex: 0 1 2 3 gives (1, 2, 0) and (2, 3, 0).
      for (std::size_t i = 1; i + 1 < list.size(); ++i) out.insert(out.end(), {list[i], list[i + 1], list[0]});
      return true;
    default:
      why = "draws points or lines (mode " + std::to_string(mode) + "), which the game does not draw";
      return false;
  }
}

}  // namespace

bool gltfBufferViewBytes(const tinygltf::Model& g, int view, std::string& bytes, std::string& why) {
  const unsigned char* start = nullptr;
  std::size_t length = 0;
  if (!viewRange(g, view, start, length, why)) return false;
  bytes.assign(reinterpret_cast<const char*>(start), length);
  return true;
}

bool readGltfPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& p, ModelMesh& out, ModelBudget& budget,
                       std::string& why) {
  out.vertices.clear();
  out.indices.clear();
  auto pos = p.attributes.find("POSITION");
  if (pos == p.attributes.end()) {
    why = "has no POSITION";
    return false;
  }
  Elements positions;
  if (!elementsOf(g, pos->second, positions, why)) {
    why = "POSITION: " + why;
    return false;
  }
  if (positions.components != 3) {
    why = "POSITION has " + std::to_string(positions.components) + " components, not 3";
    return false;
  }
  const std::size_t n = positions.count;
  if (n == 0) {
    why = "has no vertices";
    return false;
  }
  // Checked before anything is allocated for the vertices; the second limit is there because
  // indices are 32-bit.
  if (n > budget.vertices || n > std::numeric_limits<std::uint32_t>::max()) {
    why = "holds more vertices than a model may (" + std::to_string(n) + ")";
    return false;
  }
  Elements normals, tangents, uv0, uv1;
  bool hasNormals = false, hasTangents = false, hasUv0 = false, hasUv1 = false;
  if (!attribute(g, p, "NORMAL", 3, n, normals, hasNormals, why) ||
      !attribute(g, p, "TANGENT", 4, n, tangents, hasTangents, why) ||
      !attribute(g, p, "TEXCOORD_0", 2, n, uv0, hasUv0, why) || !attribute(g, p, "TEXCOORD_1", 2, n, uv1, hasUv1, why))
    return false;

  std::vector<std::uint32_t> list;
  if (p.indices >= 0) {
    Elements idx;
    if (!elementsOf(g, p.indices, idx, why)) {
      why = "indices: " + why;
      return false;
    }
    const int t = idx.componentType;
    if (idx.components != 1 || (t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                t != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
      why = "indices are not unsigned 8, 16 or 32-bit numbers";
      return false;
    }
    if (idx.count > budget.indices) {
      why = "holds more indices than a model may (" + std::to_string(idx.count) + ")";
      return false;
    }
    list.resize(idx.count);
    for (std::size_t i = 0; i < idx.count; ++i) {
      list[i] = indexAt(idx, i);
      // The mesh's indices are taken from this list, so this check keeps each of them below n.
      if (list[i] >= n) {
        why = "index " + std::to_string(list[i]) + " (at " + std::to_string(i) + ") is out of range: the mesh has " +
              std::to_string(n) + " vertices";
        return false;
      }
    }
  } else {
    // Without indices the vertices are used in order, as if the list were 0, 1, 2 and so on.
    list.resize(n);
    for (std::size_t i = 0; i < n; ++i) list[i] = std::uint32_t(i);
  }
  std::vector<std::uint32_t> tris;
  if (!triangles(list, p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode, tris, why)) return false;
  if (tris.empty()) {
    why = "has no triangles";
    return false;
  }
  // A second check, as strips and fans grow here: 1000 indices make 998 triangles, so 2994
  // indices. A primitive without indices has not been held to this limit until now.
  if (tris.size() > budget.indices) {
    why = "holds more indices than a model may (" + std::to_string(tris.size()) + ")";
    return false;
  }

  // Into the engine's space: z mirrored, v turned, each triangle turned back to face out.
  out.vertices.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    ModelVertex& v = out.vertices[i];
    v.position = Vec3(component(positions, i, 0), component(positions, i, 1), -component(positions, i, 2));
    if (!finite(v.position)) {
      why = "position " + std::to_string(i) + " is not a finite number";
      return false;
    }
    if (hasNormals) {
      const Vec3 nrm(component(normals, i, 0), component(normals, i, 1), -component(normals, i, 2));
      const float len = glm::length(nrm);
      // A zero or broken normal has no direction, and dividing by its length would give NaN, so it
      // points up instead.
      v.normal = finite(nrm) && len > 1e-12f ? nrm / len : Vec3(0, 1, 0);
    }
    if (hasTangents) {
      const Vec3 t(component(tangents, i, 0), component(tangents, i, 1), -component(tangents, i, 2));
      const float len = glm::length(t);
      // The mirror turns the frame's handedness; flipping v turns it back for the picture's
      // "up", so the sign flips once (see model.h).
      const float w = component(tangents, i, 3) < 0 ? 1.0f : -1.0f;
      v.tangent = Vec4(finite(t) && len > 1e-12f ? t / len : Vec3(1, 0, 0), w);
    }
    if (hasUv0) v.uv0 = Vec2(component(uv0, i, 0), 1.0f - component(uv0, i, 1));
    // Without a second set uv1 repeats uv0, so a material that asks for set 1 still has
    // coordinates.
    v.uv1 = hasUv1 ? Vec2(component(uv1, i, 0), 1.0f - component(uv1, i, 1)) : v.uv0;
    // One NaN or infinity in the four makes the sum non-finite, which tests them all at once; both
    // sets then become 0.
    if (!std::isfinite(v.uv0.x + v.uv0.y + v.uv1.x + v.uv1.y)) v.uv0 = v.uv1 = Vec2(0.0f);
  }
  out.indices.resize(tris.size());
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    // Negating z reverses each triangle's winding, so two corners change places: (0, 1, 2) becomes
    // (0, 2, 1).
    out.indices[i] = tris[i];
    out.indices[i + 1] = tris[i + 2];
    out.indices[i + 2] = tris[i + 1];
  }
  // Cannot wrap: both counts were held against the budget above.
  budget.vertices -= n;
  budget.indices -= tris.size();
  if (!hasNormals) out.computeNormals();
  if (!hasTangents) out.computeTangents();
  out.authoredTangents = hasTangents;
  out.hasUv1 = hasUv1;
  out.computeBounds();
  return true;
}

}  // namespace eng
