// The touch dispatch on the workshop, through the real finger path: the interface before
// the room, captures and their release, camera and close-up drags, the back button, input
// switched off and on, dropping held tools, and the small touch components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/room/base_pop_room_part.h"
#include "game/room/click_item.h"
#include "game/room/event_trigger_listener.h"
#include "game/room/simple_touch_object.h"
#include "game/room/tool_drop.h"
#include "tests/game/room/workshop_world.h"

namespace {

// Writes down what the dispatch hands it; keeps the finger when `captures`.
class RecordingTouch : public BaseTouchObject {
  // Its call list is compared as a whole, so a missing, repeated or misplaced event fails a test
  // as surely as a wrong one.
  VEL_TYPE(RecordingTouch)

 public:
  bool captures = true;
  std::vector<std::string> calls;
  // The return value decides the capture: returning itself makes this object the dispatch's
  // captor, and null declines the finger.
  BaseTouchObject* onDown(const eng::Finger&) override {
    calls.push_back("down");
    return captures ? this : nullptr;
  }
  // `finger` is the base class's live finger. If it were unset during a drag, the odd text would
  // land in `calls` and break the exact comparison in the tests.
  void onDrag(const eng::Finger&) override { calls.push_back(finger ? "drag" : "drag without finger"); }
  // The expected lists hold plain "up", so the dispatch has to clear `finger` before it calls
  // onUp.
  void onUp(const eng::Finger&) override { calls.push_back(finger ? "up with finger" : "up"); }
};

// A use-target: counts the tools dropped on it and taps (it does not keep the finger).
class FakeUseTarget : public BaseTouchObject, public ToolDropTarget {
  VEL_TYPE(FakeUseTarget)

 public:
  // The dispatch compares this with the bar's selected tool for the can-use hint. FakeBar starts
  // with the same 3, so the two match unless a case changes one.
  int toolId = 3;
  int drops = 0, taps = 0;
  BaseTouchObject* onDown(const eng::Finger&) override {
    ++taps;
    return nullptr;
  }
  // Counts every drop without looking at the tool, so a drop of the wrong tool is still counted
  // here.
  void onToolDrop(const eng::Finger&) override { ++drops; }
  int acceptsToolId() const override { return toolId; }
};

// The item bar's side of a drag: one selected tool.
class FakeBar : public eng::Component, public HeldToolDrag {
  VEL_TYPE(FakeBar)

 public:
  // Doubles as the switch for the whole drag: while it is false the dispatch must neither report
  // can-use nor hide anything.
  bool selection = false;
  int toolId = 3;
  int hides = 0;
  // Keeps the whole history of hints, so a test can check the last one and also that none was
  // sent.
  std::vector<bool> canUse;
  bool hasSelection() const override { return selection; }
  int selectedToolId() const override { return toolId; }
  void setDragCanUse(bool c) override { canUse.push_back(c); }
  // Clears the selection as a side effect, so a test that runs several cases has to set
  // `selection` again before each one.
  void hideSelectItem() override {
    selection = false;
    ++hides;
  }
};

// Each test begins with the chapter already started and the saved steps restored, because step
// items ignore touches before that.
class KestTouchManagerTest : public workshop::WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    startChapter();
  }
  void TearDown() override {
    // The current bar is static state that outlives a test. It is cleared while the world still
    // stands, so the next test does not start with a bar from this one.
    HeldToolDrag::setCurrent(nullptr, nullptr);
    WorkshopTest::TearDown();
  }
  // A touchable box in the hall's view.
  template <class T>
  T* addBox(const std::string& name, const eng::Vec3& position) {
    eng::SceneObject* o = world_->createObject(name);
    o->setPosition(position);
    // Without a collider the scene ray has nothing to hit, and the touch component would never be
    // offered a finger.
    o->addComponent<eng::BoxCollider>();
    return o->addComponent<T>();
  }
  // An 80 x 80 interface element centred on a screen point: a plain image, or a button whose
  // clicks are counted in `clicks`.
  eng::UiRect* addUi(const std::string& name, const eng::Vec2& centre, bool button) {
    // Parented under "UI", so it belongs to the interface that the dispatch asks before the room.
    eng::UiRect* r = eng::createUiElement(*world_, name, find("UI"));
    r->sizeDelta = eng::Vec2(80);
    r->setScreenPosition(centre);
    r->object()->addComponent<eng::UiImage>();
    // All buttons made here share one counter, so a test that runs several cases has to zero it
    // between them.
    if (button) r->object()->addComponent<eng::UiButton>()->onClickListeners.push_back([this] { ++clicks; });
    return r;
  }

  int clicks = 0;
};

// ---- interface and room ----

TEST_F(KestTouchManagerTest, AButtonInFrontOfAnActionItemTakesTheTapAlone) {
  const eng::Vec2 switchPx = screenPointOf("Hall/Switch");
  // Proves that the point reaches the switch while nothing covers it. Otherwise the untouched
  // switch below could be the fault of a bad point and not the work of the button.
  ASSERT_EQ(sceneHitAt(switchPx), find("Hall/Switch"));
  eng::UiRect* button = addUi("TestBtn", switchPx, true);
  steps(1);

  log_.clear();
  press(switchPx);
  EXPECT_EQ(clicks, 1) << "clicked on the finger's down";
  release();
  // Still 1 after the release: the click belongs to the down alone, and lifting the finger must
  // not add a second.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(countLines("UI:::TestBtn"), 1);
  EXPECT_FALSE(item("Hall/Switch")->hasFinish);

  // With the button inactive the same screen point falls through to the switch, which shows that
  // only the button had been blocking it.
  button->object()->setActive(false);
  log_.clear();
  tap(switchPx);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(item("Hall/Switch")->hasFinish);
  // An absent save becomes an empty string and fails the comparison cleanly. Only the first entry
  // is checked, the one the switch sets to 1.
  EXPECT_EQ(store_.getString("finishStepArr90").value_or("").substr(0, 2), "1|");
  EXPECT_EQ(countLines("90:Hit Object::Switch"), 1);
}

TEST_F(KestTouchManagerTest, OnlyADragFromEmptySpaceTurnsTheCamera) {
  const eng::Vec2 empty = emptyPoint();
  addUi("Plain", eng::Vec2(200, 200), false);
  addUi("TestBtn", eng::Vec2(400, 200), true);
  struct Case {
    const char* name;
    bool onUi;  // else empty space
    const char* element;
    bool turns;
    int clicks;
  };
  const Case cases[] = {
      {"empty space", false, nullptr, true, 0},
      {"plain image", true, "UI/Plain", false, 0},
      {"button", true, "UI/TestBtn", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    const eng::Vec2 from = c.onUi ? centreOf(c.element) : empty;
    // Read again for every case, since the first case leaves the camera turned.
    const float y0 = rig()->y, x0 = rig()->x;
    press(from);
    EXPECT_EQ(touch()->isOnUI, c.onUi);
    // Four moves of 40 pixels across and 10 along the other axis, so the finger ends 160 pixels
    // from where it went down.
    for (int i = 1; i <= 4; ++i) moveTo(from + eng::Vec2(40.0f * i, 10.0f * i));
    release();
    EXPECT_EQ(rig()->y != y0 || rig()->x != x0, c.turns);
    if (c.turns) {
      // Only the horizontal travel counts for y: -0.75 * 0.2 * 160 = -24, which is -6 for each of
      // the four moves.
      EXPECT_NEAR(rig()->y - y0, -0.75f * 0.2f * 160, 1e-3);
    }
    EXPECT_EQ(clicks, c.clicks);
    // Gives the camera time to come to rest before the next case takes its starting angles.
    steps(60);
  }
}

TEST_F(KestTouchManagerTest, ADragWithAPopUpOpenTurnsThePopUp) {
  // Close-ups are opened by object name, "pop0", whereas the part lookup below uses the part id,
  // "pop_0".
  rm()->ShowToolWin("pop0");
  steps(1);
  // The dispatch casts its rays through `cam`, so the swap to the close-ups' camera is what makes
  // their items reachable.
  EXPECT_EQ(touch()->cam.get(), touch()->popCam.get());
  EXPECT_TRUE(touch()->popCam->enabled());
  auto* pop = dynamic_cast<BasePopRoomPart*>(part("pop_0"));
  ASSERT_NE(pop, nullptr);
  const float popY = pop->y, rigX = rig()->x, rigY = rig()->y;
  const eng::Vec2 from = emptyPoint();
  press(from);
  moveTo(from + eng::Vec2(0, 20));
  // Twenty pixels along the vertical lower y by 20 * 17 * the frame time, so the amount of turn
  // depends on the length of a frame.
  EXPECT_NEAR(pop->y, popY - 20 * 17 * vtest::kDt, 1e-3) << "the close-up pitches";
  EXPECT_TRUE(pop->isDrag);
  // Compared exactly: the drag must not reach the rig at all, not even by a rounding error.
  EXPECT_EQ(rig()->x, rigX) << "the camera stays";
  EXPECT_EQ(rig()->y, rigY);
  release();
  EXPECT_FALSE(pop->isDrag) << "the release reaches the close-up";
  steps(120);
  // `isDrag` drops with the release, but `isRot` stays up until the smoothing has run out, hence
  // the wait of 120 frames.
  EXPECT_FALSE(pop->isRot) << "and its turn settles";

  // Rays go through the close-ups' camera: the seal in the middle of it can be tapped.
  const eng::Vec2 sealPx = screenPointOf("Pops/pop0/Seal");
  ASSERT_EQ(sceneHitAt(sealPx), find("Pops/pop0/Seal"));
  tap(sealPx);
  EXPECT_TRUE(item("Pops/pop0/Seal")->hasFinish);
}

TEST_F(KestTouchManagerTest, TheBackButtonClosesThePopUpWithoutMovingTheCamera) {
  EXPECT_EQ(find("UI/BackBtn"), nullptr) << "hidden outside close-ups";
  // The pose is kept before the close-up opens, so the checks at the end cover both the opening
  // and the closing.
  const eng::Vec3 rigPos = rig()->object()->position();
  const eng::Quat rigRot = rig()->object()->rotation();
  rm()->ShowToolWin("pop0");
  steps(1);
  ASSERT_NE(find("UI/BackBtn"), nullptr);
  EXPECT_FALSE(touch()->isMain);

  log_.clear();
  tap(centreOf("UI/BackBtn"));
  EXPECT_EQ(countLines("UI:::BackBtn"), 1);
  EXPECT_TRUE(touch()->isMain);
  // Closing has to undo every part of the switch: the dispatch's camera, both enabled flags, the
  // button, the current room and the close-up's own object.
  EXPECT_EQ(touch()->cam.get(), touch()->mainCamera());
  EXPECT_FALSE(touch()->popCam->enabled());
  EXPECT_TRUE(touch()->mainCamera()->enabled());
  EXPECT_EQ(find("UI/BackBtn"), nullptr);
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
  EXPECT_EQ(rm()->curRoom.get(), part("90"));
  EXPECT_FALSE(part("pop_0")->object()->activeSelf());
  EXPECT_FALSE(rig()->isMoving());
  // Half a second of further frames would expose a camera move that was queued by the button and
  // began only later.
  steps(30);
  EXPECT_EQ(rig()->object()->position(), rigPos);
  EXPECT_LT(eng::quatAngle(rig()->object()->rotation(), rigRot), 1e-3);
}

// ---- captures ----

TEST_F(KestTouchManagerTest, ACaptorGetsEveryDragAndTheRelease) {
  auto* rec = addBox<RecordingTouch>("Handle", eng::Vec3(-1.5f, 3.2f, 5));
  const eng::Vec2 px = screenPointOf(rec->object()->position());
  ASSERT_EQ(sceneHitAt(px), rec->object());
  const float y0 = rig()->y;
  press(px);
  EXPECT_TRUE(touch()->hasCapture());
  EXPECT_EQ(touch()->curTouchObj.get(), rec);
  // Fatal on failure, because the finger is dereferenced after the next move.
  ASSERT_TRUE(rec->finger.has_value());
  // A finger that does not move still produces a drag each frame. This frame and the move after it
  // account for the two "drag" entries expected below.
  steps(1);  // held still
  moveTo(px + eng::Vec2(200, 0));
  EXPECT_EQ(rec->finger->screenPosition, px + eng::Vec2(200, 0)) << "the captor's finger is the live one";
  release();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_FALSE(rec->finger.has_value());
  EXPECT_EQ(rig()->y, y0) << "a captured drag does not turn the camera";
  // The release ends the capture but leaves this pointer set, so `curTouchObj` alone does not tell
  // whether a finger is held; `hasCapture` does.
  EXPECT_EQ(touch()->curTouchObj.get(), rec) << "kept until the next finger goes down";
  tap(emptyPoint());
  EXPECT_EQ(touch()->curTouchObj.get(), nullptr);
}

// The finger is built by hand and passed straight to OnFingers, since the press and release
// helpers cannot put both flags into a single call.
TEST_F(KestTouchManagerTest, DownAndUpInOneFrameReachTheCaptorsRelease) {
  auto* rec = addBox<RecordingTouch>("Handle", eng::Vec3(-1.5f, 3.2f, 5));
  eng::Finger f;
  // All three positions agree, so the touch has no movement in it, and the expected calls hold no
  // drag.
  f.screenPosition = f.lastScreenPosition = f.startScreenPosition = screenPointOf(rec->object()->position());
  f.down = f.up = true;
  touch()->OnFingers({f});
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(rec->finger.has_value());
  EXPECT_FALSE(touch()->hasCapture());
}

// A finger held while input goes off: its release will never come, so the captor gets its
// onUp at once; when input is back, that finger reaches nothing until it lifts.
TEST_F(KestTouchManagerTest, ACaptureEndsWhenInputGoesOff) {
  auto* rec = addBox<RecordingTouch>("Handle", eng::Vec3(-1.5f, 3.2f, 5));
  const eng::Vec2 px = screenPointOf(rec->object()->position());
  press(px);
  moveTo(px + eng::Vec2(5, 0));
  input().setOff();
  // The dispatch notices the lost input on its next frame, and that is when the captor receives
  // its early onUp.
  steps(1);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_FALSE(touch()->hasCapture());
  EXPECT_FALSE(rec->finger.has_value());
  steps(3);
  input().setOn();
  const float y0 = rig()->y;
  // The finger stays down and travels to 55, 105 and 155 pixels from the start, far enough to turn
  // the camera if it were mistaken for a new drag.
  for (int i = 1; i <= 3; ++i) moveTo(px + eng::Vec2(5 + 50.0f * i, 0));
  release();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "drag", "up"})) << "no stale drags or second up";
  EXPECT_EQ(rig()->y, y0) << "nor camera turns";
  press(px);
  release();
  // Three calls from the cut-off touch plus "down" and "up" from this one make five. No frame
  // passes with the finger held, so no drag is added.
  EXPECT_EQ(rec->calls.size(), 5u) << "the next touch is dispatched as usual";
}

// The second tap of a double tap flies to the desk; a finger pressed on the bell during the
// flight and lifted after arrival taps nothing.
TEST_F(KestTouchManagerTest, AFingerAlreadyDownWhenInputComesOnMakesNoTap) {
  BaseRoomPart* desk = part("90_0");
  // This first visit only measures where the bell appears on screen from the desk. The point can
  // be used again after the way back, because the second flight ends in the same view.
  rig()->gotoRoomOn(desk);
  waitForInput();
  const eng::Vec2 bellPx = screenPointOf("Hall/Desk/Bell");
  ASSERT_EQ(sceneHitAt(bellPx), find("Hall/Desk/Bell"));
  rig()->goBack();
  waitForInput();
  ASSERT_EQ(rm()->curRoom.get(), part("90"));

  rig()->gotoRoomOn(desk);
  // Two frames in, the camera is still on its way and input is off, so the press that follows
  // lands during the flight.
  steps(2);
  press(bellPx);
  log_.clear();
  // The flight ends with the finger still down. Input comes back on under it, and that must not
  // count as a new down.
  waitForInput();
  steps(2);
  release();
  EXPECT_FALSE(item("Hall/Desk/Bell")->hasFinish);
  EXPECT_EQ(countLines("90:Hit Object::Bell"), 0);

  tap(bellPx);
  EXPECT_TRUE(item("Hall/Desk/Bell")->hasFinish) << "a fresh tap works";
}

TEST_F(KestTouchManagerTest, ACaptorDestroyedMidDragIsLetGo) {
  auto* rec = addBox<RecordingTouch>("Handle", eng::Vec3(-1.5f, 3.2f, 5));
  const eng::Vec2 px = screenPointOf(rec->object()->position());
  press(px);
  // Destroyed while it holds the finger, so the dispatch must notice that its captor is gone
  // before sending the next drag.
  world_->destroy(rec->object());
  const float y0 = rig()->y;
  moveTo(px + eng::Vec2(100, 0));
  release();
  EXPECT_EQ(touch()->curTouchObj.get(), nullptr);
  // A finger whose captor has vanished does not turn into a camera drag for the rest of its
  // travel.
  EXPECT_EQ(rig()->y, y0);
  EXPECT_FALSE(touch()->hasCapture());
}

// ---- held tools ----

// The tool is dragged from the bar (an interface element that captures) and released: over
// a target it is handed over whatever the distance; over the interface or nothing, nothing
// is applied; the bar drops its selection after every release.
TEST_F(KestTouchManagerTest, AReleasedToolGoesToTheTargetUnderTheFinger) {
  auto* bar = world_->createObject("Bar")->addComponent<FakeBar>();
  // The same object is passed twice, once as the component whose lifetime is watched and once as
  // the drag interface.
  HeldToolDrag::setCurrent(bar, bar);
  const eng::Vec2 slotPx(300, 150);
  // The slot keeps the finger, so the release goes through a capture as in a real drag from the
  // bar, and the camera stays out of it.
  auto* slot = addUi("Slot", slotPx, false)->object()->addComponent<RecordingTouch>();
  auto* near = addBox<FakeUseTarget>("Near", eng::Vec3(1.5f, 3.2f, 5));
  auto* far = addBox<FakeUseTarget>("Far", eng::Vec3(0, 4.5f, 25));
  const eng::Vec2 nearPx = screenPointOf(near->object()->position());
  const eng::Vec2 farPx = screenPointOf(far->object()->position());
  ASSERT_EQ(sceneHitAt(nearPx), near->object());
  ASSERT_EQ(sceneHitAt(farPx), far->object());

  // `lastCanUse` and the drop counts are separate on purpose: the hint depends on tool and
  // distance, but the drop is handed over regardless of both.
  struct Case {
    const char* name;
    bool selected;
    int barTool;
    const char* over;  // "near", "far", "button", "empty"
    int nearDrops, farDrops;
    bool lastCanUse;
    int hides;
  };
  // In the second row the bar holds tool 4 and the target takes 3: the hint is false, yet near
  // gets 1 drop. In the third the tools match but the target is too far: again false, and far gets
  // 1 drop.
  const Case cases[] = {
      {"matching, near", true, 3, "near", 1, 0, true, 1},
      {"other tool, near", true, 4, "near", 1, 0, false, 1},  // the target refuses it itself
      {"matching, beyond 20 units", true, 3, "far", 0, 1, false, 1},
      {"over the interface", true, 3, "button", 0, 0, false, 1},
      {"over nothing", true, 3, "empty", 0, 0, false, 1},
      {"no tool selected", false, 3, "near", 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew each time, since the previous release made the bar hide its item and clear the
    // selection.
    bar->selection = c.selected;
    bar->toolId = c.barTool;
    bar->hides = 0;
    bar->canUse.clear();
    near->drops = far->drops = near->taps = 0;
    clicks = 0;
    eng::Vec2 to = nearPx;
    if (std::string(c.over) == "far") to = farPx;
    if (std::string(c.over) == "empty") to = emptyPoint();
    // The button is laid over the near target itself, so a drop that ignored the interface would
    // show up in `near->drops`.
    eng::UiRect* cover = std::string(c.over) == "button" ? addUi("Cover", nearPx, true) : nullptr;

    press(slotPx);
    EXPECT_EQ(touch()->curTouchObj.get(), slot);
    moveTo((slotPx + to) * 0.5f);
    moveTo(to);
    release();
    EXPECT_EQ(near->drops, c.nearDrops);
    EXPECT_EQ(far->drops, c.farDrops);
    EXPECT_EQ(near->taps, 0) << "a drop is not a tap";
    EXPECT_EQ(clicks, 0) << "a drop presses no button";
    if (c.selected) {
      // Fatal on failure, because back() on an empty vector is undefined.
      ASSERT_FALSE(bar->canUse.empty());
      EXPECT_EQ(bar->canUse.back(), c.lastCanUse);
    } else {
      EXPECT_TRUE(bar->canUse.empty());
    }
    EXPECT_EQ(bar->hides, c.hides);
    // The last case releases at this same point, so a cover left behind would shield the near
    // target from it.
    if (cover) world_->destroy(cover->object());
  }
}

TEST_F(KestTouchManagerTest, TheBarIsForgottenWithItsComponent) {
  auto* bar = world_->createObject("Bar")->addComponent<FakeBar>();
  HeldToolDrag::setCurrent(bar, bar);
  // selected() returns the bar only while it reports a selection, so this has to be set for the
  // check before the destruction to mean anything.
  bar->selection = true;
  EXPECT_EQ(HeldToolDrag::selected(), bar);
  world_->destroy(bar->object());
  EXPECT_EQ(HeldToolDrag::current(), nullptr);
  EXPECT_EQ(HeldToolDrag::selected(), nullptr);
}

// ---- swipes ----

TEST_F(KestTouchManagerTest, ASwipeTurnsTheCameraOnlyWithTheMainCamera) {
  const float y0 = rig()->y;
  touch()->onSwipe(eng::Vec2(100, 0));
  // A swipe of 100 lowers y by 15 within the call itself; no frame has to pass.
  EXPECT_NEAR(rig()->y, y0 - 15, 1e-4);
  rm()->ShowToolWin("pop0");
  touch()->onSwipe(eng::Vec2(100, 0));
  // Still y0 - 15 and not y0 - 30: with a close-up open the second swipe is dropped, not saved up
  // for later.
  EXPECT_NEAR(rig()->y, y0 - 15, 1e-4);
}

// ---- small touch components ----

TEST_F(KestTouchManagerTest, ASimpleTouchObjectActsAndKeepsTheFinger) {
  auto* simple = addBox<SimpleTouchObject>("Lever", eng::Vec3(-1.5f, 3.2f, 5));
  int acted = 0;
  simple->action.listeners.push_back([&] { ++acted; });
  const eng::Vec2 px = screenPointOf(simple->object()->position());
  press(px);
  // The action runs on the down; the count staying at 1 after the release shows that lifting the
  // finger does not run it again.
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(touch()->curTouchObj.get(), simple);
  EXPECT_TRUE(touch()->hasCapture());
  release();
  EXPECT_EQ(acted, 1);

  // A scene call naming an operation nobody has is logged and skipped.
  simple->action.calls.push_back({find("Chapter"), "noSuchOperation"});
  log_.clear();
  tap(px);
  // The listener still runs next to the failing scene call, so one bad entry does not stop the
  // rest of the action.
  EXPECT_EQ(acted, 2);
  // Fatal on failure, since the next line reads the first error.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("noSuchOperation"), std::string::npos);
}

TEST_F(KestTouchManagerTest, AClickItemClicksOnReleaseOverTheSameCollider) {
  auto* click = addBox<ClickItem>("Chest", eng::Vec3(-1.5f, 3.2f, 5));
  steps(1);  // started: listening to fingers
  rig()->xSensitivity = rig()->ySensitivity = 0;  // the drags between must not turn the view
  // Hides the fixture's counter of the same name; the lambda below counts into this one.
  int clicks = 0;
  click->onClick.listeners.push_back([&] { ++clicks; });
  const eng::Vec2 on = screenPointOf(click->object()->position());
  const eng::Vec2 off = emptyPoint();
  struct Case {
    const char* name;
    eng::Vec2 down, up;
    int clicks;
  };
  // Both ends of the touch have to meet the collider. The last row matters because the release
  // alone is over the item there, and that is not enough.
  const Case cases[] = {{"tap", on, on, 1}, {"pressed, lifted elsewhere", on, off, 0},
                        {"pressed elsewhere, lifted over it", off, on, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    press(c.down);
    moveTo(c.up);
    release();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(KestTouchManagerTest, AnEventTriggerListenerGetsThePointerEventsOfItsElement) {
  // The pointer events need a dispatcher in the scene; one is added only if the world has none
  // yet.
  if (!world_->findComponent<eng::UiEvents>()) find("UI")->addComponent<eng::UiEvents>();
  eng::SceneObject* label = addUi("Plain", eng::Vec2(200, 200), false)->object();
  EventTriggerListener* listener = EventTriggerListener::Get(label);
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(EventTriggerListener::Get(label), listener) << "one per element";
  std::vector<std::string> events;
  // Builds one callback per event. `events` is held by reference and has to outlive the tap, while
  // the name and the label are copied.
  auto note = [&](const char* what) {
    return [&events, what, label](eng::SceneObject* go) {
      // A callback given some other object adds a suffix, so the plain list compared below also
      // proves which object was passed.
      events.push_back(std::string(what) + (go == label ? "" : " (wrong object)"));
    };
  };
  listener->onEnter = note("enter");
  listener->onDown = note("down");
  listener->onUp = note("up");
  listener->onClick = note("click");
  listener->onExit = note("exit");
  tap(eng::Vec2(200, 200));
  // One tap gives all five in this order: the click follows the up, and the exit comes last, when
  // the finger has gone.
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

}  // namespace
