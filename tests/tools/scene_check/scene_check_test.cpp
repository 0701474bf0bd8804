// The scene checker run as CI runs it, on folders holding scene files and content packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/game_binary.h"
#include "tests/support/temp_folder.h"
#include "tools/packtool/pack_builder.h"

namespace {

const std::string kSceneCheck = std::string(VELLAMAR_TEST_BIN_DIR) + "/scene_check";

bool hasLine(const vtest::GameRun& r, const std::string& part) {
  for (const auto& l : r.lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(SceneCheck, ChecksTheScenesInsideContentPacksToo) {
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  struct Case {
    const char* what;
    std::string scene;  // the text of pack1's scenes/lvl2.json
    int exitCode;
    const char* line;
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
    vtest::TempFolder dir("vel_scene_check");
    dir.write("src/pack1/scenes/lvl2.json", c.scene);
    std::string problem;
    ASSERT_TRUE(packtool::buildAll(dir.path() + "/src", dir.path() + "/packs", problem)) << problem;
    const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + dir.path() + "/packs'");
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_TRUE(hasLine(r, std::string(c.line) + dir.path() + "/packs/pack1.zip:pack1/scenes/lvl2.json"));
    EXPECT_TRUE(hasLine(r, "scene_check: 1 scene (1 in 4 packs)"));
    if (!c.detail.empty()) EXPECT_TRUE(hasLine(r, c.detail)) << c.detail;
  }
}

TEST(SceneCheck, APackThatCannotBeOpenedFails) {
  if (!std::filesystem::exists(kSceneCheck)) GTEST_SKIP() << kSceneCheck << " is not built";
  vtest::TempFolder dir("vel_scene_check");
  const std::string zip = dir.write("pack2.zip", "not an archive");
  const vtest::GameRun r = vtest::runProgram(kSceneCheck, "'" + zip + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(hasLine(r, "the pack cannot be opened"));
}

}  // namespace
