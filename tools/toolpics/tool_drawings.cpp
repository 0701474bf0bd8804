#include "tools/toolpics/tool_drawings.h"

namespace toolpics {

const std::vector<ToolDrawing>& allDrawings() {
  static const std::vector<ToolDrawing> all = [] {
    std::vector<ToolDrawing> out;
    addChapter14(out);
    addChapters15And16(out);
    addChapter17(out);
    addChapter18(out);
    addTestRooms(out);
    return out;
  }();
  return all;
}

const ToolDrawing* findDrawing(int chapter, int index) {
  for (const ToolDrawing& d : allDrawings())
    if (d.chapter == chapter && d.index == index) return &d;
  return nullptr;
}

std::vector<Rgba8> drawTool(int chapter, int index) {
  const ToolDrawing* d = findDrawing(chapter, index);
  if (!d) return {};
  ToolPicture pic;
  d->draw(pic);
  pic.dropShadow();
  return pic.pixels();
}

}  // namespace toolpics
