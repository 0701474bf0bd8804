#include "tools/toolpics/tool_pieces.h"

#include <cmath>

namespace toolpics::pieces {

using namespace shapes;

namespace {
// Where the key's parts go once it lies diagonally, centred on the picture.
Sdf laidDiagonally(Sdf s, float length) { return turn(move(std::move(s), Vec2(-(length - 14) / 2, 0)), -45); }
}  // namespace

void key(ToolPicture& pic, const Sdf& bow, const Material& m, float length, float shaft) {
  const Sdf body = unite({
      bow,
      segment(Vec2(8, 0), Vec2(length, 0), shaft),
      box(Vec2(20, 0), Vec2(3.2f, shaft + 3.5f), 0, 1.5f),                           // the collar
      box(Vec2(length - 6, -shaft - 6), Vec2(6, shaft + 2.5f), 0, 1.2f),             // the bit's
      box(Vec2(length - 19, -shaft - 4.5f), Vec2(3.5f, shaft + 0.5f), 0, 1.0f),     // two teeth
  });
  pic.fill(laidDiagonally(body, length), m);
  pic.engrave(laidDiagonally(segment(Vec2(26, 1.5f), Vec2(length - 4, 1.5f), 0.7f), length), m, 0.6f);
}

Sdf curl(Vec2 c, float r, float angleDeg, float w) {
  // Three quarters of a circle and a smaller turn inside it: a spiral in two strokes.
  return unite(arc(c, r, w, angleDeg, angleDeg + 270),
               arc(c + r * 0.45f * Vec2(std::cos((angleDeg + 270) * 0.0174533f), std::sin((angleDeg + 270) * 0.0174533f)),
                   r * 0.5f, w, angleDeg + 90, angleDeg + 270));
}

BoxFaces boxFaces(Vec2 lo, Vec2 hi, Vec2 d) {
  return {polygon({lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)}),
          polygon({Vec2(lo.x, hi.y), hi, hi + d, Vec2(lo.x, hi.y) + d}),
          polygon({Vec2(hi.x, lo.y), Vec2(hi.x, lo.y) + d, hi + d, hi})};
}

Material shade(Material m, float k) {
  m.base = glm::clamp(m.base * k, Vec3(0.0f), Vec3(1.0f));
  return m;
}

void fillBox(ToolPicture& pic, const BoxFaces& f, const Material& m) {
  Material flatter = m;
  flatter.bevel = 3;
  pic.fill(f.side, shade(flatter, 0.72f));
  pic.fill(f.top, shade(flatter, 1.18f));
  pic.fill(f.front, flatter);
}

Vec2 polar(float r, float deg) { return r * Vec2(std::cos(deg * 0.0174533f), std::sin(deg * 0.0174533f)); }

}  // namespace toolpics::pieces
