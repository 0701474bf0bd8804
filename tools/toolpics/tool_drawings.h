#pragma once
// What each tool of each chapter table looks like in the item bar. A chapter whose tools are
// modelled has its pictures rendered from the models (tools/art/tool_pictures.py, by `make
// art`, after tools/art/<chapter>/tool_pictures.json); the others' are drawn here, each tool
// as its name and description in assets/allLan/ToolName_level*.json say (the jade disc of
// chapter 15 as a carved green bi, and so on), in the setting's materials (bronze, jade,
// stone, red lacquer, ...) to read at the bar's 60-unit slots: a bold silhouette with a dark
// outline, a few large details, a soft shadow.
#include <span>
#include <string>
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

// Where a table's pictures come from.
enum class PictureSource {
  Drawn,     // by the drawings here (build/toolpics writes them)
  Rendered,  // from the chapter's models (make art writes them; build/toolpics leaves them be)
};

// The tool tables that have pictures: the five chapters, the workshop (90), the gallery (91).
struct ToolTable {
  int chapter;
  std::span<const ToolItem> tools;
  PictureSource source = PictureSource::Drawn;
};
const std::vector<ToolTable>& toolTables();
// The table of a chapter, or null.
const ToolTable* findTable(int chapter);

// Every drawing, by chapter and index.
const std::vector<ToolDrawing>& allDrawings();
// The drawing of one tool, or null.
const ToolDrawing* findDrawing(int chapter, int index);
// The finished picture of one tool (its drawing and the shadow); empty without a drawing.
std::vector<Rgba8> drawTool(int chapter, int index);

// The packaged picture file of a tool: ASSETS/Tool/<chapter>/item<index>.png.
std::string picturePath(const std::string& assets, int chapter, int index);
// The picture of one tool as the bar shows it (kSize x kSize): its drawing for a drawn table,
// its packaged file under `assets` for a rendered one; empty, with why, when there is none.
std::vector<Rgba8> toolPicture(const std::string& assets, int chapter, int index, std::string& why);

// The drawn chapters' drawings (one source file each).
void addChapter16(std::vector<ToolDrawing>& out);
void addChapter17(std::vector<ToolDrawing>& out);
void addChapter18(std::vector<ToolDrawing>& out);
void addTestRooms(std::vector<ToolDrawing>& out);

}  // namespace toolpics
