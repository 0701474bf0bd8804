/*
 * Derives a model's geometry data and answers questions about its node tree. The ModelMesh methods
 * rebuild bounds, normals and tangents from vertices and indices; computeTangents() reads the
 * normals, so they must be final before it runs. The Model methods only read: parts() walks down
 * from the roots or one node and multiplies the local transforms, while isBelow() climbs the
 * parent links.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Triangles per run of a mesh's ray-cast boxes.
constexpr std::uint32_t kRunTriangles = 64;

// Some unit vector at right angles to `n`.
Vec3 perpendicular(const Vec3& n) {
  // X is swapped for Y when n lies close to X, since the cross product of near-parallel vectors
  // has almost no length to normalize.
  const Vec3 other = std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  return glm::normalize(glm::cross(other, n));
}

const ModelMaterial& plainMaterial() {
  static const ModelMaterial m;
  return m;
}

}  // namespace

ModelBounds ModelBounds::transformed(const Mat4& m) const {
  ModelBounds out;
  // An empty box has infinite corners, and multiplying those by a matrix could give NaN.
  if (empty()) return out;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the corner: 5 is binary 101, so it takes hi.x, lo.y and hi.z.
    const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    out.add(Vec3(m * Vec4(corner, 1.0f)));
  }
  return out;
}

void ModelMesh::computeBounds() {
  bounds = ModelBounds{};
  for (const ModelVertex& v : vertices) bounds.add(v.position);
  runs.clear();
  const auto triangles = std::uint32_t(triangleCount());
  // 130 triangles make runs of 64, 64 and 2, the last starting at triangle 128. Each box covers
  // only its own run's vertices.
  for (std::uint32_t first = 0; first < triangles; first += kRunTriangles) {
    ModelTriangleRun run;
    run.firstTriangle = first;
    run.triangles = std::min(kRunTriangles, triangles - first);
    for (std::uint32_t i = first * 3; i < (first + run.triangles) * 3; ++i) run.bounds.add(vertices[indices[i]].position);
    runs.push_back(run);
  }
}

void ModelMesh::computeNormals() {
  std::vector<Vec3> sum(vertices.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3& a = vertices[indices[i]].position;
    const Vec3& b = vertices[indices[i + 1]].position;
    const Vec3& c = vertices[indices[i + 2]].position;
    const Vec3 face = glm::cross(b - a, c - a);  // its length weighs it by area
    for (int k = 0; k < 3; ++k) sum[indices[i + k]] += face;
  }
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const float len = glm::length(sum[v]);
    // A vertex used by no triangle, or whose faces cancel out, has no direction to normalize and
    // gets straight up.
    vertices[v].normal = len > 1e-20f ? sum[v] / len : Vec3(0, 1, 0);
  }
}

void ModelMesh::computeTangents() {
  std::vector<Vec3> along(vertices.size(), Vec3(0.0f)), up(vertices.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const ModelVertex& a = vertices[indices[i]];
    const ModelVertex& b = vertices[indices[i + 1]];
    const ModelVertex& c = vertices[indices[i + 2]];
    const Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
    const Vec2 d1 = b.uv0 - a.uv0, d2 = c.uv0 - a.uv0;
    const float r = d1.x * d2.y - d2.x * d1.y;
    if (std::abs(r) < 1e-20f) continue;
    const Vec3 t = (e1 * d2.y - e2 * d1.y) / r;
    const Vec3 s = (e2 * d1.x - e1 * d2.x) / r;
    for (int k = 0; k < 3; ++k) {
      along[indices[i + k]] += t;
      up[indices[i + k]] += s;
    }
  }
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const Vec3 n = vertices[v].normal;
    Vec3 t = along[v] - n * glm::dot(n, along[v]);
    const float len = glm::length(t);
    // Without a usable u direction, from missing UVs or triangles with no UV area, some
    // perpendicular stands in, so the tangent still has unit length.
    t = len > 1e-12f && std::isfinite(len) ? t / len : perpendicular(n);
    const float w = glm::dot(glm::cross(n, t), up[v]) < 0 ? -1.0f : 1.0f;
    vertices[v].tangent = Vec4(t, w);
  }
}

int Model::findNode(std::string_view nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return int(i);
  return -1;
}

bool Model::isBelow(int node, int above) const {
  if (node < 0 || std::size_t(node) >= nodes.size()) return false;
  if (above < 0) return true;
  // Starts at the parent, so a node does not count as below itself.
  for (int p = nodes[std::size_t(node)].parent; p >= 0; p = nodes[std::size_t(p)].parent)
    if (p == above) return true;
  return false;
}

std::vector<ModelPart> Model::parts(int node, const std::vector<int>& skip) const {
  std::vector<ModelPart> out;
  struct Visit {
    int node;
    Mat4 matrix;
  };
  std::vector<Visit> stack;
  if (node < 0) {
    // Pushed in reverse because the stack pops the last one first; roots, and children below, then
    // come out in their stored order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, nodes[std::size_t(*it)].local});
  } else if (std::size_t(node) < nodes.size()) {
    // Identity instead of the node's own transform. If a root moves by 5 along X and its child by
    // 2, the child lands at 7 for the whole file but at 2 when that root is asked for.
    stack.push_back({node, Mat4(1.0f)});
  }
  // The node tree was checked on loading: every node has at most one parent, no cycles.
  while (!stack.empty()) {
    const Visit v = stack.back();
    stack.pop_back();
    // Tested before the children are pushed, which is what drops the whole subtree. A skipped
    // start node gives an empty result.
    if (std::find(skip.begin(), skip.end(), v.node) != skip.end()) continue;
    const ModelNode& n = nodes[std::size_t(v.node)];
    for (int mesh : n.meshes) out.push_back({mesh, v.node, v.matrix});
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
      stack.push_back({*it, v.matrix * nodes[std::size_t(*it)].local});
  }
  return out;
}

// An index outside materials gets the shared default as well as -1 does. The reference is either
// to that static or into this model, so it must not outlive the model.
const ModelMaterial& Model::materialOf(const ModelMesh& mesh) const {
  return mesh.material >= 0 && std::size_t(mesh.material) < materials.size() ? materials[std::size_t(mesh.material)]
                                                                              : plainMaterial();
}

std::size_t Model::memoryBytes() const {
  std::size_t bytes = sizeof(Model);
  // Counts capacity rather than size, since reserved but unused elements take memory too.
  for (const ModelMesh& m : meshes)
    bytes += sizeof(ModelMesh) + m.vertices.capacity() * sizeof(ModelVertex) +
             m.indices.capacity() * sizeof(std::uint32_t) + m.runs.capacity() * sizeof(ModelTriangleRun);
  for (const ModelImage& i : images) bytes += sizeof(ModelImage) + i.bytes.capacity();
  for (const ModelNode& n : nodes)
    bytes += sizeof(ModelNode) + n.children.capacity() * sizeof(int) + n.meshes.capacity() * sizeof(int);
  bytes += materials.capacity() * sizeof(ModelMaterial);
  return bytes;
}

std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const ModelMesh& m : meshes) n += m.triangleCount();
  return n;
}

}  // namespace eng
