/*
 * Checks what a button does when clicked: it runs the calls stored in onClick, then the listeners
 * added from code, and may swap the picture for a while. Small probe components append a word to
 * the shared list gCalls, so a test reads both which operation ran and in what order. SetUp
 * empties that list and registers the probe type, which has to happen before load() reads a scene
 * that names it.
 */
#include <unistd.h>

#include "engine/ui/ui_button.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

// Shared by the probes, which have no link to the test object. It outlives a single test, so SetUp
// must clear it.
std::vector<std::string> gCalls;

// Records the operations a button calls by name.
class UiClickProbe : public Component {
  VEL_TYPE(UiClickProbe)
  VEL_INVOKABLE(UiClickProbe)
 public:
  // Goes in front of the recorded word, so that two probes on one object can be told apart, as in
  // "a.ping" and "b.ping". It is a field so that a scene can set it.
  std::string tag = "probe";
  void fields(FieldVisitor& v) override { v.field("tag", tag); }
  void ping() { gCalls.push_back(tag + ".ping"); }
  void pong() { gCalls.push_back(tag + ".pong"); }
};
VEL_INVOKES(UiClickProbe, ::eng::Component, VEL_CALL(ping) VEL_CALL(pong))

// Has only pong, so a button naming ping passes over it.
class UiPongOnly : public Component {
  // This type is not registered in SetUp, because it is added from code and no scene text here
  // names it.
  VEL_TYPE(UiPongOnly)
  VEL_INVOKABLE(UiPongOnly)
 public:
  void pong() { gCalls.push_back("pongOnly.pong"); }
};
VEL_INVOKES(UiPongOnly, ::eng::Component, VEL_CALL(pong))

class UiButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    gCalls.clear();
    // The loader makes components from the type name in the scene text, so the probe needs a
    // factory before the first load.
    ComponentRegistry::add(UiClickProbe::kTypeName, [] { return std::make_shared<UiClickProbe>(); });
  }
  // Loads a scene text through a temporary file.
  void load(const std::string& text) {
    // The process id keeps test processes running side by side from overwriting each other's
    // scene.
    const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_ui_button_scene.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << text;
    // A failed ASSERT here leaves load() but not the test that called it, which goes on with
    // whatever the world holds.
    ASSERT_TRUE(world.loadSceneFile(path));
  }
};

TEST_F(UiButtonTest, ClickRunsTheSceneCallsInOrderThenTheCodeListeners) {
  load(R"({ "objects": [ { "name": "Hud", "layer": "UI",
    "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Target", "components": [ { "type": "UiClickProbe", "fields": { "tag": "t" } } ] },
      { "name": "Button", "layer": "UI",
        "components": [ { "type": "UiRect" }, { "type": "UiImage" },
          { "type": "UiButton", "fields": { "onClick": [
            { "target": "../Target", "method": "pong" },
            { "target": "Hud/Target", "method": "ping" } ] } } ] } ] } ] })");
  EXPECT_TRUE(world.loader().problems().empty());
  UiButton* b = world.find("Hud/Button")->getComponent<UiButton>();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->onClick.size(), 2u);
  // "../Target" starts at the button's own object, while the second call's "Hud/Target" starts at
  // the top of the scene. Both reach the same object, which the two "t." entries below confirm.
  EXPECT_EQ(b->onClick[0].target.get(), world.find("Hud/Target"));
  b->onClickListeners.push_back([] { gCalls.push_back("code.1"); });
  b->onClickListeners.push_back([] { gCalls.push_back("code.2"); });
  b->click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"t.pong", "t.ping", "code.1", "code.2"}));
}

TEST_F(UiButtonTest, DoesNothingWhenItCannotBeClicked) {
  Canvas* c = makeCanvas();
  UiRect* r = createUiElement(world, "Button", c->object());
  UiButton* b = r->object()->addComponent<UiButton>();
  UiClickProbe* probe = r->object()->addComponent<UiClickProbe>();
  b->onClick.push_back({r->object(), "ping"});
  b->onClickListeners.push_back([] { gCalls.push_back("code"); });
  UiCanvasGroup* group = c->object()->addComponent<UiCanvasGroup>();
  struct Case {
    const char* name;
    // Calling it with false must undo the block completely, since the cases share one button and
    // the next one starts from a clickable state.
    std::function<void(bool)> set;  // true: the blocking state
  };
  const Case cases[] = {
      {"not interactable", [&](bool on) { b->interactable = !on; }},
      {"hidden", [&](bool on) { r->object()->setActive(!on); }},
      {"parent hidden", [&](bool on) { c->object()->setActive(!on); }},
      {"disabled", [&](bool on) { b->setEnabled(!on); }},
      {"group not interactable", [&](bool on) { group->interactable = !on; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gCalls.clear();
    k.set(true);
    // The same button is tested blocked and then unblocked, so an empty gCalls is due to the block
    // and not to a badly wired call.
    EXPECT_FALSE(b->canClick());
    b->click();
    EXPECT_TRUE(gCalls.empty());
    k.set(false);
    EXPECT_TRUE(b->canClick());
    b->click();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"probe.ping", "code"}));
  }
  // A disabled group does not stop it; a disabled target component still answers.
  gCalls.clear();
  // The group still says not interactable, but it is switched off and so has no say. The probe is
  // switched off too, yet its operation can still be called by name.
  group->interactable = false;
  group->setEnabled(false);
  probe->setEnabled(false);
  b->click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"probe.ping", "code"}));
}

TEST_F(UiButtonTest, TheFirstComponentWithTheOperationRunsIt) {
  Canvas* c = makeCanvas();
  UiRect* r = createUiElement(world, "Button", c->object());
  UiButton* b = r->object()->addComponent<UiButton>();
  SceneObject* target = world.createObject("Target", c->object());
  target->addComponent<UiPongOnly>();
  target->addComponent<UiClickProbe>()->tag = "a";
  target->addComponent<UiClickProbe>()->tag = "b";
  // For ping the search passes UiPongOnly and stops at probe "a". For pong it stops at UiPongOnly,
  // although both probes have it too. Probe "b" is not reached by either call.
  b->onClick = {{target, "ping"}, {target, "pong"}};
  b->click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.ping", "pongOnly.pong"}));
}

TEST_F(UiButtonTest, BrokenCallsAreLoggedAndTheRestStillRun) {
  LogCapture logged;
  Canvas* c = makeCanvas();
  UiRect* r = createUiElement(world, "Button", c->object());
  UiButton* b = r->object()->addComponent<UiButton>();
  SceneObject* target = world.createObject("Target", c->object());
  target->addComponent<UiClickProbe>();
  SceneObject* gone = world.createObject("Gone", c->object());
  // The one good call comes last, so it runs only if the four before it are skipped one by one
  // instead of ending the click.
  b->onClick = {{target, "nosuch"}, {gone, "ping"}, {nullptr, "ping"}, {target, ""}, {target, "pong"}};
  // Destroyed after it was put in the list: the entry then counts as having no target, just like
  // the null one after it.
  world.destroy(gone);
  b->click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"probe.pong"}));
  EXPECT_TRUE(logged.has("Canvas/Button: onClick[0]: no component on Canvas/Target has the operation \"nosuch\""));
  EXPECT_TRUE(logged.has("Canvas/Button: onClick[1] has no target"));
  EXPECT_TRUE(logged.has("Canvas/Button: onClick[2] has no target"));
  EXPECT_TRUE(logged.has("Canvas/Button: onClick[3] names no method"));
}

// A press puts the pressed picture on the button for pressSeconds of game time, a second
// press in that time keeps it up from then on, and hiding the button puts its own back.
TEST_F(UiButtonTest, APressShowsThePressedPictureForAMoment) {
  load(R"({ "objects": [ { "name": "Hud", "layer": "UI",
    "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Button", "layer": "UI",
        "components": [ { "type": "UiRect" }, { "type": "UiImage", "fields": { "sprite": "UI/button.png" } },
          { "type": "UiButton", "fields": { "pressedSprite": "UI/button_pressed.png", "pressSeconds": 0.2 } } ] },
      { "name": "Plain", "layer": "UI",
        "components": [ { "type": "UiRect" }, { "type": "UiImage", "fields": { "sprite": "UI/button.png" } },
          { "type": "UiButton" } ] } ] } ] })");
  EXPECT_TRUE(world.loader().problems().empty());
  UiButton* b = world.find("Hud/Button")->getComponent<UiButton>();
  UiImage* img = world.find("Hud/Button")->getComponent<UiImage>();
  auto run = [this](float seconds) {
    // The small slack keeps rounding in t from adding a step: run(0.1f) makes two steps of 0.05
    // and run(0.15f) makes three.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) world.step(0.05f);
  };
  b->click();
  EXPECT_TRUE(b->showsPressed());
  EXPECT_EQ(img->sprite, "UI/button_pressed.png");
  run(0.1f);
  b->click();  // again, half way
  // Now 0.25 s after the first press, past its 0.2 s, but 0.15 s after the second. The next run
  // reaches 0.25 s after the second, which ends it.
  run(0.15f);
  EXPECT_EQ(img->sprite, "UI/button_pressed.png") << "the second press holds it";
  run(0.1f);
  EXPECT_FALSE(b->showsPressed());
  EXPECT_EQ(img->sprite, "UI/button.png");

  // Hidden while pressed: back at once, and nothing changes it later.
  b->click();
  b->object()->setActive(false);
  EXPECT_EQ(img->sprite, "UI/button.png");
  // A different picture is set after hiding, so a restore that was still waiting would show up by
  // putting button.png back.
  img->sprite = "UI/other.png";
  run(0.3f);
  EXPECT_EQ(img->sprite, "UI/other.png");

  // Without a pressed picture, a press leaves the picture alone; so does an unclickable button.
  UiButton* plain = world.find("Hud/Plain")->getComponent<UiButton>();
  plain->click();
  EXPECT_FALSE(plain->showsPressed());
  EXPECT_EQ(world.find("Hud/Plain")->getComponent<UiImage>()->sprite, "UI/button.png");
  b->object()->setActive(true);
  b->interactable = false;
  // The button is visible again but not interactable, so its pressed picture must not appear.
  b->click();
  EXPECT_EQ(img->sprite, "UI/other.png");
}

TEST_F(UiButtonTest, ANegativePressTimeIsLoggedAndReplaced) {
  LogCapture logged;
  load(R"({ "objects": [ { "name": "Hud", "layer": "UI", "components": [ { "type": "Canvas" } ],
    "children": [ { "name": "Button", "layer": "UI",
      "components": [ { "type": "UiRect" }, { "type": "UiButton", "fields": { "pressSeconds": -1 } } ] } ] } ] })");
  EXPECT_EQ(world.find("Hud/Button")->getComponent<UiButton>()->pressSeconds, UiButton::kDefaultPressSeconds);
  EXPECT_TRUE(logged.has("UiButton on Hud/Button: pressSeconds -1"));
}

TEST_F(UiButtonTest, InvokeNowRunsAtOnceAndRefusesUnknownNames) {
  LogCapture logged;
  SceneObject* o = world.createObject("Probe");
  UiClickProbe* p = o->addComponent<UiClickProbe>();
  EXPECT_TRUE(p->invokeNow("ping"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"probe.ping"}));
  EXPECT_FALSE(p->invokeNow("nosuch"));
  EXPECT_TRUE(logged.has("nosuch"));
  // A destroyed component refuses even an operation it has, and the count of 1 below shows that
  // ping did not run again.
  world.destroy(p);
  EXPECT_FALSE(p->invokeNow("ping"));
  EXPECT_EQ(gCalls.size(), 1u);
}

}  // namespace
}  // namespace eng
