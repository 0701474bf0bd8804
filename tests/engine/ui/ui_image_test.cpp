/*
 * Checks how UiImage reads the pixel size of its sprite and works out which part of its rect to
 * draw. The fixture writes tiny PNG headers into a temporary folder and points the asset root
 * there, which is enough because only the size is read. The tests then cover native size, linear
 * and radial fills, aspect fitting, and the repair of bad fields at awake. The fill and fit
 * methods take the full rect as an argument and return the cut one, so their results are compared
 * directly.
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
    // The asset root is shared by the whole process, so it is kept here and put back in TearDown.
    oldRoot = assets::root();
    // One folder per process: the tests of this suite run side by side.
    dir = fs::path(testing::TempDir()) / ("ui_image_assets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Tool" / "14");
    assets::setRoot(dir.string());
    write("Tool/14/item3.png", pngHeader(64, 48));
    write("Tool/14/wide.png", pngHeader(200, 100));
    write("Tool/14/notes.png", "plain text, not an image");
    // The signature, the chunk length and "IHDR" take 8 + 4 + 4 = 16 bytes, so a cut at 18 ends in
    // the middle of the width. The signature is intact, which is why this file is reported as too
    // short and not as something other than a PNG.
    write("Tool/14/cut.png", pngHeader(64, 48).substr(0, 18));
    canvas = makeCanvas("Hud");
  }
  void TearDown() override {
    assets::setRoot(oldRoot);
    std::error_code ec;
    // Passing an error code keeps a failed removal from throwing, so leftovers on disk do not fail
    // the test.
    fs::remove_all(dir, ec);
  }
  void write(const std::string& rel, const std::string& bytes) {
    std::ofstream(dir / rel, std::ios::binary) << bytes;
  }
  std::string oldRoot;
  fs::path dir;
  Canvas* canvas = nullptr;
};

// When no size can be read, the rect keeps its 30 x 20. An empty sprite name does so silently,
// while a missing or malformed file logs a line that names the element.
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
    // Made anew for each row, so lines from an earlier row cannot count for this one.
    LogCapture logged;
    UiImage* img = image(canvas->object(), "Icon", Vec2(5, 5), Vec2(30, 20));
    img->sprite = c.sprite;
    img->setNativeSize();
    expectNear(img->rect()->size(), c.size);
    // The low corner can only stay at (5, 5) while the size changes if the pivot lies on that
    // corner, which is how image() sets it up.
    expectNear(img->rect()->canvasRect().min, Vec2(5, 5));  // the pivot stays
    if (c.log) {
      EXPECT_TRUE(logged.has(c.log));
      EXPECT_TRUE(logged.has("UiImage on Hud/Icon"));
    } else {
      EXPECT_TRUE(logged.lines.empty());
    }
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
  // Two reads of a missing file log one line, so a failure is remembered as well. Assigning
  // another sprite name is enough to have the size read again.
  EXPECT_EQ(logged.lines.size(), 1u);
  img->sprite = "Tool/14/item3.png";
  EXPECT_EQ(img->spriteSize(), Vec2(64, 48));
  img->sprite = "Tool/14/wide.png";
  EXPECT_EQ(img->spriteSize(), Vec2(200, 100));
  EXPECT_EQ(img->spritePath(), (dir / "Tool/14/wide.png").string());
}

// Origin 0 is the left or bottom edge and 1 the right or top. With 0.25 from the right on a width
// of 100, 25 units stay, from 75 to 100. An amount of 1.3 counts as 1, and an amount of 0 leaves a
// rect of no width but full height.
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
    img->imageType = c.type;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    expectRect(img->fillRect(full), c.shown);
    // The picture is cut the same way.
    const Rect uv = img->fillUv();
    // fillUv() gives fractions of the picture. Mapping them back onto the full rect must give the
    // same cut, here 0.75 .. 1 for the right quarter, or the picture would be squeezed instead of
    // cropped.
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
    // The centre, then the border points in the order of the sweep, with each corner it passes. A
    // full turn ends on the border point where it began, and an amount of 0 gives no points at
    // all.
    std::vector<Vec2> fan;
  };
  const Rect sq{{0, 0}, {100, 100}};
  // Origins 0 to 3 are bottom, right, top and left. Angles are taken as if the rect were square
  // and then stretched: an eighth is 45 degrees and meets the corner even at 200 x 100. A
  // sixteenth from the left climbs 50 * tan(22.5) = 20.71 above the middle, to y = 70.71.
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
    ASSERT_EQ(fan.size(), c.fan.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
      SCOPED_TRACE(i);
      expectNear(fan[i], c.fan[i]);
    }
    // The sign of the sweep tells the direction, negative for clockwise, so only its size is
    // compared here.
    EXPECT_NEAR(std::abs(img->radialSweep().sweepDeg), 360 * c.amount, 1e-4f);
  }
  // A sixteenth is 22.5 degrees, counted from the left and turning clockwise.
  img->fillOrigin = 3;
  img->fillAmount = 0.0625f;
  img->fillClockwise = true;
  EXPECT_FLOAT_EQ(img->radialSweep().startDeg, 180);
  EXPECT_FLOAT_EQ(img->radialSweep().sweepDeg, -22.5f);
}

// A 2 : 1 sprite in a 100 x 100 rect becomes 100 x 50, and the pivot shares out the 50 units left
// over: 25 below and 25 above for a centred pivot, all above for a pivot at the bottom. In 300 x
// 50 the height is the limit, so the result is 100 x 50 again.
TEST_F(UiImageTest, PreserveAspectFitsTheSpriteByThePivot) {
  UiImage* img = image(canvas->object(), "Photo", Vec2(0), Vec2(100, 100));
  img->sprite = "Tool/14/wide.png";  // 2 : 1
  const Rect full{{0, 0}, {100, 100}};
  expectRect(img->drawRect(full), full);
  img->preserveAspect = true;
  img->rect()->pivot = Vec2(0.5f);
  expectRect(img->drawRect(full), {{0, 25}, {100, 75}});
  img->rect()->pivot = Vec2(0, 0);
  expectRect(img->drawRect(full), {{0, 0}, {100, 50}});
  expectRect(img->drawRect(Rect{{0, 0}, {300, 50}}), {{0, 0}, {100, 50}});
  // Without a sprite there is no ratio to keep, so the full rect comes back although
  // preserveAspect is still on.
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
  // 3 is a usable origin for a radial fill, but not for the Horizontal method that takes the place
  // of the unknown one, so it falls back to 0.
  img->fillOrigin = 3;
  img->fillAmount = -0.5f;
  // The checks run at this point, after all the bad values have been set. Each one is logged with
  // its old value and replaced.
  o->setActive(true);
  EXPECT_EQ(img->imageType, UiImage::Type::Simple);
  EXPECT_EQ(img->fillMethod, UiImage::FillMethod::Horizontal);
  EXPECT_EQ(img->fillOrigin, 0);
  EXPECT_EQ(img->fillAmount, 0.0f);
  for (const char* what : {"unknown imageType 7", "unknown fillMethod 2", "fillOrigin 3", "fillAmount -0.5"}) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(logged.has(std::string("UiImage on Hud/Odd: ") + what));
  }
}

}  // namespace
}  // namespace eng
