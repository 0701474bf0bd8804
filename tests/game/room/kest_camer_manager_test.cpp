// The camera rig on the workshop: move times and the zoom sound, drag turns and their
// limits, flights between parts, going back, the back view, jumps and scripted moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/room/workshop_world.h"

namespace {

using workshop::readPitch;
using workshop::readYaw;

// The rig object is the pivot and the camera hangs on it, drawn back along local z. `x` and `y`
// are the target pitch and yaw, and `currentX` and `currentY` follow them with damping. A move
// switches input off and gives it back on arrival, so the tests use input as the sign that a move
// has ended.
class KestCamerManagerTest : public workshop::WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    startChapter();
  }
  eng::SceneObject* rigObject() const { return rig()->object(); }
  // The camera's world position, which differs from the pivot's wherever a part has a look-at
  // distance: 2 units at the desk, none in the hall.
  eng::Vec3 cameraPosition() const { return rig()->camTransform->position(); }
};

// ---- move times ----

TEST_F(KestCamerManagerTest, MoveTimeFollowsTheDistanceWithAMinimumAndZoomsOnlyWhenLong) {
  struct Case {
    float distance;
    float seconds;
    bool zoom;
  };
  // The camera covers 28 units a second but takes at least 0.25 s. The last row, 15.4 / 28 = 0.55
  // s, lies just over the 0.5 s that must be exceeded for the zoom sound.
  const Case cases[] = {
      {56, 2.0f, true},    // 56 / 28
      {3, 0.25f, false},   // 3 / 28 is below the shortest move
      {0, 0.25f, false},   // already there
      {14, 0.5f, false},   // exactly 0.5 s: no zoom
      {15.4f, 0.55f, true},
  };
  BaseRoomPart* box = part("90_0_1");
  box->lookAtDistance = 0;  // the camera ends on the pivot: the distance is the pivot's
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " units");
    const eng::Vec3 from = cameraPosition();
    // The pivot is placed relative to where the camera stands now, so each row gets its exact
    // distance although the row before has moved the rig.
    box->object()->setPosition(from + eng::Vec3(0, 0, c.distance));
    // The counter runs on through all rows, so the difference is compared and not the total.
    const int zoomsBefore = zooms_;
    rig()->gotoRoomOn(box);
    EXPECT_NEAR(rig()->lastMoveTime, c.seconds, 1e-4);
    EXPECT_EQ(zooms_ - zoomsBefore, c.zoom ? 1 : 0);
    EXPECT_FALSE(input().isOn());
    const int frames = framesUntilInput();
    EXPECT_NEAR(frames, c.seconds * 60, 2) << "the move takes its time in frames of game time";
    EXPECT_EQ(rigObject()->position(), box->object()->position()) << "it ends exactly on the pivot";
    EXPECT_EQ(rm()->curRoom.get(), box);
  }
}

// ---- drags ----

TEST_F(KestCamerManagerTest, DragSignsAndScaleDependOnTheLayer) {
  // `dPitch` comes from the vertical part of the drag and `dYaw` from the horizontal one. In the
  // hall 100 pixels x 0.15 give 15 degrees; deeper, 100 x 0.2 give 20 with the opposite sign.
  struct Case {
    const char* id;
    eng::Vec2 delta;
    float dPitch, dYaw;
  };
  const Case cases[] = {
      {"90", {100, 0}, 0, -15},    // first layer: 0.75 x 0.2, inverted
      {"90", {-100, 0}, 0, 15},
      {"90", {0, 50}, 7.5f, 0},
      {"90_0", {100, 0}, 0, 20},   // deeper: 0.2, the other way round
      {"90_0", {-100, 0}, 0, -20},
      {"90_0", {0, 50}, -10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " drag " + std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
    enterNow(c.id);
    EXPECT_EQ(rig()->isFirstLayer, std::string(c.id) == "90");
    // `x` and `y` name the axes of rotation, not those of the screen: a sideways drag changes `y`.
    // The targets move at once, while the rig object needs the frames below to catch up.
    const float x0 = rig()->x, y0 = rig()->y;
    const eng::Vec2 from = emptyPoint();
    press(from);
    moveTo(from + c.delta);
    EXPECT_NEAR(rig()->x - x0, c.dPitch, 1e-4);
    EXPECT_NEAR(rig()->y - y0, c.dYaw, 1e-4);
    release();
    steps(120);
    EXPECT_NEAR(readPitch(rigObject()), x0 + c.dPitch, 0.01) << "the view follows the drag";
    EXPECT_NEAR(readYaw(rigObject()), y0 + c.dYaw, 0.01);
  }
}

// A target beyond a part's limits is clamped before the damping: the view stops there. The
// shelf (yaw 350) checks the 220 wrap of the read-back.
TEST_F(KestCamerManagerTest, DragsStopAtThePartsLimits) {
  // The hall allows pitch 0 to 40 and yaw -45 to 45, the desk pitch 20 to 60 with the same yaw,
  // and the shelf yaw -55 to 35 around its -10. A drag of 1000 pixels asks for 150 or 200 degrees,
  // so each row ends at a limit.
  struct Case {
    const char* id;
    eng::Vec2 delta;
    float pitch, yaw;  // where the view comes to rest
  };
  const Case cases[] = {
      {"90", {1000, 0}, 20, -45},  {"90", {-1000, 0}, 20, 45},   {"90", {0, 1000}, 40, 0},
      {"90", {0, -1000}, 0, 0},    {"90_0", {1000, 0}, 40, 45},  {"90_0", {-1000, 0}, 40, -45},
      {"90_0", {0, 1000}, 20, 0},  {"90_0", {0, -1000}, 60, 0},  {"90_1", {1000, 0}, 20, 35},
      {"90_1", {-1000, 0}, 20, -55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " drag " + std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
    enterNow(c.id);
    drag(emptyPoint(), c.delta);
    // Compared before further frames run. If the clamping were left to the view, the target would
    // stay far outside and a drag back would seem dead until it had returned.
    EXPECT_FLOAT_EQ(rig()->x, c.pitch) << "the target itself is clamped";
    EXPECT_FLOAT_EQ(rig()->y, c.yaw);
    steps(120);
    EXPECT_NEAR(rig()->currentX, c.pitch, 0.01);
    EXPECT_NEAR(rig()->currentY, c.yaw, 0.01);
    EXPECT_NEAR(readPitch(rigObject()), c.pitch, 0.01);
    EXPECT_NEAR(readYaw(rigObject()), c.yaw, 0.01);
  }
}

// ---- flights ----

TEST_F(KestCamerManagerTest, ADoubleTapFliesToThePartWithInputOffUntilArrival) {
  BaseRoomPart* desk = part("90_0");
  // Set before the flight, since the rig takes over the part's two values on its way there; they
  // are compared at the end of the test.
  desk->dofStart = 3;
  desk->dofEnd = 7;
  const eng::Vec2 deskPx = screenPointOf(desk->object()->position());
  ASSERT_EQ(sceneHitAt(deskPx), desk->object());

  tap(deskPx);
  EXPECT_TRUE(input().isOn()) << "one tap stays";
  press(deskPx);
  EXPECT_FALSE(input().isOn()) << "the second tap starts the flight";
  EXPECT_TRUE(rig()->isMoving());
  // The two managers disagree during a flight: the rig already names its destination, while the
  // room manager keeps the part that was left until the arrival.
  EXPECT_EQ(rig()->curRoom.get(), desk);
  EXPECT_EQ(rm()->curRoom.get(), part("90")) << "the room manager changes part on arrival";
  EXPECT_FALSE(part("90_0")->enabled()) << "the hall was turned off";
  release();

  // Mid-flight a drag does nothing and the damping is frozen; the flight moves the rig.
  const float x = rig()->x, y = rig()->y, cx = rig()->currentX, cy = rig()->currentY;
  const eng::Vec3 before = rigObject()->position();
  const eng::Vec2 p = emptyPoint();
  press(p);
  moveTo(p + eng::Vec2(300, 200));
  release();
  EXPECT_EQ(rig()->x, x);
  EXPECT_EQ(rig()->y, y);
  EXPECT_EQ(rig()->currentX, cx);
  EXPECT_EQ(rig()->currentY, cy);
  EXPECT_NE(rigObject()->position(), before);

  // The 4 are the frames already spent since the second press: its release, then the press, move
  // and release of the ignored drag.
  const int frames = framesUntilInput() + 4;  // frames since the second press
  EXPECT_NEAR(frames, rig()->lastMoveTime * 60, 2);
  EXPECT_TRUE(input().isOn());
  EXPECT_FALSE(rig()->isMoving());
  EXPECT_EQ(rm()->curRoom.get(), desk);
  EXPECT_FALSE(rig()->isFirstLayer);
  EXPECT_TRUE(item("Hall/Desk/Bell")->enabled());
  EXPECT_EQ(rigObject()->position(), desk->object()->position());
  EXPECT_EQ(rig()->camTransform->localPosition(), eng::Vec3(0, 0, -2));
  // Looking from the hall's centre at the desk gives a pitch of about 15, below its limit 20.
  EXPECT_NEAR(readPitch(rigObject()), 20, 1e-3);
  EXPECT_NEAR(readYaw(rigObject()), 0, 1e-3);
  // The target agrees with the clamped view on arrival. If it still held the old value, the
  // damping would turn the camera away again once input is on.
  EXPECT_NEAR(rig()->x, 20, 1e-3);
  EXPECT_EQ(rig()->dofStart, 3);
  EXPECT_EQ(rig()->dofEnd, 7);
}

TEST_F(KestCamerManagerTest, GoToPartByIndex) {
  // An index outside the part's go-to list must return before input is switched off, because no
  // arrival would follow to switch it on again.
  rig()->gotoRoomOn(5);
  EXPECT_TRUE(input().isOn()) << "no such go-to part: nothing happens";
  EXPECT_FALSE(rig()->isMoving());
  rig()->gotoRoomOn(0);
  EXPECT_FALSE(input().isOn());
  waitForInput();
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
}

// Orientations near the 220 wrap (yaw 200 and 230, read as 200 and -130) are 30 degrees
// apart: the flight turns through those 30 degrees, not the other 330.
TEST_F(KestCamerManagerTest, FlightsTurnTheShortWay) {
  BaseRoomPart* box = part("90_0_1");
  box->lockPitch = box->lockYaw = false;  // the view is kept as it arrives
  eng::SceneObject* view = world_->createObject("View");
  view->setEulerAngles(eng::Vec3(0, -130, 0));  // as a clamped, wrapped read-back builds it
  rigObject()->setLocalEulerAngles(eng::Vec3(0, 200, 0));
  rig()->updateCam();
  rig()->gotoRoomOn(box, view, 1.0f);
  // The extremes start at the opposite ends and close in on the yaws seen. The short way stays
  // within 200 to 230; the long way would pass through 0 and break one of the bounds.
  float lo = 360, hi = 0;
  for (int i = 0; i < 70 && !input().isOn(); ++i) {
    steps(1);
    const float yaw = rigObject()->eulerAngles().y;
    lo = std::min(lo, yaw);
    hi = std::max(hi, yaw);
  }
  EXPECT_TRUE(input().isOn());
  EXPECT_GT(lo, 199.9f);
  EXPECT_LT(hi, 230.1f);
  // Orientations are compared by angle because -130 and 230 are different numbers for the same
  // yaw.
  EXPECT_NEAR(eng::quatAngle(rigObject()->rotation(), view->rotation()), 0, 1e-3);
}

// ---- back ----

TEST_F(KestCamerManagerTest, BackGoesUpTheTreeKeepingTheViewWithinTheParentsLimits) {
  // The desk allows yaw up to 20 only.
  BaseRoomPart* desk = part("90_0");
  desk->yawMax = 20;
  desk->resetRot();
  // In the drawer (pitch 40 on entry), looking up and to the right: pitch 55, yaw 30.
  enterNow("90_0_0");
  // The drawer is a deeper part, so the scale is 0.2: 150 pixels give yaw 30, and -75 pixels give
  // pitch 40 + 15 = 55.
  drag(emptyPoint(), eng::Vec2(150, -75));
  steps(120);
  ASSERT_NEAR(readPitch(rigObject()), 55, 0.01);
  ASSERT_NEAR(readYaw(rigObject()), 30, 0.01);

  log_.clear();
  rig()->goBack();
  EXPECT_EQ(countLines("curRoom.canBack:True:::Drawer"), 1);
  EXPECT_EQ(countLines("3333333"), 1);
  EXPECT_FALSE(input().isOn());
  waitForInput();
  EXPECT_EQ(rm()->curRoom.get(), desk);
  EXPECT_EQ(rigObject()->position(), desk->object()->position());
  // Pitch 55 lies within the desk's 20 to 60 and is kept, while yaw 30 is cut to the limit of 20
  // set above.
  EXPECT_NEAR(readPitch(rigObject()), 55, 0.01) << "the view direction is kept";
  EXPECT_NEAR(readYaw(rigObject()), 20, 0.01) << "within the desk's yaw limit";
  steps(30);
  EXPECT_NEAR(readYaw(rigObject()), 20, 0.01);

  // The initial room is entered facing its own way.
  rig()->goBack();
  waitForInput();
  EXPECT_EQ(rm()->curRoom.get(), part("90"));
  EXPECT_TRUE(rig()->isFirstLayer);
  // Going back gives pitch 0 here, whereas a jump into the same room gives 20, the middle of its
  // limits. The two ways in set the view differently.
  EXPECT_NEAR(readPitch(rigObject()), 0, 0.01);
  EXPECT_NEAR(readYaw(rigObject()), 0, 0.01);
  EXPECT_EQ(rigObject()->position(), part("90")->object()->position());
  EXPECT_EQ(rig()->camTransform->localPosition(), eng::Vec3(0.0f));
}

TEST_F(KestCamerManagerTest, BackDoesNothingWhereItIsNotAllowed) {
  // Each row closes off one of the conditions for going back and leaves the others open, so a row
  // fails for its own reason.
  struct Case {
    const char* name;
    const char* id;
    bool partCanBack, controllerCanBack;
  };
  const Case cases[] = {
      {"initial room", "90", true, true},
      {"part without back", "90_0", false, true},
      {"controller closed", "90_0", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterNow(c.id);
    part(c.id)->canBack = c.partCanBack;
    gm()->canBack = c.controllerCanBack;
    const eng::Vec3 pos = rigObject()->position();
    rig()->goBack();
    EXPECT_TRUE(input().isOn());
    EXPECT_FALSE(rig()->isMoving());
    steps(30);
    EXPECT_EQ(rm()->curRoom.get(), part(c.id));
    EXPECT_EQ(rigObject()->position(), pos);
    // The same world serves all rows, so both flags are put back before the next one.
    part(c.id)->canBack = true;
    gm()->canBack = true;
  }
}

TEST_F(KestCamerManagerTest, BackClosesAnOpenPopUpFirstWithoutMovingTheCamera) {
  enterNow("90_0");
  // The window is asked for as "pop0", while its part has the id "pop_0"; the two names are not
  // interchangeable.
  rm()->ShowToolWin("pop0");
  steps(1);
  EXPECT_FALSE(touch()->isMain);
  EXPECT_TRUE(find("UI/BackBtn") != nullptr) << "the back button shows with the close-up";
  const eng::Vec3 pos = rigObject()->position();
  const eng::Quat rot = rigObject()->rotation();
  log_.clear();
  rig()->goBack();
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
  EXPECT_FALSE(part("pop_0")->object()->activeSelf());
  EXPECT_TRUE(touch()->isMain);
  EXPECT_EQ(touch()->cam.get(), touch()->mainCamera());
  EXPECT_EQ(find("UI/BackBtn"), nullptr) << "hidden again";
  EXPECT_TRUE(input().isOn());
  EXPECT_FALSE(rig()->isMoving());
  // This line is logged when the rig goes up from a part, as from the drawer above. Its absence
  // shows that closing the close-up used up the call.
  EXPECT_EQ(countLines("3333333"), 0);
  steps(30);
  EXPECT_EQ(rigObject()->position(), pos);
  EXPECT_LT(eng::quatAngle(rigObject()->rotation(), rot), 1e-3);
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
}

// The shelf has a back view: the rig first turns to it where it stands (0.55 s), then flies
// up to the hall keeping that view.
TEST_F(KestCamerManagerTest, BackFromAPartWithABackViewTurnsFirst) {
  enterNow("90_1");
  eng::SceneObject* backView = find("Hall/Shelf/BackView");
  ASSERT_NE(backView, nullptr);
  ASSERT_NEAR(readYaw(backView), 30, 1e-3) << "local yaw 40 on the shelf's 350";
  const eng::Vec3 shelfPos = rigObject()->position();
  log_.clear();
  rig()->goBack();
  EXPECT_EQ(countLines("4444444:Shelf"), 1);
  EXPECT_FALSE(input().isOn());
  EXPECT_TRUE(rig()->isMoving());
  // 32 frames are 0.533 s, the last whole frame before the turn's 0.55 s is over, so the rig must
  // not have left the shelf yet.
  steps(32);
  EXPECT_EQ(rigObject()->position(), shelfPos) << "turning in place";
  EXPECT_EQ(rm()->curRoom.get(), part("90_1"));
  steps(1);  // 0.55 s: the turn is done and the flight begins
  EXPECT_LT(eng::quatAngle(rigObject()->rotation(), backView->rotation()), 0.01f);
  waitForInput();
  EXPECT_EQ(rm()->curRoom.get(), part("90"));
  EXPECT_EQ(rigObject()->position(), part("90")->object()->position());
  // The back view's pitch 10 and yaw 30 both lie within the hall's limits, so they arrive
  // unclamped. A plain return to the hall ends at 0 and 0 instead.
  EXPECT_NEAR(readPitch(rigObject()), 10, 1e-3);
  EXPECT_NEAR(readYaw(rigObject()), 30, 1e-3);
  EXPECT_NEAR(rig()->y, 30, 1e-3);
}

// ---- jumps ----

TEST_F(KestCamerManagerTest, GotoRoomOnNowJumpsAndEntersThePart) {
  struct Case {
    const char* id;
    const char* lookAt;  // optional lookAtPoint
    float pitch, yaw, distance;
  };
  const Case cases[] = {
      {"90_0", nullptr, 40, 0, 2},   // pitch in the middle of 20..60
      {"90_1", nullptr, 20, -10, 2}, // yaw 350 reads -10
      {"90", nullptr, 20, 0, 0},     // the initial room, from its centre
      {"90_1", "Hall/Shelf/BackView", 10, 30, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BaseRoomPart* p = part(c.id);
    // The look-at point stays set on the part, so the row that uses it comes after the shelf's
    // plain row, which needs the middle of the limits.
    if (c.lookAt) p->lookAtPoint = find(c.lookAt);
    log_.clear();
    rig()->gotoRoomOnNow(p);
    EXPECT_EQ(countLines("gotoRoomOnNow:" + p->object()->name()), 1);
    EXPECT_TRUE(input().isOn());
    // No frame has run since the call: a jump changes the room, the pivot and the camera distance
    // before it returns.
    EXPECT_EQ(rm()->curRoom.get(), p);
    EXPECT_EQ(rigObject()->position(), p->object()->position());
    EXPECT_EQ(rig()->camTransform->localPosition(), eng::Vec3(0, 0, -c.distance));
    EXPECT_EQ(rig()->isFirstLayer, p == rm()->initRoom.get());
    EXPECT_NEAR(rig()->x, c.pitch, 1e-3);
    EXPECT_NEAR(rig()->y, c.yaw, 1e-3);
    // These frames let the damping act. The view would drift here if the target and the
    // orientation had been set to different angles.
    steps(10);
    EXPECT_NEAR(readPitch(rigObject()), c.pitch, 1e-3) << "the view stays put";
    EXPECT_NEAR(readYaw(rigObject()), c.yaw, 1e-3);
  }
}

// ---- hint turns ----

TEST_F(KestCamerManagerTest, AHintTurnsWithInputOffAndEndsByItself) {
  input().setOff();
  const float y0 = rig()->y;
  for (int i = 0; i < 6; ++i) {
    // The hint has its own scale and sign: -25 x 0.2 = -5 degrees a call even in the hall, where a
    // drag of the same size would turn by +3.75. Six calls make -30, within the hall's limit of
    // -45.
    rig()->Rotate(eng::Vec2(-25, 0), true);
    steps(1);
  }
  EXPECT_NEAR(rig()->y, y0 - 30, 1e-4) << "5 degrees per call";
  EXPECT_LT(readYaw(rigObject()), y0 - 1) << "the view turns although input is off";
  EXPECT_TRUE(rig()->isTipForRot);
  steps(120);
  EXPECT_FALSE(rig()->isTipForRot) << "cleared once the turn has settled";
  EXPECT_NEAR(readYaw(rigObject()), y0 - 30, 0.01);

  rig()->y += 10;  // with input off and no hint the rig holds still
  steps(30);
  EXPECT_NEAR(readYaw(rigObject()), y0 - 30, 0.01);
  input().setOn();
  steps(120);
  // The change of 10 was kept while the rig stood still and is carried out once input returns: -30
  // + 10 = -20 from the start.
  EXPECT_NEAR(readYaw(rigObject()), y0 - 20, 0.01);

  rig()->Rotate(eng::Vec2(-25, 0), true);
  rig()->endTipRot();
  EXPECT_FALSE(rig()->isTipForRot);
  rig()->Rotate(eng::Vec2(-25, 0), true);
  // A drag of zero length turns nothing, so the flag can be cleared by the call alone and not by
  // any movement.
  rig()->dragRotate(eng::Vec2(0.0f));
  EXPECT_FALSE(rig()->isTipForRot) << "a drag ends it too";
}

// A hint turn still flagged when a move starts does not pin the rig: the flight turns.
TEST_F(KestCamerManagerTest, AMoveEndsAHintTurn) {
  rig()->Rotate(eng::Vec2(-25, 0), true);
  rig()->updateCam();
  BaseRoomPart* shelf = part("90_1");
  rig()->gotoRoomOn(shelf);
  EXPECT_FALSE(rig()->isTipForRot);
  const eng::Quat start = rigObject()->rotation();
  // `tar` holds the final orientation as soon as the move has started, so the end of the flight
  // can be read before a frame has run.
  const eng::Quat end = rig()->tar->rotation();
  // The turn has to be clearly larger than the two 1-degree margins below, or the halfway checks
  // would prove nothing.
  ASSERT_GT(eng::quatAngle(start, end), 5.0f);
  // Seconds x 30 is half the flight at 60 frames a second.
  steps(static_cast<int>(rig()->lastMoveTime * 30));
  EXPECT_GT(eng::quatAngle(rigObject()->rotation(), start), 1.0f) << "halfway round";
  EXPECT_GT(eng::quatAngle(rigObject()->rotation(), end), 1.0f);
  waitForInput();
  EXPECT_LT(eng::quatAngle(rigObject()->rotation(), end), 1e-3f);
}

// ---- scripted moves ----

TEST_F(KestCamerManagerTest, ScriptedTurnGoesTheShortWayAndCallsBack) {
  enterNow("90_0");
  rigObject()->setLocalEulerAngles(eng::Vec3(0, 230, 0));
  rig()->updateCam();
  eng::SceneObject* view = world_->createObject("View");
  view->setEulerAngles(eng::Vec3(0, 200, 0));
  int called = 0;
  rig()->updateRotByTrans(view, [&] { ++called; }, 0.5f);
  EXPECT_FALSE(input().isOn());
  float lo = 360, hi = 0;
  // 29 of the 30 frames that 0.5 s takes, so the callback must not have run yet. It is counted
  // again after input returns, to catch a second call.
  for (int i = 0; i < 29; ++i) {
    steps(1);
    const float yaw = rigObject()->eulerAngles().y;
    lo = std::min(lo, yaw);
    hi = std::max(hi, yaw);
  }
  EXPECT_GT(lo, 199.9f) << "30 degrees down, not 330 up";
  EXPECT_LT(hi, 230.1f);
  EXPECT_EQ(called, 0);
  waitForInput();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
  // A scripted turn changes the direction alone: the room and the pivot are those of the desk, as
  // before.
  EXPECT_EQ(rigObject()->position(), part("90_0")->object()->position());
}

TEST_F(KestCamerManagerTest, ScriptedFlightCarriesTheCameraThenEntersThePart) {
  eng::SceneObject* spot = world_->createObject("Spot");
  spot->setPosition(eng::Vec3(1, 2, -1));
  spot->setEulerAngles(eng::Vec3(0, 90, 0));
  // It is the camera that is brought to the spot, not the pivot. Afterwards the given part is
  // entered, which puts the pivot on the desk and the camera 2 units behind it.
  rig()->updateByTrans(spot, 0.5f, part("90_0"));
  EXPECT_FALSE(input().isOn());
  // The smallest distance is kept over all frames because the camera does not stay: the flight
  // ends after about 30 of the 40 frames and entering the desk moves it away again.
  float closest = 1e9f;
  for (int i = 0; i < 40; ++i) {
    steps(1);
    closest = std::min(closest, glm::distance(cameraPosition(), spot->position()));
  }
  EXPECT_LT(closest, 0.05f) << "the camera reached the spot";
  waitForInput();
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
  EXPECT_EQ(rigObject()->position(), part("90_0")->object()->position());
  EXPECT_EQ(rig()->camTransform->localPosition(), eng::Vec3(0, 0, -2));
}

TEST_F(KestCamerManagerTest, AJumpStopsARunningFlight) {
  rig()->gotoRoomOn(part("90_1"));
  // The shortest move lasts 0.25 s, or 15 frames, so after 3 the flight is certainly still under
  // way.
  steps(3);
  rig()->gotoRoomOnNow(part("90_0"));
  // A full second for anything left of the shelf flight to show itself, by moving the rig or by
  // entering the shelf late.
  steps(60);
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
  EXPECT_EQ(rigObject()->position(), part("90_0")->object()->position());
  // The flight had switched input off and its arrival will not come, so the jump has to switch it
  // on again.
  EXPECT_TRUE(input().isOn());
}

}  // namespace
