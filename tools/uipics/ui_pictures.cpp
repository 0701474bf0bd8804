/*
 * Builds the picture list once, on first use, then finds pictures by exact file name and paints
 * them on demand.
 */
#include "tools/uipics/ui_pictures.h"

namespace uipics {

const std::vector<UiPicture>& uiPictures() {
  static const std::vector<UiPicture> all = [] {
    std::vector<UiPicture> out;
    addFrames(out);
    addGlyphs(out);
    return out;
  }();
  return all;
}

// The pointer stays valid, as the static list is not changed after it is built.
const UiPicture* findUiPicture(std::string_view file) {
  for (const UiPicture& p : uiPictures())
    if (p.file == file) return &p;
  return nullptr;
}

std::vector<Rgba8> drawUiPicture(const UiPicture& picture) {
  ToolPicture pic(picture.width, picture.height);
  if (picture.draw) picture.draw(pic);
  std::vector<Rgba8> px = pic.pixels();
  if (!picture.opaque) bleed(px, picture.width, picture.height);
  return px;
}

}  // namespace uipics
