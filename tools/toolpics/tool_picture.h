#pragma once
// A small painter for the item bar's tool pictures (and the interface's, tools/uipics):
// shapes given as signed distances (in pixels, negative inside) on a picture (square for the
// tools, any size for the interface) with the origin at its centre and y up,
// filled with a material that looks cast or carved: a bevelled rim lit from the upper left,
// a dark outline that keeps the silhouette readable at the bar's slot size, a soft highlight.
// Lines can be engraved into what is painted, halos put behind it, and the finished picture
// gets a soft shadow to the lower right.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace toolpics {

using eng::Vec2;
using eng::Vec3;

// Distance from a point to a shape, negative inside.
using Sdf = std::function<float(Vec2)>;

struct Material {
  Vec3 base;            // the surface colour
  Vec3 dark;            // outline and engraving
  Vec3 light;           // highlights
  float bevel = 6;      // width of the lit and shaded rim, pixels
  float shine = 0.5f;   // strength of the highlight (metal and lacquer high, stone low)
  float outline = 2.2f; // width of the dark outline, pixels
};

// The materials of the setting.
namespace materials {
Material bronze();
Material gilded();
Material jade();
Material paleJade();
Material stone();
Material redLacquer();
Material iron();
Material steel();
Material brass();
Material wood();
Material darkWood();
Material paper();
Material silk();
Material pearl();
Material celadon();
Material ivory();
Material gem();
}  // namespace materials

// ---- shapes (see tool_shapes.cpp) ----
namespace shapes {
Sdf circle(Vec2 c, float r);
Sdf ellipse(Vec2 c, Vec2 radii, float angleDeg = 0);
// A rectangle of half size `half`, turned by angleDeg about its centre, corners rounded by r.
Sdf box(Vec2 c, Vec2 half, float angleDeg = 0, float r = 0);
// A stroke from a to b of radius r (a capsule), or tapering from ra to rb.
Sdf segment(Vec2 a, Vec2 b, float r);
Sdf taper(Vec2 a, Vec2 b, float ra, float rb);
// A closed polygon (any winding).
Sdf polygon(std::vector<Vec2> points);
// A band of half width w around the circle of radius r.
Sdf ring(Vec2 c, float r, float w);
// The part of a ring between two angles (degrees, counter-clockwise from +x).
Sdf arc(Vec2 c, float r, float w, float fromDeg, float toDeg);
// A toothed wheel: n teeth of depth `tooth` around radius r.
Sdf gear(Vec2 c, float r, int n, float tooth);
// A five-armed flower (lotus, plum): n petals of length len around c.
Sdf petals(Vec2 c, int n, float len, float width, float angleDeg = 90);

Sdf unite(Sdf a, Sdf b);
Sdf unite(std::vector<Sdf> parts);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
// Rounded union over `k` pixels.
Sdf blend(Sdf a, Sdf b, float k);
// Grown (positive) or shrunk by `by` pixels.
Sdf grow(Sdf a, float by);
// An outline band of half width w around a shape's edge.
Sdf edge(Sdf a, float w);
// The shape turned by angleDeg about `about`, or moved by `by`.
Sdf turn(Sdf a, float angleDeg, Vec2 about = Vec2(0.0f));
Sdf move(Sdf a, Vec2 by);
}  // namespace shapes

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class ToolPicture {
 public:
  static constexpr int kSize = 128;

  // A transparent picture of width x height pixels.
  explicit ToolPicture(int width = kSize, int height = kSize);
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints a shape in a material over what is there.
  void fill(const Sdf& shape, const Material& m);
  // A flat colour without shading (inlays, glints), at `opacity`.
  void flat(const Sdf& shape, Vec3 color, float opacity = 1);
  // A colour that changes over the shape (gradients, gilt bands): `color` of each point.
  void shade(const Sdf& shape, const std::function<Vec3(Vec2)>& color, float opacity = 1);
  // Cuts a line into what is painted: a dark groove with a light lower lip.
  void engrave(const Sdf& line, const Material& m, float opacity = 0.85f);
  // A soft light around c (behind what is painted after it).
  void glow(Vec2 c, float radius, Vec3 color, float strength = 1);
  // A soft shadow of everything painted so far, to the lower right, under it.
  void dropShadow(float opacity = 0.55f);

  // Straight (not premultiplied) 8-bit RGBA, top row first.
  std::vector<Rgba8> pixels() const;

 private:
  struct Px {
    Vec3 c{0.0f};  // premultiplied colour
    float a = 0;
  };
  // The picture point at the centre of pixel (x, y), y counted from the top.
  Vec2 at(int x, int y) const;
  void over(int x, int y, Vec3 color, float alpha);
  Px& px(int x, int y) { return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]; }
  int w_, h_;
  std::vector<Px> px_;
};

// Encodes straight RGBA (top row first) as a PNG file's bytes.
std::vector<std::uint8_t> encodePng(const std::vector<Rgba8>& pixels, int width, int height);
// Writes them to `file`; false (said on standard error) when it cannot be written.
bool writePng(const std::string& file, const std::vector<Rgba8>& pixels, int width, int height);
// Reads a PNG (or JPEG) file as straight RGBA, top row first; empty, with why, when it cannot.
std::vector<Rgba8> readPng(const std::string& file, int& width, int& height, std::string& why);

}  // namespace toolpics
