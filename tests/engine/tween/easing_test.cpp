/*
 * Checks the easing function at its ends, at sampled points and across its range, and then the
 * mapping between curves and their names. Most tests loop over one shared list of curves or a
 * local table and put the curve name in a trace, so a failure inside a loop tells which curve
 * broke. End values are compared exactly, while values between the ends get a tolerance for float
 * rounding.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace eng {
namespace {

// A curve left out of this list is skipped by the end, range and name tests without any failure,
// so a new curve has to be added here by hand.
const Ease kAll[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                     Ease::OutCubic, Ease::InOutCubic, Ease::InCirc,   Ease::OutCirc,   Ease::InOutCirc,
                     Ease::InSine,   Ease::OutSine,   Ease::InOutSine, Ease::InBack,    Ease::OutBack,
                     Ease::InOutBack, Ease::OutBounce};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_EQ(ease(e, 0.0f), 0.0f);
    EXPECT_EQ(ease(e, 1.0f), 1.0f);
    // Outside [0, 1] the curve holds its ends.
    EXPECT_EQ(ease(e, -0.5f), 0.0f);
    EXPECT_EQ(ease(e, 1.5f), 1.0f);
    // Just inside the ends the curve is close to them (no jump at the pinned ends).
    EXPECT_NEAR(ease(e, 1e-4f), 0.0f, 2e-2f);
    // The circle curves set this tolerance, being steepest at an end: OutCirc at 1e-4 is about
    // sqrt(2e-4) = 0.0141, and InCirc is short of 1 by the same amount here.
    EXPECT_NEAR(ease(e, 1.0f - 1e-4f), 1.0f, 2e-2f);
  }
  // NaN compares false with both bounds, so range checks alone may let it through; it has to give
  // the start value.
  EXPECT_EQ(ease(Ease::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Easing, MidValuesFollowThePennerFormulas) {
  struct Case {
    Ease e;
    float t;
    float expected;
  };
  // The OutBounce rows land on four different arcs: 0.2 gives 7.5625 * 0.04 = 0.3025 on the first,
  // and 0.5 gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625 on the second.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 0.95f, 0.9845313f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.e)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-6f);
  }
}

TEST(Easing, OutCurvesMirrorInCurvesAndInOutCurvesArePointSymmetric) {
  const std::pair<Ease, Ease> inOut[] = {{Ease::InQuad, Ease::OutQuad},
                                         {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InCirc, Ease::OutCirc},
                                         {Ease::InSine, Ease::OutSine},
                                         {Ease::InBack, Ease::OutBack}};
  const Ease symmetric[] = {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutCirc, Ease::InOutSine,
                            Ease::InOutBack};
  for (int i = 1; i < 20; ++i) {
    const float t = float(i) / 20.0f;
    SCOPED_TRACE("t = " + std::to_string(t));
    for (auto [in, out] : inOut) {
      SCOPED_TRACE(std::string(easeName(in)));
      // For OutQuad at 0.25 this reads 0.4375 = 1 - 0.75 * 0.75.
      EXPECT_NEAR(ease(out, t), 1.0f - ease(in, 1.0f - t), 1e-6f);
    }
    for (Ease e : symmetric) {
      SCOPED_TRACE(std::string(easeName(e)));
      EXPECT_NEAR(ease(e, t), 1.0f - ease(e, 1.0f - t), 1e-6f);
    }
  }
}

TEST(Easing, OnlyBackCurvesLeaveTheUnitRange) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(easeName(e)));
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i <= 200; ++i) {
      const float v = ease(e, float(i) / 200.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    const bool back = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack;
    if (back) {
      // One side is enough, because InBack dips below 0 without passing 1 and OutBack does the
      // reverse.
      EXPECT_TRUE(lo < -0.05f || hi > 1.05f);
    } else {
      EXPECT_GE(lo, 0.0f);
      EXPECT_LE(hi, 1.0f + 1e-6f);
    }
  }
}

TEST(Easing, NamesReadBackAndUnknownNamesFallBackToDefault) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(easeName(e)));
    // The flag starts at the opposite of the expected result, so a call that leaves it unwritten
    // fails.
    bool ok = false;
    EXPECT_EQ(easeFromName(easeName(e), &ok), e);
    EXPECT_TRUE(ok);
  }
  bool ok = false;
  EXPECT_EQ(easeFromName("Default", &ok), Ease::OutQuad);
  EXPECT_TRUE(ok);

  vtest::LogCapture logs;
  ok = true;
  EXPECT_EQ(easeFromName("outquad", &ok), Ease::Default);  // names are exact
  EXPECT_FALSE(ok);
  EXPECT_TRUE(logs.warnings().empty());  // the caller asked to know, so it reports the miss itself
  EXPECT_EQ(easeFromName("Wobble"), Ease::Default);
  const std::vector<std::string> warnings = logs.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Wobble"), std::string::npos);
}

}  // namespace
}  // namespace eng
