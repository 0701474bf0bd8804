// Scenes that include template files: what the templates become, where the names lead (the
// game's folder, a pack's own entries, the game's shared files for a pack), the one-name rule,
// and broken includes (missing, not JSON, bad names, cycles, too deep), each named with the
// including file and the included one while the rest of the scene loads.
#include "engine/scene/scene_includes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_load_context.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "tests/support/fake_pack_service.h"
#include "tests/support/temp_folder.h"

namespace eng {
namespace {

using nlohmann::json;

// A component with one text field, so a test can tell from a built object which file its template
// came from: the files give different labels to templates of the same name.
class IncludeProbe : public Component {
  VEL_TYPE(IncludeProbe)
 public:
  std::string label;
  void fields(FieldVisitor& v) override { v.field("label", label); }
};

// The lambda runs while the program's static data is set up, which puts the type in the registry
// before a scene asks for it by name. SetUp reads the constant, so it also counts as used.
const bool kRegistered = [] {
  VEL_REGISTER_COMPONENT(IncludeProbe);
  return true;
}();

// A template file of templates that each carry an IncludeProbe with `label`.
std::string templateFile(const std::vector<std::string>& names, const std::string& label,
                         const std::vector<std::string>& includes = {}) {
  // Starting from an explicit object keeps the value an object even when names is empty; a default
  // json value would be null and would be written as null.
  json t = json::object();
  for (const std::string& n : names)
    t[n] = {{"name", n}, {"components", {{{"type", "IncludeProbe"}, {"fields", {{"label", label}}}}}}};
  json doc = {{"templates", t}};
  // The key is written when there is something to include, so a plain template file carries
  // templates alone.
  if (!includes.empty()) doc["include"] = includes;
  return doc.dump(1);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "  " + l + "\n";
  return s;
}

// Matches by substring, so a test gives the part of a problem it cares about and leaves out the
// rest. An empty list gives false.
bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// Runs a World against a temporary assets folder. The platform is declared before the world
// because the world is built from it, and members are destroyed in reverse order, so the world
// goes first and the folder later.
class SceneIncludesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    ASSERT_TRUE(dir.ok());
    // The assets root is shared by the whole program, so the old one is kept here and put back in
    // TearDown; otherwise later tests would look in a folder that is gone.
    oldRoot_ = assets::root();
    assets::setRoot(dir.path());
  }
  void TearDown() override { assets::setRoot(oldRoot_); }

  std::string scenes() const { return dir.path() + "/scenes"; }
  void file(const std::string& name, const std::string& text) { dir.write("scenes/" + name, text); }
  // Builds a scene of `objects` with `includes` (from the game's folder) in place of the one
  // before: true when it is a scene.
  bool build(const json& includes, const json& objects, const json& ownTemplates = json::object()) {
    {
      // The inner block closes the batch before the new scene is built. The roots are copied into
      // a list of their own first, because destroying them can change the world's list while the
      // loop walks it.
      World::DestroyBatch batch(world);  // the scene before goes
      const auto roots = world.roots();
      for (auto& r : roots) world.destroy(r.get());
    }
    json doc = {{"include", includes}, {"objects", objects}};
    // The key is left out when there are no templates, so the loader sees a scene that has none of
    // its own.
    if (!ownTemplates.empty()) doc["templates"] = ownTemplates;
    // The document is handed over already parsed. "scene.json" is no file on disk here; it is the
    // name that problems of the scene itself begin with.
    return world.loader().build(doc, "scene.json");
  }
  const std::vector<std::string>& problems() { return world.loader().problems(); }
  // Gives "(none)" both when no object stands at the path and when the object has no probe, so a
  // comparison fails with readable text and no null is followed.
  std::string labelOf(const std::string& path) const {
    SceneObject* o = world.find(path);
    IncludeProbe* p = o ? o->getComponent<IncludeProbe>() : nullptr;
    return p ? p->label : "(none)";
  }

  vtest::TempFolder dir{"vel_includes"};
  std::string oldRoot_;
  HeadlessPlatform platform;
  World world{platform};
};

TEST_F(SceneIncludesTest, IncludedTemplatesAreTheScenesOwnEachFileReadOnce) {
  file("shared/base.json", templateFile({"Label"}, "base"));
  // windows.json includes base.json, and so does the scene: base is read once.
  file("shared/windows.json", R"({ "include": ["shared/base.json"], "templates": {
      "Window": { "name": "Window", "children": [ { "template": "Label" } ] },
      "Broken": { "name": "Broken", "components": [ { "type": "NoSuchThing" } ] } } })");
  // base.json is reached twice, through windows.json and directly. Reading it twice would give
  // Label a second time and be reported, so the empty problem list below also shows the single
  // read. Broken is not used by the scene, so building does not trip over it.
  ASSERT_TRUE(build({"shared/windows.json", "shared/base.json"}, {{{"template", "Window"}}}));
  EXPECT_EQ(labelOf("Window/Label"), "base");
  // The game makes them at run time too.
  SceneObject* made = world.instantiate("Label", world.find("Window"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getComponent<IncludeProbe>()->label, "base");
  EXPECT_TRUE(problems().empty()) << joined(problems());

  // The check makes every included template once, and a problem in one names its file.
  auto doc = json{{"include", {"shared/windows.json"}}, {"objects", json::array()}};
  // The document has no objects at all, so whatever is found comes from making the templates
  // themselves, among them Broken, which the build above left alone.
  const std::vector<std::string> checked = world.loader().check(doc, "scene.json");
  EXPECT_TRUE(anyContains(checked, scenes() + "/shared/windows.json: template Broken: Broken: components[0]: "
                                             "unknown component type \"NoSuchThing\""))
      << joined(checked);
}

TEST_F(SceneIncludesTest, ANameIsGivenOnceTheLaterIsUsedAndBothFilesAreNamed) {
  // The labels "a" and "b" tell which file won. OnlyA is in the first file alone, to show that a
  // later file replaces single templates and not the whole set.
  file("shared/a.json", templateFile({"Label", "OnlyA"}, "a"));
  file("shared/b.json", templateFile({"Label"}, "b"));
  // Two included files with one name: the later one counts.
  ASSERT_TRUE(build({"shared/a.json", "shared/b.json"}, {{{"template", "Label"}}, {{"template", "OnlyA"}}}));
  EXPECT_EQ(labelOf("Label"), "b");
  EXPECT_EQ(labelOf("OnlyA"), "a");
  EXPECT_TRUE(anyContains(problems(), scenes() + "/shared/b.json: templates.Label: a template of this name comes from " +
                                          scenes() + "/shared/a.json already"))
      << joined(problems());

  // The scene's own template of an included name: its own is used.
  json own = {{"Label", {{"name", "Label"}, {"components", {{{"type", "IncludeProbe"}, {"fields", {{"label", "own"}}}}}}}}};
  // A scene's own templates count as later than its included ones, so the label is "own" and not
  // "a".
  ASSERT_TRUE(build({"shared/a.json"}, {{{"template", "Label"}}}, own));
  EXPECT_EQ(labelOf("Label"), "own");
  // The whole list is compared: one problem, starting with the scene's name as the later giver. It
  // also shows that the problems of the build before are no longer in the list.
  EXPECT_EQ(problems(), (std::vector<std::string>{"scene.json: templates.Label: a template of this name comes from " +
                                                  scenes() + "/shared/a.json already; a name is given once (this one "
                                                             "is used)"}));
}

// One row of the table below. The include entries are added after a good file, so the first of
// them is include[1] in the scene's list.
struct BrokenInclude {
  const char* what;
  json include;
  std::vector<std::string> problems;  // each appears in one problem ("%" is the scene folder)
};

TEST_F(SceneIncludesTest, BrokenIncludesAreNamedWithBothFilesAndTheRestLoads) {
  file("shared/good.json", templateFile({"Good"}, "good"));
  // The text stops in the middle of a value, so the parser fails and the problem gives a line and
  // column inside the included file.
  file("shared/broken.json", "{ \"templates\": { \"Good\": ");
  // Two mistakes in one file: a key that template files do not have, and a list where an object of
  // templates belongs. Both are expected to be reported.
  file("shared/objects.json", R"({ "objects": [], "templates": [] })");
  file("shared/outer.json", R"({ "include": ["shared/gone.json"] })");
  file("shared/cycle_a.json", R"({ "include": ["shared/cycle_b.json"], "templates": {} })");
  file("shared/cycle_b.json", R"({ "include": ["shared/cycle_a.json"], "templates": {} })");
  // A chain in which d1 includes d2, d2 includes d3 and so on. d10 names d11, which is not
  // written; that goes unnoticed because the chain is cut at d8, before d9 is read.
  for (int i = 1; i <= 10; ++i)
    file("deep/d" + std::to_string(i) + ".json",
         templateFile({"D" + std::to_string(i)}, "deep", {"deep/d" + std::to_string(i + 1) + ".json"}));
  const std::string nameRule = "a template file is named by its path below the scenes, in a folder";
  const BrokenInclude cases[] = {
      {"a missing file", {"shared/missing.json"},
       {"scene.json: include[1] \"shared/missing.json\": no such file (%/shared/missing.json)"}},
      {"a missing file of an included one", {"shared/outer.json"},
       {"%/shared/outer.json: include[0] \"shared/gone.json\": no such file (%/shared/gone.json)"}},
      {"not JSON", {"shared/broken.json"},
       {"scene.json: include[1] \"shared/broken.json\": %/shared/broken.json: not a template file: line 1, column"}},
      {"not a template file", {"shared/objects.json"},
       {"%/shared/objects.json: objects: unknown key (a template file holds \"templates\" and \"include\")",
        "%/shared/objects.json: templates: expected an object of templates"}},
      {"a cycle", {"shared/cycle_a.json"},
       {"%/shared/cycle_b.json: include[0] \"shared/cycle_a.json\": template files include one another in a cycle: "
        "shared/cycle_a.json -> shared/cycle_b.json -> shared/cycle_a.json; left out"}},
      {"too deep", {"deep/d1.json"},
       {"%/deep/d8.json: include[0] \"deep/d9.json\": template files include one another more than 8 deep"}},
      {"out of the folder", {"../outside.json"}, {"scene.json: include[1] \"../outside.json\": " + nameRule}},
      {"a path from the root", {"/etc/passwd.json"}, {nameRule}},
      {"no folder", {"top.json"}, {nameRule}},
      {"up inside", {"shared/../good.json"}, {nameRule}},
      {"hidden", {"shared/.good.json"}, {nameRule}},
      {"not .json", {"shared/good.txt"}, {"a template file's name ends in \".json\""}},
      {"not a name", {7}, {"scene.json: include[1]: expected the name of a template file, found number"}},
  };
  for (const BrokenInclude& c : cases) {
    SCOPED_TRACE(c.what);
    // The good file comes first, so the broken entry must not stop what was included before it.
    // Room and Good are looked up after each case to prove that.
    json includes = {"shared/good.json"};
    for (const json& i : c.include) includes.push_back(i);
    ASSERT_TRUE(build(includes, {{{"name", "Room"}}, {{"template", "Good"}}}));
    EXPECT_NE(world.find("Room"), nullptr);
    EXPECT_EQ(labelOf("Good"), "good");
    // Taken by value, because the placeholder is replaced in place and the table is const.
    for (std::string p : c.problems) {
      for (auto at = p.find('%'); at != std::string::npos; at = p.find('%')) p.replace(at, 1, scenes());
      EXPECT_TRUE(anyContains(problems(), p)) << p << "\nin:\n" << joined(problems());
    }
  }
  // The files short of the limit are all in.
  ASSERT_TRUE(build({"deep/d1.json"}, {{{"template", "D8"}}, {{"template", "D9"}}}));
  // d1 is one deep and d8 eight deep, which is the limit. D8 can therefore be used, while D9 is an
  // unknown template and its object, which has no name of its own, is not found.
  EXPECT_EQ(labelOf("D8"), "deep");
  EXPECT_EQ(world.find("D9"), nullptr);

  // A plain text in place of the list is reported, yet the build still answers true: the scene
  // loads without includes.
  ASSERT_TRUE(world.loader().build(json{{"include", "shared/good.json"}, {"objects", json::array()}}, "scene.json"));
  EXPECT_TRUE(anyContains(problems(), "scene.json: include: expected a list of template files")) << joined(problems());
}

TEST_F(SceneIncludesTest, APackSceneIncludesItsOwnFilesAndTheGamesSharedOnes) {
  // Both the game and the pack hold shared/base.json and parts/rooms.json, with different
  // contents. The label, and the template name for the rooms, tell which copy was read.
  file("shared/base.json", templateFile({"Label"}, "game"));
  file("parts/rooms.json", templateFile({"GameRoom"}, "game"));
  auto bundle = std::make_shared<vtest::MemoryBundle>(
      "pack1", std::map<std::string, std::string>{
                   {"scenes/lvl2.json", R"({ "include": ["shared/base.json", "parts/rooms.json"],
                                             "objects": [ { "template": "Label" }, { "template": "PackRoom" } ] })"},
                   {"scenes/broken.json", R"({ "include": ["parts/none.json"], "objects": [] })"},
                   // Never read: "shared/" names are the game's.
                   {"scenes/shared/base.json", templateFile({"Label"}, "pack")},
                   {"scenes/parts/rooms.json", templateFile({"PackRoom"}, "pack")}});
  world.addSceneSource(bundle);
  ASSERT_TRUE(world.loadScene("lvl2"));
  EXPECT_EQ(labelOf("Label"), "game");
  EXPECT_EQ(labelOf("PackRoom"), "pack");
  EXPECT_TRUE(problems().empty()) << joined(problems());

  ASSERT_TRUE(world.loadScene("broken"));
  EXPECT_TRUE(anyContains(problems(), "pack1.zip:pack1/scenes/broken.json: include[0] \"parts/none.json\": the pack "
                                      "holds no such file (scenes/parts/none.json)"))
      << joined(problems());

  // The same files as one scene of its own (what the scene checker hands the chapter rules).
  std::vector<std::string> lines;
  SceneLoadContext ctx("lvl2.json", lines, 0);
  // Flattening gives one document whose templates include those of the included files. The scene
  // has its own Label too, and no line is expected for that, whereas a build reports such a double
  // name.
  const json flat = SceneIncludes::flatten(json{{"include", {"shared/base.json", "parts/rooms.json"}},
                                                {"templates", {{"Label", {{"name", "Mine"}}}}},
                                                {"objects", json::array()}},
                                           SceneIncludeFiles::ofPack(bundle), ctx);
  EXPECT_TRUE(lines.empty()) << joined(lines);
  EXPECT_FALSE(flat.contains("include"));
  // The scene's Label stands whole, with nothing merged in from the included one: the components
  // of the game's Label are not there.
  EXPECT_EQ(flat["templates"]["Label"], (json{{"name", "Mine"}}));
  EXPECT_TRUE(flat["templates"].contains("PackRoom"));
}

}  // namespace
}  // namespace eng
