/*
 * Shapes here are closures that return a signed value, negative inside, while the insets they
 * start from run the other way and grow inward. Frame pieces measure a point's inset from the
 * nearest edge; ornaments are built in edge space and become picture shapes through inCorners.
 * gilt and lacquer colour a shape point by point, and bleed works last, on finished pixels.
 */
#include "tools/uipics/lacquer.h"

#include <algorithm>
#include <cmath>

namespace uipics {
namespace {

constexpr float kRoot2 = 1.41421356f;

// Eases from 0 to 1 between e0 and e1, level at both ends; the two must differ, as their
// difference is the divisor.
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// How far in from the edge, with the corners cut by `chamfer`.
float insetCut(Vec2 p, Vec2 size, float chamfer) {
  const Vec2 q = edgeSpace(p, size);
  float m = std::min(q.x, q.y);
  // The cut runs along q.x + q.y = chamfer, and the root of two makes this a true distance: with
  // chamfer 20, q (4, 6) gives about -7.1, outside.
  if (chamfer > 0) m = std::min(m, (q.x + q.y - chamfer) / kRoot2);
  return m;
}

// A shape given along and across a corner's diagonal (u inward from `at` on the diagonal,
// v across it) as a shape in edge space.
Sdf onDiagonal(float at, const Sdf& uv) {
  return [=](Vec2 q) {
    const float u = (q.x + q.y) / kRoot2 - at * kRoot2;
    const float v = (q.x - q.y) / kRoot2;
    return uv(Vec2(u, v));
  };
}

}  // namespace

namespace palette {
Vec3 rgb(int r, int g, int b) { return Vec3(float(r), float(g), float(b)) / 255.0f; }
Vec3 navyDeep() { return rgb(16, 22, 48); }
Vec3 navy() { return rgb(24, 33, 70); }
Vec3 navyLight() { return rgb(36, 50, 100); }
Vec3 navyShadow() { return rgb(8, 11, 26); }
Vec3 gold() { return rgb(214, 172, 74); }
Vec3 goldLight() { return rgb(255, 238, 172); }
Vec3 goldShade() { return rgb(150, 108, 40); }
Vec3 ember() { return rgb(124, 44, 20); }
Vec3 emberGlow() { return rgb(236, 142, 58); }
Vec3 outline() { return rgb(34, 22, 8); }
Material castGold() { return {rgb(224, 180, 74), rgb(70, 44, 10), rgb(255, 244, 196), 5, 0.85f, 2.4f}; }
}  // namespace palette

// abs folds the four quadrants into one, and past an edge the value turns negative. In a 100 by 60
// picture (-40, 20) gives (10, 10).
Vec2 edgeSpace(Vec2 p, Vec2 size) { return size * 0.5f - glm::abs(p); }

float inset(Vec2 p, Vec2 size) {
  const Vec2 q = edgeSpace(p, size);
  return std::min(q.x, q.y);
}

Sdf band(Vec2 size, float from, float to, float chamfer) {
  return [=](Vec2 p) {
    const float m = insetCut(p, size, chamfer);
    // For a band from 4 to 10, m = 6 gives -2, inside, and m = 12 gives 2, outside.
    return std::max(from - m, m - to);
  };
}

Sdf plate(Vec2 size, float chamfer) {
  return [=](Vec2 p) { return -insetCut(p, size, chamfer); };
}

void gilt(ToolPicture& pic, const Sdf& shape, Vec2 size, float from, float to, float chamfer, float k) {
  pic.shade(shape, [=](Vec2 p) {
    const Vec2 q = edgeSpace(p, size);
    // Which side the point lies on: the lit top and left, the shaded bottom and right.
    const float vertical = std::clamp((q.y - q.x) / 3.0f * 0.5f + 0.5f, 0.0f, 1.0f);
    // Near a corner the two sides' factors mix while q.y - q.x runs from -3 to 3, so the mitre has
    // no hard step.
    const float side = glm::mix(p.y > 0 ? 1.12f : 0.84f, p.x < 0 ? 1.06f : 0.9f, vertical);
    const float m = insetCut(p, size, chamfer);
    const float t = std::clamp((m - from) / std::max(to - from, 1e-3f), 0.0f, 1.0f);
    // Peaks at t = 0.4, a little nearer the outer edge; the cube below narrows it.
    const float ridge = 1.0f - std::clamp(std::abs(t - 0.4f) / 0.6f, 0.0f, 1.0f);
    Vec3 c = palette::gold() * side;
    c = glm::mix(c, palette::goldLight(), 0.55f * ridge * ridge * ridge);
    // Back in pixels, so that the dark rim stays 1.4 pixels wide whatever the band's width.
    const float fromEdge = std::min(t, 1.0f - t) * (to - from);
    c = glm::mix(c, palette::goldShade(), 0.55f * (1.0f - smooth(0.0f, 1.4f, fromEdge)));
    return c * k;
  });
}

void lacquer(ToolPicture& pic, const Sdf& shape, Vec2 size, Vec3 top, Vec3 bottom, float shadowFrom,
             float shadowWidth) {
  pic.shade(shape, [=](Vec2 p) {
    Vec3 c = glm::mix(bottom, top, std::clamp(p.y / size.y + 0.5f, 0.0f, 1.0f));
    const float f = std::clamp((inset(p, size) - shadowFrom) / std::max(shadowWidth, 1e-3f), 0.0f, 1.0f);
    return glm::mix(palette::navyShadow(), c, 0.35f + 0.65f * smooth(0.0f, 1.0f, f));
  });
}

Sdf cloudHead(float at, float r) {
  using namespace toolpics::shapes;
  // Three lobes run together, the largest toward the corner, and a short rounded point into
  // the panel.
  const Sdf lobes = blend(blend(circle(Vec2(-0.32f * r, 0), 0.56f * r), circle(Vec2(0.2f * r, 0.56f * r), 0.4f * r),
                                0.12f * r),
                          circle(Vec2(0.2f * r, -0.56f * r), 0.4f * r), 0.12f * r);
  const Sdf head = blend(lobes, taper(Vec2(0.3f * r, 0), Vec2(0.85f * r, 0), 0.3f * r, 0.06f * r), 0.15f * r);
  return onDiagonal(at, head);
}

Sdf cloudCurls(float at, float r) {
  using namespace toolpics::shapes;
  // The floor takes over below r = 12. The side arcs share their centres with cloudHead's side
  // lobes, so both need the same `at` and `r` to line up.
  const float w = std::max(0.6f, 0.05f * r);
  const Sdf curls = unite({arc(Vec2(0.2f * r, 0.56f * r), 0.2f * r, w, -40, 200),
                           arc(Vec2(0.2f * r, -0.56f * r), 0.2f * r, w, 160, 400),
                           arc(Vec2(-0.34f * r, 0), 0.26f * r, w, 60, 300)});
  return onDiagonal(at, curls);
}

Sdf fretBracket(float at, float len, float width) {
  using namespace toolpics::shapes;
  const float h = width * 0.5f;
  // The second box is the first with x and y swapped, which keeps the bracket symmetric about the
  // diagonal, where the stud sits.
  return unite({box(Vec2(at, at + len * 0.5f - h), Vec2(h, len * 0.5f + h)),
                box(Vec2(at + len * 0.5f - h, at), Vec2(len * 0.5f + h, h)),
                box(Vec2(at + len * 0.42f, at + len * 0.42f), Vec2(width * 0.7f))});
}

Sdf inCorners(Vec2 size, const Sdf& edgeShape) {
  return [=](Vec2 p) { return edgeShape(edgeSpace(p, size)); };
}

void bleed(std::vector<Rgba8>& px, int w, int h, int passes) {
  std::vector<bool> known(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0;
  for (int pass = 0; pass < passes; ++pass) {
    // New fills are marked in a copy, so a pass reads only colours known before it and grows the
    // border by one pixel, whatever the scan order. Alpha stays 0.
    std::vector<bool> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t j = std::size_t(ny) * std::size_t(w) + std::size_t(nx);
            if (!known[j]) continue;
            r += px[j].r, g += px[j].g, b += px[j].b, ++n;
          }
        if (!n) continue;
        px[i] = Rgba8{std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 0};
        next[i] = true;
      }
    known.swap(next);
  }
}

}  // namespace uipics
