/*
 * Builds the mesh of each shape and measures it against a table of known sizes and volumes, then
 * checks the shape names and the two-sided flat shapes. Size, centring, winding and normals are
 * all worked out from the raw vertices and indices, so the tests do not depend on how a mesh is
 * generated.
 */
#include "engine/render/shape_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {

struct ShapeCase {
  Shape shape;
  Vec3 extent;    // bounding box size
  // The torus uses 2 * pi^2 * R * r^2 with R = 0.375 and r = 0.125, whose sum of 0.5 gives the
  // extent of 1. The frame is a 1 x 1 face less a 0.8 x 0.8 opening, 0.1 deep: 0.036.
  float volume;   // enclosed volume (0 for the flat two-sided shapes)
  float tolerance;
};

constexpr float kPi = 3.14159265f;

// Bounding boxes and enclosed volumes of the unit shapes; curved ones are polygons, so their
// volumes come out a little less.
const ShapeCase kShapes[] = {
    {Shape::Box, {1, 1, 1}, 1.0f, 1e-5f},
    {Shape::Sphere, {1, 1, 1}, kPi / 6, 0.02f},
    {Shape::Cylinder, {1, 1, 1}, kPi / 4, 0.01f},
    {Shape::Plane, {1, 0, 1}, 0.0f, 1e-6f},
    {Shape::Quad, {1, 1, 0}, 0.0f, 1e-6f},
    {Shape::Torus, {1, 0.25f, 1}, 2 * kPi * kPi * 0.375f * 0.125f * 0.125f, 0.004f},
    {Shape::Frame, {1, 1, 0.1f}, (1.0f - 0.8f * 0.8f) * 0.1f, 1e-5f},
    {Shape::Ring, {1, 0, 1}, 0.0f, 1e-6f},
    {Shape::Handle, {1, 0.1f, 0.3f}, 0.1f * 0.1f + 2 * 0.1f * 0.1f * 0.2f, 1e-5f},
};

TEST(ShapeMesh, EveryShapeFitsTheUnitCubeAndEnclosesItsVolumeFacingOut) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(shapeName(c.shape));
    const ShapeMesh m = buildShapeMesh(c.shape);
    ASSERT_FALSE(m.indices.empty());
    // The triangle loop below reads indices in threes, so a remainder has to stop the test here.
    ASSERT_EQ(m.indices.size() % 3, 0u);

    // The box starts inside out, so the first vertex sets both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      EXPECT_GE(v.uv.y, 0.0f);
      EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(hi[k] - lo[k], c.extent[k], 1e-4f) << "axis " << k;
      EXPECT_NEAR(hi[k] + lo[k], 0.0f, 1e-4f) << "centred on axis " << k;
    }

    // Divergence theorem: with outward winding the signed volume is the enclosed volume
    // (a single inward triangle pulls it down), and each triangle faces its normals.
    double volume = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& d = m.vertices[m.indices[i + 2]];
      // The cross product points where the winding faces and is twice the triangle's area long;
      // its dot with a corner, over 6, is the signed volume of the tetrahedron to the origin.
      const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      volume += glm::dot(a.position, face) / 6.0;
      // A triangle without area has no direction to compare.
      if (glm::length(face) > 1e-7f) {
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f);
      }
    }
    // A flat shape lies in a plane through the origin, so each term is 0 whichever way it winds;
    // for those shapes the facing check above does the work.
    EXPECT_NEAR(volume, c.volume, c.tolerance);
  }
}

TEST(ShapeMesh, NamesMatchTheMeshRendererShapes) {
  // Relies on the shapes being numbered from 0 without gaps.
  for (int i = 0; i < kShapeCount; ++i) {
    const Shape s = static_cast<Shape>(i);
    SCOPED_TRACE(shapeName(s));
    EXPECT_TRUE(MeshRenderer::isKnownShape(shapeName(s)));
    EXPECT_EQ(shapeFromName(shapeName(s)), s);
  }
  EXPECT_EQ(shapeFromName("teapot"), Shape::Box);
  EXPECT_EQ(shapeFromName(""), Shape::Box);
}

TEST(ShapeMesh, FlatShapesShowAFaceToEitherSide) {
  struct Case {
    Shape shape;
    Vec3 up;
  };
  // The quad's front is -Z, the side seen by a camera looking along +Z.
  for (const Case c : {Case{Shape::Plane, {0, 1, 0}}, Case{Shape::Quad, {0, 0, -1}}, Case{Shape::Ring, {0, 1, 0}}}) {
    SCOPED_TRACE(shapeName(c.shape));
    const ShapeMesh m = buildShapeMesh(c.shape);
    int front = 0, back = 0;
    for (const MeshVertex& v : m.vertices) {
      front += glm::dot(v.normal, c.up) > 0.99f;
      back += glm::dot(v.normal, c.up) < -0.99f;
    }
    EXPECT_GT(front, 0);
    EXPECT_EQ(front, back);
    // Together with the equal counts, this rules out a vertex whose normal points sideways.
    EXPECT_EQ(front + back, int(m.vertices.size()));
  }
}

}  // namespace
}  // namespace eng
