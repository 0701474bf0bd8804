/*
 * Creates, reuses and frees the OpenGL buffers of an off-screen view. ensure() has to succeed
 * first; then bindForDrawing() selects the target, and resolve() makes the finished picture
 * available in the view's texture. A nonzero msFbo_ is what the later methods go by to tell
 * multisampled drawing from drawing straight into the texture.
 */
#include "engine/render/gl/gl_frame_target.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/util/log.h"

namespace eng {
namespace {

unsigned colorTexture(glm::ivec2 size) {
  unsigned t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

unsigned renderbuffer(GLenum format, glm::ivec2 size, int samples) {
  unsigned rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  return rb;
}

bool complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

// Taking the handle by reference and zeroing it lets release() run repeatedly, on partly built
// buffers as well.
void deleteFbo(unsigned& f) {
  if (f) glDeleteFramebuffers(1, &f);
  f = 0;
}
void deleteTexture(unsigned& t) {
  if (t) glDeleteTextures(1, &t);
  t = 0;
}
void deleteRenderbuffer(unsigned& r) {
  if (r) glDeleteRenderbuffers(1, &r);
  r = 0;
}

}  // namespace

GlFrameTarget::~GlFrameTarget() { release(); }

void GlFrameTarget::release() {
  deleteFbo(viewFbo_);
  deleteTexture(viewTexture_);
  deleteRenderbuffer(viewDepth_);
  deleteFbo(msFbo_);
  deleteRenderbuffer(msColor_);
  deleteRenderbuffer(msDepth_);
  size_ = glm::ivec2(0);
  samples_ = 0;
}

bool GlFrameTarget::ensure(glm::ivec2 size, int samples) {
  // Sizes are raised to at least 1 on each axis, so 0 x 720 becomes 1 x 720, and a sample count of
  // 0 means 1. The comparison below uses these adjusted values.
  size = glm::max(size, glm::ivec2(1));
  samples = std::max(1, samples);
  if (size == size_ && samples == samples_ && viewFbo_) return true;
  release();
  size_ = size;
  samples_ = samples;

  glGenFramebuffers(1, &viewFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, viewFbo_);
  viewTexture_ = colorTexture(size);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, viewTexture_, 0);
  if (samples == 1) {  // drawn straight into the texture: it needs the depth
    viewDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, size, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, viewDepth_);
  }
  bool ok = complete();
  if (ok && samples > 1) {
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    msColor_ = renderbuffer(GL_RGBA8, size, samples);
    msDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    ok = complete();
  }
  // The bindings end at 0 on success and failure alike, so a caller has to use bindForDrawing()
  // before drawing.
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    // The flag is not cleared by a later success, so one object logs at most once, even if
    // ensure() is retried each frame.
    if (!failureLogged_)
      log::errorIn("render", "the driver gives no complete buffers for a 3D view of ", size.x, " x ", size.y, " with ",
                   samples, " samples; the 3D view is not drawn");
    failureLogged_ = true;
    release();
    return false;
  }
  return true;
}

void GlFrameTarget::bindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : viewFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void GlFrameTarget::resolve() const {
  // Without multisampling the picture is already in the texture, and the framebuffer binding stays
  // as it was.
  if (!msFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, viewFbo_);
  // Resolving samples needs equal source and destination sizes. Only colour is copied; the
  // multisampled depth stays behind.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

long long GlFrameTarget::bytes() const {
  const long long px = (long long)size_.x * size_.y;
  long long b = px * 4;                            // the view's texture
  if (viewDepth_) b += px * 4;                     // its depth
  // At 1280 x 720 with 4 samples this adds 921,600 * 8 * 4 = 29,491,200 bytes to the texture's
  // 3,686,400. Depth is counted as 4 bytes per sample.
  if (msFbo_) b += px * 8 * samples_;              // multisampled colour and depth
  return b;
}

}  // namespace eng
