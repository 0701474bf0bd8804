#pragma once
// The buffers the 3D view is drawn into when it does not go straight into the window: a
// colour texture of the view's size (which the window's pass scales up) with a depth buffer,
// or, multisampled, a multisampled colour and depth pair resolved into that texture. Made to
// the size and sampling asked, and made again only when these change; nothing multisampled
// exists when multisampling is off.
// Needs a current GL context.
#include <glm/glm.hpp>

namespace eng {

class GlFrameTarget {
 public:
  GlFrameTarget() = default;
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // False (logged once) when the driver does not give complete buffers; then nothing is kept.
  bool ensure(glm::ivec2 size, int samples);
  // Binds the framebuffer the cameras draw into, with its viewport.
  void bindForDrawing() const;
  // Multisampled: resolves into the view's texture; otherwise nothing.
  void resolve() const;
  void release();

  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }
  unsigned viewTexture() const { return viewTexture_; }
  // Bytes held by the buffers (to see what a size costs).
  long long bytes() const;

 private:
  glm::ivec2 size_{0, 0};
  int samples_ = 0;
  unsigned viewFbo_ = 0, viewTexture_ = 0, viewDepth_ = 0;
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  bool failureLogged_ = false;
};

}  // namespace eng
