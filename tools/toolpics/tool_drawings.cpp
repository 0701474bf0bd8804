#include "tools/toolpics/tool_drawings.h"

namespace toolpics {

const std::vector<ToolTable>& toolTables() {
  static const std::vector<ToolTable> tables = {
      {14, ToolData::Tool_14}, {15, ToolData::Tool_15}, {16, ToolData::Tool_16}, {17, ToolData::Tool_17},
      {18, ToolData::Tool_18}, {90, ToolData::Tool_90}, {91, ToolData::Tool_91}};
  return tables;
}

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
