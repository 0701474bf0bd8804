#pragma once
// The built-in shapes as triangle meshes, built on the CPU (no GL here): the renderer draws
// them and the ray casts against drawn surfaces test them. Every shape lies in
// the unit cube [-0.5, 0.5]^3 around the origin and is scaled by a MeshRenderer's `size`; the
// solid ones fill it, the others have the proportions of the thing they stand for:
//   box       the unit cube
//   sphere    diameter 1
//   cylinder  diameter 1, height 1 along Y, capped
//   plane     1 x 1 in the XZ plane, both faces (up +Y, down -Y)
//   quad      1 x 1 in the XY plane, both faces (front -Z toward a camera looking along +Z)
//   torus     around the Y axis: outer diameter 1, tube diameter 0.25
//   frame     a square ring in the XY plane: outer 1 x 1, opening 0.8 x 0.8, depth 0.1 along Z
//   ring      a flat annulus in the XZ plane: outer diameter 1, inner 0.7, both faces
//   handle    a bent bar of 0.1 x 0.1: a grip 1 long along X at the -Z side, two posts at its
//             ends reaching back to z = +0.15 (where it meets a surface facing -Z)
// Each triangle (a, b, c) is wound so that cross(b - a, c - a) points out of the surface.
// Texture coordinates (0, 0) are the bottom-left corner of a picture.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace eng {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

struct ShapeMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

enum class Shape : int { Box, Cylinder, Sphere, Plane, Quad, Torus, Frame, Ring, Handle };
inline constexpr int kShapeCount = 9;

// The shape named as in MeshRenderer::shape; unknown names give Box.
Shape shapeFromName(std::string_view name);
const char* shapeName(Shape s);

ShapeMesh buildShapeMesh(Shape shape);

}  // namespace eng
