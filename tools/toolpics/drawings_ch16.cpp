// Chapter 16's tools: the tiger tally, the bronze gear and the linchpin.
#include <cmath>

#include "tools/toolpics/tool_drawings.h"
#include "tools/toolpics/tool_pieces.h"

namespace toolpics {
namespace {

using namespace shapes;
namespace m = materials;

// The left half of a bronze tiger tally: a crouching tiger in profile, its inscription along
// the cut.
void tigerTally(ToolPicture& pic) {
  const Material bronze = pieces::shade(m::bronze(), 0.9f);
  const Sdf tiger = unite({ellipse(Vec2(-4, -2), Vec2(34, 15), 0), circle(Vec2(32, 8), 13),
                           box(Vec2(-26, -20), Vec2(6, 10), 0, 3), box(Vec2(14, -20), Vec2(6, 10), 0, 3),
                           taper(Vec2(-36, 2), Vec2(-50, 24), 4.5f, 3), circle(Vec2(28, 21), 4.5f),
                           circle(Vec2(38, 20), 4.5f)});
  pic.fill(tiger, bronze);
  for (float x : {-22.0f, -10.0f, 2.0f, 14.0f}) pic.engrave(arc(Vec2(x, 8), 6, 1.0f, 200, 340), bronze, 0.8f);
  pic.flat(circle(Vec2(36, 10), 2.2f), bronze.dark);
  // Its inscription along the cut edge.
  for (int i = 0; i < 4; ++i) pic.engrave(box(Vec2(-30.0f + 14.0f * float(i), -6), Vec2(3.5f, 1.0f)), bronze, 0.7f);
}

// A toothed bronze wheel, dark with age.
void bronzeGear(ToolPicture& pic) {
  const Material bronze = pieces::shade(m::bronze(), 0.75f);
  Sdf wheel = subtract(gear(Vec2(0), 38, 16, 8), circle(Vec2(0), 30));
  for (int i = 0; i < 3; ++i) {
    const float a = 2.094f * float(i) + 0.3f;
    wheel = unite(wheel, segment(Vec2(0), Vec2(std::cos(a), std::sin(a)) * 32.0f, 5));
  }
  pic.fill(unite(wheel, circle(Vec2(0), 11)), bronze);
  pic.flat(box(Vec2(0), Vec2(4, 4)), bronze.dark);
}

// A bronze linchpin from a war chariot's axle, topped with a tiny tiger head.
void linchpin(ToolPicture& pic) {
  const Material bronze = m::bronze();
  const Vec2 top(-24, 24), end(34, -34);
  pic.fill(taper(top, end, 8, 5), bronze);
  const Sdf head = unite({circle(top, 15), circle(top + Vec2(-10, 12), 5.5f), circle(top + Vec2(8, 14), 5.5f)});
  pic.fill(head, m::gilded());
  pic.flat(unite(circle(top + Vec2(-5, 3), 2.2f), circle(top + Vec2(5, 4), 2.2f)), Vec3(0.2f, 0.12f, 0.05f));
  pic.engrave(arc(top + Vec2(0, -4), 5, 1.0f, 200, 340), m::gilded(), 0.8f);
  pic.flat(circle(Vec2(22, -22), 3.2f), bronze.dark);
}

}  // namespace

void addChapter16(std::vector<ToolDrawing>& out) {
  out.insert(out.end(), {
                            {16, 0, "left half of a bronze tiger tally", tigerTally},
                            {16, 1, "dark bronze gear", bronzeGear},
                            {16, 2, "bronze linchpin with a tiger head", linchpin},
                        });
}

}  // namespace toolpics
