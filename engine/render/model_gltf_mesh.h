#pragma once
// The meshes of a glTF file, read by the model loader: one primitive into a ModelMesh in the
// engine's space (see model.h), every accessor checked against its buffer first. Only the
// model loader includes this.
#include <cstddef>
#include <string>

#include <tiny_gltf.h>

#include "engine/render/model.h"

namespace eng {

// What a model may still hold, counted down as its meshes are read: a file cannot ask for
// more memory than a room needs, however its accessors share their buffers.
struct ModelBudget {
  std::size_t vertices = 0;
  std::size_t indices = 0;
};

// One primitive of a glTF mesh (positions, normals, tangents, two sets of texture
// coordinates, 8/16/32-bit indices; triangles, strips or fans). Without normals they are
// computed from the triangles, without tangents from the first texture coordinates.
// False with why when it cannot be drawn (an index out of range, an accessor outside its
// buffer, points or lines, ...); `out` is then unusable.
bool readGltfPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& p, ModelMesh& out, ModelBudget& budget,
                       std::string& why);

// The bytes of a buffer view, checked against its buffer; false with why.
bool gltfBufferViewBytes(const tinygltf::Model& g, int view, std::string& bytes, std::string& why);

}  // namespace eng
