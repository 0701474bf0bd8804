/*
 * Checks how the text of a scene file turns into objects, components and references in a World,
 * and what is left when parts of it are wrong. Scenes come from fixture files or from text written
 * to a temporary folder, go through the world's loader, and are then judged by the built objects,
 * the loader's list of problems and the captured log. Two small components serve as measuring
 * tools: one holds fields of several kinds with telling defaults, the other records during awake
 * how much of the scene already stood. The later tests cover templates, references, nesting and
 * size limits, and templates made at run time.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_load_context.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "tests/support/log_capture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A component with one field of each kind the loader tests need.
class SceneLoaderProbe : public Component {
  VEL_TYPE(SceneLoaderProbe)
 public:
  // The defaults are unusual values, so a field that kept its default can be told from one that
  // was set to zero or read from the file.
  float speed = 1.5f;
  int count = 3;
  std::string label = "none";
  Vec3 offset{7, 8, 9};
  std::vector<int> numbers;
  // References are written as paths in the file. They can point at an object or at a component on
  // that object; the second kind also fails when the object exists but lacks the component.
  Ref<SceneObject> target;
  Ref<SceneLoaderProbe> peer;
  std::vector<Ref<SceneObject>> stops;

  // The names given here are the keys a scene file uses under "fields". A key that is not among
  // them is reported as an unknown field.
  void fields(FieldVisitor& v) override {
    v.field("speed", speed);
    v.field("count", count);
    v.field("label", label);
    v.field("offset", offset);
    v.field("numbers", numbers);
    v.field("target", target);
    v.field("peer", peer);
    v.field("stops", stops);
  }
};

// Reads what its references point at during awake, to see what the scene looked like then.
class SceneAwakeReader : public Component {
  VEL_TYPE(SceneAwakeReader)
 public:
  Ref<SceneLoaderProbe> peer;
  std::string lastPath;  // an object that is built after this one
  bool awoke = false;
  // The value -1 means awake saw no peer. It differs from the probe's defaults, so a peer that was
  // seen before its fields were read would show up as 1.5 and 3.
  float peerSpeed = -1;
  int peerCount = -1;
  bool sawLast = false;
  bool sawPeerAwake = false;

  void fields(FieldVisitor& v) override {
    v.field("peer", peer);
    v.field("lastPath", lastPath);
  }
  void awake() override {
    awoke = true;
    // The peer may be empty, as on the Switch of the Lamp template further down, which gives no
    // fields. Awake must then still finish.
    if (peer) {
      peerSpeed = peer->speed;
      peerCount = peer->count;
      sawPeerAwake = peer->hasAwoken();
    }
    // Looks the object up by path at this very moment, so the answer tells whether objects later
    // in the file exist already when awakes run.
    sawLast = world().find(lastPath) != nullptr;
  }
};

// Both types are registered while static data is set up, before a scene can name them. SetUp
// asserts the constant, which also keeps it in use.
const bool kRegistered = [] {
  VEL_REGISTER_COMPONENT(SceneLoaderProbe);
  VEL_REGISTER_COMPONENT(SceneAwakeReader);
  return true;
}();

// Looks for a part of a line, since full problems may begin with the whole path of the file, which
// differs from run to run.
bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "  " + l + "\n";
  return s;
}

// The path starts at the source folder fixed at build time, so the tests find the fixtures
// whatever folder they are run from.
std::string brokenFixture(const std::string& name) {
  return std::string(VELLAMAR_SOURCE_DIR) + "/tests/fixtures/broken/" + name;
}

// Gives each test a fresh world and a folder for scene texts. The platform must be declared before
// the world, which is built from it.
class SceneLoaderTest : public ::testing::Test {
 public:  // the broken-file table's checks use the helpers
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    // The process number in the name keeps test programs that run at the same time from writing
    // into, or removing, one another's files.
    dir = fs::temp_directory_path() / ("vel_scene_loader_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // With an error code remove_all does not throw on a file system error, so a failed clean-up
    // does not turn into a test failure.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Writes a scene text to a temporary file and gives its path.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The stream is a temporary that closes at the end of this line, so the text is flushed to the
    // file before the path is handed to the loader.
    std::ofstream(p) << text;
    return p.string();
  }
  bool loadText(const std::string& name, const std::string& text) { return world.loadSceneFile(write(name, text)); }
  template <class T>
  T* at(const std::string& path) {
    // Null both for a missing object and for a missing component, so callers assert the result
    // before reading fields.
    SceneObject* o = world.find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  HeadlessPlatform platform;
  World world{platform};
  fs::path dir;
};

// ---- problems in broken files ----

struct BrokenCase {
  // The file name is used twice: to find the fixture, and as a text that must occur in every
  // problem the load reports.
  const char* file;
  // False is for text that cannot be parsed at all, in which case the running scene is kept.
  // Mistakes inside a readable file still give true.
  bool loads;                         // what loadSceneFile answers
  std::vector<std::string> expected;  // each must appear in one problem
  std::function<void(SceneLoaderTest&, World&)> check;
};

TEST_F(SceneLoaderTest, BrokenFilesNameFileObjectAndFieldAndKeepDefaults) {
  // Each row pairs the expected problem texts with a check of the world afterwards. The checks
  // look at good values beside the bad one, to show that a mistake costs its own field and not the
  // whole object.
  const std::vector<BrokenCase> cases = {
      {"not_json.json", false, {"not_json.json: not a scene file"},
       [](SceneLoaderTest&, World& w) {
         // The running scene stays as it was.
         EXPECT_NE(w.find("Before"), nullptr);
         // Room/Desk and the scene name come from the clean scene loaded before the case, and
         // Before was added by hand. Together they show that neither the objects nor the name were
         // touched.
         EXPECT_NE(w.find("Room/Desk"), nullptr);
         EXPECT_EQ(w.sceneName(), "comments");
       }},
      {"unknown_type.json", true,
       {"unknown_type.json: Room/Desk: components[0]: unknown component type \"NoSuchComponent\""},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);  // the rest of the object still loads
         EXPECT_FLOAT_EQ(p->speed, 2.0f);
       }},
      {"unknown_field.json", true, {"unknown_field.json: Room/Desk: SceneLoaderProbe.colour: unknown field"},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         EXPECT_FLOAT_EQ(p->speed, 2.0f);
       }},
      {"wrong_number.json", true,
       {"wrong_number.json: Room/Desk: SceneLoaderProbe.speed: expected a number, found \"fast\"; keeping the default"},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         // The bad speed keeps 1.5 while the count next to it is read as 4, one above its default,
         // so the two fields are handled separately.
         EXPECT_FLOAT_EQ(p->speed, 1.5f);
         EXPECT_EQ(p->count, 4);
       }},
      {"short_position.json", true,
       {"short_position.json: Room/Desk: transform.position: expected [x, y, z], found [1,2]",
        "short_position.json: Room/Desk: SceneLoaderProbe.offset: expected [x, y, z], found [1,2]; keeping the default"},
       [](SceneLoaderTest& t, World& w) {
         SceneObject* desk = w.find("Room/Desk");
         ASSERT_NE(desk, nullptr);
         // The transform has no default from a component to fall back on; the position stays at
         // the origin, where a new object stands.
         EXPECT_EQ(desk->localPosition(), Vec3(0.0f));
         EXPECT_EQ(desk->localScale(), Vec3(3.0f));  // the good key next to it still applies
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->offset, Vec3(7, 8, 9));
       }},
      {"missing_ref.json", true,
       {"missing_ref.json: Room/Desk: SceneLoaderProbe.target: no object at \"Room/Nowhere\"; the reference stays empty"},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         // The empty target does not undo the other fields: speed is still the 2 from the file.
         EXPECT_FALSE(p->target);
         EXPECT_FLOAT_EQ(p->speed, 2.0f);
       }},
      {"ref_lacks_component.json", true,
       {"ref_lacks_component.json: Room/Desk: SceneLoaderProbe.peer: \"Room/Lamp\" has no SceneLoaderProbe; "
        "the reference stays empty"},
       [](SceneLoaderTest& t, World& w) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         EXPECT_FALSE(p->peer);
         EXPECT_EQ(p->target.get(), w.find("Room/Lamp"));  // an object reference needs no component
       }},
      {"missing_template.json", true,
       {"missing_template.json: Room/Desk: template: no template named \"NoSuchTemplate\""},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);  // built from its own keys
         EXPECT_FLOAT_EQ(p->speed, 2.0f);
       }},
      {"template_cycle.json", true,
       {"template_cycle.json: Room/Desk: template: templates form a cycle: Ping -> Pong -> Ping"},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         EXPECT_FLOAT_EQ(p->speed, 2.0f);
       }},
      {"huge_number.json", false,
       {"huge_number.json: not a scene file: line 2, column 56: number overflow parsing '1e999'"},
       [](SceneLoaderTest&, World& w) {
         // The number 1e999 is beyond what a double can hold, so the parser itself gives up and no
         // part of the file is used. Numbers that fit a double but not their field are met in the
         // next row, where the file loads.
         EXPECT_NE(w.find("Before"), nullptr);  // the running scene stays as it was
         EXPECT_EQ(w.sceneName(), "comments");
       }},
      {"out_of_range.json", true,
       {"out_of_range.json: Room: layer: expected a layer number 0..31 or name, found 4294967296",
        "out_of_range.json: Room/Desk: transform.scale: expected a number or [x, y, z], found 1e+39",
        "out_of_range.json: Room/Desk: SceneLoaderProbe.speed: expected a number that fits a float, found 4e+38; "
        "keeping the default",
        "out_of_range.json: Room/Desk: SceneLoaderProbe.count: expected a whole number that fits an int, found "
        "2147483648; keeping the default",
        "out_of_range.json: Room/Desk: SceneLoaderProbe.numbers: a list element has the wrong type, found "
        "9223372036854775807",
        "out_of_range.json: Room/Desk: SceneLoaderProbe.offset: expected [x, y, z], found [1,-1e+300,0]"},
       [](SceneLoaderTest& t, World& w) {
         SceneObject* desk = w.find("Room/Desk");
         ASSERT_NE(desk, nullptr);
         // 4294967296 is 2 to the power of 32, and cutting it to 32 bits would also give 0. The
         // value alone therefore proves little here; the expected problem text shows that the
         // number was refused.
         EXPECT_EQ(w.find("Room")->layer(), 0);
         EXPECT_EQ(desk->localScale(), Vec3(1.0f));
         EXPECT_EQ(desk->localPosition(), Vec3(1, 2, 3));
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         // 4e38 is above the largest float, about 3.4e38, and 2147483648 is one more than the
         // largest 32-bit int. Both fields keep their defaults, with no infinity and no wrapped
         // number.
         EXPECT_FLOAT_EQ(p->speed, 1.5f);
         EXPECT_EQ(p->count, 3);
         EXPECT_TRUE(p->numbers.empty());
         EXPECT_EQ(p->offset, Vec3(7, 8, 9));
         EXPECT_EQ(p->label, "kept");
       }},
      {"duplicate_key.json", true,
       {"duplicate_key.json: line 4, column 53: the key \"speed\" is given twice in one object; the last one counts"},
       [](SceneLoaderTest& t, World&) {
         auto* p = t.at<SceneLoaderProbe>("Room/Desk");
         ASSERT_NE(p, nullptr);
         // The later of the two values for speed is used, and the double key is reported with its
         // line and column because it is noticed while the text is parsed, before objects exist.
         EXPECT_FLOAT_EQ(p->speed, 7.0f);
         EXPECT_EQ(p->count, 5);
       }},
      {"template_missing_base.json", true,
       {"template_missing_base.json: Room/Desk: template: no template named \"Stand\"",
        "template_missing_base.json: Room/Shelf: template: no template named \"Stand\""},
       [](SceneLoaderTest& t, World&) {
         // Two objects use the same template, whose base is missing. The problem is expected once
         // for each of them, named by the object that was being built.
         for (const char* path : {"Room/Desk", "Room/Shelf"}) {
           auto* p = t.at<SceneLoaderProbe>(path);
           ASSERT_NE(p, nullptr) << path;  // the template's own keys still apply
           EXPECT_FLOAT_EQ(p->speed, 2.0f);
         }
       }},
      {"template_child_cycle.json", true,
       {"template_child_cycle.json: Room/Desk: template: templates form a cycle: Shelf -> Shelf"},
       [](SceneLoaderTest&, World& w) {
         SceneObject* desk = w.find("Room/Desk");
         ASSERT_NE(desk, nullptr);  // built from its own keys, without the endless shelves
         // The template holds itself as a child, so following it would never end. The use is
         // dropped as a whole and no first shelf is left behind.
         EXPECT_EQ(desk->childCount(), 0u);
       }},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Loading the clean scene before each case gives every row the same start, whatever the row
    // before left in the world.
    world.loadSceneFile(brokenFixture("comments.json"));  // a clean scene to start from
    // This object is in no file. If it is still there after the load, the scene was not replaced.
    world.createObject("Before");
    // Capturing starts after the clean scene is loaded, so the log holds the lines of the broken
    // file alone.
    vtest::LogCapture logged;
    EXPECT_EQ(world.loadSceneFile(brokenFixture(c.file)), c.loads);
    const std::vector<std::string>& problems = world.loader().problems();
    EXPECT_FALSE(problems.empty());
    for (const std::string& e : c.expected) {
      EXPECT_TRUE(anyContains(problems, e)) << "missing: " << e << "\nproblems:\n" << joined(problems);
      // Problems reach the log as well as the list, as warnings, so they can be seen without
      // asking the loader.
      EXPECT_TRUE(logged.has(e, log::Level::Warning)) << "not logged: " << e;
    }
    // Applies to every problem, not just the expected ones, so an extra problem without the file's
    // name fails here.
    for (const std::string& p : problems) EXPECT_NE(p.find(c.file), std::string::npos) << p;
    c.check(*this, world);
  }
}

TEST_F(SceneLoaderTest, CommentsAndNoteKeysAreAllowed) {
  vtest::LogCapture logged;
  ASSERT_TRUE(world.loadSceneFile(brokenFixture("comments.json")));
  EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
  // The list and the log are checked separately, because a warning could be logged without being
  // listed as a problem.
  EXPECT_TRUE(logged.lines(log::Level::Warning).empty()) << logged.joined(log::Level::Warning);
  auto* p = at<SceneLoaderProbe>("Room/Desk");
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2.0f);
  EXPECT_EQ(world.sceneName(), "comments");  // no "name": the file's stem
}

TEST_F(SceneLoaderTest, MoreWrongValuesAreReportedPerField) {
  struct Case {
    const char* fields;
    const char* expected;
  };
  const Case cases[] = {
      {R"({ "count": 2.5 })", "SceneLoaderProbe.count: expected a whole number, found 2.5"},
      {R"({ "label": 12 })", "SceneLoaderProbe.label: expected a text, found 12"},
      {R"({ "numbers": [1, "two", 3] })", "SceneLoaderProbe.numbers: a list element has the wrong type"},
      {R"({ "target": 5 })", "SceneLoaderProbe.target: expected a path, found 5"},
      {R"({ "stops": ["Room", 7] })", "SceneLoaderProbe.stops[1]: expected a path, found 7"},
      {R"({ "stops": "Room" })", "SceneLoaderProbe.stops: expected a list of paths"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    vtest::LogCapture logged;
    // The fields of the case are placed in the middle of a fixed scene: the first raw text ends
    // just after "fields", and the last piece closes the component, the desk and the room.
    ASSERT_TRUE(loadText("values.json", std::string(R"({ "objects": [ { "name": "Room", "children": [
        { "name": "Desk", "components": [ { "type": "SceneLoaderProbe", "fields": )") +
                                            c.fields + "} ] } ] } ] }"));
    const auto& problems = world.loader().problems();
    EXPECT_TRUE(anyContains(problems, std::string("values.json: Room/Desk: ") + c.expected)) << joined(problems);
    auto* p = at<SceneLoaderProbe>("Room/Desk");
    ASSERT_NE(p, nullptr);
    // The same four defaults are checked after every case, whichever field was wrong. For the list
    // [1, "two", 3] this means that one bad element empties the whole list; 1 and 3 are not kept.
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->label, "none");
    EXPECT_TRUE(p->numbers.empty());
    EXPECT_FALSE(p->target);
  }
}

TEST_F(SceneLoaderTest, TemplateWithANonTextNameIsReportedNotThrown) {
  vtest::LogCapture logged;
  ASSERT_TRUE(loadText("odd_name.json", R"({ "templates": { "Lamp": { "name": "Lamp" } },
      "objects": [ { "name": "Room", "children": [ { "template": "Lamp", "name": 5 } ] } ] })"));
  // There is no usable name to report, so the object's place in the path is shown as a question
  // mark below its parent.
  EXPECT_TRUE(anyContains(world.loader().problems(), "odd_name.json: Room/?: name must be a text"))
      << joined(world.loader().problems());
  SceneObject* room = world.find("Room");
  ASSERT_NE(room, nullptr);
  // The child is built in spite of its bad name, so a wrong name costs the name and not the
  // object.
  EXPECT_EQ(room->childCount(), 1u);
}

// ---- lifecycle of a loaded scene ----

TEST_F(SceneLoaderTest, AwakeSeesTheWholeLoadedScene) {
  // The reader comes first in the file; its peer and the last object come after it.
  ASSERT_TRUE(loadText("order.json", R"({ "objects": [
      { "name": "Reader", "components": [ { "type": "SceneAwakeReader",
          "fields": { "peer": "Later/Probe", "lastPath": "Zed/Last" } } ] },
      { "name": "Later", "children": [
          { "name": "Probe", "components": [ { "type": "SceneLoaderProbe", "fields": { "speed": 9, "count": 12 } } ] } ] },
      { "name": "Zed", "children": [ { "name": "Last" } ] } ] })"));
  auto* r = at<SceneAwakeReader>("Reader");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->awoke);
  // The reader copied 9 and 12 during its awake, not the defaults 1.5 and 3. So the peer's fields
  // were read and the reference was filled in before the first awake ran.
  EXPECT_FLOAT_EQ(r->peerSpeed, 9.0f);
  EXPECT_EQ(r->peerCount, 12);
  EXPECT_TRUE(r->sawLast);
  EXPECT_FALSE(r->sawPeerAwake);  // awakes run in file order, after everything is built
  EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
}

TEST_F(SceneLoaderTest, HiddenLoadedObjectsAwakeWhenShown) {
  ASSERT_TRUE(loadText("hidden.json", R"({ "objects": [
      { "name": "Room", "children": [
          { "name": "Shut", "active": false, "children": [
              { "name": "Inner", "components": [ { "type": "SceneAwakeReader" } ] } ] },
          { "name": "Off", "components": [ { "type": "SceneLoaderProbe", "enabled": false } ] } ] } ] })"));
  SceneObject* shut = world.find("Room")->findChild("Shut");
  ASSERT_NE(shut, nullptr);
  // Inner is active itself but stands below a hidden parent, which is what holds back its awake.
  auto* reader = shut->findChild("Inner")->getComponent<SceneAwakeReader>();
  ASSERT_NE(reader, nullptr);
  auto* off = at<SceneLoaderProbe>("Room/Off");
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(reader->awoke);
  EXPECT_TRUE(off->hasAwoken());  // a disabled component still awakes
  EXPECT_FALSE(off->enabled());
  // One step is enough for an enabled component to start, so a disabled one that has not started
  // after it was held back. The hidden reader must not awake from stepping either.
  world.step(1.0f / 60);
  EXPECT_FALSE(reader->awoke);
  EXPECT_FALSE(off->hasStarted());
  shut->setActive(true);
  // Awake runs inside setActive, since no further step is made between the two lines.
  EXPECT_TRUE(reader->awoke);
}

// ---- templates ----

TEST_F(SceneLoaderTest, TemplateUseMergesItsOverrides) {
  // Crate1 overrides something of every kind: a transform key, one field of a component, a new
  // component, a known child and a new child. Crate2 changes only the name and serves as the
  // comparison.
  ASSERT_TRUE(loadText("templates.json", R"({
    "templates": {
      "Crate": {
        "name": "Crate",
        "transform": { "position": [1, 2, 3], "scale": 2 },
        "components": [ { "type": "SceneLoaderProbe", "fields": { "speed": 4, "count": 10 } } ],
        "children": [ { "name": "Lid", "transform": { "position": [0, 1, 0] } }, { "name": "Base" } ] } },
    "objects": [
      { "template": "Crate", "name": "Crate1",
        "transform": { "position": [4, 5, 6] },
        "components": [ { "type": "SceneLoaderProbe", "fields": { "count": 20 } },
                        { "type": "SceneAwakeReader" } ],
        "children": [ { "name": "Lid", "active": false }, { "name": "Extra" } ] },
      { "template": "Crate", "name": "Crate2" } ] })"));
  EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
  SceneObject* c1 = world.find("Crate1");
  ASSERT_NE(c1, nullptr);
  // Nested transform: position replaced, scale kept.
  EXPECT_EQ(c1->localPosition(), Vec3(4, 5, 6));
  EXPECT_EQ(c1->localScale(), Vec3(2.0f));
  // Components by type: one probe with the field overridden and the other kept; new types added.
  auto probes = c1->getComponents<SceneLoaderProbe>();
  // Without matching by type the object would end up with two probes, one with count 10 and one
  // with count 20.
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_FLOAT_EQ(probes[0]->speed, 4.0f);
  EXPECT_EQ(probes[0]->count, 20);
  EXPECT_NE(c1->getComponent<SceneAwakeReader>(), nullptr);
  // Children by name: Lid merged, Base kept, Extra added after them.
  ASSERT_EQ(c1->childCount(), 3u);
  EXPECT_EQ(c1->child(0)->name(), "Lid");
  EXPECT_FALSE(c1->child(0)->activeSelf());
  // Hiding the lid in the override leaves the position it had in the template, since children of
  // one name are merged key by key.
  EXPECT_EQ(c1->child(0)->localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(c1->child(1)->name(), "Base");
  EXPECT_EQ(c1->child(2)->name(), "Extra");
  // The plain use is the template as written.
  SceneObject* c2 = world.find("Crate2");
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->localPosition(), Vec3(1, 2, 3));
  ASSERT_NE(c2->getComponent<SceneLoaderProbe>(), nullptr);
  // Crate1 set this count to 20. Finding 10 here shows that merging works on a copy and leaves the
  // template as it was.
  EXPECT_EQ(c2->getComponent<SceneLoaderProbe>()->count, 10);
  ASSERT_EQ(c2->childCount(), 2u);
  EXPECT_TRUE(c2->child(0)->activeSelf());
}

TEST_F(SceneLoaderTest, TemplatesNestWithoutBeingACycle) {
  // A use of Part inside another use of Part, and a template whose body uses another one.
  ASSERT_TRUE(loadText("nesting.json", R"({
    "templates": {
      "Part": { "name": "Part", "children": [ { "name": "Knob" } ] },
      "Cabinet": { "name": "Cabinet", "template": "Part", "children": [ { "template": "Part", "name": "Door" } ] } },
    "objects": [
      { "template": "Part", "name": "Desk", "children": [ { "template": "Part", "name": "Drawer" } ] },
      { "template": "Cabinet" } ] })"));
  // Part is met twice on the way to Cabinet/Door, once as the base of Cabinet and once as its
  // child. That is no cycle, because Part itself uses no template, so repeated use alone must not
  // be reported.
  EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
  // Desk has a Knob from Part and a Drawer of its own, and the Drawer has a Knob again from its
  // own use of Part.
  EXPECT_NE(world.find("Desk/Knob"), nullptr);
  EXPECT_NE(world.find("Desk/Drawer/Knob"), nullptr);
  EXPECT_NE(world.find("Cabinet/Knob"), nullptr);
  EXPECT_NE(world.find("Cabinet/Door/Knob"), nullptr);
}

TEST_F(SceneLoaderTest, MergeSceneObjectRules) {
  using nlohmann::json;
  // The merge works on JSON alone, before objects or component types come in, so the made-up types
  // T and U need no registration.
  const json base = json::parse(R"({ "name": "A", "transform": { "position": [1, 1, 1], "scale": 2 },
      "components": [ { "type": "T", "fields": { "a": 1, "b": 2 } } ],
      "children": [ { "name": "K", "layer": 1 } ] })");
  const json over = json::parse(R"({ "transform": { "scale": 3 },
      "components": [ { "type": "T", "fields": { "b": 5 }, "enabled": false }, { "type": "U" } ],
      "children": [ { "name": "K", "active": false } ] })");
  const json m = mergeSceneObject(base, over);
  EXPECT_EQ(m["name"], "A");
  // The transform is merged by key: the scale goes from 2 to 3 and the position, which the
  // override does not mention, stays.
  EXPECT_EQ(m["transform"], json::parse(R"({ "position": [1, 1, 1], "scale": 3 })"));
  // T is found by its type. Its field b goes from 2 to 5, a stays 1, and "enabled" is added beside
  // them. U has no partner in the base and goes to the end.
  EXPECT_EQ(m["components"], json::parse(R"([ { "type": "T", "fields": { "a": 1, "b": 5 }, "enabled": false },
                                              { "type": "U" } ])"));
  // K is found by its name, so the result is one child with the keys of both sides.
  EXPECT_EQ(m["children"], json::parse(R"([ { "name": "K", "layer": 1, "active": false } ])"));
}

// ---- references and lists ----

TEST_F(SceneLoaderTest, RelativeReferencesAndListsKeepFileOrder) {
  ASSERT_TRUE(loadText("refs.json", R"({ "objects": [
      { "name": "Room", "children": [
          { "name": "Desk",
            "components": [ { "type": "SceneLoaderProbe",
                "fields": { "target": "./Drawer/Key", "peer": "../Shelf", "numbers": [5, 3, 9],
                            "stops": ["Room/Shelf", ".", "../Shelf/..", null, "./Drawer"] } } ],
            "children": [ { "name": "Drawer", "children": [ { "name": "Key" } ] } ] },
          { "name": "Shelf", "components": [ { "type": "SceneLoaderProbe" } ] } ] } ] })"));
  EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
  auto* p = at<SceneLoaderProbe>("Room/Desk");
  ASSERT_NE(p, nullptr);
  // A path that begins with a dot starts at the object that holds the component, so "./Drawer/Key"
  // is looked up below the desk.
  EXPECT_EQ(p->target.get(), world.find("Room/Desk/Drawer/Key"));
  // Two dots step up to the parent, Room, and from there to Shelf. The shelf comes later in the
  // file, so references are filled in once the objects exist.
  EXPECT_EQ(p->peer.get(), at<SceneLoaderProbe>("Room/Shelf"));
  EXPECT_EQ(p->numbers, (std::vector<int>{5, 3, 9}));
  // The null in the file keeps its place as an empty reference. Were it skipped, the last stop
  // would move from index 4 to 3.
  ASSERT_EQ(p->stops.size(), 5u);
  EXPECT_EQ(p->stops[0].get(), world.find("Room/Shelf"));
  EXPECT_EQ(p->stops[1].get(), world.find("Room/Desk"));
  // Steps up may stand anywhere in a path: from the desk up to Room, down to Shelf and up again
  // ends at Room.
  EXPECT_EQ(p->stops[2].get(), world.find("Room"));
  EXPECT_FALSE(p->stops[3]);
  EXPECT_EQ(p->stops[4].get(), world.find("Room/Desk/Drawer"));
}

TEST_F(SceneLoaderTest, InstantiateBuildsAFreshCopyWithItsOwnReferences) {
  ASSERT_TRUE(loadText("lamps.json", R"({
    "templates": {
      "Lamp": { "name": "Lamp",
        "components": [ { "type": "SceneLoaderProbe", "fields": { "target": "./Bulb", "speed": 3 } } ],
        "children": [
          { "name": "Bulb", "components": [ { "type": "SceneLoaderProbe", "fields": { "peer": "../Switch" } } ] },
          { "name": "Switch", "components": [ { "type": "SceneLoaderProbe" }, { "type": "SceneAwakeReader" } ] } ] } },
    "objects": [ { "name": "Room" }, { "name": "Shut", "active": false } ] })"));
  SceneObject* room = world.find("Room");
  ASSERT_NE(room, nullptr);
  // The template is known because the loaded scene declared it; Room holds no lamp until these
  // calls.
  SceneObject* a = world.instantiate("Lamp", room);
  SceneObject* b = world.instantiate("Lamp", room);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
  EXPECT_EQ(room->childCount(), 2u);
  for (SceneObject* lamp : {a, b}) {
    SCOPED_TRACE(lamp == a ? "first" : "second");
    EXPECT_EQ(lamp->parent(), room);
    auto* top = lamp->getComponent<SceneLoaderProbe>();
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->speed, 3.0f);
    // Both lamps have the same name under the same parent, so a path from the root could not tell
    // them apart. A relative path finds the bulb of the copy that holds the reference.
    EXPECT_EQ(top->target.get(), lamp->findChild("Bulb"));
    auto* bulb = lamp->findChild("Bulb")->getComponent<SceneLoaderProbe>();
    EXPECT_EQ(bulb->peer.get(), lamp->findChild("Switch")->getComponent<SceneLoaderProbe>());
    // Awake has run by the time instantiate returns, since the parent is active and no step is
    // made here.
    EXPECT_TRUE(lamp->findChild("Switch")->getComponent<SceneAwakeReader>()->awoke);
  }
  // The copies are independent: destroying one leaves the other whole.
  world.destroy(a);
  // If the second copy's reference had led to the first copy's bulb, it would be empty now that
  // the first lamp is destroyed.
  EXPECT_TRUE(b->getComponent<SceneLoaderProbe>()->target);
  // Under a hidden parent the copy waits for its awake.
  SceneObject* hidden = world.instantiate("Lamp", world.roots().back().get());
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->findChild("Switch")->getComponent<SceneAwakeReader>()->awoke);
}

TEST_F(SceneLoaderTest, InstantiateOfAnUnknownTemplateGivesNothing) {
  vtest::LogCapture logged;
  // No scene was loaded, so the loader has no templates at all. The call answers null with a
  // warning and leaves the world empty.
  EXPECT_EQ(world.instantiate("NoSuchTemplate"), nullptr);
  EXPECT_TRUE(logged.has("NoSuchTemplate", log::Level::Warning));
  EXPECT_TRUE(world.roots().empty());
}

// ---- limits ----

TEST_F(SceneLoaderTest, ObjectsNestedPastTheLimitAreLeftOutAndLongNamesCut) {
  // One level more than the loader builds, and a name far longer than any real one.
  const int levels = SceneLoader::kMaxObjectDepth + 2;
  std::string text = "{ \"objects\": [";
  // Each turn opens an object and its list of children. The second loop closes the same number of
  // both, which keeps the text valid JSON.
  for (int i = 0; i < levels; ++i) text += "{ \"name\": \"L" + std::to_string(i) + "\", \"children\": [";
  text += "{ \"name\": \"" + std::string(5000, 'n') + "\" }";
  for (int i = 0; i < levels; ++i) text += "] }";
  text += "] }";
  vtest::LogCapture logged;
  ASSERT_TRUE(loadText("deep.json", text));
  const auto& problems = world.loader().problems();
  EXPECT_TRUE(anyContains(problems, "deep.json: L0/L1/L2/"));
  // The object left out is L65, shown as a question mark below L64. The object with the long name
  // lies inside it and is not built.
  EXPECT_TRUE(anyContains(problems, "/L64/?: objects nest deeper than 64 levels; the rest is left out"))
      << joined(problems);
  EXPECT_TRUE(logged.has("objects nest deeper than 64 levels", log::Level::Warning));
  SceneObject* o = world.find("L0");
  int depth = 0;
  // Counts the steps from L0 down to the deepest object. From L0 to L64 that is 64 steps, equal to
  // the limit.
  while (o && o->childCount() > 0) {
    o = o->child(0);
    ++depth;
  }
  EXPECT_EQ(depth, SceneLoader::kMaxObjectDepth);

  // The long name needs a scene of its own, because in the deep one it lay past the nesting limit.
  ASSERT_TRUE(loadText("long_name.json", "{ \"objects\": [ { \"name\": \"" + std::string(5000, 'n') + "\" } ] }"));
  EXPECT_TRUE(anyContains(world.loader().problems(), "a name longer than 128 characters; cut to that length"));
  ASSERT_EQ(world.roots().size(), 1u);
  // Cutting keeps the first 128 of the 5000 characters, and the object is built under the
  // shortened name.
  EXPECT_EQ(world.roots()[0]->name(), std::string(SceneLoader::kMaxNameLength, 'n'));
}

TEST_F(SceneLoaderTest, TemplatesThatDoubleAtEveryLevelStopAtTheBudget) {
  // Level i holds two of level i - 1: 2^40 objects asked for in a file of a few kilobytes.
  std::string templates = "\"L0\": { \"name\": \"L0\" }";
  // Each template is a short piece of text that names the one before it twice, so the file grows
  // by a fixed piece while the objects it asks for double.
  for (int i = 1; i <= 40; ++i)
    templates += ", \"L" + std::to_string(i) + "\": { \"name\": \"L\", \"children\": [ { \"template\": \"L" +
                 std::to_string(i - 1) + "\", \"name\": \"A\" }, { \"template\": \"L" + std::to_string(i - 1) +
                 "\", \"name\": \"B\" } ] }";
  vtest::LogCapture logged;
  ASSERT_TRUE(loadText("doubling.json", "{ \"templates\": { " + templates +
                                            " }, \"objects\": [ { \"name\": \"First\" }, { \"template\": \"L40\", "
                                            "\"name\": \"Bomb\" }, { \"name\": \"After\" } ] }"));
  const auto& problems = world.loader().problems();
  // The problem must come exactly once, though the budget runs out deep inside many nested uses;
  // otherwise the list itself could grow as the objects would have.
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                          [](const std::string& p) {
                            // The text follows the file name directly, with no object path between
                            // them, because the limit belongs to the file as a whole.
                            return p.ends_with("/doubling.json: its templates make more than 16 times the file's "
                                               "own size; nothing more of it is built");
                          }),
            1)
      << joined(problems);
  EXPECT_NE(world.find("First"), nullptr);  // what came before stays
  // After is a plain object with no template, yet it is not built: once the budget is spent, the
  // rest of the file is left out.
  EXPECT_EQ(world.find("After"), nullptr);
  std::size_t objects = 0;
  // The comma expression counts the object and then returns true, so the visit goes on to the next
  // one.
  for (auto& r : world.roots()) r->visit(true, [&](const SceneObject&) { return ++objects, true; });
  EXPECT_LT(objects, SceneLoadContext::kWorkAllowance);
}

TEST_F(SceneLoaderTest, ReferencesThroughManyChildrenFindTheFirstOfAName) {
  // Enough children that the loader indexes them; two share a name.
  std::string kids = "{ \"name\": \"Twin\", \"layer\": 1 }";
  // This makes 42 children with the two twins, K0 to K39 in between, and Desk is the 43rd. The
  // twins differ in layer, which is how the test tells them apart.
  for (int i = 0; i < 40; ++i) kids += ", { \"name\": \"K" + std::to_string(i) + "\" }";
  kids += ", { \"name\": \"Twin\", \"layer\": 2 }";
  ASSERT_TRUE(loadText("wide.json", "{ \"objects\": [ { \"name\": \"Room\", \"children\": [ " + kids + ", " +
                                        R"({ "name": "Desk", "components": [ { "type": "SceneLoaderProbe",
          "fields": { "target": "Room/Twin", "stops": ["../K39", "Room/K0", "../Twin", "Room/K40"] } } ] } ] },
      { "name": "Room", "children": [ { "name": "K40" } ] } ] })"));
  const auto& problems = world.loader().problems();
  EXPECT_TRUE(problems.empty()) << joined(problems);
  // Two roots are called Room, so the first is taken by its position and not by name.
  SceneObject* room = world.roots()[0].get();
  auto* p = room->findChild("Desk")->getComponent<SceneLoaderProbe>();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->target);
  // Layer 1 belongs to the first Twin in the file. An index that let later names overwrite earlier
  // ones would give 2.
  EXPECT_EQ(p->target->layer(), 1);
  ASSERT_EQ(p->stops.size(), 4u);
  EXPECT_EQ(p->stops[0].get(), room->findChild("K39"));
  EXPECT_EQ(p->stops[1].get(), room->findChild("K0"));
  EXPECT_EQ(p->stops[2]->layer(), 1);
  // The first Room ends its numbered children at K39. The search must therefore go on to the next
  // root of the same name and not give up there.
  EXPECT_EQ(p->stops[3].get(), world.roots()[1]->findChild("K40"));  // the second root of the name has it
}

// ---- templates made at run time ----

TEST_F(SceneLoaderTest, TheCheckMakesEveryTemplateOnceAndLeavesNothing) {
  // Marker is never used in the file: the game makes it at run time. Its problems show in the
  // check all the same, and its references reach into the scene.
  const std::string text = R"({
    "templates": {
      "Lamp": { "name": "Lamp", "components": [ { "type": "SceneLoaderProbe", "fields": { "speed": 3 } } ] },
      "Marker": { "name": "Marker", "components": [ { "type": "SceneLoaderProbe",
          "fields": { "colour": "red", "target": "Room/Desk", "peer": "Room/Nowhere" } } ],
          "children": [ { "template": "Lamp", "name": "Glow" } ] } },
    "objects": [ { "name": "Room", "children": [ { "name": "Desk" }, { "template": "Lamp" } ] } ] })";
  // Parsing is a step of its own, so the same document can be checked first and built afterwards
  // without reading the text again.
  auto doc = world.loader().parse(text, "runtime.json");
  ASSERT_TRUE(doc);
  vtest::LogCapture logged;
  const std::vector<std::string> problems = world.loader().check(*doc, "runtime.json");
  // The whole list is compared, so the good reference to Room/Desk and the nested Lamp must not
  // add a line. The path after the template's name is just Marker, since the check does not make
  // it below Room.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "runtime.json: template Marker: Marker: SceneLoaderProbe.colour: unknown field",
                          "runtime.json: template Marker: Marker: SceneLoaderProbe.peer: no object at "
                          "\"Room/Nowhere\"; the reference stays empty"}));
  EXPECT_TRUE(logged.has("runtime.json: template Marker: Marker: SceneLoaderProbe.colour", log::Level::Warning));
  // What the check made is gone again: neither the scene's objects nor the trial templates are
  // left in the world.
  EXPECT_TRUE(world.roots().empty());

  // At run time the same template names its file and where it was made.
  ASSERT_TRUE(world.loader().build(*doc, "runtime.json"));
  SceneObject* made = world.instantiate("Marker", world.find("Room"));
  ASSERT_NE(made, nullptr);
  // The object part now reads Room/Marker, because the template was made below Room. The unknown
  // field is reported again at this point, not just by the check.
  EXPECT_TRUE(anyContains(world.loader().problems(), "runtime.json: template Marker: Room/Marker: SceneLoaderProbe.colour"))
      << joined(world.loader().problems());
  // A path without a leading dot is looked up from the scene's roots, so an object made at run
  // time can refer to one that was loaded with the scene.
  EXPECT_EQ(made->getComponent<SceneLoaderProbe>()->target.get(), world.find("Room/Desk"));
  EXPECT_NE(made->findChild("Glow"), nullptr);
}

}  // namespace
}  // namespace eng
