// toolpics: draws the item-bar picture of every tool of every drawn chapter table into
// ASSETS/Tool/<chapter>/item<index>.png (128 x 128, RGBA), each tool as what it is (see
// tool_drawings.h). The pictures of a chapter rendered from its models (`make art`) are left
// as they are.
//
//   toolpics [ASSETS]                              (default: assets)
//   toolpics --sheet FILE.png [CHAPTER [ASSETS]]   every picture (of one chapter), drawn or
//                                                  rendered, on a bar slot, at full and at
//                                                  slot size, to look at
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/toolpics/contact_sheet.h"
#include "tools/toolpics/tool_drawings.h"

namespace fs = std::filesystem;

namespace {

int writeSheet(const fs::path& file, int chapter, const std::string& assets) {
  std::vector<std::vector<std::vector<toolpics::Rgba8>>> rows;
  for (const toolpics::ToolTable& t : toolpics::toolTables()) {
    if (chapter && t.chapter != chapter) continue;
    // At most seven to a row, so that a sheet stays easy to look at.
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
      if (i % 7 == 0) rows.emplace_back();
      std::string why;
      rows.back().push_back(toolpics::toolPicture(assets, t.chapter, t.tools[i].imgIndex, why));
      if (rows.back().back().empty()) {
        std::fprintf(stderr, "toolpics: %s\n", why.c_str());
        return 1;
      }
    }
  }
  if (rows.empty()) {
    std::fprintf(stderr, "toolpics: no tool table of chapter %d\n", chapter);
    return 1;
  }
  const toolpics::Sheet s = toolpics::contactSheet(rows);
  return toolpics::writePng(file, s.pixels, s.width, s.height) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--sheet")
    return writeSheet(argv[2], argc >= 4 ? std::atoi(argv[3]) : 0, argc == 5 ? argv[4] : "assets");
  const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path("assets");
  int written = 0, rendered = 0;
  for (const toolpics::ToolTable& t : toolpics::toolTables()) {
    if (t.source == toolpics::PictureSource::Rendered) {
      rendered += int(t.tools.size());
      continue;
    }
    const fs::path dir = assets / "Tool" / std::to_string(t.chapter);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "toolpics: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    for (const ToolItem& tool : t.tools) {
      const std::vector<toolpics::Rgba8> px = toolpics::drawTool(t.chapter, tool.imgIndex);
      if (px.empty()) {
        std::fprintf(stderr, "toolpics: no drawing for tool %d of chapter %d\n", tool.imgIndex, t.chapter);
        return 1;
      }
      const fs::path file = dir / ("item" + std::to_string(tool.imgIndex) + ".png");
      if (!toolpics::writePng(file, px, toolpics::ToolPicture::kSize, toolpics::ToolPicture::kSize))
        return 1;
      ++written;
    }
  }
  std::printf("toolpics: %d pictures drawn under %s (%d rendered from models by make art, left as they are)\n",
              written, (assets / "Tool").c_str(), rendered);
  return 0;
}
