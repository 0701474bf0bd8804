#pragma once
// Pieces that several tool pictures share: a key's shaft and bit, a round box seen from the
// front and above, curling cloud engravings.
#include "tools/toolpics/tool_picture.h"

namespace toolpics::pieces {

// A key lying from its bow at the upper left to its bit at the lower right: `bow` is drawn
// around the origin, the shaft runs from it along +x for `length` pixels (before the whole
// is turned by -45 degrees), ending in a two-toothed bit.
void key(ToolPicture& pic, const Sdf& bow, const Material& m, float length = 58, float shaft = 5);
// A small curl (a cloud's spiral) at c of radius r, opening toward angleDeg.
Sdf curl(Vec2 c, float r, float angleDeg, float w = 1.3f);
// A box seen from the front, a little from above and the right: its three faces.
struct BoxFaces {
  Sdf front, top, side;
};
BoxFaces boxFaces(Vec2 frontMin, Vec2 frontMax, Vec2 depth);
// The three faces filled, the top lighter and the side darker than `m`.
void fillBox(ToolPicture& pic, const BoxFaces& faces, const Material& m);
// The same material a little lighter or darker (k > 1 lighter).
Material shade(Material m, float k);
// The point at distance r and angle deg (degrees, counter-clockwise from +x) from the centre.
Vec2 polar(float r, float deg);

}  // namespace toolpics::pieces
