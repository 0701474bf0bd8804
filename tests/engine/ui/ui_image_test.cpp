/*
 * Checks the size, shape and field checks of UI images. Pictures are small files written into a
 * temporary asset folder, which the fixture makes the asset root and later removes. Most tests set
 * fields on one image and compare the rectangles, fan points or nine-piece quads it computes with
 * tables worked out by hand. Nothing is drawn: the results are plain geometry, in canvas units,
 * screen pixels or fractions of the picture.
 */
#include <unistd.h>

#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "tests/engine/ui/ui_png.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;
namespace fs = std::filesystem;

class UiImageTest : public UiFixture {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so it is kept here and put back in TearDown
    // for the suites that follow.
    oldRoot = assets::root();
    // One folder per process: the tests of this suite run side by side.
    dir = fs::path(testing::TempDir()) / ("ui_image_assets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Tool" / "14");
    assets::setRoot(dir.string());
    write("Tool/14/item3.png", pngHeader(64, 48));
    write("Tool/14/wide.png", pngHeader(200, 100));
    write("Tool/14/notes.png", "plain text, not an image");
    // In a PNG the width takes bytes 16 to 19, so a cut after 18 bytes falls inside it and no size
    // can be read.
    write("Tool/14/cut.png", pngHeader(64, 48).substr(0, 18));
    canvas = makeCanvas("Hud");
  }
  void TearDown() override {
    assets::setRoot(oldRoot);
    std::error_code ec;
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    fs::remove_all(dir, ec);
  }
  void write(const std::string& rel, const std::string& bytes) {
    std::ofstream(dir / rel, std::ios::binary) << bytes;
  }
  std::string oldRoot;
  fs::path dir;
  Canvas* canvas = nullptr;
};

TEST_F(UiImageTest, SetNativeSizeTakesTheSpritePixelSize) {
  struct Case {
    const char* sprite;
    Vec2 size;        // after setNativeSize
    const char* log;  // part of the logged line, or null for none
  };
  const Case cases[] = {
      {"Tool/14/item3.png", {64, 48}, nullptr},
      {"Tool/14/wide.png", {200, 100}, nullptr},
      {"", {30, 20}, nullptr},
      {"Tool/14/missing.png", {30, 20}, "sprite \"Tool/14/missing.png\""},
      {"Tool/14/notes.png", {30, 20}, "not a PNG"},
      {"Tool/14/cut.png", {30, 20}, "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    LogCapture logged;
    UiImage* img = image(canvas->object(), "Icon", Vec2(5, 5), Vec2(30, 20));
    img->sprite = c.sprite;
    // When the size cannot be read, the element keeps the 30 x 20 it was made with instead of
    // shrinking to nothing.
    img->setNativeSize();
    expectNear(img->rect()->size(), c.size);
    expectNear(img->rect()->canvasRect().min, Vec2(5, 5));  // the pivot stays
    if (c.log) {
      EXPECT_TRUE(logged.has(c.log));
      EXPECT_TRUE(logged.has("UiImage on Hud/Icon"));
    } else {
      EXPECT_TRUE(logged.lines.empty());
    }
    // Removes this case's element, so that the next case has the one "Icon" under the canvas.
    world.destroy(img->object());
  }
}

TEST_F(UiImageTest, SpriteSizeIsReadOncePerSpriteAndFollowsChanges) {
  LogCapture logged;
  UiImage* img = image(canvas->object(), "Icon", Vec2(0), Vec2(10, 10));
  EXPECT_EQ(img->spriteSize(), Vec2(0));
  img->sprite = "Tool/14/missing.png";
  EXPECT_EQ(img->spriteSize(), Vec2(0));
  EXPECT_EQ(img->spriteSize(), Vec2(0));
  // Two queries give one line, so a failed read is remembered too and a missing file is not looked
  // for again.
  EXPECT_EQ(logged.lines.size(), 1u);
  // The field is simply assigned, without a call to announce it. The next spriteSize() has to
  // notice the new name and drop the remembered size.
  img->sprite = "Tool/14/item3.png";
  EXPECT_EQ(img->spriteSize(), Vec2(64, 48));
  img->sprite = "Tool/14/wide.png";
  EXPECT_EQ(img->spriteSize(), Vec2(200, 100));
  EXPECT_EQ(img->spritePath(), (dir / "Tool/14/wide.png").string());
}

TEST_F(UiImageTest, LinearFillsCutFromTheOrigin) {
  struct Case {
    const char* name;
    UiImage::Type type;
    UiImage::FillMethod method;
    int origin;
    float amount;
    Rect shown;
  };
  const Rect full{{0, 0}, {100, 50}};
  // Origin 0 means left or bottom and 1 means right or top. A quarter of width 100 is 25, so a
  // fill from the right starts at 75. An amount of 0 keeps the full height with no width, and 1.3
  // counts as 1.
  const Case cases[] = {
      {"simple ignores the fill", UiImage::Type::Simple, UiImage::FillMethod::Horizontal, 0, 0.25f, full},
      {"from the left", UiImage::Type::Filled, UiImage::FillMethod::Horizontal, 0, 0.25f, {{0, 0}, {25, 50}}},
      {"from the right", UiImage::Type::Filled, UiImage::FillMethod::Horizontal, 1, 0.25f, {{75, 0}, {100, 50}}},
      {"from the bottom", UiImage::Type::Filled, UiImage::FillMethod::Vertical, 0, 0.25f, {{0, 0}, {100, 12.5f}}},
      {"from the top", UiImage::Type::Filled, UiImage::FillMethod::Vertical, 1, 0.25f, {{0, 37.5f}, {100, 50}}},
      {"empty", UiImage::Type::Filled, UiImage::FillMethod::Horizontal, 0, 0, {{0, 0}, {0, 50}}},
      {"overshoot is clamped", UiImage::Type::Filled, UiImage::FillMethod::Vertical, 0, 1.3f, full},
      {"radial shows the whole rect here", UiImage::Type::Filled, UiImage::FillMethod::Radial360, 0, 0.25f, full},
  };
  UiImage* img = image(canvas->object(), "Bar", Vec2(0), Vec2(100, 50));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One image serves every case, so all four fields are set each time and nothing carries over.
    img->imageType = c.type;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    expectRect(img->fillRect(full), c.shown);
    // The picture is cut the same way.
    const Rect uv = img->fillUv();
    // Maps the picture fractions back onto the full rect: from the right they are 0.75 to 1, which
    // gives 75 to 100 again.
    expectRect(Rect{full.pointAt(uv.min), full.pointAt(uv.max)}, c.shown);
  }
}

TEST_F(UiImageTest, RadialFillIsAFanFromTheCentre) {
  struct Case {
    const char* name;
    Rect full;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> fan;
  };
  const Rect sq{{0, 0}, {100, 100}};
  // A fan is the centre, the starting point, the corners passed and the end point. Origins 0 to 3
  // are bottom, right, top and left. Angles are measured as if the rect were square, so an eighth
  // turn, 45 degrees, ends in the corner even at 200 x 100. A sixteenth from the left ends at 50 +
  // 50 * tan(22.5) = 70.71. A full turn repeats the starting point to close the fan, and an amount
  // of 0 gives no points.
  const Case cases[] = {
      {"quarter clockwise from the bottom", sq, 0, true, 0.25f, {{50, 50}, {50, 0}, {0, 0}, {0, 50}}},
      {"quarter counter-clockwise from the bottom", sq, 0, false, 0.25f, {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
      {"half clockwise from the top", sq, 2, true, 0.5f, {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {50, 0}}},
      {"eighth from the right reaches the corner", {{0, 0}, {200, 100}}, 1, false, 0.125f,
       {{100, 50}, {200, 50}, {200, 100}}},
      {"from the left, a sixteenth", sq, 3, true, 0.0625f, {{50, 50}, {0, 50}, {0, 70.710678f}}},
      {"full", sq, 0, true, 1, {{50, 50}, {50, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}, {50, 0}}},
      {"nothing", sq, 0, true, 0, {}},
  };
  UiImage* img = image(canvas->object(), "Dial", Vec2(0), Vec2(100, 100));
  img->imageType = UiImage::Type::Filled;
  img->fillMethod = UiImage::FillMethod::Radial360;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    const auto fan = img->radialFillPolygon(c.full);
    // Stops here on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(fan.size(), c.fan.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
      SCOPED_TRACE(i);
      expectNear(fan[i], c.fan[i]);
    }
    // Compares the size of the turn without its direction. The sign is checked after the loop,
    // where clockwise comes out negative.
    EXPECT_NEAR(std::abs(img->radialSweep().sweepDeg), 360 * c.amount, 1e-4f);
  }
  // A sixteenth is 22.5 degrees, counted from the left and turning clockwise.
  img->fillOrigin = 3;
  img->fillAmount = 0.0625f;
  img->fillClockwise = true;
  // Degrees count counter-clockwise from the right, which puts the left side at 180.
  EXPECT_FLOAT_EQ(img->radialSweep().startDeg, 180);
  EXPECT_FLOAT_EQ(img->radialSweep().sweepDeg, -22.5f);
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteByThePivot) {
  UiImage* img = image(canvas->object(), "Photo", Vec2(0), Vec2(100, 100));
  img->sprite = "Tool/14/wide.png";  // 2 : 1
  const Rect full{{0, 0}, {100, 100}};
  expectRect(img->drawRect(full), full);
  img->preserveAspect = true;
  img->rect()->pivot = Vec2(0.5f);
  // At 2 : 1 the width of 100 allows a height of 50. The spare 50 is shared out by the pivot: half
  // of it, 25, goes below the picture.
  expectRect(img->drawRect(full), {{0, 25}, {100, 75}});
  img->rect()->pivot = Vec2(0, 0);
  expectRect(img->drawRect(full), {{0, 0}, {100, 50}});
  // Here the height is the limit: 50 high gives 100 wide, and with pivot 0 the spare 200 is left
  // on the right.
  expectRect(img->drawRect(Rect{{0, 0}, {300, 50}}), {{0, 0}, {100, 50}});
  img->sprite = "";
  expectRect(img->drawRect(full), full);
}

TEST_F(UiImageTest, BadFieldsAreLoggedAndReplacedAtAwake) {
  LogCapture logged;
  SceneObject* o = createUiElement(world, "Odd", canvas->object())->object();
  o->setActive(false);  // awake waits until it is shown
  UiImage* img = o->addComponent<UiImage>();
  img->imageType = static_cast<UiImage::Type>(7);
  img->fillMethod = static_cast<UiImage::FillMethod>(2);
  // Origin 3 is good for Radial360, but here the method falls back to Horizontal, which has two
  // ends, so the origin is replaced too.
  img->fillOrigin = 3;
  img->fillAmount = -0.5f;
  o->setActive(true);
  EXPECT_EQ(img->imageType, UiImage::Type::Simple);
  EXPECT_EQ(img->fillMethod, UiImage::FillMethod::Horizontal);
  EXPECT_EQ(img->fillOrigin, 0);
  EXPECT_EQ(img->fillAmount, 0.0f);
  for (const char* what : {"unknown imageType 7", "unknown fillMethod 2", "fillOrigin 3", "fillAmount -0.5"}) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(logged.has(std::string("UiImage on Hud/Odd: ") + what));
  }

  // A sliced image's border and scale.
  SceneObject* o2 = createUiElement(world, "Frame", canvas->object())->object();
  o2->setActive(false);
  UiImage* frame = o2->addComponent<UiImage>();
  frame->imageType = UiImage::Type::Sliced;
  frame->border = Vec4(8, -2, 8, std::nanf(""));
  frame->pixelsPerUnit = 0;
  o2->setActive(true);
  EXPECT_EQ(frame->imageType, UiImage::Type::Sliced);
  // The sides are judged one by one: the negative and the not-a-number become 0, while both 8s
  // stay.
  EXPECT_EQ(frame->border, Vec4(8, 0, 8, 0));
  EXPECT_EQ(frame->pixelsPerUnit, 1.0f);
  // The number in the first message is the side's place in the named order, counted from 0, so 1
  // is the bottom.
  for (const char* what : {"border -2 (left, bottom, right, top: 1)", "border nan", "pixelsPerUnit 0"}) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(logged.has(std::string("UiImage on Hud/Frame: ") + what));
  }
}

// The nine pieces of a sliced picture: the corners keep their size, the edges stretch along
// their length only, the middle both ways, and each shows its own part of the picture.
TEST_F(UiImageTest, SlicedPiecesKeepTheirBorderAndStretchTheRest) {
  // The place on the target and the part of the picture shown there, as fractions from 0 to 1.
  struct Piece {
    Rect rect, uv;
  };
  struct Case {
    const char* name;
    Rect full;
    Vec2 sprite;
    Vec4 border;  // left, bottom, right, top (sprite pixels)
    Vec2 scale;   // screen pixels per sprite pixel
    bool fillCenter;
    std::vector<Piece> pieces;  // rows from the bottom, left to right
  };
  const Rect wide{{10, 20}, {210, 80}};  // 200 x 60
  // A 16-pixel border on a 64-pixel picture is 0.25 of it, and scale changes its size on screen
  // but not that fraction. In a height of 10, two borders of 8 shrink by 10 / 16 to 5 each, and
  // the middle row, left without height, is dropped. Borders of 15 and 5 on a 10-pixel picture are
  // halved to 7.5 and 2.5. The middle then shows no width of the picture but stays, because it
  // still covers part of the target.
  const Case cases[] = {
      {"nine pieces", wide, {64, 32}, {16, 8, 16, 8}, {1, 1}, true,
       {{{{10, 20}, {26, 28}}, {{0, 0}, {0.25f, 0.25f}}},
        {{{26, 20}, {194, 28}}, {{0.25f, 0}, {0.75f, 0.25f}}},
        {{{194, 20}, {210, 28}}, {{0.75f, 0}, {1, 0.25f}}},
        {{{10, 28}, {26, 72}}, {{0, 0.25f}, {0.25f, 0.75f}}},
        {{{26, 28}, {194, 72}}, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        {{{194, 28}, {210, 72}}, {{0.75f, 0.25f}, {1, 0.75f}}},
        {{{10, 72}, {26, 80}}, {{0, 0.75f}, {0.25f, 1}}},
        {{{26, 72}, {194, 80}}, {{0.25f, 0.75f}, {0.75f, 1}}},
        {{{194, 72}, {210, 80}}, {{0.75f, 0.75f}, {1, 1}}}}},
      {"a frame without its middle, at half scale", wide, {64, 32}, {16, 8, 16, 8}, {0.5f, 0.5f}, false,
       {{{{10, 20}, {18, 24}}, {{0, 0}, {0.25f, 0.25f}}},
        {{{18, 20}, {202, 24}}, {{0.25f, 0}, {0.75f, 0.25f}}},
        {{{202, 20}, {210, 24}}, {{0.75f, 0}, {1, 0.25f}}},
        {{{10, 24}, {18, 76}}, {{0, 0.25f}, {0.25f, 0.75f}}},
        {{{202, 24}, {210, 76}}, {{0.75f, 0.25f}, {1, 0.75f}}},
        {{{10, 76}, {18, 80}}, {{0, 0.75f}, {0.25f, 1}}},
        {{{18, 76}, {202, 80}}, {{0.25f, 0.75f}, {0.75f, 1}}},
        {{{202, 76}, {210, 80}}, {{0.75f, 0.75f}, {1, 1}}}}},
      {"borders only left and right: three pieces", wide, {40, 10}, {10, 0, 10, 0}, {2, 2}, true,
       {{{{10, 20}, {30, 80}}, {{0, 0}, {0.25f, 1}}},
        {{{30, 20}, {190, 80}}, {{0.25f, 0}, {0.75f, 1}}},
        {{{190, 20}, {210, 80}}, {{0.75f, 0}, {1, 1}}}}},
      {"too low for both borders: they shrink alike", {{0, 0}, {100, 10}}, {32, 32}, {8, 8, 8, 8}, {1, 1}, true,
       {{{{0, 0}, {8, 5}}, {{0, 0}, {0.25f, 0.25f}}},
        {{{8, 0}, {92, 5}}, {{0.25f, 0}, {0.75f, 0.25f}}},
        {{{92, 0}, {100, 5}}, {{0.75f, 0}, {1, 0.25f}}},
        {{{0, 5}, {8, 10}}, {{0, 0.75f}, {0.25f, 1}}},
        {{{8, 5}, {92, 10}}, {{0.25f, 0.75f}, {0.75f, 1}}},
        {{{92, 5}, {100, 10}}, {{0.75f, 0.75f}, {1, 1}}}}},
      {"a border wider than the picture is cut to it", {{0, 0}, {100, 100}}, {10, 10}, {15, 0, 5, 0}, {1, 1}, true,
       {{{{0, 0}, {7.5f, 100}}, {{0, 0}, {0.75f, 1}}},
        {{{7.5f, 0}, {97.5f, 100}}, {{0.75f, 0}, {0.75f, 1}}},
        {{{97.5f, 0}, {100, 100}}, {{0.75f, 0}, {1, 1}}}}},
      {"no picture: the whole rect", wide, {0, 0}, {16, 8, 16, 8}, {1, 1}, true, {{wide, {{0, 0}, {1, 1}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = UiImage::sliceQuads(c.full, c.sprite, c.border, c.scale, c.fillCenter);
    // The order matters as well as the count, because pieces are compared by index. Without its
    // middle, a frame has eight pieces and those after the gap move up by one.
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      expectRect(got[i].rect, c.pieces[i].rect);
      expectRect(got[i].uv, c.pieces[i].uv);
    }
  }
}

// On a canvas, the border is measured in sprite pixels, pixelsPerUnit of them to a unit, and
// follows the canvas's scale to the window; an image that is not Sliced is one piece.
TEST_F(UiImageTest, SlicedBordersFollowTheCanvasScaleAndPixelsPerUnit) {
  write("Tool/14/frame.png", pngHeader(96, 96));
  platform.setScreenSize(Vec2(2448, 1368));  // twice the reference canvas
  UiImage* img = image(canvas->object(), "Frame", Vec2(0), Vec2(200, 100));
  img->sprite = "Tool/14/frame.png";
  img->border = Vec4(24);
  img->pixelsPerUnit = 2;
  const Rect full = img->rect()->screenRect();
  // 200 x 100 units at a scale of 2 are 400 x 200 screen pixels. slicedQuads works in these screen
  // pixels, not in canvas units.
  expectRect(full, {{0, 0}, {400, 200}});
  EXPECT_EQ(img->slicedQuads(full).size(), 1u) << "Simple";
  img->imageType = UiImage::Type::Sliced;
  const auto pieces = img->slicedQuads(full);
  ASSERT_EQ(pieces.size(), 9u);
  // 24 sprite pixels are 12 units, 24 screen pixels at twice the size.
  expectRect(pieces[0].rect, {{0, 0}, {24, 24}});
  // The last piece is the top right corner: 400 - 24 = 376 and 200 - 24 = 176.
  expectRect(pieces[8].rect, {{376, 176}, {400, 200}});
  // The element's own scale shrinks its border with it.
  img->object()->setLocalScale(Vec3(0.5f, 0.5f, 1));
  // The screen rect is asked for again because the local scale has halved it. The border follows,
  // from 24 to 12 pixels.
  const auto scaled = img->slicedQuads(img->rect()->screenRect());
  ASSERT_EQ(scaled.size(), 9u);
  expectNear(scaled[0].rect.size(), Vec2(12, 12));
}

}  // namespace
}  // namespace eng
