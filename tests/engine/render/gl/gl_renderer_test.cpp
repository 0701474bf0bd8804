// The renderer in a real window: shapes drawn where the camera puts them, cameras and their
// backdrops, translucency, textures, the interface, screenshots. Needs a display and skips
// without one; CTest runs these again under Xvfb with Mesa.
#include "engine/render/gl/gl_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/scene_lighting.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/render/gl/gl_window_fixture.h"

namespace eng {
namespace {

class GlRendererTest : public GlWindowTest {
 protected:
  // A close-up camera below the room, drawn over the main camera (depth 1, clearing only the
  // depth), with a small blue box in front of it.
  Camera* closeUpOverTheRoom() {
    SceneObject* upObject = world->createObject("CloseUp");
    upObject->setSiblingIndex(0);  // first in the hierarchy: its depth puts it on top
    upObject->setPosition({0, -20, 0});
    Camera* up = upObject->addComponent<Camera>();
    up->depth = 1;
    up->clearDepthOnly = true;
    shape("Blue", "box", {0, -20, 4}, {0, 0, 1, 1})->setLocalScale(Vec3(0.5f));
    return up;
  }
};

TEST_F(GlRendererTest, EveryShapeIsDrawnWhereTheCameraProjectsIt) {
  struct Case {
    const char* shape;
    Vec3 euler;
    std::vector<Vec3> covered;   // local points that show the shape
    std::vector<Vec3> open;      // local points the background shows through
  };
  // The points are local to the shape, before its turn and scale. For the sphere of radius 0.5,
  // (0.3, 0.3) is 0.42 from the middle and covered, while (0.45, 0.45) is 0.64 away and open. The
  // flat shapes lying in the x-z plane are turned 90 degrees about x to face the camera.
  const Case cases[] = {
      {"box", {0, 30, 0}, {{0, 0, 0}, {0, 0.4f, 0}}, {{0.9f, 0.9f, 0}}},
      {"sphere", {0, 0, 0}, {{0, 0, 0}, {0.3f, 0.3f, 0}}, {{0.45f, 0.45f, 0}}},
      {"cylinder", {0, 0, 0}, {{0, 0, 0}, {0.4f, 0.4f, 0}}, {{0.7f, 0, 0}}},
      {"plane", {90, 0, 0}, {{0.3f, 0, 0.3f}, {-0.3f, 0, -0.3f}}, {{0.7f, 0, 0}}},
      {"quad", {0, 0, 0}, {{0.3f, 0.3f, 0}, {-0.3f, -0.3f, 0}}, {{0.7f, 0, 0}}},
      {"quad", {0, 180, 0}, {{0.3f, 0.3f, 0}}, {{0.7f, 0, 0}}},  // its back face shows too
      {"torus", {90, 0, 0}, {{0.375f, 0, 0}, {0, 0, -0.375f}}, {{0, 0, 0}, {0.7f, 0, 0}}},
      {"frame", {0, 0, 0}, {{0.45f, 0, 0}, {0, -0.45f, 0}}, {{0, 0, 0}, {0.3f, 0.3f, 0}, {0.7f, 0, 0}}},
      {"ring", {90, 0, 0}, {{0.42f, 0, 0}, {0, 0, 0.42f}}, {{0, 0, 0}, {0.7f, 0, 0}}},
      {"handle", {90, 0, 0}, {{0, 0, -0.1f}, {0.45f, 0, 0.1f}, {-0.45f, 0, 0.1f}}, {{0, 0, 0.1f}, {0, 0, 0.3f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " turned " << c.euler.x << "," << c.euler.y);
    // Placed off the axis both ways, so that a picture mirrored or upside down would miss the
    // sample points.
    SceneObject* o = shape("Thing", c.shape, {0.3f, -0.2f, 4}, {0.2f, 0.8f, 0.3f, 1});
    o->setEulerAngles(c.euler);
    o->setLocalScale(Vec3(1.5f));
    draw();
    for (const Vec3& p : c.covered) {
      const Rgb px = at(*camera, o->transformPoint(p));
      // Light changes the brightness of a face, so only the lead of green over red and blue is
      // tested, not an exact colour.
      EXPECT_TRUE(px.g > px.r + 40 && px.g > px.b + 40) << "at local " << p.x << "," << p.y << "," << p.z << ": " << px;
    }
    for (const Vec3& p : c.open) {
      const Rgb px = at(*camera, o->transformPoint(p));
      EXPECT_TRUE(isBackground(px)) << "at local " << p.x << "," << p.y << "," << p.z << ": " << px;
    }
    // The next shape takes the same place, so this one must be gone before it is drawn.
    world->destroy(o);
  }
}

TEST_F(GlRendererTest, LightFallsFromAboveSoFacesOfABoxDiffer) {
  SceneObject* o = shape("Box", "box", {0, 0, 4}, {0.6f, 0.6f, 0.6f, 1});
  o->setEulerAngles({-25, 35, 0});  // tipped back to show its top, turned to show its right side
  o->setLocalScale(Vec3(1.6f));
  draw();
  const Rgb top = at(o->transformPoint({0, 0.5f, 0}));
  const Rgb front = at(o->transformPoint({0, 0, -0.5f}));
  const Rgb right = at(o->transformPoint({0.5f, 0, 0}));
  EXPECT_GT(top.sum(), front.sum() + 30) << top << " " << front;
  EXPECT_GT(top.sum(), right.sum() + 30) << top << " " << right;
  EXPECT_GT(right.sum(), background().sum() + 60) << right;  // the sky's light keeps every face readable
}

TEST_F(GlRendererTest, HiddenAndSwitchedOffRenderersAreNotDrawn) {
  struct Case {
    const char* what;
    std::function<void(SceneObject*, MeshRenderer*)> hide;
  };
  const Case cases[] = {
      {"object hidden", [](SceneObject* o, MeshRenderer*) { o->setActive(false); }},
      {"parent hidden", [](SceneObject* o, MeshRenderer*) { o->parent()->setActive(false); }},
      {"visible false", [](SceneObject*, MeshRenderer* r) { r->visible = false; }},
      {"component disabled", [](SceneObject*, MeshRenderer* r) { r->setEnabled(false); }},
      {"opacity 0", [](SceneObject*, MeshRenderer* r) { r->opacity = 0; }},
      {"fully dissolved", [](SceneObject*, MeshRenderer* r) { r->setFloat("dis", 1); }},
      {"zero size", [](SceneObject*, MeshRenderer* r) { r->size = Vec3(0, 1, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* parent = world->createObject("Parent");
    SceneObject* o = shape("Box", "box", {0, 0, 4}, {1, 1, 1, 1}, parent);
    draw();
    // Proves that the box was visible first; without this the background found later would say
    // nothing about the way of hiding.
    ASSERT_FALSE(isBackground(centre()));
    c.hide(o, o->getComponent<MeshRenderer>());
    draw();
    EXPECT_TRUE(isBackground(centre())) << centre();
    world->destroy(parent);
  }
}

TEST_F(GlRendererTest, TheCullingMaskChoosesLayers) {
  SceneObject* o = shape("Box", "box", {0, 0, 4});
  o->setLayer(3);
  struct Case {
    int mask;
    bool drawn;
  };
  // Mask -1 has all bits set, 1 << 3 is layer 3 alone, its complement is every layer but 3, and 0
  // is none.
  for (const Case c : {Case{-1, true}, Case{1 << 3, true}, Case{~(1 << 3), false}, Case{0, false}}) {
    SCOPED_TRACE(c.mask);
    camera->cullingMask = c.mask;
    draw();
    EXPECT_EQ(!isBackground(centre()), c.drawn) << centre();
  }
}

TEST_F(GlRendererTest, TheCloseUpCameraDrawsOverTheMainOneByDepth) {
  Camera* up = closeUpOverTheRoom();
  shape("Red", "box", {0, 0, 3}, {1, 0, 0, 1})->setLocalScale(Vec3(2));

  draw();
  const Rgb mid = centre();
  EXPECT_TRUE(mid.b > mid.r + 40) << mid;  // the close-up's box over the main camera's
  const Rgb side = at(Vec2(kW / 2 + 120, kH / 2));
  EXPECT_TRUE(side.r > side.b + 40) << side;  // the main camera's box still around it

  up->clearDepthOnly = false;  // a camera that clears everything hides what came before
  draw();
  EXPECT_TRUE(isBackground(at(Vec2(kW / 2 + 120, kH / 2))));

  up->setEnabled(false);
  draw();
  EXPECT_TRUE(centre().r > centre().b + 40) << centre();
}

// A close-up over its backdrop: the room behind it dimmed, the close-up itself and the
// interface drawn at full strength.
TEST_F(GlRendererTest, TheCloseUpCamerasBackdropDimsOnlyWhatCameBefore) {
  Camera* up = closeUpOverTheRoom();
  shape("Red", "box", {0, 0, 3}, {1, 0, 0, 1})->setLocalScale(Vec3(4));
  badge(Vec2(10, 10), Vec2(40, 40), Vec4(0, 1, 0, 1));
  const Vec2 side(kW / 2 + 120, kH / 2), corner(20, 20);

  draw();
  const Rgb room = at(side), closeUp = centre();
  up->backdrop = Vec4(0, 0, 0, 0.6f);
  draw();
  EXPECT_NEAR(at(side).r, room.r * 0.4, 6) << at(side);
  EXPECT_TRUE(near(centre(), closeUp, 3)) << centre() << " was " << closeUp;
  EXPECT_TRUE(near(at(corner), Rgb{0, 255, 0}, 3)) << at(corner);

  up->setEnabled(false);  // the close-up closed: no backdrop either
  draw();
  EXPECT_TRUE(near(at(side), room, 3)) << at(side);
}

TEST_F(GlRendererTest, TranslucentObjectsBlendBackToFront) {
  shape("Wall", "box", {0, 0, 8}, {1, 1, 1, 1})->setLocalScale(Vec3(20, 20, 1));
  // The comma operator draws the frame first and then reads the centre, giving the wall's colour
  // before the quads exist.
  const Rgb wall = (draw(), centre());
  // Made in the wrong order on purpose: the far one first in the hierarchy is fine, the near
  // one must still come out on top.
  SceneObject* far = shape("Blue", "quad", {0, 0, 5}, {0, 0, 1, 1});
  SceneObject* nearQuad = shape("Red", "quad", {0, 0, 3}, {1, 0, 0, 1});
  // This puts the near quad ahead of the far one in the hierarchy, so drawing in that order would
  // blend blue last and leave it on top.
  nearQuad->setSiblingIndex(0);
  far->getComponent<MeshRenderer>()->opacity = 0.5f;
  nearQuad->getComponent<MeshRenderer>()->opacity = 0.5f;
  draw();
  const Rgb mix = centre();
  // Leaving light aside, half blue over a white wall gives (0.5, 0.5, 1), and half red over that
  // gives (0.75, 0.25, 0.5). The other order would give (0.5, 0.25, 0.75), with blue ahead of red.
  EXPECT_GT(mix.r, mix.b + 20) << mix;  // red over blue
  EXPECT_GT(mix.b, 20) << mix;          // the blue still shows through
  EXPECT_LT(mix.g, wall.g) << mix;      // and the wall behind both is dimmed
  EXPECT_GT(mix.g, 10) << mix;
}

// On a black surface only the emission shows, through the tone curve.
TEST_F(GlRendererTest, EmissionAndTheGamesMaterialProperties) {
  const auto shown = [](Vec3 emission) { return toRgb(filmicToDisplay(srgbToLinear(emission))); };
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> set;
    Rgb expected;
  };
  world->createObject("Lighting")->addComponent<SceneLighting>()->glow = 0;  // no halo over it
  const Case cases[] = {
      {"emission shines", [](MeshRenderer& r) { r.emission = {1, 0, 0, 1}; }, shown({1, 0, 0})},
      {"qiangdu 0 puts it out", [](MeshRenderer& r) { r.emission = {1, 0, 0, 1}; r.setFloat("qiangdu", 0); }, {0, 0, 0}},
      {"_EmissionColor adds",
       [](MeshRenderer& r) { r.emission = {1, 0, 0, 1}; r.setColor("_EmissionColor", {0, 1, 0, 1}); }, shown({1, 1, 0})},
      {"qdu scales", [](MeshRenderer& r) { r.setColor("_EmissionColor", {0, 0, 0.2f, 1}); r.setFloat("qdu", 2.5f); },
       shown({0, 0, 0.5f})},
      {"eyecol tints", [](MeshRenderer& r) { r.emission = {1, 1, 1, 1}; r.setColor("eyecol", {0, 1, 0, 1}); },
       shown({0, 1, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* o = shape("Glow", "box", {0, 0, 4}, {0, 0, 0, 1});
    c.set(*o->getComponent<MeshRenderer>());
    draw();
    EXPECT_TRUE(near(centre(), c.expected, 3)) << centre() << " expected " << c.expected;
    world->destroy(o);
  }
}

TEST_F(GlRendererTest, PartlyDissolvedSurfacesAreCutIntoCells) {
  SceneObject* o = shape("Monk", "quad", {0, 0, 2}, {1, 1, 1, 1});
  o->setLocalScale(Vec3(2));
  o->getComponent<MeshRenderer>()->setFloat("dis", 0.5f);
  draw();
  int shown = 0, gone = 0;
  // Every fourth pixel of a 120 by 120 square gives 30 times 30, or 900 samples. The quad reaches
  // about 148 pixels from the centre, so the whole square lies on it and a background pixel can
  // only be a dissolved cell. Asking for over 200 of each kind leaves room for the pattern to
  // vary.
  for (int y = kH / 2 - 60; y < kH / 2 + 60; y += 4)
    for (int x = kW / 2 - 60; x < kW / 2 + 60; x += 4) (isBackground(at(Vec2(x, y))) ? gone : shown)++;
  EXPECT_GT(shown, 200);
  EXPECT_GT(gone, 200);
}

TEST_F(GlRendererTest, TexturesAreDrawnUprightAndLoadedOnce) {
  const std::string file = (std::filesystem::temp_directory_path() / "vellamar_gl_test_texture.png").string();
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect topHalf{0, 0, 8, 4};
    SDL_FillRect(s, &topHalf, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
  }
  for (const char* shapeName : {"quad", "box"}) {
    SCOPED_TRACE(shapeName);
    SceneObject* o = shape("Picture", shapeName, {0, 0, 4});
    o->setLocalScale(Vec3(2));
    o->getComponent<MeshRenderer>()->texture = file;
    draw();
    const Rgb top = at(*camera, o->transformPoint({0, 0.3f, -0.5f}));
    const Rgb bottom = at(*camera, o->transformPoint({0, -0.3f, -0.5f}));
    EXPECT_TRUE(top.r > top.b + 60) << top;
    EXPECT_TRUE(bottom.b > bottom.r + 60) << bottom;
    world->destroy(o);
  }
  EXPECT_EQ(renderer().textures().size(), 1u);
  std::filesystem::remove(file);

  // A missing picture is logged once and the object is drawn in its colour.
  SceneObject* o = shape("Missing", "box", {0, 0, 4}, {1, 1, 1, 1});
  o->getComponent<MeshRenderer>()->texture = "no/such/picture.png";
  draw();
  EXPECT_FALSE(isBackground(centre()));
}

TEST_F(GlRendererTest, TheInterfaceIsDrawnOverTheScene) {
  shape("Box", "box", {0, 0, 3}, {1, 0, 0, 1})->setLocalScale(Vec3(3));
  SceneObject* canvasObject = world->createObject("UI");
  canvasObject->setLayer(5);
  canvasObject->addComponent<Canvas>();
  // Makes a child of the canvas that fills the space between its anchors: they are fractions of
  // the parent, and a zero sizeDelta adds nothing to that. Each third of the window is 204 pixels
  // wide.
  auto element = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    SceneObject* o = world->createObject(name, canvasObject);
    o->setLayer(5);
    auto* r = o->addComponent<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = Vec2(0.0f);
    return o;
  };
  // Left third: a plain green image half filled from the left.
  auto* fill = element("Fill", {0, 0}, {1.0f / 3, 1})->addComponent<UiImage>();
  fill->color = {0, 1, 0, 1};
  fill->imageType = UiImage::Type::Filled;
  fill->fillMethod = UiImage::FillMethod::Horizontal;
  fill->fillAmount = 0.5f;
  // Middle third: a blue radial fill of a quarter from the bottom, clockwise.
  auto* radial = element("Radial", {1.0f / 3, 0}, {2.0f / 3, 1})->addComponent<UiImage>();
  radial->color = {0, 0, 1, 1};
  radial->imageType = UiImage::Type::Filled;
  radial->fillMethod = UiImage::FillMethod::Radial360;
  radial->fillAmount = 0.25f;
  // Right third: white text on nothing.
  auto* label = element("Label", {2.0f / 3, 0}, {1, 1})->addComponent<UiText>();
  label->text = "门 DOOR";
  label->fontSize = 120;
  label->alignment = UiText::Alignment::MiddleCenter;
  label->color = {1, 1, 0, 1};
  draw();

  const float third = kW / 3.0f;
  // The half fill covers x 0 to 102, so the sample at 51 is green and the one at 153 is past its
  // end.
  EXPECT_TRUE(near(at(Vec2(third * 0.25f, kH / 2)), {0, 255, 0}, 2)) << at(Vec2(third * 0.25f, kH / 2));
  const Rgb unfilled = at(Vec2(third * 0.75f, kH / 2));
  // The scene's red box lies behind the empty half, so the test is for the lack of full green and
  // not for the background colour.
  EXPECT_FALSE(unfilled.g > 200) << unfilled;
  // Clockwise from the bottom a quarter turn covers the lower left quadrant only.
  EXPECT_TRUE(near(at(Vec2(third * 1.3f, kH * 0.3f)), {0, 0, 255}, 2)) << at(Vec2(third * 1.3f, kH * 0.3f));
  EXPECT_FALSE(at(Vec2(third * 1.7f, kH * 0.7f)).b > 200);
  EXPECT_FALSE(at(Vec2(third * 1.7f, kH * 0.3f)).b > 200);
  // Some of the right third is yellow text.
  int yellow = 0;
  for (int y = 0; y < kH; y += 2)
    for (int x = int(third * 2); x < kW; x += 2) {
      const Rgb c = at(Vec2(x, y));
      // Both red and green must be high: the red box behind the text has little green and so is
      // not counted.
      yellow += c.r > 200 && c.g > 200 && c.b < 60;
    }
  EXPECT_GT(yellow, 100);

  // A fade through the colour's alpha needs no new text picture.
  label->color.a = 0.0f;
  // The new alpha shows only in a new frame, and the count starts again from zero for it.
  draw();
  yellow = 0;
  for (int y = 0; y < kH; y += 2)
    for (int x = int(third * 2); x < kW; x += 2) {
      const Rgb c = at(Vec2(x, y));
      yellow += c.r > 200 && c.g > 200 && c.b < 60;
    }
  EXPECT_EQ(yellow, 0);
}

TEST_F(GlRendererTest, AGradientTextShadesFromTopToBottom) {
  SceneObject* canvasObject = world->createObject("UI");
  canvasObject->setLayer(5);
  canvasObject->addComponent<UiRect>();
  canvasObject->addComponent<Canvas>();
  SceneObject* o = world->createObject("Title", canvasObject);
  o->setLayer(5);
  auto* r = o->addComponent<UiRect>();
  r->anchorMin = Vec2(0.0f);
  r->anchorMax = Vec2(1.0f);
  r->sizeDelta = Vec2(0.0f);
  auto* label = o->addComponent<UiText>();
  label->text = "IIII";
  label->fontSize = 300;
  label->alignment = UiText::Alignment::MiddleCenter;
  label->color = {0, 1, 0, 1};  // not shown: the gradient takes its place
  label->gradient = true;
  label->gradientTop = {1, 0, 0, 1};
  label->gradientBottom = {0, 0, 1, 1};
  draw();

  // The text pixel of a screen row furthest from the background, if the row has text.
  auto strongest = [&](int y) {
    const Rgb bg = background();
    Rgb best = bg;
    int bestDistance = 120;  // below this: background or a faint glyph edge
    bool found = false;
    for (int x = 0; x < kW; ++x) {
      const Rgb c = at(Vec2(x, y));
      const int d = std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b);
      if (d > bestDistance) {
        best = c;
        bestDistance = d;
        found = true;
      }
    }
    return std::pair<bool, Rgb>(found, best);
  };
  int top = -1, bottom = -1;
  for (int y = kH - 1; y >= 0 && top < 0; --y)
    if (strongest(y).first) top = y;
  for (int y = 0; y < kH && bottom < 0; ++y)
    if (strongest(y).first) bottom = y;
  ASSERT_GE(top, 0) << "no text drawn";
  ASSERT_GT(top - bottom, 20) << "the glyphs are tall";
  const Rgb upper = strongest(top - 2).second, lower = strongest(bottom + 2).second;
  EXPECT_GT(upper.r, upper.b + 40) << "red at the top: " << upper;
  EXPECT_GT(lower.b, lower.r + 40) << "blue at the bottom: " << lower;
  EXPECT_LT(upper.g, 60) << upper;
  EXPECT_LT(lower.g, 60) << lower;

  // Off again: the text's own colour everywhere.
  label->gradient = false;
  draw();
  const Rgb plain = strongest((top + bottom) / 2).second;
  EXPECT_GT(plain.g, 200) << plain;
  EXPECT_LT(plain.r, 60) << plain;
}

TEST_F(GlRendererTest, AScreenshotIsTheFrameJustDrawn) {
  shape("Box", "sphere", {0, 0, 4}, {0.9f, 0.6f, 0.1f, 1});
  draw();
  const std::string file = (std::filesystem::temp_directory_path() / "vellamar_gl_test_shot.png").string();
  ASSERT_TRUE(platform->screenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_TRUE(loaded);
  // The loaded picture may be in another pixel format; after the conversion the bytes run red,
  // green, blue, alpha, as the loop below reads them.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, kW);
  EXPECT_EQ(s->h, kH);
  int differ = 0;
  for (int y = 0; y < kH; y += 3)
    for (int x = 0; x < kW; x += 3) {
      // Rows are stepped by pitch, the row length in bytes, which may be more than four times the
      // width.
      const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      // Picture rows count down from the top while at() counts up from the bottom, so row y
      // matches height kH - 1 - y: row 0 is compared with 341.
      const Rgb want = at(Vec2(x, kH - 1 - y));
      // The tolerance is 0: PNG keeps colours exactly, so the file must hold the very values read
      // back from the frame.
      differ += !near(Rgb{p[0], p[1], p[2]}, want, 0);
    }
  EXPECT_EQ(differ, 0);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace eng
