// Lit materials with maps, as models bring them, through the renderer's mesh source: small
// pictures made here on the built-in shapes (their UVs, tangents and second UV set), and a
// mesh of the source's own. Needs a display (CTest runs these under Xvfb with Mesa).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/drawn_renderers.h"
#include "engine/render/gl/gl_draw_item.h"
#include "engine/render/scene_lighting.h"
#include "tests/engine/render/gl/gl_window_fixture.h"

namespace eng {
namespace {

// Gives the maps (and meshes) set for renderers by their object's name.
class NamedSource : public GlMeshSource {
 public:
  std::map<std::string, GlMaterialMaps> maps;
  std::map<std::string, GlMesh> meshes;
  bool resolve(const DrawnRenderer& d, GlMesh& mesh, GlMaterialMaps& m) override {
    const std::string& name = d.object->name();
    bool any = false;
    if (auto it = maps.find(name); it != maps.end()) {
      m = it->second;
      any = true;
    }
    if (auto it = meshes.find(name); it != meshes.end()) {
      mesh = it->second;
      any = true;
    }
    return any;
  }
};

class GlRendererMapsTest : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto s = std::make_unique<NamedSource>();
    source = s.get();
    renderer().setMeshSource(std::move(s));
    // Every pixel lit, as on a GPU, whatever renderer draws the test.
    RenderQuality q = renderer().quality();
    q.pixelLight = true;
    renderer().setQuality(q);
    // The key light straight down, so that a surface facing the camera gets little of it.
    auto* l = world->createObject("Lighting")->addComponent<SceneLighting>();
    l->keyDirection = Vec3(0, -1, 0);
  }
  void TearDown() override {
    for (GlTexture& t : textures_) GlTextureCache::release(t);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    GlWindowTest::TearDown();
  }
  // A picture of w x h pixels, its top half `top` and its bottom half `bottom` (RGBA).
  const GlTexture* picture(std::array<std::uint8_t, 4> top, std::array<std::uint8_t, 4> bottom, int w = 8, int h = 8) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (std::uint8_t c : (y < h / 2 ? top : bottom)) px.push_back(c);
    textures_.push_back(GlTextureCache::upload(px.data(), w, h, false));
    return &textures_.back();
  }
  const GlTexture* solid(std::array<std::uint8_t, 4> c) { return picture(c, c, 2, 2); }
  // A square facing the camera at 2 m, filling the middle of the view.
  SceneObject* square(const char* name, Vec4 color = {0.7f, 0.7f, 0.7f, 1}) {
    SceneObject* o = shape(name, "quad", {0, 0, 2}, color);
    o->setLocalScale(Vec3(1.2f));
    return o;
  }
  Rgb upper(SceneObject* o) { return at(o->transformPoint({0, 0.25f, 0})); }
  Rgb lower(SceneObject* o) { return at(o->transformPoint({0, -0.25f, 0})); }

  NamedSource* source = nullptr;
  std::deque<GlTexture> textures_;  // pointers to them stay good
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

// A material whose maps are all the neutral ones looks like the plain material.
TEST_F(GlRendererMapsTest, NeutralMapsLookLikeNone) {
  SceneObject* o = square("Square");
  o->setEulerAngles({20, 30, 0});
  draw();
  const Rgb plain = centre(), plainUpper = upper(o);
  GlMaterialMaps neutral;
  neutral.baseColor = solid({255, 255, 255, 255});
  neutral.normal = solid({128, 128, 255, 255});
  neutral.metallicRoughness = solid({255, 255, 255, 255});  // roughness 1, metalness x 0
  neutral.emission = solid({0, 0, 0, 255});
  neutral.bakedLight = solid({255, 255, 255, 255});
  source->maps["Square"] = neutral;
  draw();
  EXPECT_TRUE(near(centre(), plain, 3)) << centre() << " plain " << plain;
  EXPECT_TRUE(near(upper(o), plainUpper, 3)) << upper(o) << " plain " << plainUpper;
  // Absent maps are neutral too: only the normal map given, flat, still the same.
  source->maps["Square"] = GlMaterialMaps{};
  source->maps["Square"].normal = solid({128, 128, 255, 255});
  draw();
  EXPECT_TRUE(near(centre(), plain, 3)) << centre() << " plain " << plain;
}

// The baked light (on the second UV set) multiplies the diffuse light: dark where it is dark.
TEST_F(GlRendererMapsTest, TheBakedLightMultipliesTheDiffuseLight) {
  SceneObject* o = square("Square");
  draw();
  const Rgb plain = upper(o);
  GlMaterialMaps m;
  m.bakedLight = picture({255, 255, 255, 255}, {40, 40, 40, 255});
  source->maps["Square"] = m;
  draw();
  EXPECT_TRUE(near(upper(o), plain, 3)) << upper(o) << " plain " << plain;
  EXPECT_LT(lower(o).sum() * 2, upper(o).sum()) << lower(o) << " " << upper(o);
  // A scale above one brightens it.
  source->maps["Square"].bakedLightScale = 1.5f;
  draw();
  EXPECT_GT(upper(o).sum(), plain.sum() + 30) << upper(o);
}

// The normal map turns the surface toward the light (up, the way v grows) or away from it.
TEST_F(GlRendererMapsTest, TheNormalMapTurnsTheSurfaceToTheLight) {
  SceneObject* o = square("Square");
  GlMaterialMaps m;
  m.normal = solid({128, 128, 255, 255});
  source->maps["Square"] = m;
  draw();
  const Rgb flat = centre();
  // Upper half leaning up (+v), lower half leaning down (-v), by 30 degrees.
  source->maps["Square"].normal = picture({128, 191, 238, 255}, {128, 64, 238, 255});
  draw();
  EXPECT_GT(upper(o).sum(), flat.sum() + 30) << upper(o) << " flat " << flat;
  EXPECT_LT(lower(o).sum() + 15, flat.sum()) << lower(o) << " flat " << flat;
  // normalScale 0 flattens it again.
  source->maps["Square"].normalScale = 0;
  draw();
  EXPECT_TRUE(near(upper(o), flat, 3)) << upper(o) << " flat " << flat;
  // Seen mirrored (scaled by -1 across its width) the map still leans up.
  source->maps["Square"].normalScale = 1;
  o->setLocalScale(Vec3(-1.2f, 1.2f, 1.2f));
  draw();
  EXPECT_GT(upper(o).sum(), flat.sum() + 30) << upper(o) << " flat " << flat;
}

// The emission map adds light where it is bright, and follows the game's strength properties.
TEST_F(GlRendererMapsTest, TheEmissionMapShinesAndFollowsQiangdu) {
  SceneObject* o = square("Square", {0, 0, 0, 1});
  GlMaterialMaps m;
  m.emission = picture({255, 200, 80, 255}, {0, 0, 0, 255});
  m.emissive = Vec3(1.5f);
  source->maps["Square"] = m;
  draw();
  EXPECT_GT(upper(o).r, 150) << upper(o);
  EXPECT_GT(upper(o).r, upper(o).b + 60) << upper(o);
  EXPECT_TRUE(near(lower(o), Rgb{0, 0, 0}, 3)) << lower(o);
  o->getComponent<MeshRenderer>()->setFloat("qiangdu", 0);
  draw();
  EXPECT_TRUE(near(upper(o), Rgb{0, 0, 0}, 3)) << upper(o);
}

// The base colour map multiplies the colour; smoothness gives the key light a highlight;
// metalness takes the diffuse light away and colours the highlight with the metal.
TEST_F(GlRendererMapsTest, BaseColourMetalAndRoughness) {
  // The key light from behind the camera: the middle of a square facing it glints.
  world->find("Lighting")->getComponent<SceneLighting>()->keyDirection = Vec3(0, 0, 1);
  SceneObject* o = square("Square", {1, 1, 1, 1});
  GlMaterialMaps m;
  m.baseColor = picture({230, 40, 40, 255}, {40, 40, 230, 255});
  source->maps["Square"] = m;
  draw();
  const Rgb red = upper(o), blue = lower(o);
  EXPECT_GT(red.r, red.b + 40) << red;
  EXPECT_GT(blue.b, blue.r + 40) << blue;

  const auto with = [&](float metallic, float roughness) {
    GlMaterialMaps mr = m;
    mr.metallicRoughness = solid({255, 255, 255, 255});
    mr.metallic = metallic;
    mr.roughness = roughness;
    source->maps["Square"] = mr;
    draw();
    return at(o->transformPoint({0, 0.05f, 0}));
  };
  const Rgb rough = with(0, 1), smooth = with(0, 0.2f), roughMetal = with(1, 1), satinMetal = with(1, 0.5f);
  EXPECT_GT(smooth.b, rough.b + 30) << "a white glint on red lacquer: " << smooth << " rough " << rough;
  EXPECT_GT(roughMetal.r, roughMetal.b + 40) << "a red metal's light is red: " << roughMetal;
  EXPECT_GT(satinMetal.r, roughMetal.r + 10) << satinMetal << " rough metal " << roughMetal;
  EXPECT_GT(satinMetal.r, satinMetal.b + 60) << "its glint is red too: " << satinMetal;
  EXPECT_GT(satinMetal.r, with(0, 0.5f).r + 10) << "a metal glints in its colour, lacquer hardly at all";
}

// Where every pixel cannot be lit (a software renderer), maps are lit at the vertices: the
// base colour and the baked light still show, the normal map does not.
TEST_F(GlRendererMapsTest, LitAtTheVerticesTheNormalMapIsLeftOutAndTheRestKept) {
  RenderQuality q = renderer().quality();
  q.pixelLight = false;
  renderer().setQuality(q);
  world->find("Lighting")->getComponent<SceneLighting>()->keyDirection = Vec3(0, -0.5f, 1);
  SceneObject* o = square("Square");
  GlMaterialMaps m;
  m.normal = solid({128, 128, 255, 255});
  source->maps["Square"] = m;
  draw();
  const Rgb flat = centre();
  source->maps["Square"].normal = picture({128, 191, 238, 255}, {128, 64, 238, 255});
  draw();
  EXPECT_TRUE(near(upper(o), flat, 3)) << upper(o) << " flat " << flat;
  EXPECT_TRUE(near(lower(o), flat, 3)) << lower(o) << " flat " << flat;

  source->maps["Square"].baseColor = picture({230, 40, 40, 255}, {40, 40, 230, 255});
  draw();
  const Rgb red = upper(o), blue = lower(o);
  EXPECT_GT(red.r, red.b + 40) << red;
  EXPECT_GT(blue.b, blue.r + 40) << blue;
  source->maps["Square"].bakedLight = picture({255, 255, 255, 255}, {60, 60, 60, 255});
  draw();
  EXPECT_TRUE(near(upper(o), red, 3)) << upper(o) << " unbaked " << red;
  EXPECT_LT(lower(o).sum() * 2, blue.sum()) << "the baked light darkens the lower half: " << lower(o);
}

// A mesh of the source's own is drawn in place of the shape, and culled by its own bounds.
TEST_F(GlRendererMapsTest, AMeshOfTheSourcesOwnIsDrawnAndCulledByItsBounds) {
  // One triangle in the renderer's vertex layout, to the right of the object's origin.
  struct Vertex {
    float position[3], normal[3], uv[2], tangent[4], uv1[2];
  };
  const Vertex vertices[3] = {{{0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0}, {1, 0, 0, -1}, {0, 0}},
                              {{1.5f, 0.5f, 0}, {0, 0, -1}, {1, 1}, {1, 0, 0, -1}, {1, 1}},
                              {{1.5f, -0.5f, 0}, {0, 0, -1}, {1, 0}, {1, 0, 0, -1}, {1, 0}}};
  const std::uint32_t indices[3] = {0, 1, 2};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &ebo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
  const std::size_t offsets[5] = {0, 12, 24, 32, 48};
  const int sizes[5] = {3, 3, 2, 4, 2};
  for (int i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(GLuint(i));
    glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsets[i]));
  }
  glBindVertexArray(0);
  GlMesh mesh;
  mesh.vao = vao_;
  mesh.indexCount = 3;
  mesh.wideIndices = true;
  mesh.bounds = Bounds{{0.5f, -0.5f, 0}, {1.5f, 0.5f, 0}};
  source->meshes["Model"] = mesh;

  SceneObject* o = shape("Model", "box", {-0.5f, 0, 3}, {0.2f, 0.9f, 0.2f, 1});
  draw();
  const Rgb inTriangle = at(o->transformPoint({1.3f, -0.2f, 0}));
  EXPECT_GT(inTriangle.g, inTriangle.r + 40) << inTriangle;
  EXPECT_TRUE(isBackground(at(o->position()))) << "the box it replaces is not drawn: " << at(o->position());
  EXPECT_EQ(renderer().stats().meshDraws, 1);

  // Bounds that lie elsewhere cull it, whatever the triangle would have shown.
  source->meshes["Model"].bounds = Bounds{{-40, -40, -40}, {-39, -39, -39}};
  draw();
  EXPECT_EQ(renderer().stats().meshDraws, 0);
  EXPECT_EQ(renderer().stats().culled, 1);
}

}  // namespace
}  // namespace eng
