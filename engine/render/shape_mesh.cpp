/*
 * Builds the vertices and indices of the basic shapes, centred on the origin and at most one unit
 * across. buildShapeMesh picks a recipe, which feeds a Builder that appends to one mesh through
 * two routes: flat quads for boxes and sheets, and parametric grids for round surfaces. Both end
 * in triangle, which settles the winding from the normals, so a recipe must supply correct normals
 * but need not care about corner order.
 */
#include "engine/render/shape_mesh.h"

#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// The order must match the Shape enum, since names are looked up by its value and found indices
// are cast back to it.
constexpr std::array<const char*, kShapeCount> kNames = {"box",   "cylinder", "sphere", "plane", "quad",
                                                          "torus", "frame",    "ring",   "handle"};

class Builder {
 public:
  explicit Builder(ShapeMesh& m) : m_(m) {}

  // Indices are 16 bits wide, so one mesh can address 65536 vertices at most. The largest grids
  // here, 32 by 16, use 33 * 17 = 561.
  std::uint16_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    m_.vertices.push_back(MeshVertex{p, n, uv});
    return static_cast<std::uint16_t>(m_.vertices.size() - 1);
  }
  // A triangle, turned if needed so that it faces along its vertices' normals.
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const MeshVertex& va = m_.vertices[a];
    const MeshVertex& vb = m_.vertices[b];
    const MeshVertex& vc = m_.vertices[c];
    // The cross product points to the side the current order faces. If it opposes the summed
    // normals, swapping two corners reverses it; a triangle without area gives 0 and is kept as it
    // is.
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    const Vec3 normal = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  // A flat four-sided face p0 p1 p2 p3 (in order around it) facing along `n`.
  void quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n) {
    // Each face gets its own four vertices, even where boxes share corners, so normals stay flat
    // and every face has the full 0 to 1 texture range.
    const std::uint16_t a = vertex(p0, n, {0, 0}), b = vertex(p1, n, {1, 0}), c = vertex(p2, n, {1, 1}),
                        d = vertex(p3, n, {0, 1});
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // An axis-aligned box between two corners, each face textured whole and upright.
  void box(Vec3 lo, Vec3 hi) {
    const Vec3 a = lo, b = hi;
    quad({a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}, {0, 0, -1});  // front (-Z)
    quad({b.x, a.y, b.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {0, 0, 1});   // back (+Z)
    quad({a.x, a.y, b.z}, {a.x, a.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {-1, 0, 0});  // left
    quad({b.x, a.y, a.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}, {1, 0, 0});   // right
    quad({a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {0, 1, 0});   // top
    quad({a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, a.z}, {a.x, a.y, a.z}, {0, -1, 0});  // bottom
  }
  // A grid of (cols + 1) x (rows + 1) vertices from `at(u, v)` with u, v in [0, 1], joined into
  // triangles; `at` returns the position and fills the normal.
  template <class F>
  void grid(int cols, int rows, F&& at) {
    // Taken before anything is added, so that a grid can follow other parts in the same mesh, as
    // the cylinder's caps do.
    const auto first = static_cast<std::uint16_t>(m_.vertices.size());
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= cols; ++i) {
        // On closed shapes the last column lies on the first but keeps u = 1; sharing those
        // vertices would squeeze the whole texture backwards into the last segment.
        const Vec2 uv(float(i) / float(cols), float(j) / float(rows));
        Vec3 n(0.0f);
        const Vec3 p = at(uv.x, uv.y, n);
        vertex(p, n, uv);
      }
    const int stride = cols + 1;
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) {
        // The corners go around the cell. With 32 columns the stride is 33, so cell i = 1, j = 0
        // uses offsets 1, 2, 35 and 34.
        const auto a = static_cast<std::uint16_t>(first + j * stride + i);
        const auto b = static_cast<std::uint16_t>(a + 1);
        const auto c = static_cast<std::uint16_t>(a + stride + 1);
        const auto d = static_cast<std::uint16_t>(a + stride);
        triangle(a, b, c);
        triangle(a, c, d);
      }
  }
  // A flat disc or annulus in the XZ plane at height y facing up or down.
  void annulus(float inner, float outer, float y, bool up, int segments) {
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    grid(segments, 1, [&](float u, float v, Vec3& normal) {
      normal = n;
      const float a = u * 2 * kPi;
      // An inner radius of 0 collapses the first row into the centre, leaving one triangle of each
      // cell without area and the other as a slice of the disc.
      const float r = inner + (outer - inner) * v;
      return Vec3(std::cos(a) * r, y, std::sin(a) * r);
    });
  }

 private:
  ShapeMesh& m_;
};

void buildSphere(Builder& b) {
  b.grid(32, 16, [](float u, float v, Vec3& n) {
    // Latitude runs from -90 degrees at v = 0 to +90 at v = 1. The unit normal scaled by 0.5 is
    // the position.
    const float lon = u * 2 * kPi, lat = (v - 0.5f) * kPi;
    n = Vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    return n * 0.5f;
  });
}

void buildCylinder(Builder& b) {
  constexpr int kSegments = 32;
  b.grid(kSegments, 1, [](float u, float v, Vec3& n) {
    const float a = u * 2 * kPi;
    n = Vec3(std::cos(a), 0, std::sin(a));
    return Vec3(n.x * 0.5f, v - 0.5f, n.z * 0.5f);
  });
  // The caps have their own vertices, because the rim needs a vertical normal here and a sideways
  // one on the wall.
  b.annulus(0, 0.5f, 0.5f, true, kSegments);
  b.annulus(0, 0.5f, -0.5f, false, kSegments);
}

void buildTorus(Builder& b) {
  // The two radii add up to 0.5, the outer reach in the XZ plane; the tube is 0.25 thick.
  constexpr float kMajor = 0.375f, kMinor = 0.125f;
  b.grid(32, 16, [](float u, float v, Vec3& n) {
    const float a = u * 2 * kPi, t = v * 2 * kPi;
    const Vec3 radial(std::cos(a), 0, std::sin(a));
    n = radial * std::cos(t) + Vec3(0, std::sin(t), 0);
    return radial * kMajor + n * kMinor;
  });
}

void buildFrame(Builder& b) {
  constexpr float kOpening = 0.4f, kDepth = 0.05f;  // halves of the opening and the depth
  b.box({-0.5f, kOpening, -kDepth}, {0.5f, 0.5f, kDepth});
  b.box({-0.5f, -0.5f, -kDepth}, {0.5f, -kOpening, kDepth});
  // The side bars span only the opening's height, so they meet the full-width top and bottom bars
  // without overlapping them.
  b.box({-0.5f, -kOpening, -kDepth}, {-kOpening, kOpening, kDepth});
  b.box({kOpening, -kOpening, -kDepth}, {0.5f, kOpening, kDepth});
}

void buildHandle(Builder& b) {
  constexpr float kBar = 0.1f;
  // The grip fills z from -0.15 to -0.05, and the two legs continue from there to 0.15 at its
  // ends.
  constexpr float kHalf = kBar / 2, kFront = -0.15f, kBack = 0.15f;
  b.box({-0.5f, -kHalf, kFront}, {0.5f, kHalf, kFront + kBar});
  b.box({-0.5f, -kHalf, kFront + kBar}, {-0.5f + kBar, kHalf, kBack});
  b.box({0.5f - kBar, -kHalf, kFront + kBar}, {0.5f, kHalf, kBack});
}

}  // namespace

Shape shapeFromName(std::string_view name) {
  for (int i = 0; i < kShapeCount; ++i)
    if (name == kNames[i]) return static_cast<Shape>(i);
  // Unknown names become a box rather than an error.
  return Shape::Box;
}

const char* shapeName(Shape s) {
  const int i = static_cast<int>(s);
  return i >= 0 && i < kShapeCount ? kNames[i] : "box";
}

ShapeMesh buildShapeMesh(Shape shape) {
  ShapeMesh m;
  Builder b(m);
  switch (shape) {
    case Shape::Box: b.box(Vec3(-0.5f), Vec3(0.5f)); break;
    case Shape::Sphere: buildSphere(b); break;
    case Shape::Cylinder: buildCylinder(b); break;
    case Shape::Plane:
      // Two quads with opposite normals give each side its own lighting and winding.
      b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
      b.quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, -1, 0});
      break;
    case Shape::Quad:
      b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
      b.quad({0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1});
      break;
    case Shape::Torus: buildTorus(b); break;
    case Shape::Frame: buildFrame(b); break;
    case Shape::Ring:
      b.annulus(0.35f, 0.5f, 0, true, 48);
      b.annulus(0.35f, 0.5f, 0, false, 48);
      break;
    case Shape::Handle: buildHandle(b); break;
  }
  return m;
}

}  // namespace eng
