/*
 * Wraps small pieces of GL state set-up for the drawing passes, working on whatever vertex array
 * and buffer are bound at the time.
 */
#include "engine/render/gl/gl_state.h"

#include <epoxy/gl.h>

namespace eng {

void createVertexArray(unsigned& vao, unsigned& vbo) {
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

void setFloatAttributes(std::size_t stride, std::initializer_list<FloatAttribute> attributes) {
  GLuint index = 0;
  for (const FloatAttribute& a : attributes) {
    glEnableVertexAttribArray(index);
    // The pointer call stores the array buffer bound now in the vertex array, so both must be
    // bound beforehand.
    glVertexAttribPointer(index, a.components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<void*>(a.offset));
    ++index;
  }
}

void streamVertices(unsigned vbo, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (bytes > capacity) {
    // From a capacity of 1000, 1200 bytes grow it to 2000, while 5000 bytes grow it to exactly
    // 5000.
    capacity = bytes > capacity * 2 ? bytes : capacity * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void beginBlending() {
  glEnable(GL_BLEND);
  // Alpha has its own factors: 0.5 drawn over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

void endBlending() {
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng
