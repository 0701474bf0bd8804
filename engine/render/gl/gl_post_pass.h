#pragma once
// The pass that carries a 3D view drawn into buffers of its own into the window's framebuffer,
// scaled up to the window and edge-filtered when asked (FXAA). Needs a current GL context.
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/math/math.h"
#include "engine/render/gl/gl_program.h"

namespace eng {

class GlFrameTarget;

class GlPostPass {
 public:
  GlPostPass() = default;
  ~GlPostPass();
  GlPostPass(const GlPostPass&) = delete;
  GlPostPass& operator=(const GlPostPass&) = delete;

  bool init(std::string& problem);
  // Draws the target's view over the whole window's framebuffer of `window` pixels.
  void present(const GlFrameTarget& target, glm::ivec2 window, bool edgeFilter);

 private:
  struct Present {
    std::unique_ptr<GlProgram> program;
    int texel = -1;
    bool failed = false;
  };
  Present* presentVariant(bool edgeFilter);
  void drawTriangle() const;

  std::array<Present, 2> present_{};
  unsigned vao_ = 0;
};

}  // namespace eng
