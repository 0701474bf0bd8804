/*
 * Looks up tool tables and drawings by chapter and index, and turns one tool into finished pixels.
 * toolPicture ties it together: it finds the chapter's table, then either runs the drawing through
 * drawTool or reads the packaged PNG and checks its size. Both lists are static and constant,
 * built on first use, so the pointers the finders return stay valid while the program runs.
 */
#include "tools/toolpics/tool_drawings.h"

namespace toolpics {

const std::vector<ToolTable>& toolTables() {
  // Chapters 14 and 15 have their tools modelled; the others stay drawn until theirs are.
  static const std::vector<ToolTable> tables = {
      {14, ToolData::Tool_14, PictureSource::Rendered},
      {15, ToolData::Tool_15, PictureSource::Rendered},
      {16, ToolData::Tool_16},
      {17, ToolData::Tool_17},
      {18, ToolData::Tool_18},
      {90, ToolData::Tool_90},
      {91, ToolData::Tool_91}};
  return tables;
}

const std::vector<ToolDrawing>& allDrawings() {
  // The lambda runs once, on the first call. A chapter's drawings must be added here for
  // findDrawing to see them.
  static const std::vector<ToolDrawing> all = [] {
    std::vector<ToolDrawing> out;
    addChapter16(out);
    addChapter17(out);
    addChapter18(out);
    addTestRooms(out);
    return out;
  }();
  return all;
}

const ToolTable* findTable(int chapter) {
  for (const ToolTable& t : toolTables())
    if (t.chapter == chapter) return &t;
  return nullptr;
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
  // The shadow comes last because it is made from the alpha the drawing has left.
  pic.dropShadow();
  return pic.pixels();
}

std::string picturePath(const std::string& assets, int chapter, int index) {
  return assets + "/Tool/" + std::to_string(chapter) + "/item" + std::to_string(index) + ".png";
}

std::vector<Rgba8> toolPicture(const std::string& assets, int chapter, int index, std::string& why) {
  const ToolTable* table = findTable(chapter);
  // A chapter without a table takes this path too and gets the drawing's own message.
  if (!table || table->source == PictureSource::Drawn) {
    std::vector<Rgba8> drawn = drawTool(chapter, index);
    if (drawn.empty()) why = "no drawing for tool " + std::to_string(index) + " of chapter " + std::to_string(chapter);
    return drawn;
  }
  const std::string file = picturePath(assets, chapter, index);
  int w = 0, h = 0;
  std::vector<Rgba8> px = readPng(file, w, h, why);
  if (px.empty()) {
    why = file + ": " + why;
    return {};
  }
  if (w != ToolPicture::kSize || h != ToolPicture::kSize) {
    why = file + ": " + std::to_string(w) + "x" + std::to_string(h) + ", not " + std::to_string(ToolPicture::kSize) +
          "x" + std::to_string(ToolPicture::kSize);
    return {};
  }
  return px;
}

}  // namespace toolpics
