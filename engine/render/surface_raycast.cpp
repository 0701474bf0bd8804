#include "engine/render/surface_raycast.h"

#include <array>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/drawn_renderers.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/model_surface.h"
#include "engine/scene/scene_object.h"

namespace eng {
namespace {

const ShapeMesh& meshOf(Shape s) {
  static const std::array<ShapeMesh, kShapeCount> meshes = [] {
    std::array<ShapeMesh, kShapeCount> m;
    for (int i = 0; i < kShapeCount; ++i) m[std::size_t(i)] = buildShapeMesh(Shape(i));
    return m;
  }();
  return meshes[std::size_t(s)];
}

// Entry distance of a ray into the box [boxLo, boxHi], or a negative number.
float boxEntry(const Vec3& o, const Vec3& d, const Vec3& boxLo, const Vec3& boxHi) {
  float lo = -INFINITY, hi = INFINITY;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < boxLo[a] || o[a] > boxHi[a]) return -1;
      continue;
    }
    float t0 = (boxLo[a] - o[a]) / d[a], t1 = (boxHi[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return -1;
  }
  return hi < 0 ? -1 : std::max(lo, 0.0f);
}

// Nearest positive ray parameter of a triangle hit (Möller–Trumbore, both faces), or -1.
// Each triangle reaches a hair past its edges, so that a ray along the edge two triangles
// share meets one of them whatever the rounding.
float triangleHit(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c) {
  constexpr float kEdge = 1e-6f;
  const Vec3 e1 = b - a, e2 = c - a;
  const Vec3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-12f) return -1;
  const float inv = 1.0f / det;
  const Vec3 s = o - a;
  const float u = glm::dot(s, p) * inv;
  if (u < -kEdge || u > 1 + kEdge) return -1;
  const Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) * inv;
  if (v < -kEdge || u + v > 1 + kEdge) return -1;
  const float t = glm::dot(e2, q) * inv;
  return t > 0 ? t : -1;
}

// The nearest hit of a ray on one drawn renderer's shape: the ray parameter in its own
// space, or a negative number.
float shapeHit(const DrawnRenderer& d, const Ray& ray, Vec3& at) {
  const Mat4 toLocal = glm::inverse(d.model);
  const Vec3 lo = Vec3(toLocal * Vec4(ray.origin, 1.0f));
  const Vec3 ld = Vec3(toLocal * Vec4(ray.direction, 0.0f));
  if (boxEntry(lo, ld, Vec3(-0.5f), Vec3(0.5f)) < 0) return -1;
  const ShapeMesh& mesh = meshOf(shapeFromName(d.renderer->shape));
  float nearest = -1;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const float t = triangleHit(lo, ld, mesh.vertices[mesh.indices[i]].position,
                                mesh.vertices[mesh.indices[i + 1]].position, mesh.vertices[mesh.indices[i + 2]].position);
    if (t > 0 && (nearest < 0 || t < nearest)) nearest = t;
  }
  if (nearest > 0) at = Vec3(d.model * Vec4(lo + ld * nearest, 1.0f));
  return nearest;
}

// The nearest hit of a ray on a model's meshes, as shapeHit: the boxes around each mesh and
// each run of its triangles first. Meshes whose material is seen through (less than
// `minAlpha` opaque) do not count.
float modelHit(const DrawnRenderer& d, const Ray& ray, float minAlpha, Vec3& at) {
  float nearestWorld = -1;
  for (const ModelPart& part : *d.parts) {
    const ModelMesh& mesh = d.modelData->meshes[std::size_t(part.mesh)];
    const SurfaceParams surface = modelSurface(*d.renderer, d.modelData->materialOf(mesh));
    if (surface.invisible() || surface.alpha < minAlpha) continue;
    const Mat4 toWorld = d.model * part.matrix;
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) continue;
    const Mat4 toLocal = glm::inverse(toWorld);
    const Vec3 lo = Vec3(toLocal * Vec4(ray.origin, 1.0f));
    const Vec3 ld = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    if (boxEntry(lo, ld, mesh.bounds.lo, mesh.bounds.hi) < 0) continue;
    float nearest = -1;
    for (const ModelTriangleRun& run : mesh.runs) {
      const float entry = boxEntry(lo, ld, run.bounds.lo, run.bounds.hi);
      if (entry < 0 || (nearest > 0 && entry > nearest)) continue;
      for (std::uint32_t i = run.firstTriangle * 3; i < (run.firstTriangle + run.triangles) * 3; i += 3) {
        const float t = triangleHit(lo, ld, mesh.vertices[mesh.indices[i]].position,
                                    mesh.vertices[mesh.indices[i + 1]].position, mesh.vertices[mesh.indices[i + 2]].position);
        if (t > 0 && (nearest < 0 || t < nearest)) nearest = t;
      }
    }
    if (nearest < 0) continue;
    const Vec3 hit = Vec3(toWorld * Vec4(lo + ld * nearest, 1.0f));
    const float distance = glm::dot(hit - ray.origin, ray.direction);
    if (distance > 0 && (nearestWorld < 0 || distance < nearestWorld)) {
      nearestWorld = distance;
      at = hit;
    }
  }
  return nearestWorld;
}

}  // namespace

std::optional<SurfaceHit> raycastSurfaces(const World& world, const Camera& camera, const Ray& ray, float minAlpha) {
  std::optional<SurfaceHit> best;
  visitDrawn(world, [&](const DrawnRenderer& d) {
    if (!camera.seesLayer(d.object->layer()) || d.surface.alpha < minAlpha) return;
    Vec3 at(0.0f);
    if ((d.parts ? modelHit(d, ray, minAlpha, at) : shapeHit(d, ray, at)) < 0) return;
    const float distance = glm::dot(at - ray.origin, ray.direction);
    if (distance > 0 && (!best || distance < best->distance))
      best = SurfaceHit{d.renderer, d.object, distance};
  });
  return best;
}

}  // namespace eng
