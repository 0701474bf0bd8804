// Chapters 15 and 16's tools: the ruyi handle, the lotus key, the stone frog, the thunder
// sceptre and the bell hammer; the tiger tally, the bronze gear and the linchpin.
#include <cmath>

#include "tools/toolpics/tool_drawings.h"
#include "tools/toolpics/tool_pieces.h"

namespace toolpics {
namespace {

using namespace shapes;
namespace m = materials;

// A short jade handle shaped like the cloud head of a ruyi sceptre.
void ruyiHandle(ToolPicture& pic) {
  const Material jade = m::jade();
  const Sdf shaft = unite(taper(Vec2(-6, 8), Vec2(14, -14), 6.5f, 5.5f), taper(Vec2(14, -14), Vec2(34, -40), 5.5f, 7));
  const Sdf head = unite({circle(Vec2(-20, 24), 14), circle(Vec2(-34, 34), 9), circle(Vec2(-8, 38), 9),
                          circle(Vec2(-36, 14), 8), circle(Vec2(-4, 20), 7)});
  pic.fill(unite(shaft, head), jade);
  pic.engrave(pieces::curl(Vec2(-20, 25), 7, 230, 1.2f), jade, 0.8f);
  pic.fill(circle(Vec2(34, -40), 5), m::gilded());
}

// A slender bronze key whose bow opens like a lotus flower.
void lotusKey(ToolPicture& pic) {
  const Sdf bow = subtract(unite(petals(Vec2(-6, 0), 6, 17, 6, 0), circle(Vec2(-6, 0), 9)), circle(Vec2(-6, 0), 4.5f));
  pieces::key(pic, bow, m::bronze(), 76, 6.0f);
}

// A tiny stone frog with jade eyes, seen from above.
void stoneFrog(ToolPicture& pic) {
  const Material stone = m::stone();
  const Sdf legs = unite({segment(Vec2(-18, -12), Vec2(-34, -22), 6), segment(Vec2(-34, -22), Vec2(-24, -36), 5),
                          segment(Vec2(18, -12), Vec2(34, -22), 6), segment(Vec2(34, -22), Vec2(24, -36), 5),
                          segment(Vec2(-16, 16), Vec2(-30, 26), 5), segment(Vec2(16, 16), Vec2(30, 26), 5)});
  pic.fill(unite({legs, ellipse(Vec2(0, -4), Vec2(24, 28), 0), ellipse(Vec2(0, 22), Vec2(18, 13), 0)}), stone);
  pic.engrave(arc(Vec2(0, 20), 10, 0.9f, 200, 340), stone, 0.8f);
  for (float x : {-11.0f, 11.0f}) pic.fill(circle(Vec2(x, 30), 6), m::jade());
}

// A short bronze sceptre wound with lightning, humming in the hand.
void thunderSceptre(ToolPicture& pic) {
  const Material bronze = m::bronze();
  // Upright, its head above.
  const Vec2 a(0, -46), b(0, 24);
  pic.fill(unite({segment(a, b, 7), circle(a, 9.5f), circle(b + Vec2(0, 10), 13)}), bronze);
  std::vector<Vec2> zig;
  for (int i = 0; i <= 8; ++i) {
    const float t = float(i) / 8.0f;
    const Vec2 p = a + (b - a) * t, side(1, 0);
    zig.push_back(p + side * ((i % 2) ? 4.5f : -4.5f));
  }
  for (std::size_t i = 0; i + 1 < zig.size(); ++i) pic.engrave(segment(zig[i], zig[i + 1], 1.0f), bronze, 0.8f);
  // Its hum: two sparks by the head.
  const Vec3 spark(0.72f, 0.88f, 1.0f);
  pic.glow(b + Vec2(0, 10), 28, spark, 0.35f);
  pic.flat(unite(polygon({Vec2(18, 30), Vec2(26, 36), Vec2(21, 37), Vec2(30, 46), Vec2(18, 39), Vec2(23, 38)}),
                 polygon({Vec2(-18, 30), Vec2(-26, 36), Vec2(-21, 37), Vec2(-30, 46), Vec2(-18, 39), Vec2(-23, 38)})),
           spark);
}

// A wooden bell hammer wrapped in faded red silk.
void bellHammer(ToolPicture& pic) {
  const Vec2 head(16, 18);
  pic.fill(segment(Vec2(-38, -38), head, 6), m::wood());
  const Sdf mallet = box(head, Vec2(28, 16), 45, 6);
  pic.fill(mallet, m::darkWood());
  Material silk = m::silk();
  silk.base = Vec3(0.68f, 0.28f, 0.28f);  // faded
  pic.fill(intersect(grow(mallet, 1.5f), box(head, Vec2(12, 30), 45)), silk);
  pic.engrave(box(head, Vec2(0.6f, 17), 45), silk, 0.6f);
}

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

void addChapters15And16(std::vector<ToolDrawing>& out) {
  out.insert(out.end(), {
                            {15, 0, "jade ruyi handle with a cloud head", ruyiHandle},
                            {15, 1, "slender bronze key with a lotus bow", lotusKey},
                            {15, 2, "small stone frog with jade eyes", stoneFrog},
                            {15, 3, "bronze sceptre wound with lightning", thunderSceptre},
                            {15, 4, "wooden bell hammer in faded red silk", bellHammer},
                            {16, 0, "left half of a bronze tiger tally", tigerTally},
                            {16, 1, "dark bronze gear", bronzeGear},
                            {16, 2, "bronze linchpin with a tiger head", linchpin},
                        });
}

}  // namespace toolpics
