// The autoplay gestures of the one-way cranks, the screw-top lid and the turning layers: the
// class table's traces measured frame by frame (the angle swept around the centre and its
// direction, the rightward travel of the lid's strokes, the layer's short drag), and the
// cranks' traces played through the real finger path on the crank room, where each completes
// its crank, also a part-turned or smoothed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/register_game.h"
#include "tests/game/puzzles/crank_world.h"
#include "tools/autoplay/crank_gestures.h"
#include "tools/autoplay/gesture_generators.h"

namespace {

using autoplay::FingerFrame;
using autoplay::FingerTrace;
using eng::Vec2;

// What a trace does, frame by frame.
struct Measured {
  int presses = 0;
  float swept = 0;       // degrees around the centre while in contact, counter-clockwise positive
  float largestStep = 0;  // of the sweep, in one frame
  float rightward = 0;    // sum of the rightward moves while in contact, pixels
  float leftward = 0;     // and of the leftward ones
  float vertical = 0;     // largest vertical move in a frame
  float maxX = 0;
  bool endsLifted = false;
};

Measured measure(const FingerTrace& t, Vec2 centre) {
  Measured m;
  const FingerFrame* prev = nullptr;
  for (const FingerFrame& f : t) {
    if (f.down) {
      m.maxX = std::max(m.maxX, f.at.x);
      if (!prev || !prev->down) {
        ++m.presses;
      } else {
        const float a = eng::angleSigned2D(prev->at - centre, f.at - centre);
        m.swept += a;
        m.largestStep = std::max(m.largestStep, std::abs(a));
        const float dx = f.at.x - prev->at.x;
        (dx > 0 ? m.rightward : m.leftward) += std::abs(dx);
        m.vertical = std::max(m.vertical, std::abs(f.at.y - prev->at.y));
      }
    }
    prev = &f;
  }
  m.endsLifted = !t.empty() && !t.back().down;
  return m;
}

autoplay::GestureContext bare(const char* className, Vec2 at) {
  autoplay::GestureContext c;
  c.className = className;
  c.itemPoint = at;
  c.marker = at;
  return c;
}

// ---- the table's traces ----

TEST(CrankGestures, EachCrankIsCircledItsTotalAngleAndALittleMoreTheWayItCounts) {
  registerGameTypes();  // without a live item, a crank's total angle is read off one the registry makes
  struct Case {
    const char* className;
    float atLeast;  // degrees, counter-clockwise positive
  };
  const Case cases[] = {
      {"FatiaoAction00", -1080}, {"KeyRotAction14", -360}, {"BashouAction027", -1080}, {"BashouAction10", 360}};
  const Vec2 at(600, 340);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const FingerTrace t = autoplay::GestureGenerators::forContext(bare(c.className, at));
    const Measured m = measure(t, at);
    EXPECT_EQ(m.presses, 1) << "one press, held all the way round";
    EXPECT_TRUE(m.endsLifted);
    EXPECT_GT(m.swept * c.atLeast, 0.0f) << "the counted direction: " << m.swept;
    EXPECT_GE(std::abs(m.swept), std::abs(c.atLeast) + 0.5f * autoplay::kCrankMargin) << "past the total, safely";
    EXPECT_LE(std::abs(m.swept), std::abs(c.atLeast) + 2 * autoplay::kCrankMargin);
    EXPECT_LE(m.largestStep, autoplay::kCrankDegreesPerSample + 1e-3f) << "well under half a turn per frame";
    EXPECT_NEAR(glm::length(t.front().at - at), autoplay::kFallbackRadius, 1e-3) << "pressed off the centre";
  }
}

TEST(CrankGestures, TheLidIsDraggedRightInStrokesThatAddUpToItsTurn) {
  struct Case {
    const char* what;
    float x;  // the lid's point on the 1224 px wide screen
    int strokes;
  };
  const Case cases[] = {{"from the middle of the screen", 612, 2}, {"from near the right edge", 1000, 5},
                        {"from the left edge", 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 at(c.x, 300);
    const FingerTrace t = autoplay::GestureGenerators::forContext(bare("RotTempTop024", at));
    const Measured m = measure(t, at);
    EXPECT_EQ(m.presses, c.strokes);
    EXPECT_GE(m.rightward, 1035.0f) << "1035 px of rightward movement in all";
    EXPECT_LE(m.rightward, 1035.0f + 2 * autoplay::kLidOvershoot);
    EXPECT_EQ(m.leftward, 0.0f) << "the lid turns only on rightward movement";
    EXPECT_EQ(m.vertical, 0.0f);
    EXPECT_LE(m.maxX, 1224.0f - autoplay::kLidEdge) << "on the screen";
    EXPECT_TRUE(m.endsLifted);
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i].down && (i == 0 || !t[i - 1].down)) {
        EXPECT_EQ(t[i].at, at) << "each stroke starts on the lid";
      }
  }
  EXPECT_TRUE(autoplay::dragLidRight(bare("RotTempTop024", Vec2(1210, 300))).empty())
      << "no room to drag it right";
}

TEST(CrankGestures, TheTurningLayersGetAShortDragWhereTheHintPoints) {
  const Vec2 at(500, 200);
  const FingerTrace t = autoplay::GestureGenerators::forContext(bare("ZhuanCengGame", at));
  const Measured m = measure(t, at);
  EXPECT_EQ(m.presses, 1);
  EXPECT_EQ(t.front().at, at);
  EXPECT_GT(m.rightward, 0.0f);
  EXPECT_LE(m.rightward, 60.0f) << "a short drag";
  EXPECT_GE(t.size(), 4u) << "pressed, moved, held, lifted";
  EXPECT_TRUE(m.endsLifted);
}

// ---- played on the crank room ----

class CrankGesturesOnTheRoom : public cranks::CrankWorld {
 protected:
  void TearDown() override {
    autoplay::GestureGenerators::resetToTable();
    CrankWorld::TearDown();
  }
  autoplay::GestureContext contextOf(BaseActionItem* item) const { return markedContextOf(item); }
};

TEST_F(CrankGesturesOnTheRoom, EachCranksTraceCompletesIt) {
  struct Case {
    const char* what;
    const char* path;
    float turnedBefore;  // by hand, released, before the gesture
    float dampening;
  };
  const Case cases[] = {
      {"the spring", cranks::kSpring, 0, -1},
      {"the spring, wound a turn already", cranks::kSpring, -400, -1},
      {"the key", cranks::kKey, 0, -1},
      {"the key, smoothed", cranks::kKey, 0, 10},
      {"the handle with gears", cranks::kHandle, 0, -1},
      {"the handle, smoothed", cranks::kHandle, -100, 8},
      {"the lever, around its Ruyi", cranks::kLever, 0, -1},
      {"the lever, part-turned", cranks::kLever, 200, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    OneWayCrank* k = crank(c.path);
    k->Dampening = c.dampening;
    if (c.turnedBefore != 0) {
      grab(k);
      turn(c.turnedBefore, 10);
      steps(120);
      release();
    }
    ASSERT_FALSE(k->hasFinish);
    const FingerTrace t = autoplay::GestureGenerators::forContext(contextOf(k));
    ASSERT_FALSE(t.empty());
    play(t);
    EXPECT_TRUE(k->hasFinish) << "shown " << k->curRotDis;
    EXPECT_TRUE(autoplay::GestureGenerators::forContext(contextOf(k)).empty()) << "nothing more once finished";
  }
}

}  // namespace
