// The frames of the interface, each a nine-slice picture: the windows' lacquer panel with its
// gold frame and cloud-head corners, the buttons' plate with key-fret corners (and the same
// plate warmed for a press), the item bar and its slots, a slot's highlight, the banners'
// strip and the gold rule under a window's title.
#include <cmath>

#include "tools/uipics/ui_pictures.h"

namespace uipics {
namespace {

using namespace toolpics::shapes;
namespace pal = palette;

// Cast gold for small ornaments: a narrow bevel, no outline (they sit on lacquer).
Material ornamentGold() {
  Material m = pal::castGold();
  m.bevel = 2.0f;
  m.outline = 0.6f;
  m.dark = pal::goldShade() * 0.7f;
  return m;
}

// A window's panel, 192 x 192: deep lacquer shaded toward its frame, a dark edge, a gilt band
// four units wide, a thin gilt line inside it and a cloud head on each corner of that line.
void window(ToolPicture& pic) {
  const Vec2 size(192, 192);
  lacquer(pic, plate(size), size, pal::rgb(24, 32, 68), pal::navyDeep(), 7, 30);
  pic.flat(band(size, 0, 1.2f), pal::outline());
  gilt(pic, band(size, 1.2f, 9), size, 1.2f, 9);
  gilt(pic, band(size, 16, 19.5f), size, 16, 19.5f);
  const Sdf cloud = inCorners(size, cloudHead(18, 21));
  pic.fill(cloud, ornamentGold());
  pic.engrave(inCorners(size, cloudCurls(18, 21)), ornamentGold(), 0.8f);
}

// A button's plate, 96 x 96 with cut corners: lighter lacquer, lit from the top, a gilt band
// and a key-fret bracket in each corner.
void buttonPlate(ToolPicture& pic, Vec3 top, Vec3 bottom, float gold) {
  const Vec2 size(96, 96);
  constexpr float kCut = 8;
  lacquer(pic, plate(size, kCut), size, top, bottom, 5, 14);
  pic.flat(band(size, 0, 1.2f, kCut), pal::outline());
  gilt(pic, band(size, 1.2f, 7.5f, kCut), size, 1.2f, 7.5f, kCut, gold);
  Material m = ornamentGold();
  m.base *= gold;
  pic.fill(inCorners(size, fretBracket(13, 10, 2.8f)), m);
}

void button(ToolPicture& pic) { buttonPlate(pic, pal::navyLight(), pal::navy(), 1.0f); }

// Pressed: the lacquer glows warm from within and the gold brightens.
void buttonPressed(ToolPicture& pic) {
  buttonPlate(pic, glm::mix(pal::ember(), pal::emberGlow(), 0.3f), pal::ember(), 1.15f);
  const Vec2 size(96, 96);
  // The warmth gathers along the inside of the frame.
  pic.shade(band(size, 7.5f, 15, 8), [](Vec2) { return pal::emberGlow(); }, 0.22f);
}

// The item bar, 64 x 64: gilt right to its edge (opaque all round), deep lacquer, a thin
// inner line with small cloud heads.
void bar(ToolPicture& pic) {
  const Vec2 size(64, 64);
  lacquer(pic, plate(size), size, pal::rgb(18, 24, 52), pal::rgb(12, 16, 38), 6, 16);
  gilt(pic, band(size, 0, 6), size, 0, 6);
  gilt(pic, band(size, 10, 11.5f), size, 10, 11.5f);
  pic.fill(inCorners(size, cloudHead(10.5f, 8)), ornamentGold());
}

// A slot of the bar, 48 x 48: a gilt frame three units wide round a navy face.
void slot(ToolPicture& pic) {
  const Vec2 size(48, 48);
  lacquer(pic, plate(size), size, pal::navy(), pal::navyDeep(), 6, 10);
  gilt(pic, band(size, 0, 6), size, 0, 6);
  Material m = ornamentGold();
  m.base *= 0.85f;
  pic.fill(inCorners(size, fretBracket(9.5f, 5, 1.6f)), m);
}

// The bright ring round a slot whose close-up is open, 64 x 64, open in the middle.
void slotSelect(ToolPicture& pic) {
  const Vec2 size(64, 64);
  pic.shade(band(size, 0, 3), [](Vec2) { return pal::goldLight(); }, 0.55f);
  gilt(pic, band(size, 3, 10), size, 3, 10, 0, 1.3f);
}

// A banner's strip, 96 x 48: lacquer in a thin gilt line with brackets at its corners.
void strip(ToolPicture& pic) {
  const Vec2 size(96, 48);
  lacquer(pic, plate(size, 6), size, pal::rgb(24, 32, 68), pal::navyDeep(), 4, 12);
  pic.flat(band(size, 0, 1.2f, 6), pal::outline());
  gilt(pic, band(size, 1.2f, 6, 6), size, 1.2f, 6, 6);
  pic.fill(inCorners(size, fretBracket(9, 7, 2.2f)), ornamentGold());
}

// The rule under a window's title, 192 x 16: a gilt line ending in a lozenge and a bead. It
// stretches across only (its border takes its whole height).
void rule(ToolPicture& pic) {
  const Material m = ornamentGold();
  const Sdf line = box(Vec2(0), Vec2(70, 1.6f));
  Sdf ends = nullptr;
  for (float s : {-1.0f, 1.0f}) {
    const float x = s * 80;
    const Sdf lozenge = polygon({Vec2(x - 9, 0), Vec2(x, 6), Vec2(x + 9, 0), Vec2(x, -6)});
    const Sdf bead = circle(Vec2(s * 92, 0), 2.6f);
    const Sdf both = unite(lozenge, bead);
    ends = ends ? unite(ends, both) : both;
  }
  pic.fill(unite(line, ends), m);
}

}  // namespace

void addFrames(std::vector<UiPicture>& out) {
  out.push_back({"UI/window.png", "a window's lacquer panel", 192, 192, eng::Vec4(64), true, window});
  out.push_back({"UI/button.png", "a button's plate", 96, 96, eng::Vec4(24), false, button});
  out.push_back({"UI/button_pressed.png", "a button's plate, pressed", 96, 96, eng::Vec4(24), false, buttonPressed});
  out.push_back({"UI/bar.png", "the item bar", 64, 64, eng::Vec4(24), true, bar});
  out.push_back({"UI/slot.png", "a slot of the item bar", 48, 48, eng::Vec4(16), true, slot});
  out.push_back({"UI/slot_select.png", "a slot's open close-up ring", 64, 64, eng::Vec4(20), false, slotSelect});
  out.push_back({"UI/strip.png", "a banner's strip", 96, 48, eng::Vec4(24, 16, 24, 16), false, strip});
  out.push_back({"UI/rule.png", "the rule under a title", 192, 16, eng::Vec4(40, 8, 40, 8), false, rule});
}

}  // namespace uipics
