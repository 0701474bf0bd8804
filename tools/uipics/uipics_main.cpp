// uipics: draws the interface's pictures (navy lacquer and gold, see ui_pictures.h) into
// ASSETS/UI/*.png.
//
//   uipics [ASSETS]            (default: assets)
//   uipics --sheet FILE.png    every picture at its size, over a light and a dark ground,
//                              to look at
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/uipics/ui_pictures.h"

namespace fs = std::filesystem;

namespace {

// The pictures in a row, each over stone grey (its upper half) and night blue (its lower).
int writeSheet(const fs::path& file) {
  constexpr int kGap = 16;
  int width = kGap, height = 0;
  for (const uipics::UiPicture& p : uipics::uiPictures()) {
    width += p.width + kGap;
    height = std::max(height, p.height);
  }
  height += 2 * kGap;
  std::vector<uipics::Rgba8> sheet(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      sheet[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          y < height / 2 ? uipics::Rgba8{150, 146, 138, 255} : uipics::Rgba8{20, 24, 34, 255};
  int x0 = kGap;
  for (const uipics::UiPicture& p : uipics::uiPictures()) {
    const std::vector<uipics::Rgba8> px = uipics::drawUiPicture(p);
    const int y0 = (height - p.height) / 2;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uipics::Rgba8& c = px[std::size_t(y) * std::size_t(p.width) + std::size_t(x)];
        uipics::Rgba8& d = sheet[std::size_t(y0 + y) * std::size_t(width) + std::size_t(x0 + x)];
        const float a = float(c.a) / 255.0f;
        d = {std::uint8_t(float(c.r) * a + float(d.r) * (1 - a)), std::uint8_t(float(c.g) * a + float(d.g) * (1 - a)),
             std::uint8_t(float(c.b) * a + float(d.b) * (1 - a)), 255};
      }
    x0 += p.width + kGap;
  }
  return toolpics::writePng(file, sheet, width, height) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--sheet") return writeSheet(argv[2]);
  const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path("assets");
  std::error_code ec;
  fs::create_directories(assets / "UI", ec);
  if (ec) {
    std::fprintf(stderr, "uipics: cannot create %s: %s\n", (assets / "UI").c_str(), ec.message().c_str());
    return 1;
  }
  for (const uipics::UiPicture& p : uipics::uiPictures())
    if (!toolpics::writePng(assets / std::string(p.file), uipics::drawUiPicture(p), p.width, p.height))
      return 1;
  std::printf("uipics: %zu pictures under %s\n", uipics::uiPictures().size(), (assets / "UI").c_str());
  return 0;
}
