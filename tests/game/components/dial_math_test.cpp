// The dials' shared arithmetic: snaps round halves to even, segments reduce into one turn,
// click counters truncate toward zero, sweeps are signed counter-clockwise, and the sweep
// that brings a dial onto a segment goes the short way.
#include <gtest/gtest.h>

#include <cmath>

#include "game/components/dial_math.h"

namespace {

// Each table feeds one angle-to-index function, and its rows sit on ties, negative values and a
// zero count, where another way of rounding would give a different index.
TEST(DialMath, SegmentsSnapsAndClicksRoundAsTheDialsDo) {
  struct Turn {
    float segment;
    int offNum;
  };
  // The uneven segments pin the rounding: 360 / 100 = 3.6 gives 4, and 360 / 144 is exactly 2.5, a
  // tie that goes to the even 2.
  for (const Turn& t : {Turn{90, 4}, Turn{45, 8}, Turn{100, 4}, Turn{144, 2}, Turn{72, 5}, Turn{30, 12}}) {
    SCOPED_TRACE(t.segment);
    EXPECT_EQ(DialMath::segmentsPerTurn(t.segment), t.offNum);
  }

  struct Snap {
    float angle, segment;
    int index;
  };
  // Ties go to the even index, so 135 / 90 = 1.5 and 225 / 90 = 2.5 both give 2. The index is not
  // reduced into one turn: -720 stays -8.
  const Snap snaps[] = {{134, 90, 1},  {135, 90, 2},  {-100, 90, -1}, {225, 90, 2},  {-135, 90, -2},
                        {45, 90, 0},   {-45, 90, 0},  {-720, 90, -8}, {44.9f, 90, 0}, {315, 90, 4},
                        {22.5f, 45, 0}, {67.5f, 45, 2}};
  for (const Snap& s : snaps) {
    SCOPED_TRACE(testing::Message() << s.angle << " / " << s.segment);
    EXPECT_EQ(DialMath::snapIndex(s.angle, s.segment), s.index);
  }

  struct Reduce {
    int tempIndex, offNum, checkIndex;
  };
  // A plain % would keep the sign, -5 % 4 being -1, while a segment index must come out as 3. A
  // count of 0 yields 0 instead of dividing by it.
  const Reduce reduces[] = {{-8, 4, 0}, {-1, 4, 3}, {-5, 4, 3}, {5, 4, 1}, {4, 4, 0},
                            {0, 4, 0},  {-9, 8, 7}, {3, 1, 0},  {2, 0, 0}};
  for (const Reduce& r : reduces) {
    SCOPED_TRACE(testing::Message() << r.tempIndex << " mod " << r.offNum);
    EXPECT_EQ(DialMath::checkIndex(r.tempIndex, r.offNum), r.checkIndex);
  }

  struct Click {
    float angle, spacing;
    int index;
  };
  // Truncation makes the counter symmetric about zero: -4.9 / 5 is still 0, where a floor would
  // already count -1.
  const Click clicks[] = {{4.9f, 5, 0}, {-4.9f, 5, 0}, {5, 5, 1},    {-5, 5, -1},  {12, 5, 2},
                          {-12, 5, -2}, {14.9f, 15, 0}, {-29, 15, -1}, {30, 15, 2}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(testing::Message() << c.angle << " / " << c.spacing);
    EXPECT_EQ(DialMath::clickIndex(c.angle, c.spacing), c.index);
  }
}

TEST(DialMath, SweepsAreSignedCounterClockwiseOnTheScreen) {
  struct Case {
    const char* what;
    eng::Vec3 from, to;
    float angle;
  };
  // Half a turn is a tie between 180 and -180 and must come out positive; a zero-length arm has no
  // direction and gives 0.
  const Case cases[] = {
      {"a quarter counter-clockwise", {10, 0, 0}, {0, 10, 0}, 90},
      {"a quarter clockwise", {0, 10, 0}, {10, 0, 0}, -90},
      {"lengths do not matter", {1, 0, 0}, {-40, 40, 0}, 135},
      {"z is ignored", {1, 0, 5}, {0, 1, -3}, 90},
      {"half a turn", {1, 0, 0}, {-1, 0, 0}, 180},
      {"from the centre itself", {0, 0, 0}, {3, 4, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(DialMath::AngleSigned(c.from, c.to), c.angle, 1e-4);
  }
  EXPECT_NEAR(DialMath::sweep({100, 100}, {140, 100}, {100, 140}), 90, 1e-4) << "around the centre";
  // A speed of -1 lands on the target in one call; the next check covers 1 - exp(-10 / 60) of the
  // way, about 13.8 of 90 degrees.
  EXPECT_FLOAT_EQ(DialMath::follow(0, 90, -1, 1.0f / 60), 90) << "no smoothing";
  EXPECT_NEAR(DialMath::follow(0, 90, 10, 1.0f / 60), 90 * (1 - std::exp(-10.0f / 60)), 1e-4);
  EXPECT_FLOAT_EQ(DialMath::glide(0, 10), 2) << "a fifth of the way";
}

TEST(DialMath, TheSweepOntoASegmentGoesTheShortWay) {
  struct Case {
    float shown, segment;
    int offNum, tarIndex;
    float sweep;
  };
  // The wrap is segment * offNum, not always 360: from 30 to segment 3 of 100 degrees is 270, less
  // 400 gives -130.
  const Case cases[] = {
      {0, 90, 4, 2, 180},    {0, 90, 4, 1, 90},     {0, 90, 4, 3, -90},  {-90, 90, 4, 2, -90},
      {-720, 90, 4, 0, 0},   {10, 90, 4, 0, -10},   {0, 45, 8, 3, 135},  {0, 45, 8, 5, -135},
      {400, 90, 4, 1, 50}, {30, 100, 4, 3, -130}, {0, 90, 4, 0, 0},    {0, 90, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.shown << " to " << c.tarIndex << " of " << c.offNum);
    const float s = DialMath::sweepToSegment(c.shown, c.segment, c.offNum, c.tarIndex);
    EXPECT_NEAR(s, c.sweep, 1e-3);
    // With no segments checkIndex returns 0, which could not match that row's tarIndex of 1.
    if (c.offNum > 0) {
      // Landing is checked by index because the dial may end whole turns away: 400 + 50 = 450
      // snaps to 5, which reduces to 1.
      EXPECT_EQ(DialMath::checkIndex(DialMath::snapIndex(c.shown + s, c.segment), c.offNum), c.tarIndex);
    }
  }
}

}  // namespace
