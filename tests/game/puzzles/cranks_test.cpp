// The one-way cranks through the real finger path on the crank room (crank_world.h), each
// turned by circling the headless scripted finger around the screen point of the part it
// turns: one direction counted, the stop at the start and its knock, no snap on release,
// the count kept between presses, gear ratios, the totals that complete each crank, and the
// clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/bashou_action027.h"
#include "game/puzzles/bashou_action10.h"
#include "game/puzzles/fatiao_action00.h"
#include "game/puzzles/key_rot_action14.h"
#include "tests/game/puzzles/crank_world.h"

namespace {

using cranks::kHandle;
using cranks::kHit;
using cranks::kKey;
using cranks::kLever;
using cranks::kSeg0;
using cranks::kSeg1;
using cranks::kSeg7;
using cranks::kSpring;
using eng::Vec3;

using CrankTest = cranks::CrankWorld;

// ---- one direction counted ----

TEST_F(CrankTest, AWindingSpringCountsOnlyItsClockwiseTurnsAndCompletesJustAfterTheThird) {
  struct Case {
    const char* what;
    bool pressForEachTurn;  // released and pressed again between the turns
  };
  for (const Case& c : {Case{"in one hold", false}, Case{"a press for each turn", true}}) {
    SCOPED_TRACE(c.what);
    reload();
    OneWayCrank* s = crank(kSpring);
    ASSERT_NE(dynamic_cast<FatiaoAction00*>(s), nullptr);
    auto next = [&](float atDeg) {
      if (!c.pressForEachTurn) return;
      release();
      grab(s, atDeg);
    };
    grab(s);
    turn(-720);
    EXPECT_NEAR(s->curRotDis, -720, 1e-2);
    next(90);
    turn(360);
    EXPECT_NEAR(s->rotDis, -720, 1e-2) << "a counter-clockwise turn is ignored, not subtracted";
    EXPECT_NEAR(s->curRotDis, -720, 1e-2);
    EXPECT_NEAR(turnedOf(kSpring), 0, 0.05) << "two whole turns, and no turning back";
    next(180);
    turn(-355);
    EXPECT_FALSE(s->hasFinish) << "not before the third clockwise turn";
    turn(-10, 1, [&] { return s->hasFinish; });
    EXPECT_TRUE(s->hasFinish);
    EXPECT_LT(s->curRotDis, -1080);
    EXPECT_GT(s->curRotDis, -1081.01) << "in the first frame past three turns";
    EXPECT_EQ(savedSteps(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(count(kSeg1), 72) << "a click every 15 degrees, none for the ignored turn";
    EXPECT_FALSE(s->isDrag) << "it lets go of the finger";
    const float done = s->curRotDis;
    turn(-90);
    EXPECT_EQ(s->curRotDis, done) << "a finished spring turns no more under the held finger";
    release();
    EXPECT_NE(sceneHitAt(fingerAt(angle_)), s->object()) << "its touch target is off";
  }
}

struct StopCase {
  const char* what;
  const char* path;
  float sense;  // the counted direction: -1 clockwise, +1 counter-clockwise
  const char* turned;  // the part that shows the turn
};

TEST_F(CrankTest, AHandleTurnsBackToItsStartAtMostAndKnocksOnceThere) {
  const StopCase cases[] = {{"the handle with gears", kHandle, -1, kHandle}, {"the lever", kLever, +1, "Hall/Ruyi"}};
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    OneWayCrank* h = crank(c.path);
    grab(h);
    turn(-c.sense * 40);
    EXPECT_EQ(h->rotDis, 0);
    EXPECT_EQ(h->curRotDis, 0) << "pushed the wrong way from its start it does not move";
    EXPECT_NEAR(turnedOf(c.turned), 0, 1e-3);
    EXPECT_TRUE(sounds_.empty()) << "and makes no sound";

    turn(c.sense * 30);
    EXPECT_NEAR(h->curRotDis, c.sense * 30, 1e-2) << "the counted way it follows at once";
    turn(-c.sense * 60);
    EXPECT_EQ(h->curRotDis, 0) << "it stops on its start";
    EXPECT_NEAR(turnedOf(c.turned), 0, 0.05);
    EXPECT_EQ(count(kHit), 1);
    turn(-c.sense * 45);
    EXPECT_EQ(h->curRotDis, 0);
    EXPECT_EQ(count(kHit), 1) << "pushing on at the start knocks no more";
    turn(c.sense * 20);
    EXPECT_NEAR(h->curRotDis, c.sense * 20, 1e-2) << "the push against the stop is not banked";
    EXPECT_EQ(count(kHit), 1);
    release();
  }
}

// ---- released where it stands ----

TEST_F(CrankTest, AKeyReleasedPartWayStaysThereAndTheNextPressTurnsItOn) {
  struct Case {
    const char* what;
    float dampening;
  };
  for (const Case& c : {Case{"no smoothing", -1}, Case{"Dampening 10: where it shows at the release", 10}}) {
    SCOPED_TRACE(c.what);
    reload();
    OneWayCrank* k = crank(kKey);
    k->Dampening = c.dampening;
    grab(k);
    turn(-200, 10);
    release();
    const float shown = k->curRotDis;
    if (c.dampening < 0) {
      EXPECT_NEAR(shown, -200, 1e-2);
    } else {
      EXPECT_GT(shown, -199) << "the smoothed key lags behind the finger";
      EXPECT_LT(shown, -100);
    }
    steps(60);
    EXPECT_EQ(k->curRotDis, shown) << "no snap, no glide, no catching up after the release";
    EXPECT_NEAR(turnedOf(kKey), eng::wrap180(shown), 0.05);

    grab(k, 90);  // pressed again somewhere else on the key
    EXPECT_EQ(k->rotDis, shown) << "the count goes on from where it shows";
    turn(-100, 10);
    steps(120);  // held still while a smoothed key catches up
    EXPECT_NEAR(k->curRotDis, shown - 100, 1e-2);
    EXPECT_NEAR(turnedOf(kKey), eng::wrap180(shown - 100), 0.05);
    EXPECT_FALSE(k->hasFinish);
    release();
  }
}

// ---- the gears ----

TEST_F(CrankTest, GearsTurnWithTheHandleByTheirRatiosAboutTheirOwnAxis) {
  OneWayCrank* h = crank(kHandle);
  grab(h);
  turn(-50);
  EXPECT_NEAR(turnedOf(kHandle), -50, 0.05);
  EXPECT_NEAR(turnedOf("Hall/GearA", Vec3(0, 0, 1)), 100, 0.05) << "ratio -2: twice as far, the other way";
  EXPECT_NEAR(turnedOf("Hall/GearB", Vec3(0, 0, 1)), -150, 0.05) << "ratio 3";
  EXPECT_NEAR(turnedOf("Hall/GearA", Vec3(0, 1, 0)), 0, 0.05) << "about connDir only";
  turn(80);  // back past the start
  EXPECT_EQ(h->curRotDis, 0);
  EXPECT_NEAR(turnedOf("Hall/GearA", Vec3(0, 0, 1)), 0, 0.05) << "the gears come back with the handle";
  EXPECT_NEAR(turnedOf("Hall/GearB", Vec3(0, 0, 1)), 0, 0.05);
  release();
}

// ---- completion ----

struct PassCase {
  const char* what;
  const char* path;
  float pass;  // the total angle that completes it
  int step;
  const char* turned;
  int passData = 0;  // the lever's passData, set before the turn when not 0
};

// Each crank completes just past the total angle it tells (totalAngle), and not before.
TEST_F(CrankTest, EachCrankCompletesOncePastItsTotalAngle) {
  const PassCase cases[] = {
      {"the spring: below -1080", kSpring, -1080, 0, kSpring},
      {"the key: below -360", kKey, -360, 1, kKey},
      {"the handle: below -1080", kHandle, -1080, 2, kHandle},
      {"the lever: 360 counter-clockwise around its Ruyi", kLever, 360, 3, "Hall/Ruyi"},
      {"the lever with passData 720", kLever, 720, 3, "Hall/Ruyi", 720},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    OneWayCrank* k = crank(c.path);
    if (c.passData != 0) static_cast<BashouAction10*>(k)->passData = c.passData;
    EXPECT_EQ(k->totalAngle(), c.pass);
    const float sense = c.pass < 0 ? -1.0f : 1.0f;
    grab(k);
    turn(c.pass - sense * 2);
    EXPECT_FALSE(k->hasFinish) << "2 degrees short";
    EXPECT_EQ(savedSteps(), std::vector<int>(4, 0));
    turn(sense * 4);
    EXPECT_TRUE(k->hasFinish);
    EXPECT_NEAR(k->curRotDis, c.pass + sense * 2, 1e-2);
    std::vector<int> want(4, 0);
    want[std::size_t(c.step)] = 1;
    EXPECT_EQ(savedSteps(), want);
    EXPECT_NEAR(turnedOf(c.turned), sense * 2, 0.05);
    if (std::string(c.turned) != c.path) {
      EXPECT_NEAR(turnedOf(c.path), 0, 1e-3) << "the lever itself stays";
    }
    release();
    EXPECT_NE(sceneHitAt(fingerAt(0)), k->object()) << "its touch target is off";
  }
}

// ---- clicks ----

struct ClickCase {
  const char* what;
  const char* path;
  float degrees;
  std::vector<std::pair<const char*, float>> sounds;  // name and the shown angle it played at
};

TEST_F(CrankTest, ClicksFollowTheShownAngleAndTheHandleHasTwoCounters) {
  const ClickCase cases[] = {
      // The secondary click comes every 7.5 degrees; at a main step only the main click
      // plays, and the secondary one follows on the next change.
      {"the handle", kHandle, -40,
       {{kSeg0, -8}, {kSeg1, -16}, {kSeg0, -20}, {kSeg0, -24}, {kSeg1, -32}, {kSeg0, -36}, {kSeg0, -40}}},
      {"the spring", kSpring, -40, {{kSeg1, -16}, {kSeg1, -32}}},
      {"the key", kKey, -40, {{kSeg1, -16}, {kSeg1, -32}}},
      {"the lever", kLever, 40, {{kSeg7, 16}, {kSeg7, 32}}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    grab(crank(c.path));
    turn(c.degrees, 4);
    ASSERT_EQ(sounds_.size(), c.sounds.size());
    for (std::size_t i = 0; i < c.sounds.size(); ++i) {
      EXPECT_EQ(sounds_[i].name, c.sounds[i].first) << i;
      EXPECT_NEAR(sounds_[i].angle, c.sounds[i].second, 1e-2) << i;
    }
    release();
  }
}

}  // namespace
