#pragma once
// The glow around the parts that give light (their emission, which the game's strength
// properties such as "qiangdu" drive): for each glowing object a soft halo, a card facing the
// camera over the object's outline on the screen, fading out over a margin around it, added
// to what is drawn. The cards stand in front of their objects and are depth-tested, so a
// wall in front hides a lamp's halo as it hides the lamp; the fog fades them as it fades
// their objects. All the halos of a camera are one draw call; nothing is drawn when nothing
// glows. Needs a current GL context.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl/gl_program.h"

namespace eng {

struct DrawItem;
struct ShadingParams;

class GlGlowPass {
 public:
  // Linear emission (luminance) below which an object has no halo.
  static constexpr float kThreshold = 0.03f;
  // How much of an object's emission its halo adds at its strongest.
  static constexpr float kStrength = 0.45f;

  GlGlowPass() = default;
  ~GlGlowPass();
  GlGlowPass(const GlGlowPass&) = delete;
  GlGlowPass& operator=(const GlGlowPass&) = delete;

  bool init(std::string& problem);
  // Starts a camera's halos: its eye, its axes in the world, its near plane, and the share of
  // its colours that the later cameras' backdrops leave.
  void begin(Vec3 eye, const Quat& orientation, float nearClip, float kept = 1);
  // The item's halo, when it glows enough (x `glow`, the scene's strength, and less the fog).
  void add(const DrawItem& item, const ShadingParams& shading);
  // Draws the halos added since begin() (depth test on, depth writes off, added); returns how
  // many.
  int draw(const Mat4& viewProj);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 local;   // metres from the card's middle, along the camera's right and up
    Vec2 inner;   // half the outline's width and height
    float margin;
    Vec3 color;
  };
  GlProgram program_;
  int uViewProj_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  Vec3 eye_{0.0f}, right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
  float near_ = 0.3f;
  float kept_ = 1;
};

}  // namespace eng
