#include "engine/render/mesh_tangents.h"

#include <gtest/gtest.h>

#include "engine/render/shape_mesh.h"

namespace eng {
namespace {

// A square in the XY plane facing -Z, its texture upright (u along +X, v along +Y).
struct Square {
  std::vector<Vec3> positions{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  std::vector<Vec3> normals = std::vector<Vec3>(4, Vec3(0, 0, -1));
  std::vector<Vec2> uvs{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<std::uint32_t> triangles{0, 2, 1, 0, 3, 2};
};

// The bitangent the renderer makes of a vertex: cross(normal, tangent) x w.
Vec3 bitangent(Vec3 n, Vec4 t) { return glm::cross(n, Vec3(t)) * t.w; }

TEST(MeshTangents, TangentsFollowUAndTheBitangentFollowsV) {
  struct Case {
    const char* what;
    std::vector<Vec2> uvs;
    Vec3 u, v;
  };
  const Case cases[] = {
      {"upright", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 0, 0}, {0, 1, 0}},
      {"mirrored across", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {-1, 0, 0}, {0, 1, 0}},
      {"upside down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {1, 0, 0}, {0, -1, 0}},
      {"turned a quarter", {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {0, 1, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Square s;
    s.uvs = c.uvs;
    const std::vector<Vec4> t = computeTangents(s.positions, s.normals, s.uvs, s.triangles);
    ASSERT_EQ(t.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(glm::distance(Vec3(t[i]), c.u), 0, 1e-4f) << i;
      EXPECT_NEAR(glm::distance(bitangent(s.normals[i], t[i]), c.v), 0, 1e-4f) << i;
    }
  }
}

TEST(MeshTangents, WithoutUsableUvsAnyPerpendicularWillDo) {
  Square s;
  s.uvs = std::vector<Vec2>(4, Vec2(0.5f));  // every triangle degenerate in UV
  for (const Vec4& t : computeTangents(s.positions, s.normals, s.uvs, s.triangles)) {
    EXPECT_NEAR(glm::length(Vec3(t)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(Vec3(t), Vec3(0, 0, -1)), 0, 1e-4f);
    EXPECT_EQ(t.w, 1);
  }
  s.uvs.clear();  // none at all
  EXPECT_EQ(computeTangents(s.positions, s.normals, s.uvs, s.triangles).size(), 4u);
  s.triangles = {0, 1, 9};  // an index past the end is skipped
  EXPECT_EQ(computeTangents(s.positions, s.normals, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, s.triangles).size(), 4u);
}

// Every built-in shape gets unit tangents perpendicular to its normals.
TEST(MeshTangents, EveryShapeGetsUnitPerpendicularTangents) {
  for (int i = 0; i < kShapeCount; ++i) {
    const ShapeMesh m = buildShapeMesh(Shape(i));
    SCOPED_TRACE(shapeName(Shape(i)));
    const std::vector<Vec4> t = computeTangents(m);
    ASSERT_EQ(t.size(), m.vertices.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
      ASSERT_NEAR(glm::length(Vec3(t[k])), 1, 1e-3f) << k;
      ASSERT_NEAR(glm::dot(Vec3(t[k]), glm::normalize(m.vertices[k].normal)), 0, 1e-3f) << k;
      ASSERT_TRUE(t[k].w == 1 || t[k].w == -1) << k;
    }
  }
}

}  // namespace
}  // namespace eng
