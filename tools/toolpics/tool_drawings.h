#pragma once
// What each tool of each chapter table looks like in the item bar: the bronze key of chapter
// 14 as a bronze key with a cloud-shaped bow, the jade disc as a carved green bi, and so on,
// from the tools' names and descriptions in assets/allLan/ToolName_level*.json. Drawn in the
// setting's materials (bronze, jade, stone, red lacquer, ...) to read at the bar's 60-unit
// slots: a bold silhouette with a dark outline, a few large details, a soft shadow.
#include <span>
#include <string_view>
#include <vector>

#include "game/core/tool_data.h"
#include "tools/toolpics/tool_picture.h"

namespace toolpics {

// One tool's drawing.
using Drawing = void (*)(ToolPicture&);

struct ToolDrawing {
  int chapter;            // the table: 14 .. 18, 90 the workshop, 91 the gallery
  int index;              // the tool's picture index
  std::string_view what;  // the tool, in a few words
  Drawing draw;
};

// The tool tables that have pictures: the five chapters, the workshop (90), the gallery (91).
struct ToolTable {
  int chapter;
  std::span<const ToolItem> tools;
};
const std::vector<ToolTable>& toolTables();

// Every drawing, by chapter and index.
const std::vector<ToolDrawing>& allDrawings();
// The drawing of one tool, or null.
const ToolDrawing* findDrawing(int chapter, int index);
// The finished picture of one tool (its drawing and the shadow); empty without a drawing.
std::vector<Rgba8> drawTool(int chapter, int index);

// The chapters' drawings (one source file each).
void addChapter14(std::vector<ToolDrawing>& out);
void addChapters15And16(std::vector<ToolDrawing>& out);
void addChapter17(std::vector<ToolDrawing>& out);
void addChapter18(std::vector<ToolDrawing>& out);
void addTestRooms(std::vector<ToolDrawing>& out);

}  // namespace toolpics
