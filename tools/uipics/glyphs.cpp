// The gold glyphs of the interface, cast gold with a dark edge so that they read on the
// lacquer and over a bright room alike: the hint's lantern (lit), the options' gear, the
// back control's returning arrow, the close cross, the check mark; the hint's cool-down ring
// (shown swept round by its fill) and the hint's tap marker.
#include <cmath>

#include "tools/toolpics/tool_pieces.h"
#include "tools/uipics/ui_pictures.h"

namespace uipics {
namespace {

using namespace toolpics::shapes;
namespace pal = palette;

// A round paper lantern in gold, glowing warm: its ribbed body, the caps, the hanger and
// the tassel.
void lantern(ToolPicture& pic) {
  const Material gold = pal::castGold();
  pic.glow(Vec2(0, -2), 54, pal::emberGlow(), 0.5f);
  const Vec2 c(0, -2);
  const Sdf body = ellipse(c, Vec2(31, 30));
  const Sdf caps = unite(box(Vec2(0, 30), Vec2(15, 5), 0, 2), box(Vec2(0, -34), Vec2(13, 5), 0, 2));
  const Sdf hanger = arc(Vec2(0, 40), 7, 3.4f, 0, 180);
  const Sdf tassel = unite(taper(Vec2(0, -39), Vec2(0, -48), 3.0f, 4.5f), circle(Vec2(0, -40), 3.5f));
  pic.fill(unite({body, caps, hanger, tassel}), gold);
  // The ribs of the paper, and its warm light inside them.
  pic.flat(ellipse(c, Vec2(13, 24)), pal::rgb(255, 214, 120), 0.55f);
  for (float rx : {22.0f, 10.0f}) pic.engrave(edge(ellipse(c, Vec2(rx, 30)), 0.9f), gold, 0.7f);
  pic.engrave(box(Vec2(0, -2), Vec2(30, 0.9f)), gold, 0.5f);
}

// A gear of eight teeth with its hub.
void gear(ToolPicture& pic) {
  const Material gold = pal::castGold();
  pic.fill(subtract(toolpics::shapes::gear(Vec2(0), 34, 8, 10), circle(Vec2(0), 12)), gold);
  pic.engrave(ring(Vec2(0), 22, 0.9f), gold, 0.7f);
}

// An arrow that turns back on itself: the way back up.
void backArrow(ToolPicture& pic) {
  const Material gold = pal::castGold();
  const Vec2 c(10, -2);
  const float r = 22;
  const Sdf hook = unite({arc(c, r, 6.5f, -90, 90), segment(Vec2(c.x, c.y + r), Vec2(-14, c.y + r), 6.5f),
                          segment(Vec2(c.x, c.y - r), Vec2(-24, c.y - r), 6.5f)});
  const Sdf head = polygon({Vec2(-42, c.y + r), Vec2(-12, c.y + r + 22), Vec2(-12, c.y + r - 22)});
  pic.fill(unite(hook, head), gold);
}

// A cross whose arms flare at their ends.
void cross(ToolPicture& pic) {
  const Material gold = pal::castGold();
  std::vector<Sdf> arms;
  for (float deg : {45.0f, 135.0f, 225.0f, 315.0f})
    arms.push_back(taper(Vec2(0), toolpics::pieces::polar(33, deg), 5.0f, 8.0f));
  arms.push_back(circle(Vec2(0), 8));
  pic.fill(unite(arms), gold);
}

void check(ToolPicture& pic) {
  const Sdf mark = unite(taper(Vec2(-20, 2), Vec2(-6, -14), 5.5f, 5.0f), taper(Vec2(-6, -14), Vec2(22, 20), 5.0f, 4.0f));
  pic.fill(mark, pal::castGold());
}

// The cool-down: a gold ring round a faint gold disc.
void coolDown(ToolPicture& pic) {
  pic.flat(circle(Vec2(0), 52), pal::gold(), 0.28f);
  pic.fill(ring(Vec2(0), 56, 5), pal::castGold());
}

// The hint's tap marker: a glowing ring round a bright pearl.
void marker(ToolPicture& pic) {
  pic.glow(Vec2(0), 56, pal::goldLight(), 0.7f);
  pic.fill(ring(Vec2(0), 36, 5), pal::castGold());
  Material pearl = toolpics::materials::pearl();
  pearl.base = pal::rgb(255, 236, 170);
  pic.fill(circle(Vec2(0), 12), pearl);
}

}  // namespace

void addGlyphs(std::vector<UiPicture>& out) {
  out.push_back({"UI/glyph_hint.png", "the hint's lantern", 112, 112, eng::Vec4(0.0f), false, lantern});
  out.push_back({"UI/glyph_options.png", "the options' gear", 112, 112, eng::Vec4(0.0f), false, gear});
  out.push_back({"UI/glyph_back.png", "the back arrow", 112, 112, eng::Vec4(0.0f), false, backArrow});
  out.push_back({"UI/glyph_close.png", "the close cross", 96, 96, eng::Vec4(0.0f), false, cross});
  out.push_back({"UI/glyph_check.png", "a check mark", 64, 64, eng::Vec4(0.0f), false, check});
  out.push_back({"UI/cooldown.png", "the hint's cool-down ring", 128, 128, eng::Vec4(0.0f), false, coolDown});
  out.push_back({"UI/marker.png", "the hint's tap marker", 112, 112, eng::Vec4(0.0f), false, marker});
}

}  // namespace uipics
