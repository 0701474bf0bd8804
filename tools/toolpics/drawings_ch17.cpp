// Chapter 17's tools, the temple's: a coin, a sutra scroll, an oil flask, an iron key, a
// phoenix hairpin, a lamp wick, prayer beads, a stone lotus, a door ring and a sandalwood box.
#include <cmath>

#include "tools/toolpics/tool_drawings.h"
#include "tools/toolpics/tool_pieces.h"

namespace toolpics {
namespace {

using namespace shapes;
namespace m = materials;
using pieces::polar;

// An old bronze coin with a square hole, worn thin by offerings.
void templeCoin(ToolPicture& pic) {
  Material bronze = m::bronze();
  bronze.base = Vec3(0.62f, 0.50f, 0.28f);
  pic.fill(subtract(circle(Vec2(0), 40), box(Vec2(0), Vec2(10, 10))), bronze);
  pic.engrave(ring(Vec2(0), 34, 0.8f), bronze, 0.7f);
  pic.engrave(edge(box(Vec2(0), Vec2(13.5f, 13.5f)), 0.7f), bronze, 0.7f);
  // Four characters, one on each side of the hole, worn to a few strokes.
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = polar(23, 90.0f * float(i) + 90);
    pic.engrave(unite({segment(c + Vec2(-5, 3), c + Vec2(5, 3), 1.1f), segment(c + Vec2(0, 6), c + Vec2(0, -5), 1.1f),
                       segment(c + Vec2(-4, -3), c + Vec2(4, -3), 1.1f)}),
                bronze, 0.75f);
  }
}

// A small scroll of yellowed paper, its verses in gold, between two rollers.
void sutraScroll(ToolPicture& pic) {
  Material paper = m::paper();
  paper.base = Vec3(0.86f, 0.76f, 0.52f);
  pic.fill(box(Vec2(0), Vec2(34, 30), 0, 2), paper);
  for (float x : {-36.0f, 36.0f}) {
    pic.fill(box(Vec2(x, 0), Vec2(5.5f, 38), 0, 4), m::darkWood());
    pic.fill(box(Vec2(x, 0), Vec2(7, 3), 0, 1.5f), m::gilded());
  }
  const Vec3 gold(0.80f, 0.58f, 0.16f);
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 4; ++row)
      pic.flat(box(Vec2(-22.0f + 11.0f * float(col), 19.0f - 12.0f * float(row)), Vec2(3, 3.2f), 0, 0.8f), gold);
}

// A celadon flask, still half full of lamp oil.
void oilFlask(ToolPicture& pic) {
  const Material glaze = m::celadon();
  const Sdf body = blend(ellipse(Vec2(0, -14), Vec2(30, 32), 0), box(Vec2(0, 26), Vec2(8, 14), 0, 3), 10);
  pic.fill(unite(body, box(Vec2(0, 42), Vec2(12, 4), 0, 2)), glaze);
  pic.fill(box(Vec2(0, 48), Vec2(6, 4), 0, 2), m::wood());  // the stopper
  pic.engrave(arc(Vec2(0, -14), 22, 0.9f, 200, 340), glaze, 0.5f);
  pic.flat(ellipse(Vec2(-13, -4), Vec2(4, 12), -15), Vec3(1.0f), 0.45f);
}

// A long iron key whose bow is a coiled dragon, cold to the touch.
void ironKey(ToolPicture& pic) {
  const Material iron = m::iron();
  const Sdf bow = subtract(circle(Vec2(-4, 0), 17), circle(Vec2(-4, 0), 7));
  pieces::key(pic, bow, iron, 80, 5.0f);
  // The dragon coils round the bow: a spiral groove and its head on the rim.
  const Vec2 c = Vec2(-33, 33);
  pic.engrave(pieces::curl(c, 12, 120, 1.2f), iron, 0.85f);
  pic.fill(circle(c + polar(15, 200), 5), pieces::shade(iron, 1.2f));
}

// A white jade hairpin tipped with a small phoenix.
void phoenixHairpin(ToolPicture& pic) {
  const Material jade = m::paleJade();
  pic.fill(taper(Vec2(-12, 12), Vec2(42, -42), 6.5f, 2.2f), jade);
  const Vec2 bird(-20, 20);
  const Sdf phoenix = unite({ellipse(bird, Vec2(15, 10), 45), circle(bird + Vec2(8, 12), 7),
                             taper(bird + Vec2(-4, -2), bird + Vec2(-36, 10), 6.5f, 2.5f),
                             taper(bird + Vec2(-4, -2), bird + Vec2(-28, 28), 6, 2),
                             taper(bird + Vec2(-2, 2), bird + Vec2(-10, 38), 5.5f, 2)});
  pic.fill(phoenix, jade);
  pic.flat(polygon({bird + Vec2(13, 15), bird + Vec2(22, 12), bird + Vec2(13, 9)}), Vec3(0.85f, 0.55f, 0.2f));
  pic.flat(circle(bird + Vec2(9, 13), 1.8f), Vec3(0.15f));
  pic.engrave(arc(bird, 8, 0.9f, 150, 300), jade, 0.7f);
}

// A twisted cotton wick, stiff with old wax, its end burnt black.
void lampWick(ToolPicture& pic) {
  Material cotton = m::ivory();
  cotton.base = Vec3(0.90f, 0.86f, 0.76f);
  std::vector<Sdf> twists;
  for (int i = 0; i < 8; ++i) {
    const Vec2 c = Vec2(-34, -34) + Vec2(9.0f, 9.0f) * float(i);
    twists.push_back(ellipse(c, Vec2(11, 8), (i % 2) ? 10.0f : 80.0f));
  }
  pic.fill(unite(twists), cotton);
  for (int i = 0; i < 8; ++i) {
    const Vec2 c = Vec2(-34, -34) + Vec2(9.0f, 9.0f) * float(i);
    pic.engrave(segment(c + Vec2(-4, 3), c + Vec2(3, -4), 0.7f), cotton, 0.5f);
  }
  pic.fill(ellipse(Vec2(35, 35), Vec2(9, 7), 45), m::iron());
  pic.glow(Vec2(40, 40), 16, Vec3(1.0f, 0.6f, 0.2f), 0.5f);
}

// A string of sandalwood prayer beads with its tassel.
void prayerBeads(ToolPicture& pic) {
  const Material wood = m::darkWood();
  pic.fill(unite(taper(Vec2(0, -30), Vec2(-6, -52), 4, 7), taper(Vec2(0, -30), Vec2(6, -52), 4, 7)), m::silk());
  for (int i = 0; i < 16; ++i) pic.fill(circle(Vec2(0, 6) + polar(30, 22.5f * float(i) + 11), 7), wood);
  pic.fill(circle(Vec2(0, -26), 8.5f), m::jade());
}

// A lotus carved from grey stone, small enough for the palm.
void stoneLotus(ToolPicture& pic) {
  const Material stone = m::stone();
  pic.fill(ellipse(Vec2(0, -34), Vec2(44, 11), 0), pieces::shade(stone, 0.85f));
  for (float a : {160.0f, 20.0f, 125.0f, 55.0f})
    pic.fill(ellipse(Vec2(0, -20) + polar(25, a), Vec2(23, 11), a), stone);
  pic.fill(ellipse(Vec2(0, 6), Vec2(13, 28), 0), pieces::shade(stone, 1.12f));
  for (float a : {125.0f, 55.0f}) pic.engrave(segment(Vec2(0, -20) + polar(10, a), Vec2(0, -20) + polar(38, a), 0.8f), stone);
}

// A heavy bronze door ring held in the jaws of a lion's head.
void doorRing(ToolPicture& pic) {
  const Material bronze = m::bronze();
  pic.fill(ring(Vec2(0, -18), 26, 5.5f), bronze);
  const Vec2 head(0, 22);
  pic.fill(petals(head, 12, 28, 7, 0), pieces::shade(bronze, 0.8f));
  pic.fill(circle(head, 17), bronze);
  pic.flat(unite(circle(head + Vec2(-7, 5), 2.5f), circle(head + Vec2(7, 5), 2.5f)), bronze.dark);
  pic.engrave(arc(head + Vec2(0, -4), 7, 1.1f, 200, 340), bronze);
}

// A small sandalwood box held shut by a brass clasp.
void sandalwoodBox(ToolPicture& pic) {
  const pieces::BoxFaces f = pieces::boxFaces(Vec2(-38, -30), Vec2(28, 10), Vec2(14, 14));
  pieces::fillBox(pic, f, m::wood());
  pic.engrave(box(Vec2(-5, -1), Vec2(33, 0.6f)), m::wood(), 0.7f);
  pic.engrave(edge(box(Vec2(-5, -14), Vec2(26, 9), 0, 3), 0.7f), m::wood(), 0.6f);
  pic.fill(box(Vec2(-5, 0), Vec2(5, 7), 0, 1.5f), m::brass());
}

}  // namespace

void addChapter17(std::vector<ToolDrawing>& out) {
  out.insert(out.end(), {
                            {17, 0, "old bronze coin with a square hole", templeCoin},
                            {17, 1, "yellowed sutra scroll in gold ink", sutraScroll},
                            {17, 2, "celadon oil flask", oilFlask},
                            {17, 3, "long iron key with a coiled dragon bow", ironKey},
                            {17, 4, "white jade hairpin with a phoenix", phoenixHairpin},
                            {17, 5, "twisted cotton lamp wick", lampWick},
                            {17, 6, "sandalwood prayer beads", prayerBeads},
                            {17, 7, "grey stone lotus", stoneLotus},
                            {17, 8, "bronze door ring in a lion's jaws", doorRing},
                            {17, 9, "sandalwood box with a brass clasp", sandalwoodBox},
                        });
}

}  // namespace toolpics
