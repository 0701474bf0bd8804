// The segmented dials' autoplay gesture through the real finger path on the dial room: the
// trace turns each dial onto its tarIndex from the segment it shows, the short way, also
// when it is smoothed; and the autoplayer, with the gesture added for both dial classes,
// plays the dial room to its end by the hint button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "tests/game/components/dial_world.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/dial_gestures.h"
#include "tools/autoplay/gesture_generators.h"

namespace {

using eng::Vec2;

class DialGestureTest : public dials::DialTest {
 protected:
  void TearDown() override {
    autoplay::GestureGenerators::resetToTable();
    DialTest::TearDown();
  }
  void reload() {
    world_.reset();
    store_.removeAll();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    load(dials::kDialRoom);
    startChapter();
  }
  autoplay::GestureContext contextOf(BaseActionItem* item) const { return markedContextOf(item); }
};

TEST_F(DialGestureTest, TheTraceTurnsEachDialOntoItsSegmentTheShortWay) {
  struct Case {
    const char* what;
    const char* dial;
    float turnedBefore;  // circled and released by hand first
    float dampening;
    float restAngle;     // where the gesture leaves it
  };
  const Case cases[] = {
      {"a quarter dial from 0 to segment 2", "Dial", 0, -1, 180},
      {"from segment 3 (-90) to 2, back a quarter", "Dial", -100, -1, -180},
      {"left mid-way between segments", "Dial", 30, -1, 180},
      {"smoothed: held until it has caught up", "Dial", 0, 10, 180},
      {"the knocking dial, three eighths", "DeerDial", 0, -1, 135},
      {"the knocking dial from segment 5, back two eighths", "DeerDial", 225, -1, 135},
      {"solved where it starts", "StartDial", 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reload();
    SegmentDial* d = segDial(c.dial);
    if (c.turnedBefore != 0) {
      play(circleTrace(d, c.turnedBefore, 10));
      if (c.turnedBefore == 30) {
        steps(3);  // still gliding back toward 0
      } else {
        settle(d);
      }
      ASSERT_FALSE(d->hasFinish);
    }
    d->Dampening = c.dampening;

    const autoplay::FingerTrace t = autoplay::turnSegmentDial(contextOf(d));
    ASSERT_GE(t.size(), 2u);
    ASSERT_TRUE(t.front().down);
    EXPECT_EQ(sceneHitAt(t.front().at), d->object()) << "pressed on the dial";
    EXPECT_FALSE(t.back().down);
    play(t);
    EXPECT_FLOAT_EQ(d->rotDis, c.restAngle) << "the snap of the release";
    settle(d);
    EXPECT_TRUE(d->hasFinish);
    EXPECT_EQ(d->checkIndex, d->tarIndex);
  }
}

TEST_F(DialGestureTest, NoTraceForWhatCannotBeTurnedOntoItsSegment) {
  BaseDragRotCircleSeg* d = dial();
  EXPECT_TRUE(autoplay::turnSegmentDial(contextOf(freeDial())).empty()) << "no segmented dial";
  d->tarIndex = 4;
  EXPECT_TRUE(autoplay::turnSegmentDial(contextOf(d)).empty()) << "segments are 0..3";
  d->tarIndex = 2;
  d->Dampening = 0;
  EXPECT_TRUE(autoplay::turnSegmentDial(contextOf(d)).empty()) << "a dial that never follows";
  EXPECT_GE(log_.warnings().size(), 3u);
}

TEST_F(DialGestureTest, TheAutoplayerPlaysTheDialRoomToItsEnd) {
  autoplay::GestureGenerators::add("BaseDragRotCircleSeg", autoplay::turnSegmentDial);
  autoplay::GestureGenerators::add("DeerDragRotCircleSeg", autoplay::turnSegmentDial);
  reload();
  autoplay::Autoplayer player(*world_, platform_.fingers());
  const autoplay::Result r = player.run();
  EXPECT_EQ(r.outcome, autoplay::Outcome::Finished) << r.reason << " / " << r.lastAction;
  ASSERT_EQ(r.finished.size(), 3u);
  for (const autoplay::StepDone& s : r.finished) EXPECT_NE(s.className, "");
  EXPECT_GE(r.gestures, 3);
  EXPECT_TRUE(dial()->hasFinish && deer()->hasFinish && startDial()->hasFinish);
}

}  // namespace
