// Chapter 14's tools: the bronze key, the minute hand, the sun and moon tablets, the lacquer
// casket, the dragon pearl, the iron crank and the jade disc.
#include <cmath>

#include "tools/toolpics/tool_drawings.h"
#include "tools/toolpics/tool_pieces.h"

namespace toolpics {
namespace {

using namespace shapes;
namespace m = materials;

// A small bronze key whose bow is cast as an auspicious cloud: four lobes round a hole.
void bronzeKey(ToolPicture& pic) {
  const Sdf cloud = subtract(unite({circle(Vec2(-5, 0), 14.5f), circle(Vec2(-15, 12), 10), circle(Vec2(-15, -12), 10),
                                    circle(Vec2(6, 12), 8), circle(Vec2(6, -12), 8), circle(Vec2(-25, 0), 8.5f)}),
                             circle(Vec2(-6, 0), 6.5f));
  pieces::key(pic, cloud, m::bronze(), 74, 6.5f);
  // The lobes' curls, where the bow now lies (upper left).
  const Material b = m::bronze();
  for (Vec2 c : {Vec2(-38, 25), Vec2(-21, 42), Vec2(-44, 42)}) pic.engrave(pieces::curl(c, 4.8f, 200, 1.0f), b, 0.7f);
}

// A gilded minute hand, a little bent, as if torn from the dial: a pierced blade with a
// spade tip and the ring that sat on the clock's arbor.
void minuteHand(ToolPicture& pic) {
  const Vec2 pivot(-36, -36), bend(12, 10), tip(34, 24);
  const Vec2 dir = glm::normalize(tip - bend), side(-dir.y, dir.x);
  const Sdf blade = unite({
      taper(pivot, bend, 8.0f, 6.2f),
      taper(bend, tip, 6.2f, 4.8f),
      taper(pivot, pivot - Vec2(11, 11), 6.5f, 9.5f),  // the counterweight tail
      circle(pivot, 13),
      polygon({tip - side * 12.0f, tip + dir * 22.0f, tip + side * 12.0f, tip + dir * 4.0f}),  // the spade
  });
  const Sdf pierced = subtract(blade, unite(ellipse(Vec2(-10, -10), Vec2(10, 3), 44), circle(pivot, 5.5f)));
  pic.fill(pierced, m::gilded());
  pic.engrave(ring(pivot, 8.2f, 0.7f), m::gilded(), 0.6f);
}

// Half a stone tablet, broken along a jagged line; its carving is on `carve`.
Sdf tabletHalf(bool left) {
  std::vector<Vec2> crack;
  const float x0 = left ? 16.0f : -16.0f;
  const float jag[] = {0, 7, -3, 6, -5, 5, -2, 8, 0};
  for (int i = 0; i < 9; ++i) crack.push_back(Vec2(x0 + (left ? 1.0f : -1.0f) * jag[i], 52.0f - 13.0f * float(i)));
  std::vector<Vec2> keep = crack;
  const float far = left ? -90.0f : 90.0f;
  keep.push_back(Vec2(far, -52));
  keep.push_back(Vec2(far, 52));
  const Sdf slab = box(Vec2(left ? -8.0f : 8.0f, 0), Vec2(38, 48), 0, 10);
  return intersect(slab, polygon(keep));
}

// The tablet's lines of characters: short grooves in two columns.
void inscription(ToolPicture& pic, float x, const Material& stone) {
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 3; ++row) {
      const Vec2 at(x + 11.0f * float(col), -18.0f - 8.0f * float(row));
      pic.engrave(segment(at - Vec2(3, 0), at + Vec2(3, 0), 1.1f), stone, 0.8f);
    }
}

// The sun half: a three-legged crow inside a blazing sun.
void sunTablet(ToolPicture& pic) {
  const Material stone = m::stone();
  pic.fill(tabletHalf(true), stone);
  const Vec2 c(-12, 14);
  std::vector<Sdf> rays;
  for (int i = 0; i < 12; ++i) {
    const float a = 0.5236f * float(i) + 0.26f;
    const Vec2 d(std::cos(a), std::sin(a));
    rays.push_back(taper(c + d * 17.0f, c + d * 25.0f, 3.2f, 0.8f));
  }
  Material fire = m::gilded();
  fire.base = Vec3(0.93f, 0.52f, 0.16f);
  pic.fill(unite(rays), fire);
  pic.fill(circle(c, 16), fire);
  // The crow: body, head and beak, tail, three legs.
  const Vec3 ink(0.14f, 0.08f, 0.06f);
  pic.flat(unite({ellipse(c + Vec2(1, 0), Vec2(7, 4.5f), 12), circle(c + Vec2(-6, 3), 3.2f),
                  polygon({c + Vec2(-9, 4), c + Vec2(-13, 2.5f), c + Vec2(-9, 1.5f)}),
                  polygon({c + Vec2(7, 1), c + Vec2(13, 5), c + Vec2(12, -2)}),
                  segment(c + Vec2(-2, -3), c + Vec2(-3, -9), 1.0f), segment(c + Vec2(1, -3), c + Vec2(1, -9), 1.0f),
                  segment(c + Vec2(4, -3), c + Vec2(5, -9), 1.0f)}),
           ink);
  inscription(pic, -24, stone);
}

// The moon half: the jade rabbit pounding herbs beneath the moon.
void moonTablet(ToolPicture& pic) {
  const Material stone = m::stone();
  pic.fill(tabletHalf(false), stone);
  const Vec2 c(12, 14);
  Material moon = m::pearl();
  moon.base = Vec3(0.84f, 0.89f, 0.96f);
  moon.bevel = 5;
  pic.fill(circle(c, 18), moon);
  const Vec3 ink(0.26f, 0.32f, 0.44f);
  // The rabbit sits up, ears back, the pestle in its paws over a mortar.
  pic.flat(unite({ellipse(c + Vec2(-3, -3), Vec2(6, 7.5f), 0), circle(c + Vec2(-2, 6), 4),
                  ellipse(c + Vec2(-6, 12), Vec2(1.6f, 5), 20), ellipse(c + Vec2(-2, 12.5f), Vec2(1.6f, 5), -5),
                  segment(c + Vec2(2, 1), c + Vec2(8, -4), 1.2f), box(c + Vec2(8, -10), Vec2(4, 3), 0, 1)}),
           ink);
  inscription(pic, 13, stone);
}

// A small red lacquer casket whose lid is held by three tiny bronze hooks.
void lacquerCasket(ToolPicture& pic) {
  const pieces::BoxFaces f = pieces::boxFaces(Vec2(-42, -30), Vec2(30, 12), Vec2(14, 14));
  pieces::fillBox(pic, f, m::redLacquer());
  const Material gold = m::gilded();
  // Gilt bands along the lid's edge and the foot, a flower on the front.
  pic.fill(box(Vec2(-6, 2), Vec2(36, 1.8f)), gold);
  pic.fill(box(Vec2(-6, -27), Vec2(36, 1.6f)), gold);
  pic.fill(polygon({Vec2(30, 0.2f), Vec2(44, 14.2f), Vec2(44, 17.8f), Vec2(30, 3.8f)}), gold);
  pic.fill(circle(Vec2(-6, -13), 5.5f), gold);
  pic.engrave(circle(Vec2(-6, -13), 2.2f), gold, 0.8f);
  Material hook = m::bronze();
  hook.bevel = 2;
  hook.outline = 1.2f;
  for (float x : {-30.0f, -6.0f, 18.0f}) pic.fill(box(Vec2(x, 5), Vec2(3.2f, 6), 0, 1.5f), hook);
}

// A pearl the size of a plum, glowing faintly and warm, wrapped in tongues of flame.
void dragonPearl(ToolPicture& pic) {
  const Vec2 c(0, -8);
  pic.glow(c, 60, Vec3(1.0f, 0.78f, 0.35f), 0.55f);
  Material fire = m::gilded();
  fire.base = Vec3(0.96f, 0.50f, 0.14f);
  fire.dark = Vec3(0.45f, 0.12f, 0.03f);
  fire.bevel = 4;
  std::vector<Sdf> tongues;
  const float angles[] = {90, 58, 122, 28, 152};
  const float lengths[] = {60, 52, 52, 45, 45};
  for (int i = 0; i < 5; ++i) {
    const float a = angles[i] * 0.0174533f;
    const Vec2 d(std::cos(a), std::sin(a));
    tongues.push_back(pieces::flame(c + d * 18.0f, c + d * lengths[i] + Vec2(d.y, -d.x) * 6.0f, 10));
  }
  pic.fill(unite(tongues), fire);
  pic.fill(circle(c, 30), m::pearl());
  pic.flat(ellipse(c + Vec2(-11, 12), Vec2(8, 5), 35), Vec3(1.0f), 0.8f);
}

// A heavy iron crank handle, worn smooth: the square socket, the arm and the grip.
void ironCrank(ToolPicture& pic) {
  // Laid out level, then tilted: the socket on the left, the arm, the grip standing up.
  const Vec2 socket(-34, -16), elbow(24, -16), top(24, 34);
  const Material iron = m::iron();
  const Sdf arm = unite({box(socket, Vec2(11, 11), 0, 2.5f), segment(socket, elbow, 7.5f), circle(elbow, 9)});
  pic.fill(turn(arm, 12), iron);
  pic.flat(turn(box(socket, Vec2(4.8f, 4.8f)), 12), iron.dark);
  // The grip, worn smooth and brighter, with its iron cap.
  Material grip = m::steel();
  grip.base = Vec3(0.52f, 0.55f, 0.59f);
  pic.fill(turn(segment(elbow + Vec2(0, 8), top, 8.5f), 12), grip);
  pic.fill(turn(ellipse(top, Vec2(10, 5), 0), 12), iron);
}

// A flat green jade disc (a bi) with a round hole, carved with curling clouds.
void jadeDisc(ToolPicture& pic) {
  const Material jade = m::jade();
  pic.fill(ring(Vec2(0), 29, 16), jade);
  for (int i = 0; i < 8; ++i) {
    const float a = 0.7854f * float(i) + 0.39f;
    pic.engrave(pieces::curl(Vec2(std::cos(a), std::sin(a)) * 29.0f, 5.0f, 57.3f * a, 1.1f), jade, 0.75f);
  }
  pic.engrave(ring(Vec2(0), 18, 0.7f), jade, 0.6f);
  pic.engrave(ring(Vec2(0), 40, 0.7f), jade, 0.6f);
}

}  // namespace

void addChapter14(std::vector<ToolDrawing>& out) {
  out.insert(out.end(), {
                            {14, 0, "bronze key with a cloud-shaped bow", bronzeKey},
                            {14, 1, "gilded minute hand, a little bent", minuteHand},
                            {14, 2, "half a stone tablet with the crow in the sun", sunTablet},
                            {14, 3, "half a stone tablet with the rabbit under the moon", moonTablet},
                            {14, 4, "red lacquer casket with three bronze hooks", lacquerCasket},
                            {14, 5, "glowing dragon pearl in flames", dragonPearl},
                            {14, 6, "heavy iron crank handle", ironCrank},
                            {14, 7, "green jade disc with curling clouds", jadeDisc},
                        });
}

}  // namespace toolpics
