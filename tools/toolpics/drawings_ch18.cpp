// Chapter 18's tools: the silk pouch, the carp key, the dragon scale, the bronze mirror, the
// tortoise seal, the incense case and stick, the bamboo slip, the lute peg, the night pearl,
// the cinnabar brush, the jade lotus seed, the dragon's eye and the star chart.
#include <cmath>

#include "tools/toolpics/tool_drawings.h"
#include "tools/toolpics/tool_pieces.h"

namespace toolpics {
namespace {

using namespace shapes;
namespace m = materials;
using pieces::polar;

// A faded silk pouch tied with a red cord.
void silkPouch(ToolPicture& pic) {
  Material silk = m::silk();
  silk.base = Vec3(0.62f, 0.42f, 0.50f);  // faded
  const Sdf pouch = blend(ellipse(Vec2(0, -14), Vec2(34, 30), 0), polygon({Vec2(-14, 20), Vec2(14, 20), Vec2(26, 42),
                                                                          Vec2(-26, 42)}),
                          8);
  pic.fill(pouch, silk);
  pic.fill(box(Vec2(0, 18), Vec2(16, 3.5f), 0, 2), m::redLacquer());
  pic.fill(unite(taper(Vec2(4, 18), Vec2(20, -2), 2.5f, 2), taper(Vec2(8, 18), Vec2(30, 4), 2.5f, 2)), m::redLacquer());
  for (float x : {-14.0f, 0.0f, 14.0f}) pic.engrave(segment(Vec2(x * 0.5f, 14), Vec2(x, -28), 0.8f), silk, 0.5f);
}

// A small bronze key shaped like a leaping carp.
void carpKey(ToolPicture& pic) {
  const Sdf carp = unite({ellipse(Vec2(-4, 0), Vec2(17, 9), 0), polygon({Vec2(-18, 0), Vec2(-30, 11), Vec2(-27, 0),
                                                                        Vec2(-30, -11)}),
                          polygon({Vec2(-4, 8), Vec2(4, 15), Vec2(6, 8)})});
  pieces::key(pic, carp, m::bronze(), 70, 6.0f);
  pic.flat(circle(Vec2(-14, 22), 2.2f), Vec3(0.2f, 0.1f, 0.04f));  // the eye, where the bow lies
}

// A bronze dragon scale as large as a palm, cast with fine ridges.
void dragonScale(ToolPicture& pic) {
  Material bronze = m::bronze();
  bronze.base = Vec3(0.55f, 0.56f, 0.36f);  // a green patina
  const Sdf scale = blend(circle(Vec2(0, 12), 34), polygon({Vec2(-31, 4), Vec2(31, 4), Vec2(0, -48)}), 8);
  pic.fill(scale, bronze);
  for (float r : {16.0f, 28.0f, 40.0f}) pic.engrave(arc(Vec2(0, 46), r, 0.9f, 235, 305), bronze, 0.8f);
  pic.engrave(segment(Vec2(0, 30), Vec2(0, -36), 0.9f), bronze, 0.6f);
}

// A round bronze mirror seen from its back: the knob and the four guardian beasts.
void bronzeMirror(ToolPicture& pic) {
  const Material bronze = m::bronze();
  pic.fill(circle(Vec2(0), 44), bronze);
  pic.engrave(ring(Vec2(0), 36, 0.8f), bronze, 0.7f);
  pic.engrave(ring(Vec2(0), 16, 0.8f), bronze, 0.7f);
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * float(i) + 45;
    pic.engrave(pieces::curl(polar(26, a), 6, a + 90, 1.1f), bronze, 0.8f);
  }
  pic.fill(circle(Vec2(0), 9), m::gilded());
}

// A square seal with a knob shaped like a tortoise.
void tortoiseSeal(ToolPicture& pic) {
  const pieces::BoxFaces f = pieces::boxFaces(Vec2(-38, -44), Vec2(26, -4), Vec2(16, 14));
  pieces::fillBox(pic, f, m::paleJade());
  const Vec2 c(-2, 18);
  const Material bronze = m::bronze();
  pic.fill(unite({ellipse(c + Vec2(-22, -7), Vec2(7, 6), 30), ellipse(c + Vec2(22, -7), Vec2(7, 6), -30),
                  circle(c + Vec2(31, 5), 8.5f)}),
           bronze);
  pic.fill(ellipse(c, Vec2(28, 18), 0), pieces::shade(bronze, 0.9f));
  pic.engrave(edge(polygon({c + Vec2(-8, -6), c + Vec2(8, -6), c + Vec2(12, 4), c + Vec2(0, 11), c + Vec2(-12, 4)}), 0.8f),
              bronze, 0.8f);
}

// A carved sandalwood incense case with a hinged lid.
void incenseCase(ToolPicture& pic) {
  const Material wood = m::wood();
  pic.fill(ellipse(Vec2(0, -28), Vec2(44, 14), 0), pieces::shade(wood, 0.8f));
  pic.fill(box(Vec2(0, -12), Vec2(44, 16), 0, 3), wood);
  pic.fill(ellipse(Vec2(0, 8), Vec2(44, 15), 0), pieces::shade(wood, 1.15f));
  pic.engrave(petals(Vec2(0, 8), 5, 10, 3.5f, 90), wood, 0.7f);
  pic.fill(box(Vec2(42, -2), Vec2(3.5f, 7), 0, 1), m::brass());  // the hinge
}

// A stick of incense that never quite burns down, its smoke curling up.
void incenseStick(ToolPicture& pic) {
  // Upright in a little bronze holder, its tip glowing.
  pic.fill(unite(ellipse(Vec2(-4, -40), Vec2(30, 10), 0), box(Vec2(-4, -46), Vec2(26, 6), 0, 3)), m::bronze());
  pic.fill(segment(Vec2(-14, -38), Vec2(16, 22), 6.5f), m::darkWood());
  pic.glow(Vec2(17, 24), 22, Vec3(1.0f, 0.45f, 0.15f), 0.8f);
  pic.flat(circle(Vec2(17, 24), 6), Vec3(1.0f, 0.55f, 0.2f));
  const Vec3 smoke(0.82f, 0.84f, 0.90f);
  pic.flat(unite({arc(Vec2(12, 38), 9, 2.6f, -60, 80), arc(Vec2(26, 52), 8, 2.4f, 110, 250)}), smoke, 0.85f);
}

// A bamboo slip bearing a single line of ancient verse.
void bambooSlip(ToolPicture& pic) {
  Material bamboo = m::wood();
  bamboo.base = Vec3(0.80f, 0.68f, 0.40f);
  const float tilt = -20;
  pic.fill(box(Vec2(0), Vec2(10, 50), tilt, 3), bamboo);
  for (float y : {-30.0f, 30.0f}) pic.engrave(turn(segment(Vec2(-8, y), Vec2(8, y), 0.9f), tilt), bamboo, 0.8f);
  for (int i = 0; i < 6; ++i)
    pic.flat(turn(box(Vec2(0, -20.0f + 8.0f * float(i)), Vec2(4, 2), 0, 0.6f), tilt), Vec3(0.18f, 0.12f, 0.08f));
}

// An ivory tuning peg from a pipa lute.
void lutePeg(ToolPicture& pic) {
  const Material ivory = m::ivory();
  pic.fill(taper(Vec2(-4, 4), Vec2(40, -40), 7, 3), ivory);
  const Sdf head = unite(ellipse(Vec2(-22, 22), Vec2(22, 12), -45), circle(Vec2(-36, 36), 8));
  pic.fill(head, ivory);
  pic.engrave(turn(segment(Vec2(-34, 22), Vec2(-10, 22), 0.8f), -45, Vec2(-22, 22)), ivory, 0.6f);
  pic.fill(ring(Vec2(-4, 4), 8, 2), m::darkWood());
}

// A pearl that shines softly in the dark, like a small moon.
void nightPearl(ToolPicture& pic) {
  pic.glow(Vec2(0), 62, Vec3(0.70f, 0.90f, 1.0f), 0.7f);
  Material glowing = m::pearl();
  glowing.base = Vec3(0.88f, 0.96f, 1.0f);
  pic.fill(circle(Vec2(0), 41), glowing);
  pic.flat(ellipse(Vec2(-14, 15), Vec2(12, 7), 35), Vec3(1.0f), 0.85f);
}

// A fine writing brush whose tip is still red with cinnabar.
void cinnabarBrush(ToolPicture& pic) {
  Material bamboo = m::wood();
  bamboo.base = Vec3(0.72f, 0.58f, 0.32f);
  // Held upright, tip down, as it is dipped.
  pic.fill(segment(Vec2(0, 48), Vec2(0, -6), 8.5f), bamboo);
  pic.fill(box(Vec2(0, -10), Vec2(10.5f, 7), 0, 2), m::darkWood());
  const Sdf hairs = blend(circle(Vec2(0, -22), 12.5f), taper(Vec2(0, -22), Vec2(0, -50), 11, 0.8f), 5);
  Material ink = m::silk();
  ink.base = Vec3(0.82f, 0.16f, 0.10f);
  pic.fill(hairs, ink);
  pic.fill(circle(Vec2(0, 48), 6), m::gilded());
  for (float y : {12.0f, 30.0f}) pic.engrave(segment(Vec2(-7, y), Vec2(7, y), 0.8f), bamboo, 0.7f);
}

// A lotus seed of pale jade, heavy for its size.
void jadeLotusSeed(ToolPicture& pic) {
  const Material jade = m::paleJade();
  pic.fill(unite(ellipse(Vec2(0, -6), Vec2(30, 38), 0), circle(Vec2(0, 34), 8)), jade);
  pic.engrave(arc(Vec2(0, 26), 11, 0.9f, 200, 340), jade, 0.6f);
  pic.flat(ellipse(Vec2(-12, 8), Vec2(6, 14), -10), Vec3(1.0f), 0.5f);
}

// A deep blue gem, the eye of the dragon that sleeps beneath the sea.
void dragonsEye(ToolPicture& pic) {
  pic.glow(Vec2(0), 54, Vec3(0.25f, 0.45f, 1.0f), 0.55f);
  std::vector<Vec2> cut;
  for (int i = 0; i < 8; ++i) cut.push_back(polar(i % 2 ? 40.0f : 44.0f, 45.0f * float(i) + 22.5f));
  const Material gem = m::gem();
  pic.fill(polygon(cut), gem);
  pic.fill(polygon({polar(21, 22.5f), polar(21, 112.5f), polar(21, 202.5f), polar(21, 292.5f)}), pieces::shade(gem, 1.3f));
  for (int i = 0; i < 4; ++i) pic.engrave(segment(polar(21, 22.5f + 90.0f * float(i)), cut[std::size_t(2 * i)], 0.7f), gem, 0.6f);
  pic.flat(ellipse(Vec2(-12, 14), Vec2(7, 3.5f), 35), Vec3(1.0f), 0.8f);
}

// A silk star chart of the twenty-eight lunar mansions.
void starChart(ToolPicture& pic) {
  Material silk = m::paper();
  silk.base = Vec3(0.28f, 0.30f, 0.52f);
  silk.dark = Vec3(0.10f, 0.10f, 0.22f);
  pic.fill(box(Vec2(0), Vec2(42, 34), 6, 3), silk);
  const Vec3 gold(0.95f, 0.82f, 0.45f);
  pic.flat(turn(edge(circle(Vec2(0), 24), 0.8f), 6), gold, 0.7f);
  const Vec2 stars[] = {Vec2(-26, 14), Vec2(-12, 22), Vec2(4, 16), Vec2(18, 24), Vec2(28, 6),
                        Vec2(14, -8), Vec2(-6, -16), Vec2(-22, -10), Vec2(0, 2)};
  for (std::size_t i = 0; i + 1 < std::size(stars); ++i)
    pic.flat(turn(segment(stars[i], stars[i + 1], 0.8f), 6), gold, 0.75f);
  for (const Vec2& s : stars) pic.flat(turn(circle(s, 2.8f), 6), Vec3(1.0f, 0.95f, 0.8f));
}

}  // namespace

void addChapter18(std::vector<ToolDrawing>& out) {
  out.insert(out.end(), {
                            {18, 0, "faded silk pouch with a red cord", silkPouch},
                            {18, 1, "bronze key shaped like a leaping carp", carpKey},
                            {18, 2, "bronze dragon scale", dragonScale},
                            {18, 3, "round bronze mirror, the four beasts on its back", bronzeMirror},
                            {18, 4, "square seal with a tortoise knob", tortoiseSeal},
                            {18, 5, "carved sandalwood incense case", incenseCase},
                            {18, 6, "stick of incense, its smoke curling", incenseStick},
                            {18, 7, "bamboo slip with a line of verse", bambooSlip},
                            {18, 8, "ivory pipa tuning peg", lutePeg},
                            {18, 9, "softly shining night pearl", nightPearl},
                            {18, 10, "writing brush with a cinnabar tip", cinnabarBrush},
                            {18, 11, "pale jade lotus seed", jadeLotusSeed},
                            {18, 12, "deep blue dragon's eye gem", dragonsEye},
                            {18, 13, "silk star chart of the lunar mansions", starChart},
                        });
}

}  // namespace toolpics
