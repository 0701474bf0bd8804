#pragma once
// The built-in shapes on the GPU in the mesh pass's vertex layout (gl_draw_item.h): made on
// first use and kept. Their tangents come from their texture coordinates (mesh_tangents.h);
// their second set of coordinates (for a baked-light map) is the first. Needs a current GL
// context.
#include <array>

#include "engine/render/gl/gl_draw_item.h"
#include "engine/render/shape_mesh.h"

namespace eng {

class GlShapeMeshes {
 public:
  GlShapeMeshes() = default;
  ~GlShapeMeshes();
  GlShapeMeshes(const GlShapeMeshes&) = delete;
  GlShapeMeshes& operator=(const GlShapeMeshes&) = delete;

  const GlMesh& get(Shape shape);

 private:
  struct Buffers {
    GlMesh mesh;
    unsigned vbo = 0, ebo = 0;
  };
  std::array<Buffers, kShapeCount> shapes_{};
};

}  // namespace eng
