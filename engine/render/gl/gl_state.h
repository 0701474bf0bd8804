#pragma once
// Pieces of GL set-up that the passes share: a vertex array with its array buffer and
// interleaved float attributes, vertices streamed anew each frame, and alpha blending over
// the frame.
// Each needs a current GL context.
#include <cstddef>
#include <initializer_list>

namespace eng {

// One float attribute of an interleaved vertex: how many floats, and where in the vertex.
struct FloatAttribute {
  int components;
  std::size_t offset;
};

// Makes a vertex array and an array buffer, both left bound for filling.
void createVertexArray(unsigned& vao, unsigned& vbo);
// Attributes 0, 1, 2, ... of the bound vertex array in the order given, read from the
// bound array buffer, `stride` bytes a vertex.
void setFloatAttributes(std::size_t stride, std::initializer_list<FloatAttribute> attributes);

// Puts `bytes` of vertices at the start of the bound array buffer `vbo`, growing it (to at
// least twice its size) when they do not fit in `capacity`, which it keeps up to date.
void streamVertices(unsigned vbo, std::size_t& capacity, const void* data, std::size_t bytes);

// Straight alpha over what is drawn (the target's alpha accumulates coverage), with depth
// writes off; endBlending() turns blending off and depth writes on again.
void beginBlending();
void endBlending();

}  // namespace eng
