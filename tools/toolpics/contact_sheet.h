#pragma once
// A sheet of tool pictures for looking at them as the player does: each picture on a slot of
// the item bar (navy lacquer in a gold frame), at full size and at the bar's slot size.
#include <vector>

#include "tools/toolpics/tool_picture.h"

namespace toolpics {

struct Sheet {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;  // top row first
};

// One row per picture list (a chapter), one column per picture.
Sheet contactSheet(const std::vector<std::vector<std::vector<Rgba8>>>& rows);

// A picture of kSize x kSize scaled to `size` x `size` by averaging (straight alpha kept).
std::vector<Rgba8> scaledDown(const std::vector<Rgba8>& picture, int size);

}  // namespace toolpics
