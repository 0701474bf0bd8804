#pragma once
// The interface's one style, navy lacquer and gold, as painting pieces for the interface
// pictures: the colours, a lacquer face, gilt bands along a frame, and the corner ornaments
// (cloud heads and key-fret brackets). Frames are painted in "edge space": for a point of a
// w x h picture (origin at its centre, y up), its distances to the nearest vertical and the
// nearest horizontal edge; an ornament drawn there stands in all four corners, mirrored.
#include "tools/toolpics/tool_picture.h"

namespace uipics {

using toolpics::Material;
using toolpics::Rgba8;
using toolpics::Sdf;
using toolpics::ToolPicture;
using toolpics::Vec2;
using toolpics::Vec3;

// ---- the colours ----
namespace palette {
Vec3 rgb(int r, int g, int b);
// Navy lacquer: the windows' deep face, the buttons' lighter one, the shadow along a frame.
Vec3 navyDeep();
Vec3 navy();
Vec3 navyLight();
Vec3 navyShadow();
// Gold: the gilt's body, its lit ridge, its shaded side.
Vec3 gold();
Vec3 goldLight();
Vec3 goldShade();
// The warm lacquer of a pressed button, and its glow.
Vec3 ember();
Vec3 emberGlow();
// The dark line that keeps a gold edge readable over a bright room.
Vec3 outline();
// The material gold glyphs are cast in.
Material castGold();
}  // namespace palette

// Distances of `p` to the nearest vertical and horizontal edge of a w x h picture (both
// positive inside), and the smaller of the two: how far in from the edge a point lies.
Vec2 edgeSpace(Vec2 p, Vec2 size);
float inset(Vec2 p, Vec2 size);

// A frame's band from `from` to `to` pixels in from the edge of a w x h picture, as a shape,
// and with corners cut by `chamfer` pixels (0: square).
Sdf band(Vec2 size, float from, float to, float chamfer = 0);
// The whole picture (inside the cut corners).
Sdf plate(Vec2 size, float chamfer = 0);

// Gilt over `shape`: a bright ridge along the middle of the band between `from` and `to`
// pixels in, the top and left sides lit, the bottom and right ones a little shaded. `k`
// lightens (above 1) or darkens it.
void gilt(ToolPicture& pic, const Sdf& shape, Vec2 size, float from, float to, float chamfer = 0, float k = 1);
// Lacquer over `shape`: `top` at the top of the picture to `bottom` at its bottom, darkened
// toward the frame over `shadowWidth` pixels from `shadowFrom` pixels in.
void lacquer(ToolPicture& pic, const Sdf& shape, Vec2 size, Vec3 top, Vec3 bottom, float shadowFrom,
             float shadowWidth);

// ---- corner ornaments, in edge space (q = distances to the two edges) ----
// A cloud head (ruyi) on the corner's diagonal, `at` pixels in along each edge, `r` its size.
Sdf cloudHead(float at, float r);
// Its two curls, to engrave.
Sdf cloudCurls(float at, float r);
// A key-fret bracket: an L along the corner from `at` pixels in, each arm `len` long, with a
// square stud inside its bend.
Sdf fretBracket(float at, float len, float width);
// A shape given in edge space as a picture shape (in all four corners).
Sdf inCorners(Vec2 size, const Sdf& edgeShape);

// Colours of transparent pixels taken from their painted neighbours, so that a filtered,
// scaled picture shows no dark fringe at its edges.
void bleed(std::vector<Rgba8>& px, int w, int h, int passes = 6);

}  // namespace uipics
