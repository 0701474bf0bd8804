// The workshop's tools (a wrench, a lens, a spare gear) and the gallery's medallion.
#include <cmath>

#include "tools/toolpics/tool_drawings.h"
#include "tools/toolpics/tool_pieces.h"

namespace toolpics {
namespace {

using namespace shapes;
namespace m = materials;

// A steel wrench with a worn grip: an open jaw at one end, a ring at the other.
void wrench(ToolPicture& pic) {
  const Vec2 jaw(28, 28), eye(-32, -32);
  const Sdf head = subtract(circle(jaw, 15), box(jaw + Vec2(7, 7), Vec2(6, 13), 45, 1));
  const Sdf tail = subtract(circle(eye, 12), circle(eye, 5.5f));
  const Material steel = m::steel();
  pic.fill(unite({segment(eye, jaw, 6.5f), head, tail}), steel);
  pic.fill(segment(Vec2(-14, -14), Vec2(8, 8), 7.2f), pieces::shade(m::iron(), 0.9f));  // the worn grip
  for (float t : {-9.0f, -3.0f, 3.0f})
    pic.engrave(segment(Vec2(t, t) + Vec2(-4, 4), Vec2(t, t) + Vec2(4, -4), 0.7f), m::iron(), 0.7f);
}

// A glass lens in a brass ring, on a short wooden handle: it shows the smallest marks.
void lens(ToolPicture& pic) {
  const Vec2 c(-8, 8);
  pic.fill(segment(c + Vec2(20, -20), Vec2(40, -40), 6.5f), m::darkWood());
  pic.fill(circle(c, 31), m::brass());
  Material glass = m::celadon();
  glass.base = Vec3(0.62f, 0.80f, 0.90f);
  glass.dark = Vec3(0.30f, 0.44f, 0.52f);
  glass.bevel = 10;
  glass.outline = 1.0f;
  pic.fill(circle(c, 24), glass);
  pic.flat(ellipse(c + Vec2(-9, 9), Vec2(9, 4.5f), 40), Vec3(1.0f), 0.75f);
}

// A small brass gear kept for repairs.
void spareGear(ToolPicture& pic) {
  const Material brass = m::brass();
  Sdf wheel = subtract(gear(Vec2(0), 34, 12, 9), circle(Vec2(0), 9));
  for (int i = 0; i < 4; ++i) {
    const float a = 1.5708f * float(i) + 0.785f;
    wheel = subtract(wheel, circle(Vec2(std::cos(a), std::sin(a)) * 21.0f, 6));
  }
  pic.fill(wheel, brass);
  pic.engrave(ring(Vec2(0), 13, 0.7f), brass, 0.7f);
}

// The gallery's bronze medallion with a notched rim; it fits the blue wheel's hub.
void medallion(ToolPicture& pic) {
  const Material bronze = m::bronze();
  Sdf disc = circle(Vec2(0), 42);
  for (int i = 0; i < 8; ++i) {
    const float a = 0.7854f * float(i);
    disc = subtract(disc, circle(Vec2(std::cos(a), std::sin(a)) * 43.0f, 6));
  }
  pic.fill(disc, bronze);
  pic.engrave(ring(Vec2(0), 30, 0.8f), bronze, 0.7f);
  for (int i = 0; i < 8; ++i) {
    const float a = 0.7854f * float(i) + 0.39f;
    pic.engrave(pieces::curl(Vec2(std::cos(a), std::sin(a)) * 22.0f, 3.6f, 57.3f * a, 0.9f), bronze, 0.7f);
  }
  pic.fill(circle(Vec2(0), 10), m::gilded());
}

}  // namespace

void addTestRooms(std::vector<ToolDrawing>& out) {
  out.insert(out.end(), {
                            {90, 0, "steel wrench with a worn grip", wrench},
                            {90, 1, "glass lens in a brass ring", lens},
                            {90, 2, "small brass spare gear", spareGear},
                            {91, 0, "bronze medallion with a notched rim", medallion},
                        });
}

}  // namespace toolpics
