// The scene checker run as CI runs it, on folders holding scene files and content packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"
#include "tests/support/glb_file.h"
#include "tests/support/temp_folder.h"
#include "tools/packtool/pack_builder.h"

namespace {

// The tests start this program as a separate process, so they can judge it only by its exit code
// and its printed lines. The macro has to be a string given at compile time.
const std::string kSceneCheck = std::string(VELLAMAR_TEST_BIN_DIR) + "/scene_check";

// The part may stand anywhere in a line, so an expected text can leave out the start or the end,
// as "scene_check: 1 scene (1 in 4 packs)" does when a count of template files follows. A text
// split over two printed lines is not found.
bool hasLine(const vtest::GameRun& r, const std::string& part) {
  for (const auto& l : r.lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(SceneCheck, ChecksTheScenesInsideContentPacksToo) {
  // GTEST_SKIP returns from the test at once, so a build without the checker shows the test as
  // skipped and not as failed.
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  struct Case {
    const char* what;
    // A std::string and not a const char*, because the case of the deep lists joins its text at
    // run time.
    std::string scene;  // the text of pack1's scenes/lvl2.json
    int exitCode;
    const char* line;
    // In the overflow case the number 1e999 fills columns 58 to 62 of the scene's single line, and
    // the expected column is that of its last character.
    std::string detail;  // a further line that must be printed ("" for none)
  } cases[] = {
      {"a good packed scene", R"({ "objects": [ { "name": "Room" } ] })", 0, "ok   ", ""},
      {"an unknown component", R"({ "objects": [ { "name": "Room", "components": [ { "type": "NoSuchThing" } ] } ] })",
       1, "FAIL ", ""},
      {"not JSON", "{ objects: ", 1, "FAIL ", ""},
      {"a number too large for a double", R"({ "objects": [ { "name": "Room", "transform": { "scale": 1e999 } } ] })", 1,
       "FAIL ", "pack1/scenes/lvl2.json: not a scene file: line 1, column 62: number overflow parsing '1e999'"},
      {"lists a hundred thousand deep", "{ \"objects\": " + std::string(100000, '[') + std::string(100000, ']') + " }", 1,
       "FAIL ", "lists and objects nest deeper than 256 levels"},
      {"a template made only at run time",
       R"({ "templates": { "ClickObj": { "name": "ClickObj", "components": [ { "type": "NoSuchThing" } ] } },
            "objects": [ { "name": "Room" } ] })",
       1, "FAIL ", "pack1/scenes/lvl2.json: template ClickObj: ClickObj: components[0]: unknown component type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the packs of one case out of the counts of the next.
    vtest::TempFolder dir("vel_scene_check");
    dir.write("src/pack1/scenes/lvl2.json", c.scene);
    std::string problem;
    // ASSERT ends the whole test here, since without packs the later checks would mean nothing.
    // The EXPECTs below let the remaining cases run on.
    ASSERT_TRUE(packtool::buildAll(dir.path() + "/src", dir.path() + "/packs", problem)) << problem;
    const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + dir.path() + "/packs'");
    EXPECT_EQ(r.exitCode, c.exitCode);
    // The status and the path are matched as one text, so the "ok" or "FAIL" must belong to this
    // very scene. It is named by the zip's path, a colon and the entry inside, which keeps the
    // pack1/ folder.
    EXPECT_TRUE(hasLine(r, std::string(c.line) + dir.path() + "/packs/pack1.zip:pack1/scenes/lvl2.json"));
    // Expected of the broken cases too: a scene that cannot even be parsed still counts as a
    // scene.
    EXPECT_TRUE(hasLine(r, "scene_check: 1 scene (1 in 4 packs)"));
    // An empty text would be found in whatever line comes first, so it is not looked for.
    if (!c.detail.empty()) {
      EXPECT_TRUE(hasLine(r, c.detail)) << c.detail;
    }
  }
}

// Template files: a pack's scenes include the game's shared files and the pack's own, every
// template of them is made once, and a file no scene includes is a problem.
TEST(SceneCheck, ChecksWhatTheScenesIncludeAndEveryTemplateFile) {
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  // The same scene serves all the cases, so only the template files beside it decide the result.
  // Its includes are relative to scenes/: "parts/room.json" is the file written as
  // scenes/parts/room.json. No case writes shared/fade.json into the pack, so it has to come from
  // the game's files.
  const std::string kScene = R"({ "include": ["shared/fade.json", "parts/room.json"],
                                  "objects": [ { "template": "Room" }, { "template": "Fade", "name": "LevelChanger" } ] })";
  // Also used as the text of old.json, so that file is valid in itself and its one problem is that
  // nothing includes it.
  const std::string kRoom = R"({ "templates": { "Room": { "name": "Room" } } })";
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // below src/pack1/
    int exitCode;
    std::vector<std::string> lines;            // each printed ("%" is the packs folder)
  } cases[] = {
      {"the game's and the pack's own", {{"scenes/lvl2.json", kScene}, {"scenes/parts/room.json", kRoom}}, 0,
       {"ok   %/pack1.zip:pack1/scenes/lvl2.json", "scene_check: 1 scene (1 in 4 packs), 1 template file, 0 with"}},
      {"an include the pack lacks", {{"scenes/lvl2.json", kScene}}, 1,
       {"%/pack1.zip:pack1/scenes/lvl2.json: include[1] \"parts/room.json\": the pack holds no such file"}},
      {"a template file no scene includes",
       {{"scenes/lvl2.json", kScene}, {"scenes/parts/room.json", kRoom}, {"scenes/parts/old.json", kRoom}}, 1,
       {"FAIL pack1.zip:pack1/scenes/parts/old.json (1 problem)",
        "pack1.zip:pack1/scenes/parts/old.json: a template file that no scene includes"}},
      {"an included template made only at run time",
       {{"scenes/lvl2.json", kScene},
        {"scenes/parts/room.json",
         R"({ "templates": { "Room": { "name": "Room" },
                             "Slot": { "name": "Slot", "components": [ { "type": "NoSuchThing" } ] } } })"}},
       1, {"pack1.zip:pack1/scenes/parts/room.json: template Slot: Slot: components[0]: unknown component type"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vtest::TempFolder dir("vel_scene_check");
    for (const auto& [name, text] : c.files) dir.write("src/pack1/" + name, text);
    std::string problem;
    ASSERT_TRUE(packtool::buildAll(dir.path() + "/src", dir.path() + "/packs", problem)) << problem;
    const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + dir.path() + "/packs'");
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Taken by value because the placeholder is replaced in it, while the cases are const.
    for (std::string line : c.lines) {
      // Replaces the first "%" only, which is enough as long as no expected line here holds two.
      if (auto at = line.find('%'); at != std::string::npos) line.replace(at, 1, dir.path() + "/packs");
      EXPECT_TRUE(hasLine(r, line)) << line;
    }
  }
}

// The game's own scene folder: a scene's include that is not there is named with the scene.
TEST(SceneCheck, AMissingIncludeOfAPackagedSceneFails) {
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  vtest::TempFolder dir("vel_scene_check");
  // The include is resolved against the scenes folder, so the message must give both the name as
  // written and the full path assets/scenes/shared/gone.json.
  dir.write("assets/scenes/room.json", R"({ "include": ["shared/gone.json"], "objects": [ { "name": "Room" } ] })");
  const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + dir.path() + "/assets'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(hasLine(r, dir.path() + "/assets/scenes/room.json: include[0] \"shared/gone.json\": no such file (" +
                             dir.path() + "/assets/scenes/shared/gone.json)"));
}

// The models the objects name, and their nodes, must be there: in the game's files for its
// scenes, in the pack (or the game's files) for a pack's.
TEST(SceneCheck, AMissingModelOrNodeFailsNamingTheSceneTheObjectAndTheField) {
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  vtest::GlbFile lamp;
  // The node and its mesh have different names, so "node": "Lamp" can be met by the node's name
  // but not by the mesh's.
  lamp.addNode({.name = "Lamp", .mesh = lamp.addMesh(vtest::GlbFile::quad("LampMesh"))});
  // The argument is spliced in after the name, so it must be bare "key": value pairs without
  // braces around them.
  auto scene = [](const std::string& object) { return R"({ "objects": [ { "name": "Lamp", )" + object + " } ] }"; };
  struct Case {
    const char* what;
    // Chooses the layout below and with it what "%" stands for: the packs folder or the assets
    // folder.
    bool inPack;
    std::string object;
    int exitCode;
    std::string line;  // "%" is the folder checked
  } cases[] = {
      {"the game's model and node", false, R"("model": "models/lamp.glb", "node": "Lamp")", 0, "ok   %/scenes/room.json"},
      {"a node the game's model lacks", false, R"("model": "models/lamp.glb", "node": "Wick")", 1,
       "%/scenes/room.json: Lamp: node: the model \"models/lamp.glb\" (%/models/lamp.glb) has no node \"Wick\""},
      {"a model the game lacks", false, R"("model": "models/gone.glb")", 1,
       "%/scenes/room.json: Lamp: model: \"models/gone.glb\": no such file (%/models/gone.glb)"},
      {"the pack's model", true, R"("model": "models/ch15/lamp.glb", "node": "Lamp")", 0, "ok   %/pack1.zip:pack1/scenes/lvl2.json"},
      {"a model neither the pack nor the game holds", true, R"("model": "models/ch15/gone.glb")", 1,
       "%/pack1.zip:pack1/scenes/lvl2.json: Lamp: model: \"models/ch15/gone.glb\": neither the pack nor the game holds it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vtest::TempFolder dir("vel_scene_check");
    std::string checked;
    if (c.inPack) {
      dir.write("src/pack1/scenes/lvl2.json", scene(c.object));
      // Written in the failing case as well, so that case fails by the name it asks for and not
      // for want of any model. The scene names it without the pack1/ folder.
      dir.write("src/pack1/models/ch15/lamp.glb", lamp.bytes());
      std::string problem;
      ASSERT_TRUE(packtool::buildAll(dir.path() + "/src", dir.path() + "/packs", problem)) << problem;
      checked = dir.path() + "/packs";
    } else {
      dir.write("assets/scenes/room.json", scene(c.object));
      dir.write("assets/models/lamp.glb", lamp.bytes());
      checked = dir.path() + "/assets";
    }
    const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + checked + "'");
    EXPECT_EQ(r.exitCode, c.exitCode);
    std::string line = c.line;
    // A line can hold "%" twice, as a scene's path and a model's path do, so all are replaced.
    // Each search starts from the beginning again, so the loop ends only if the folder's own path
    // has no "%".
    for (auto at = line.find('%'); at != std::string::npos; at = line.find('%')) line.replace(at, 1, checked);
    EXPECT_TRUE(hasLine(r, line)) << line;
  }
}

TEST(SceneCheck, APackThatCannotBeOpenedFails) {
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  vtest::TempFolder dir("vel_scene_check");
  // The checker is given the zip itself here and not a folder, and plain text under a .zip name
  // makes the opening fail before any scene is reached.
  const std::string zip = dir.write("pack2.zip", "not an archive");
  const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + zip + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(hasLine(r, "the pack cannot be opened"));
}

}  // namespace
