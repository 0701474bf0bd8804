// glTF binaries read into models: what a file holds arrives in the engine's space, and a
// broken or hostile file gives a problem naming what is wrong, never a crash.
#include "engine/render/model_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/model_image.h"
#include "tests/support/glb_file.h"

namespace eng {
namespace {

using vtest::GlbFile;

std::string solidPng(int w, int h, vtest::GlbRgba c = {200, 40, 40, 255}) {
  return vtest::pngBytes(w, h, [c](int, int) { return c; });
}

ModelLoad load(const GlbFile& f) { return ModelLoader::load(f.bytes(), "models/test.glb", "/tmp/test.glb"); }

bool hasProblem(const Model& m, const std::string& part) {
  for (const std::string& p : m.problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

std::string problemsOf(const Model& m) {
  std::string out;
  for (const std::string& p : m.problems) out += "  " + p + "\n";
  return out;
}

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A clock: a face with a picture, baked light and a glowing rim, and a hand below it that
// has no normals nor tangents and 32-bit indices.
GlbFile clockFile() {
  GlbFile f;
  const int picture = f.addImage("FacePicture", solidPng(16, 8));
  const int baked = f.addImage("FaceBaked", solidPng(4, 4, {128, 128, 128, 255}));
  const int bumps = f.addImage("FaceBumps", solidPng(2, 2, {128, 128, 255, 255}));
  GlbFile::Material face;
  face.name = "Enamel";
  face.baseColor = {0.5f, 0.25f, 1.0f, 0.75f};
  face.baseColorTexture = picture;
  face.occlusionTexture = baked;
  face.occlusionTexCoord = 1;
  face.normalTexture = bumps;
  face.emissive = {0.5f, 0.25f, 0};
  face.emissiveStrength = 4;
  face.alphaMode = "BLEND";
  face.doubleSided = true;
  const int enamel = f.addMaterial(face);
  GlbFile::Mesh quad = GlbFile::quad("FaceMesh", 2, true);
  quad.material = enamel;
  const int faceMesh = f.addMesh(quad);
  GlbFile::Mesh hand;
  hand.name = "HandMesh";
  hand.positions = {{0, 0, 0.1f}, {0.1f, 0, 0.1f}, {0, 0.8f, 0.1f}};
  hand.indices = {0, 1, 2};
  hand.indexBits = 32;
  const int handMesh = f.addMesh(hand);
  const int handNode = f.addNode({.name = "Hand", .mesh = handMesh, .translation = Vec3(0, 0.1f, 0.25f)});
  f.addNode({.name = "Face", .mesh = faceMesh, .children = {handNode}, .translation = Vec3(1, 2, 3)});
  return f;
}

TEST(ModelLoader, ReadsMeshesNodesMaterialsAndPicturesIntoTheEnginesSpace) {
  const ModelLoad r = load(clockFile());
  ASSERT_TRUE(r.model) << r.failure;
  const Model& m = *r.model;
  EXPECT_TRUE(m.problems.empty()) << problemsOf(m);
  EXPECT_EQ(m.name, "models/test.glb");
  EXPECT_EQ(m.where, "/tmp/test.glb");

  // The node tree, with glTF's +Z turned to the engine's -Z.
  ASSERT_EQ(m.nodes.size(), 2u);
  const int face = m.findNode("Face"), hand = m.findNode("Hand");
  ASSERT_GE(face, 0);
  ASSERT_GE(hand, 0);
  EXPECT_EQ(m.nodes[std::size_t(hand)].parent, face);
  EXPECT_EQ(m.roots, std::vector<int>{face});
  expectNear(Vec3(m.nodes[std::size_t(face)].local[3]), {1, 2, -3});
  EXPECT_EQ(m.findNode("Nothing"), -1);

  // The face: mirrored positions and normals, the picture's v turned, the second set kept.
  ASSERT_EQ(m.meshes.size(), 2u);
  const ModelMesh& quad = m.meshes[0];
  EXPECT_EQ(quad.name, "FaceMesh");
  ASSERT_EQ(quad.vertices.size(), 4u);
  expectNear(quad.vertices[0].position, {-1, -1, 0});
  expectNear(quad.vertices[0].normal, {0, 0, -1});
  EXPECT_NEAR(quad.vertices[0].uv0.y, 0, 1e-6);  // the bottom-left corner of the picture
  EXPECT_NEAR(quad.vertices[2].uv0.y, 1, 1e-6);
  EXPECT_NEAR(quad.vertices[0].uv1.x, 0.5f, 1e-6);
  EXPECT_TRUE(quad.hasUv1);
  EXPECT_TRUE(quad.authoredTangents);
  // Each triangle faces out of the surface, as the shapes do.
  for (std::size_t i = 0; i < quad.indices.size(); i += 3) {
    const Vec3 a = quad.vertices[quad.indices[i]].position, b = quad.vertices[quad.indices[i + 1]].position,
               c = quad.vertices[quad.indices[i + 2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), quad.vertices[quad.indices[i]].normal), 0);
  }
  expectNear(quad.bounds.lo, {-1, -1, 0});
  expectNear(quad.bounds.hi, {1, 1, 0});

  // The hand: 32-bit indices read, normals and tangents made, no second set (it is the first).
  const ModelMesh& handMesh = m.meshes[1];
  EXPECT_EQ(handMesh.indices.size(), 3u);
  EXPECT_FALSE(handMesh.hasUv1);
  EXPECT_FALSE(handMesh.authoredTangents);
  const Vec3 a = handMesh.vertices[handMesh.indices[0]].position, b = handMesh.vertices[handMesh.indices[1]].position,
             c = handMesh.vertices[handMesh.indices[2]].position;
  expectNear(handMesh.vertices[0].normal, glm::normalize(glm::cross(b - a, c - a)));
  EXPECT_NEAR(glm::dot(Vec3(handMesh.vertices[0].tangent), handMesh.vertices[0].normal), 0, 1e-4);

  // The material.
  ASSERT_EQ(m.materials.size(), 1u);
  const ModelMaterial& mat = m.materialOf(quad);
  EXPECT_EQ(mat.name, "Enamel");
  EXPECT_EQ(mat.baseColorFactor, Vec4(0.5f, 0.25f, 1.0f, 0.75f));
  EXPECT_EQ(mat.baseColor.image, 0);
  EXPECT_EQ(mat.occlusion.image, 1);
  EXPECT_EQ(mat.occlusion.texCoord, 1);
  EXPECT_EQ(mat.normal.image, 2);
  EXPECT_FALSE(mat.emission.present());
  expectNear(mat.emissionFactor, {2, 1, 0});  // with its strength of 4
  EXPECT_EQ(mat.alphaMode, ModelAlphaMode::Blend);
  EXPECT_TRUE(mat.doubleSided);
  EXPECT_EQ(&m.materialOf(handMesh), &m.materialOf(ModelMesh{}));  // the plain default

  // The pictures as stored, measured, decodable.
  ASSERT_EQ(m.images.size(), 3u);
  EXPECT_EQ(m.images[0].name, "FacePicture");
  EXPECT_EQ(m.images[0].width, 16);
  EXPECT_EQ(m.images[0].height, 8);
  std::vector<std::uint8_t> rgba;
  std::string why;
  ASSERT_TRUE(decodeModelImage(m.images[0], rgba, why)) << why;
  EXPECT_EQ(rgba.size(), 16u * 8u * 4u);
  EXPECT_EQ(rgba[0], 200);
  EXPECT_GT(m.memoryBytes(), 4 * sizeof(ModelVertex));
  EXPECT_EQ(m.triangleCount(), 3u);
}

// The same indices in every width glTF allows, and strips and fans made into triangles.
TEST(ModelLoader, ReadsEveryIndexWidthAndTriangleLayout) {
  struct Case {
    int bits, mode;
    std::vector<std::uint32_t> indices;
    std::size_t triangles;
  } cases[] = {
      {8, 4, {0, 1, 2, 0, 2, 3}, 2},  {16, 4, {0, 1, 2, 0, 2, 3}, 2}, {32, 4, {0, 1, 2, 0, 2, 3}, 2},
      {16, 5, {0, 1, 3, 2}, 2},       {16, 6, {0, 1, 2, 3}, 2},       {16, 4, {}, 1},  // unindexed: 0 1 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << "-bit, mode " << c.mode);
    GlbFile f;
    GlbFile::Mesh q = GlbFile::quad("Q");
    q.indices = c.indices;
    q.indexBits = c.bits;
    q.mode = c.mode;
    f.addNode({.name = "Q", .mesh = f.addMesh(q)});
    const ModelLoad r = load(f);
    ASSERT_TRUE(r.model) << r.failure;
    ASSERT_EQ(r.model->meshes.size(), 1u) << problemsOf(*r.model);
    const ModelMesh& m = r.model->meshes[0];
    EXPECT_EQ(m.triangleCount(), c.triangles);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 d = m.vertices[m.indices[i + 2]].position;
      EXPECT_LT(glm::cross(b - a, d - a).z, 0) << "triangle " << i / 3 << " faces away from its front (-Z)";
    }
  }
}

// A file's own tangents and the ones made for a file without them describe the same frame:
// the bitangent, cross(normal, tangent) * w, runs up the picture.
TEST(ModelLoader, AuthoredAndMadeTangentsAgree) {
  for (bool authored : {true, false}) {
    SCOPED_TRACE(authored ? "authored" : "made");
    GlbFile f;
    f.addNode({.name = "Q", .mesh = f.addMesh(GlbFile::quad("Q", 1, authored))});
    const ModelLoad r = load(f);
    ASSERT_TRUE(r.model) << r.failure;
    for (const ModelVertex& v : r.model->meshes[0].vertices) {
      expectNear(Vec3(v.tangent), {1, 0, 0});  // along +u
      const Vec3 bitangent = glm::cross(v.normal, Vec3(v.tangent)) * v.tangent.w;
      expectNear(bitangent, {0, 1, 0});  // along +v: up the picture, which stands upright
    }
  }
}

// Nodes turned, moved and scaled come out as the mirrored transform, and a node's parts are
// placed relative to it.
TEST(ModelLoader, NodeTransformsAreMirroredAndPartsPlacedBelowTheirNode) {
  GlbFile f;
  const int mesh = f.addMesh(GlbFile::quad("Q"));
  const float s = std::sqrt(0.5f);
  const int leaf = f.addNode({.name = "Leaf", .mesh = mesh, .translation = Vec3(0, 0, 2)});
  const int arm = f.addNode({.name = "Arm", .mesh = mesh, .children = {leaf}, .translation = Vec3(1, 0, 0),
                             .rotation = Vec4(0, s, 0, s), .scale = Vec3(2, 2, 2)});
  f.addNode({.name = "Base", .children = {arm}, .translation = Vec3(0, 5, 0)});
  const ModelLoad r = load(f);
  ASSERT_TRUE(r.model) << r.failure;
  const Model& m = *r.model;
  // glTF: Arm turned 90 degrees about +Y (right-handed) carries +Z to +X. Mirrored: the
  // engine's -Z (glTF's +Z) goes to +X.
  const Mat4 armLocal = m.nodes[std::size_t(m.findNode("Arm"))].local;
  expectNear(Vec3(armLocal * Vec4(0, 0, -1, 0)), {2, 0, 0});
  expectNear(Vec3(armLocal[3]), {1, 0, 0});

  const std::vector<ModelPart> whole = m.parts(-1);
  ASSERT_EQ(whole.size(), 2u);
  // Leaf: 2 along glTF +Z (the engine's -Z) from Arm, then through Arm and Base.
  expectNear(Vec3(whole[1].matrix[3]), {1 + 4, 5, 0});
  const std::vector<ModelPart> ofArm = m.parts(m.findNode("Arm"));
  ASSERT_EQ(ofArm.size(), 2u);
  EXPECT_EQ(ofArm[0].matrix, Mat4(1.0f));  // the node itself stands where its object is
  expectNear(Vec3(ofArm[1].matrix[3]), {0, 0, -2});  // Arm's own turn and scale are the object's
  EXPECT_EQ(m.parts(m.findNode("Arm"), {m.findNode("Leaf")}).size(), 1u);
  EXPECT_TRUE(m.isBelow(m.findNode("Leaf"), m.findNode("Base")));
  EXPECT_FALSE(m.isBelow(m.findNode("Base"), m.findNode("Leaf")));
}

struct BrokenCase {
  const char* what;
  std::function<std::string()> bytes;
  const char* says;      // in the failure, or in a problem when the model still loads
  bool loads;            // a model comes out (with the problem)
  std::size_t meshes = 0;  // meshes it keeps when it loads
};

GlbFile withQuad(std::function<void(GlbFile&, GlbFile::Mesh&)> change = {}) {
  GlbFile f;
  GlbFile::Mesh q = GlbFile::quad("Face");
  if (change) change(f, q);
  f.addNode({.name = "Face", .mesh = f.addMesh(q)});
  return f;
}

TEST(ModelLoader, BrokenAndHostileFilesAreRefusedOrMendedWithAProblem) {
  const BrokenCase cases[] = {
      {"a text file", [] { return std::string("hello, this is not a model at all"); }, "not a glTF binary", false},
      {"an empty file", [] { return std::string(); }, "not a glTF binary", false},
      {"cut short", [] { return withQuad().bytes().substr(0, 40); }, "cut short", false},
      {"glTF version 1",
       [] {
         std::string b = withQuad().bytes();
         b[4] = 1;
         return b;
       },
       "version 1", false},
      {"JSON that is not JSON", [] { return GlbFile::pack("{ \"asset\": ", ""); }, "not a usable glTF file", false},
      {"JSON nested a thousand deep",
       [] { return GlbFile::pack("{\"asset\":{\"version\":\"2.0\"},\"extras\":" + std::string(1000, '[') + std::string(1000, ']') + "}", ""); },
       "nests deeper than 64", false},
      {"a buffer in another file",
       [] {
         GlbFile f = withQuad();
         f.edit([](nlohmann::json& j) { j["buffers"][0]["uri"] = "../../etc/passwd"; });
         return f.bytes();
       },
       "not a usable glTF file", false},
      {"an index out of range",
       [] { return withQuad([](GlbFile&, GlbFile::Mesh& q) { q.indices = {0, 1, 2, 0, 2, 9}; }).bytes(); },
       "mesh \"Face\": index 9 (at 5) is out of range: the mesh has 4 vertices; left out", true},
      {"an accessor past its buffer view",
       [] {
         GlbFile f = withQuad();
         f.edit([](nlohmann::json& j) { j["accessors"][0]["count"] = 4000; });
         return f.bytes();
       },
       "POSITION: accessor 0 reaches past the end of its buffer view", true},
      {"a buffer view past its buffer",
       [] {
         GlbFile f = withQuad();
         f.edit([](nlohmann::json& j) { j["bufferViews"][0]["byteOffset"] = 1u << 30; });
         return f.bytes();
       },
       "reaches past the end of its buffer", true},
      {"points", [] { return withQuad([](GlbFile&, GlbFile::Mesh& q) { q.mode = 0; }).bytes(); },
       "draws points or lines (mode 0)", true},
      {"a picture larger than 1024 x 1024",
       [] {
         return withQuad([](GlbFile& f, GlbFile::Mesh& q) {
                  q.material = f.addMaterial({.name = "Huge", .baseColorTexture = f.addImage("Mural", solidPng(2048, 4))});
                }).bytes();
       },
       "picture \"Mural\": 2048x4, larger than 1024x1024; drawn without it", true, 1},
      {"a picture that is no PNG or JPEG",
       [] {
         return withQuad([](GlbFile& f, GlbFile::Mesh& q) {
                  q.material = f.addMaterial({.name = "Odd", .baseColorTexture = f.addImage("Gif", "GIF89a......")});
                }).bytes();
       },
       "picture \"Gif\": not a PNG or JPEG picture", true, 1},
      {"a broken PNG",
       [] {
         return withQuad([](GlbFile& f, GlbFile::Mesh& q) {
                  q.material = f.addMaterial({.name = "Cut", .baseColorTexture = f.addImage("Cut", solidPng(8, 8).substr(0, 20))});
                }).bytes();
       },
       "picture \"Cut\": a broken picture", true, 1},
      {"a PNG cut short after its header",
       [] {
         return withQuad([](GlbFile& f, GlbFile::Mesh& q) {
                  const std::string png = solidPng(64, 64);
                  q.material = f.addMaterial({.name = "Cut", .baseColorTexture = f.addImage("Half", png.substr(0, png.size() / 2))});
                }).bytes();
       },
       "picture \"Half\": a picture cut short", true, 1},
      {"a texture that does not exist",
       [] {
         return withQuad([](GlbFile& f, GlbFile::Mesh& q) { q.material = f.addMaterial({.name = "Lost", .baseColorTexture = 7}); })
             .bytes();
       },
       "material \"Lost\": base colour: texture 7 does not exist", true, 1},
      {"a node that lies below itself",
       [] {
         GlbFile f;
         const int mesh = f.addMesh(GlbFile::quad("Q"));
         f.addNode({.name = "A", .mesh = mesh, .children = {1}});
         f.addNode({.name = "B", .mesh = mesh, .children = {0}});
         f.setRoots({});
         return f.bytes();
       },
       "lies below itself", true, 1},
      {"a node with two parents",
       [] {
         GlbFile f;
         const int mesh = f.addMesh(GlbFile::quad("Q"));
         f.addNode({.name = "Leaf", .mesh = mesh});
         f.addNode({.name = "A", .children = {0}});
         f.addNode({.name = "B", .children = {0}});
         return f.bytes();
       },
       "node \"B\": child 0 has another parent already", true, 1},
      {"a required extension",
       [] {
         GlbFile f = withQuad();
         f.edit([](nlohmann::json& j) {
           j["extensionsUsed"] = {"KHR_texture_transform"};
           j["extensionsRequired"] = {"KHR_texture_transform"};
         });
         return f.bytes();
       },
       "needs the glTF extension KHR_texture_transform", true, 1},
      {"no mesh at all",
       [] {
         GlbFile f;
         f.addNode({.name = "Empty"});
         return f.bytes();
       },
       "holds no mesh that can be drawn", true, 0},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ModelLoad r = ModelLoader::load(c.bytes(), "models/broken.glb", "/tmp/broken.glb");
    if (!c.loads) {
      EXPECT_FALSE(r.model);
      EXPECT_NE(r.failure.find(c.says), std::string::npos) << r.failure;
      continue;
    }
    ASSERT_TRUE(r.model) << r.failure;
    EXPECT_TRUE(hasProblem(*r.model, c.says)) << problemsOf(*r.model);
    EXPECT_EQ(r.model->meshes.size(), c.meshes) << problemsOf(*r.model);
    // What is kept can be placed: the parts of the whole file end.
    EXPECT_LE(r.model->parts(-1).size(), r.model->nodes.size());
  }
}

}  // namespace
}  // namespace eng
