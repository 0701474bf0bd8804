#pragma once
// Tangents for normal maps, from a triangle mesh's positions, normals and texture
// coordinates (no GL here). A vertex's tangent (xyz) is the way u grows across its triangles,
// made perpendicular to its normal; w is +1 or -1 so that cross(normal, tangent) * w is the
// way v grows (the renderer's bitangent, texture coordinate (0, 0) the bottom-left of a
// picture). A vertex whose triangles give no direction (no UVs, degenerate triangles) gets
// some unit vector perpendicular to its normal and w = +1.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/shape_mesh.h"

namespace eng {

std::vector<Vec4> computeTangents(const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
                                  const std::vector<Vec2>& uvs, const std::vector<std::uint32_t>& triangles);
// The same for a built-in shape's mesh, one a vertex.
std::vector<Vec4> computeTangents(const ShapeMesh& mesh);

}  // namespace eng
