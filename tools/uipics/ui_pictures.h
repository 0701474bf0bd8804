#pragma once
// The interface's pictures, navy lacquer and gold, drawn by build/uipics into assets/UI/:
// the frames the windows, buttons, the item bar and its slots, the guide's caption and the
// banners are cut from (nine-slice pictures: their border is drawn at its size and the rest
// stretched, see engine/ui/ui_image.h), and the gold glyphs on the buttons (the hint's
// lantern, the options' gear, the back arrow, the close cross, the check mark), the hint's
// cool-down ring and the hint's tap marker.
//
// Every picture is drawn at twice the interface's units (the scenes give them
// "pixelsPerUnit": 2), so that it stays sharp on windows larger than the reference canvas.
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "tools/uipics/lacquer.h"

namespace uipics {

// Sprite pixels per interface unit of every picture here.
inline constexpr float kPixelsPerUnit = 2.0f;

struct UiPicture {
  std::string_view file;  // under assets/: "UI/window.png"
  std::string_view what;  // what it is, in a few words
  int width = 0, height = 0;
  // For a sliced picture, its border in pixels (left, bottom, right, top); zero otherwise.
  eng::Vec4 border{0.0f};
  // A picture with no transparent pixel (what lies behind it never shows).
  bool opaque = false;
  void (*draw)(ToolPicture&) = nullptr;

  bool sliced() const { return border != eng::Vec4(0.0f); }
};

const std::vector<UiPicture>& uiPictures();
// The picture of a sprite name ("UI/window.png"), or null.
const UiPicture* findUiPicture(std::string_view file);
// The finished pixels (straight RGBA, top row first).
std::vector<Rgba8> drawUiPicture(const UiPicture& picture);

// The pictures of each kind (one source file each).
void addFrames(std::vector<UiPicture>& out);
void addGlyphs(std::vector<UiPicture>& out);

}  // namespace uipics
