/*
 * Feeds scripted fingers to UiEvents and checks which elements hear of them and in what order.
 * Each test changes a finger, calls step() so that the world takes the change in, and compares the
 * log that all probes share. Enter and exit follow the finger, while up and click go to the
 * element that was pressed. The tests also cover a second finger, hidden and disabled handlers,
 * input turned off, and an element destroyed during a press.
 */
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/finger_input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_pointer_handler.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;
using Events = std::vector<std::string>;

// Writes "name:event" for each pointer event its element gets.
class UiPointerProbe : public Component, public UiPointerHandler {
  VEL_TYPE(UiPointerProbe)
 public:
  // Not owned, and note() uses it without a null check, so it must be set before the first pointer
  // event. handled() does this as it adds the probe.
  Events* events = nullptr;
  void onPointerDown(const Finger&) override { note("down"); }
  void onPointerUp(const Finger&) override { note("up"); }
  void onPointerClick(const Finger&) override { note("click"); }
  void onPointerEnter(const Finger&) override { note("enter"); }
  void onPointerExit(const Finger&) override { note("exit"); }

 private:
  void note(const char* what) { events->push_back(object()->name() + ":" + what); }
};

class UiEventsTest : public UiFixture {
 protected:
  void SetUp() override {
    Canvas* c = makeCanvas("Hud");
    events = c->object()->addComponent<UiEvents>();
    // A (100, 100) .. (200, 200) and B (300, 100) .. (400, 200), each with a handler; A has a
    // child image without one, a button, and a plain image C beside them has no handler.
    a = handled(image(c->object(), "A", Vec2(100, 100), Vec2(100, 100)));
    b = handled(image(c->object(), "B", Vec2(300, 100), Vec2(100, 100)));
    // Placed relative to A, so it covers (125, 125) .. (175, 175) on the canvas. A press at (150,
    // 150) lands on the icon, one at (110, 110) on A alone.
    image(a->object(), "AIcon", Vec2(25, 25), Vec2(50, 50));
    image(c->object(), "C", Vec2(500, 100), Vec2(100, 100));
    button = a->object()->addComponent<UiButton>();
    button->onClickListeners.push_back([this] { ++buttonClicks; });
    world.step(kDt);  // starts the components
  }
  UiImage* handled(UiImage* i) {
    i->object()->addComponent<UiPointerProbe>()->events = &log;
    return i;
  }
  ScriptedFingers& fingers() { return platform.fingers(); }
  void step() { world.step(kDt); }

  static constexpr float kDt = 1.0f / 60;
  // The centres of A and B. kOnA also lies on AIcon, so a press there reaches A's handler by
  // bubbling up from the child.
  static constexpr Vec2 kOnA{150, 150}, kOnB{350, 150};
  UiEvents* events = nullptr;
  UiImage *a = nullptr, *b = nullptr;
  UiButton* button = nullptr;
  int buttonClicks = 0;
  Events log;
};

struct Script {
  const char* name;
  // Needs at least one point, since the test reads front() without checking.
  std::vector<Vec2> path;  // press at the first point, move through the rest, then release
  Events expected;
};

// A click needs the release to happen over the element that was pressed. In the drag from A to B,
// A still gets the up but no click, and B gets only enter and exit. Leaving A and coming back
// before the release does click. A finger that went down outside brings only enter and exit.
TEST_F(UiEventsTest, ScriptedFingersGiveEnterDownUpClickExit) {
  const Script scripts[] = {
      {"tap on A", {{110, 110}}, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"tap on A's icon bubbles to A", {{150, 150}}, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"moving within A", {{110, 110}, {150, 150}, {190, 190}}, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"drag from A to B", {{150, 150}, {350, 150}}, {"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}},
      {"drag off A and back", {{150, 150}, {800, 500}, {160, 160}},
       {"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click", "A:exit"}},
      {"press outside, slide onto A", {{800, 500}, {150, 150}}, {"A:enter", "A:exit"}},
      {"tap on a graphic without a handler", {{550, 150}}, {}},
      {"tap on nothing", {{800, 500}}, {}},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    log.clear();
    fingers().press(0, s.path.front());
    step();
    for (std::size_t i = 1; i < s.path.size(); ++i) {
      fingers().move(0, s.path[i]);
      // One step for each point, so that an element entered and left along the way is seen.
      step();
    }
    fingers().release(0);
    step();
    step();  // the finger is gone: nothing more happens
    EXPECT_EQ(log, s.expected);
    // Both are cleared once the finger has gone, so the next script starts with nothing hovered or
    // pressed.
    EXPECT_EQ(events->hovered(), nullptr);
    EXPECT_EQ(events->pressed(), nullptr);
  }
  // Buttons are left to the game's touch dispatch.
  EXPECT_EQ(buttonClicks, 0);
}

TEST_F(UiEventsTest, OnlyTheFirstFingerCounts) {
  fingers().press(0, kOnB);
  step();
  // Finger 1 goes down and up on A while finger 0 holds B. It adds nothing to the log and does not
  // change pressed().
  fingers().press(1, kOnA);
  step();
  fingers().release(1);
  step();
  EXPECT_EQ(log, (Events{"B:enter", "B:down"}));
  EXPECT_EQ(events->pressed(), b->object());
  fingers().release(0);
  step();
  EXPECT_EQ(log, (Events{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
}

TEST_F(UiEventsTest, HiddenOrBlockedElementsGetNothing) {
  b->object()->setActive(false);
  fingers().press(0, kOnB);
  step();
  fingers().release(0);
  step();
  EXPECT_TRUE(log.empty());
  // A disabled handler is passed over too.
  b->object()->setActive(true);
  b->object()->getComponent<UiPointerProbe>()->setEnabled(false);
  fingers().press(0, kOnB);
  step();
  fingers().release(0);
  step();
  EXPECT_TRUE(log.empty());
}

TEST_F(UiEventsTest, TurningInputOffWhilePressedLetsGoWithoutAClick) {
  fingers().press(0, kOnA);
  step();
  // Finger 0 is still down here. The next step ends its press with up and exit but leaves out the
  // click, although the finger has not left A.
  world.input().setOff();
  step();
  EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:up", "A:exit"}));
  // Lifted while off, so never reported up: nothing more arrives.
  fingers().release(0);
  step();
  world.input().setOn();
  // Two steps with input on again, so that a late up or click would have time to show in the log.
  step();
  step();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(UiEventsTest, AnElementDestroyedWhilePressedIsForgotten) {
  fingers().press(0, kOnA);
  step();
  // The handler goes away with its object, so the release brings no up, click or exit, and
  // pressed() gives null instead of the old element.
  world.destroy(a->object());
  fingers().release(0);
  step();
  EXPECT_EQ(log, (Events{"A:enter", "A:down"}));
  EXPECT_EQ(events->pressed(), nullptr);
}

}  // namespace
}  // namespace eng
