// Sliced interface images drawn in a real window: the corners of the picture keep their size
// whatever the image's, its edges stretch along their length only, its middle fills the rest
// (or is left out), where a plainly stretched picture spreads its corners. Needs a display and
// skips without one; CTest runs these again under Xvfb with Mesa.
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/display.h"
#include "tests/support/exact_window.h"

namespace eng {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
bool red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool green(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool blue(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }

class GlRendererSlicedImage : public ::testing::Test {
 protected:
  // Half the reference canvas: one interface unit is half a pixel.
  static constexpr int kW = 612, kH = 342;
  static constexpr int kPicture = 96, kBorder = 8;

  void SetUp() override {
    if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs these under Xvfb)";
    std::string problem;
    platform = SdlPlatform::create(vtest::exactWindow(kW, kH), problem);
    ASSERT_TRUE(platform) << problem;
    world = std::make_unique<World>(*platform);
    // A picture of red corners, green edges and a blue middle: its border is 8 pixels.
    file = (std::filesystem::temp_directory_path() / ("vellamar_sliced_" + std::to_string(::getpid()) + ".png")).string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    for (int y = 0; y < kPicture; ++y)
      for (int x = 0; x < kPicture; ++x) {
        const bool edgeX = x < kBorder || x >= kPicture - kBorder, edgeY = y < kBorder || y >= kPicture - kBorder;
        const Uint32 c = edgeX && edgeY   ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                         : edgeX || edgeY ? SDL_MapRGBA(s->format, 0, 255, 0, 255)
                                          : SDL_MapRGBA(s->format, 0, 0, 255, 255);
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(s, &px, c);
      }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
  }
  void TearDown() override {
    world.reset();
    platform.reset();
    if (!file.empty()) std::filesystem::remove(file);
  }

  // An image of the picture, `size` units, its lower left corner at `min` units.
  UiImage* image(Vec2 min, Vec2 size) {
    if (!canvas) {
      canvas = world->createObject("UI");
      canvas->addComponent<Canvas>();
    }
    SceneObject* o = world->createObject("Frame", canvas);
    auto* r = o->addComponent<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = Vec2(0.0f);
    r->anchoredPosition = min;
    r->sizeDelta = size;
    auto* img = o->addComponent<UiImage>();
    img->sprite = file;
    img->border = Vec4(float(kBorder));
    img->pixelsPerUnit = 0.5f;  // the 8-pixel border is 16 units, 8 screen pixels
    return img;
  }
  void draw() {
    world->step(1.0f / 60.0f);
    ASSERT_TRUE(platform->renderer().readPixels(kW, kH, pixels));
  }
  Rgb at(float x, float yUp) const {
    const std::size_t i = (std::size_t(kH - 1 - int(yUp)) * kW + std::size_t(x)) * 4;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<World> world;
  SceneObject* canvas = nullptr;
  std::string file;
  std::vector<std::uint8_t> pixels;
};

TEST_F(GlRendererSlicedImage, CornersKeepTheirSizeAndTheRestStretches) {
  // Two images, 400 x 200 and 120 x 520 units (200 x 100 and 60 x 260 pixels), at 20, 20 and
  // 900, 100 units.
  struct Box {
    Vec2 min, size;  // pixels
  };
  const Box boxes[] = {{{10, 10}, {200, 100}}, {{450, 50}, {60, 260}}};
  std::vector<UiImage*> images;
  for (const Box& b : boxes) {
    images.push_back(image(b.min * 2.0f, b.size * 2.0f));
    images.back()->imageType = UiImage::Type::Sliced;
  }
  draw();
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.size.x);
    const Vec2 lo = b.min, hi = b.min + b.size;
    // Each corner is red 8 by 8 pixels, and green just past it.
    for (Vec2 c : {lo + Vec2(3), Vec2(hi.x - 4, lo.y + 3), Vec2(lo.x + 3, hi.y - 4), hi - Vec2(4)})
      EXPECT_TRUE(red(at(c.x, c.y))) << at(c.x, c.y);
    EXPECT_TRUE(green(at(lo.x + 11, lo.y + 3))) << at(lo.x + 11, lo.y + 3);
    EXPECT_TRUE(green(at(lo.x + 3, lo.y + 11))) << at(lo.x + 3, lo.y + 11);
    EXPECT_TRUE(green(at(hi.x - 12, hi.y - 4))) << at(hi.x - 12, hi.y - 4);
    // The edges stay 8 pixels deep along their whole length; the middle is blue.
    const Vec2 mid = (lo + hi) * 0.5f;
    EXPECT_TRUE(green(at(mid.x, lo.y + 4))) << at(mid.x, lo.y + 4);
    EXPECT_TRUE(green(at(hi.x - 4, mid.y))) << at(hi.x - 4, mid.y);
    EXPECT_TRUE(blue(at(mid.x, lo.y + 11))) << at(mid.x, lo.y + 11);
    EXPECT_TRUE(blue(at(lo.x + 11, mid.y))) << at(lo.x + 11, mid.y);
    EXPECT_TRUE(blue(at(mid.x, mid.y))) << at(mid.x, mid.y);
  }

  // Stretched whole, the same picture spreads its corners (a twelfth of each side).
  images[0]->imageType = UiImage::Type::Simple;
  draw();
  EXPECT_TRUE(red(at(10 + 12, 10 + 4))) << at(22, 14);
  // Without its middle, a sliced frame lets what is behind it show.
  images[0]->imageType = UiImage::Type::Sliced;
  images[0]->fillCenter = false;
  draw();
  const Rgb middle = at(110, 60);
  EXPECT_FALSE(blue(middle)) << middle;
  EXPECT_TRUE(green(at(110, 14))) << at(110, 14);
}

}  // namespace
}  // namespace eng
