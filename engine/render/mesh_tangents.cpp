/*
 * Computes one tangent per vertex in two passes. The first solves each usable triangle for the
 * directions in which u and v grow and adds them to its three corners; the second makes each sum
 * perpendicular to the normal and stores the handedness in w. The ShapeMesh overload only unpacks
 * its vertices into arrays and calls the other.
 */
#include "engine/render/mesh_tangents.h"

#include <cmath>

namespace eng {
namespace {

Vec3 anyPerpendicular(Vec3 n) {
  // Crossing with an axis nearly parallel to n would give almost zero, so Y replaces X once |n.x|
  // reaches 0.9.
  const Vec3 other = std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  const Vec3 t = glm::cross(other, n);
  const float len = glm::length(t);
  return len > 1e-6f ? t / len : Vec3(1, 0, 0);
}

}  // namespace

std::vector<Vec4> computeTangents(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                                  const std::vector<Vec2>& uvs, const std::vector<std::uint32_t>& triangles) {
  const std::size_t n = positions.size();
  std::vector<Vec3> uDir(n, Vec3(0.0f)), vDir(n, Vec3(0.0f));
  const bool haveUvs = uvs.size() == n && normals.size() == n;
  for (std::size_t i = 0; haveUvs && i + 2 < triangles.size(); i += 3) {
    const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= n || b >= n || c >= n) continue;
    const Vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
    const Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
    const float det = d1.x * d2.y - d2.x * d1.y;
    // Written as a negated test so that a NaN determinant is skipped along with a UV triangle of
    // no area.
    if (!(std::abs(det) > 1e-12f)) continue;
    const float r = 1.0f / det;
    // Weighted by the triangle's UV area through the unnormalised solution.
    const Vec3 su = (e1 * d2.y - e2 * d1.y) * r, sv = (e2 * d1.x - e1 * d2.x) * r;
    for (std::uint32_t v : {a, b, c}) {
      uDir[v] += su;
      vDir[v] += sv;
    }
  }
  std::vector<Vec4> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 nrm = i < normals.size() && glm::length(normals[i]) > 1e-6f ? glm::normalize(normals[i]) : Vec3(0, 1, 0);
    Vec3 t = uDir[i] - nrm * glm::dot(nrm, uDir[i]);
    const float len = glm::length(t);
    if (!(len > 1e-6f)) {
      out[i] = Vec4(anyPerpendicular(nrm), 1.0f);
      continue;
    }
    t /= len;
    // For a normal of +Z with u along +X and v along +Y, cross(nrm, t) is +Y and w is +1. With u
    // mirrored, t is -X, the cross product is -Y and w becomes -1.
    const float w = glm::dot(glm::cross(nrm, t), vDir[i]) < 0 ? -1.0f : 1.0f;
    out[i] = Vec4(t, w);
  }
  return out;
}

std::vector<Vec4> computeTangents(const ShapeMesh& mesh) {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  for (const MeshVertex& v : mesh.vertices) {
    positions.push_back(v.position);
    normals.push_back(v.normal);
    uvs.push_back(v.uv);
  }
  return computeTangents(positions, normals, uvs, {mesh.indices.begin(), mesh.indices.end()});
}

}  // namespace eng
