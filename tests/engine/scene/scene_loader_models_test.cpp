// Scene objects that name a model and a node: the model read once from the game's files or
// the scene's pack, each object drawing its node, and every problem named with the scene
// file, the object and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/physics/collider.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/drawn_renderers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "tests/support/fake_pack_service.h"
#include "tests/support/glb_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace eng {
namespace {

using vtest::GlbFile;

// A clock: Case (a mesh) holding Face (a mesh) holding the Hand and the Rim (a mesh each).
std::string clockGlb() {
  GlbFile f;
  const int caseMesh = f.addMesh(GlbFile::quad("CaseMesh", 3));
  const int faceMesh = f.addMesh(GlbFile::quad("FaceMesh", 2));
  const int handMesh = f.addMesh(GlbFile::quad("HandMesh", 0.2f));
  const int rimMesh = f.addMesh(GlbFile::quad("RimMesh", 2.2f));
  // Children are added before their parents because a node names its children by the index addNode
  // returned. This gives the order Hand, Rim, Face, Case, which the problem about a missing node
  // repeats in its list.
  const int hand = f.addNode({.name = "Hand", .mesh = handMesh, .translation = Vec3(0, 0.5f, 0.1f)});
  const int rim = f.addNode({.name = "Rim", .mesh = rimMesh});
  const int face = f.addNode({.name = "Face", .mesh = faceMesh, .children = {hand, rim}, .translation = Vec3(0, 0, 0.2f)});
  f.addNode({.name = "Case", .mesh = caseMesh, .children = {face}});
  return f.bytes();
}

// Gives the mesh name of each part in the order the renderer holds them, so the tests compare
// order as well as content. With no parts the loop never touches the model, but a renderer with
// parts must have its model loaded.
std::vector<std::string> meshNames(const MeshRenderer& r) {
  std::vector<std::string> out;
  for (const ModelPart& p : r.modelParts()) out.push_back(r.loadedModel()->meshes[std::size_t(p.mesh)].name);
  return out;
}

class SceneModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    oldRoot_ = assets::root();
    assets::setRoot(dir.path());
    // The library is shared by the whole program. Clearing it here keeps models of an earlier test
    // out of the counts that these tests check.
    ModelLibrary::shared().clear();
    dir.write("models/clock.glb", clockGlb());
  }
  void TearDown() override {
    ModelLibrary::shared().clear();
    assets::setRoot(oldRoot_);
  }
  // Builds the scene of these objects (a JSON list) from assets/scenes/room.json.
  bool load(const std::string& objects) {
    // The text is wrapped into a scene and written to the same room.json at every call, so a
    // second load replaces the first and problems begin with "room.json".
    const std::string file = dir.write("scenes/room.json", R"({ "name": "room", "objects": )" + objects + " }");
    return world.loadSceneFile(file);
  }
  // Null when the object is missing or has no renderer. Tests that expect a renderer either assert
  // it first or use it directly.
  MeshRenderer* renderer(const char* path) {
    SceneObject* o = world.find(path);
    return o ? o->getComponent<MeshRenderer>() : nullptr;
  }
  bool problem(const std::string& part) {
    const auto& all = world.loader().problems();
    return std::any_of(all.begin(), all.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
  }
  std::string problems() {
    std::string out;
    for (const std::string& p : world.loader().problems()) out += "  " + p + "\n";
    return out;
  }

  vtest::TempFolder dir{"vel_models"};
  HeadlessPlatform platform;
  World world{platform};
  std::string oldRoot_;
};

TEST_F(SceneModelsTest, EachObjectDrawsItsNodeAndWhatLiesBelowThatNoObjectBelowItDraws) {
  // Three uses of one file: Clock starts at Face and leaves the hand to its child, Whole names no
  // node and has the hand two levels down, and Spare has no child that draws a part.
  ASSERT_TRUE(load(R"([ { "name": "Clock", "model": "models/clock.glb", "node": "Face",
                          "transform": { "position": [1, 2, 3] },
                          "collider": { "type": "box", "size": [2, 2, 0.1] },
                          "children": [ { "name": "Hand", "model": "models/clock.glb", "node": "Hand" } ] },
                        { "name": "Whole", "model": "models/clock.glb",
                          "children": [ { "name": "Arm", "children": [ { "name": "Hand", "model": "models/clock.glb", "node": "Hand" } ] } ] },
                        { "name": "Spare", "model": "models/clock.glb", "node": "Face" } ])"));
  EXPECT_TRUE(world.loader().problems().empty()) << problems();
  MeshRenderer* clock = renderer("Clock");
  MeshRenderer* hand = renderer("Clock/Hand");
  ASSERT_TRUE(clock && hand);
  ASSERT_TRUE(clock->loadedModel());
  EXPECT_EQ(clock->loadedModel(), hand->loadedModel());  // one file, read once
  EXPECT_EQ(ModelLibrary::shared().reads(), 1u);
  // Case lies above Face and is not part of it. The hand lies below Face but is drawn by
  // Clock/Hand, so drawing it here too would show it twice.
  EXPECT_EQ(meshNames(*clock), (std::vector<std::string>{"FaceMesh", "RimMesh"}));
  EXPECT_EQ(clock->modelParts()[0].matrix, Mat4(1.0f));  // the object stands where the node stood
  EXPECT_EQ(meshNames(*hand), std::vector<std::string>{"HandMesh"});
  // The Hand node has an offset of (0, 0.5, 0.1) in the file, but the part's matrix is the
  // identity: the node's own placement is dropped and the object's transform takes its place.
  EXPECT_EQ(hand->modelParts()[0].matrix, Mat4(1.0f));
  // The whole file, but for the hand an object further down draws.
  EXPECT_EQ(meshNames(*renderer("Whole")), (std::vector<std::string>{"CaseMesh", "FaceMesh", "RimMesh"}));
  // A copy elsewhere in the scene keeps its hand.
  EXPECT_EQ(meshNames(*renderer("Spare")), (std::vector<std::string>{"FaceMesh", "HandMesh", "RimMesh"}));
  // The object keeps what the scene gave it.
  EXPECT_EQ(world.find("Clock")->localPosition(), Vec3(1, 2, 3));
  EXPECT_NE(world.find("Clock")->getComponent<BoxCollider>(), nullptr);

  // What is drawn of them: the models' parts instead of the shape.
  int drawn = 0;
  // The five are Clock, Clock/Hand, Whole, Whole/Arm/Hand and Spare. Arm has no model and is not
  // counted.
  visitDrawn(world, [&](const DrawnRenderer& d) {
    ++drawn;
    EXPECT_TRUE(d.parts && d.modelData) << d.object->path();
  });
  EXPECT_EQ(drawn, 5);
}

TEST_F(SceneModelsTest, AModelIsReadOnceAndLetGoWhenNoSceneUsesIt) {
  const std::string twoClocks = R"([ { "name": "A", "model": "models/clock.glb" }, { "name": "B", "model": "models/clock.glb", "node": "Rim" } ])";
  ASSERT_TRUE(load(twoClocks));
  // The old scene's hold on the model must last until the new scene has taken it. If the model
  // were let go in between, it would be read a second time and the count below would be 2.
  ASSERT_TRUE(load(twoClocks));  // the same scene again: the model is still held
  EXPECT_EQ(ModelLibrary::shared().reads(), 1u);
  EXPECT_EQ(ModelLibrary::shared().size(), 1u);
  EXPECT_GT(ModelLibrary::shared().memoryBytes(), 0u);
  // A scene without models lets the last user go, and the library is then empty: being listed
  // there does not keep a model in memory.
  ASSERT_TRUE(load(R"([ { "name": "Plain", "shape": "box" } ])"));
  EXPECT_EQ(ModelLibrary::shared().size(), 0u);
  // A file changed on disk since it was read is read again.
  ASSERT_TRUE(load(twoClocks));
  GlbFile bigger;
  // The new file has a Rim node as well, so object B still finds its node, and the changed mesh
  // name proves that the new bytes were read.
  bigger.addNode({.name = "Rim", .mesh = bigger.addMesh(GlbFile::quad("NewRim"))});
  dir.write("models/clock.glb", bigger.bytes());
  // The file's time is pushed five seconds on, so it differs from the first write even when both
  // fall within one step of the file system's clock.
  std::filesystem::last_write_time(dir.path() + "/models/clock.glb",
                                   std::filesystem::last_write_time(dir.path() + "/models/clock.glb") + std::chrono::seconds(5));
  ASSERT_TRUE(load(twoClocks));
  EXPECT_EQ(meshNames(*renderer("B")), std::vector<std::string>{"NewRim"});
}

TEST_F(SceneModelsTest, ProblemsNameTheFileTheObjectAndTheField) {
  dir.write("models/junk.glb", "this is no model");
  GlbFile huge;
  // The mesh is made inside a lambda because it needs the index of a material, which needs the
  // index of a picture. The picture is 1100 by 2: one side over 1024 is enough to be refused.
  huge.addNode({.name = "Mural", .mesh = huge.addMesh([&] {
                  GlbFile::Mesh q = GlbFile::quad("Wall");
                  q.material = huge.addMaterial(
                      {.name = "Paint", .baseColorTexture = huge.addImage("Mural", vtest::pngBytes(1100, 2, [](int, int) { return vtest::GlbRgba{}; }))});
                  return q;
                }())});
  dir.write("models/huge.glb", huge.bytes());
  // The last two flags are separate because a renderer without a model can still draw its shape,
  // as the second and fifth rows do.
  struct Case {
    const char* what;
    std::string object;  // Room's own keys
    std::string says;
    bool hasModel;   // the renderer still got its model
    bool drawn;      // something is drawn for it
  } cases[] = {
      {"a file that is not there", R"("model": "models/gone.glb")",
       "room.json: Room: model: \"models/gone.glb\": no such file (" + dir.path() + "/models/gone.glb); nothing is drawn", false, false},
      {"a file that is not there, with a shape to show", R"("model": "models/gone.glb", "shape": "sphere")",
       "its shape is drawn", false, true},
      {"not a model", R"("model": "models/junk.glb")", "room.json: Room: model: \"models/junk.glb\": not a glTF binary", false, false},
      {"a node the model lacks", R"("model": "models/clock.glb", "node": "Nose")",
       "room.json: Room: node: the model \"models/clock.glb\" (" + dir.path() + "/models/clock.glb) has no node \"Nose\" "
       "(its nodes: Hand, Rim, Face, Case)",
       false, false},
      {"a node without a model", R"("node": "Face", "shape": "box")", "room.json: Room: node: a node is a part of a model", false,
       true},
      {"a name that leaves the folder", R"("model": "../secret.glb")", "room.json: Room: model: \"../secret.glb\": a model is named by its path", false, false},
      {"a name that is no glTF binary", R"("model": "models/clock.gltf")", "ending in \".glb\"", false, false},
      {"a picture too large", R"("model": "models/huge.glb")",
       "room.json: Room: model: \"models/huge.glb\" (" + dir.path() + "/models/huge.glb): picture \"Mural\": 1100x2, larger than 1024x1024; drawn without it",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so a line logged by an earlier case cannot satisfy the check of
    // this one.
    vtest::LogCapture log;
    ASSERT_TRUE(load("[ { \"name\": \"Room\", " + c.object + " } ]"));
    EXPECT_TRUE(problem(c.says)) << problems();
    EXPECT_TRUE(log.has(c.says)) << log.joined();
    // The renderer is there in every case, even when its model failed to load; what differs is
    // whether it has a model and whether something is drawn.
    MeshRenderer* r = renderer("Room");
    ASSERT_TRUE(r);
    EXPECT_EQ(bool(r->loadedModel()), c.hasModel);
    int drawn = 0;
    visitDrawn(world, [&](const DrawnRenderer&) { ++drawn; });
    EXPECT_EQ(drawn, c.drawn ? 1 : 0);
  }
}

// A pack's scene finds its models among the pack's entries first, then the game's files.
TEST_F(SceneModelsTest, APacksSceneReadsItsModelsFromThePackByEntryName) {
  // Both lamps have a node called Lamp but differ in the name of their mesh, so the mesh name
  // tells the pack's file from the game's.
  GlbFile lamp;
  lamp.addNode({.name = "Lamp", .mesh = lamp.addMesh(GlbFile::quad("PackLamp"))});
  GlbFile gameLamp;
  gameLamp.addNode({.name = "Lamp", .mesh = gameLamp.addMesh(GlbFile::quad("GameLamp"))});
  dir.write("models/lamp.glb", gameLamp.bytes());
  // Each object takes a different way: models/ch15/lamp.glb is in the pack alone, models/clock.glb
  // in the game alone, and models/lamp.glb in both, where the pack's wins.
  auto pack = std::make_shared<vtest::MemoryBundle>(
      "pack1", std::map<std::string, std::string>{
                   {"scenes/lvl2.json", R"({ "objects": [ { "name": "Lamp", "model": "models/ch15/lamp.glb", "node": "Lamp" },
                                                          { "name": "Clock", "model": "models/clock.glb", "node": "Rim" },
                                                          { "name": "Shadow", "model": "models/lamp.glb" } ] })"},
                   {"models/ch15/lamp.glb", lamp.bytes()},
                   {"models/lamp.glb", lamp.bytes()}});
  world.addSceneSource(pack);
  ASSERT_TRUE(world.loadScene("lvl2"));
  EXPECT_TRUE(world.loader().problems().empty()) << problems();
  ASSERT_TRUE(renderer("Lamp")->loadedModel());
  EXPECT_EQ(renderer("Lamp")->loadedModel()->where, "pack1.zip:pack1/models/ch15/lamp.glb");
  EXPECT_EQ(meshNames(*renderer("Lamp")), std::vector<std::string>{"PackLamp"});
  EXPECT_EQ(renderer("Clock")->loadedModel()->where, dir.path() + "/models/clock.glb");  // the game's
  EXPECT_EQ(meshNames(*renderer("Shadow")), std::vector<std::string>{"PackLamp"});       // the pack's own first

  // The game's scenes never see a pack's models.
  ASSERT_TRUE(load(R"([ { "name": "Lamp", "model": "models/ch15/lamp.glb" } ])"));
  // The pack is still a source of the world at this point and holds this very entry. The room
  // scene comes from the game's files, so the pack is not searched.
  EXPECT_TRUE(problem("room.json: Lamp: model: \"models/ch15/lamp.glb\": no such file")) << problems();
  EXPECT_FALSE(renderer("Lamp")->loadedModel());
}

}  // namespace
}  // namespace eng
