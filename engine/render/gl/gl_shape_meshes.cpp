/*
 * Turns a built-in shape into GPU buffers the first time it is asked for, and afterwards hands
 * back the stored result. The processor-side mesh and its tangents are merged into one interleaved
 * array, measured for bounds, and uploaded with its indices. Each shape has its own slot, which
 * owns its GL names until the destructor deletes them.
 */
#include "engine/render/gl/gl_shape_meshes.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/render/gl/gl_state.h"
#include "engine/render/mesh_tangents.h"

namespace eng {
namespace {

struct LitVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec4 tangent;
  Vec2 uv1;
};

}  // namespace

GlShapeMeshes::~GlShapeMeshes() {
  for (Buffers& b : shapes_) {
    if (b.mesh.vao) glDeleteVertexArrays(1, &b.mesh.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
  }
}

const GlMesh& GlShapeMeshes::get(Shape s) {
  Buffers& b = shapes_[static_cast<std::size_t>(s)];
  // A nonzero vertex array name doubles as the mark that this slot is already filled.
  if (b.mesh.vao) return b.mesh;
  const ShapeMesh mesh = buildShapeMesh(s);
  const std::vector<Vec4> tangents = computeTangents(mesh);
  std::vector<LitVertex> vertices;
  vertices.reserve(mesh.vertices.size());
  // Starting from the first vertex, not from zero, keeps the origin out of the box of a shape that
  // does not reach it. A mesh without vertices gets a single point at the origin.
  Bounds bounds{mesh.vertices.empty() ? Vec3(0.0f) : mesh.vertices[0].position,
                mesh.vertices.empty() ? Vec3(0.0f) : mesh.vertices[0].position};
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const MeshVertex& v = mesh.vertices[i];
    vertices.push_back(LitVertex{v.position, v.normal, v.uv, tangents[i], v.uv});
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
  createVertexArray(b.mesh.vao, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(LitVertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &b.ebo);
  // The vertex array records this binding, so it must be bound here and the element buffer must
  // stay bound until it is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  // The order of this list sets the attribute locations, 0 for position to 4 for uv1.
  setFloatAttributes(sizeof(LitVertex), {{3, offsetof(LitVertex, position)},
                                         {3, offsetof(LitVertex, normal)},
                                         {2, offsetof(LitVertex, uv)},
                                         {4, offsetof(LitVertex, tangent)},
                                         {2, offsetof(LitVertex, uv1)}});
  glBindVertexArray(0);
  b.mesh.indexCount = int(mesh.indices.size());
  b.mesh.wideIndices = false;
  b.mesh.bounds = bounds;
  return b.mesh;
}

}  // namespace eng
