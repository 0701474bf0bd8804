/*
 * Pins the numeric conventions of the math helpers, from Euler angles and quaternions through
 * interpolation, wrapping and rounding to damping and vector angles. The tests are largely tables
 * of cases run in a loop, with a trace that names the failing row. Quaternions are compared by
 * component where the sign matters, and by the angle between rotations where q and -q count as
 * equal. Angles read back as Euler values are compared on the circle, while a separate check holds
 * them to [0, 360).
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

namespace eng {
namespace {

const Vec3 kRight(1, 0, 0);
const Vec3 kUp(0, 1, 0);
const Vec3 kForward(0, 0, 1);

// The str overloads feed failure messages and traces; expectAngles relies on overload resolution
// to print either vector type.
std::string str(const Vec2& v) {
  std::ostringstream os;
  os << "(" << v.x << ", " << v.y << ")";
  return os.str();
}

std::string str(const Vec3& v) {
  std::ostringstream os;
  os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return os.str();
}

// Prints w first, the same order as the Quat constructor arguments, so a message can be compared
// directly with a table row.
std::string str(const Quat& q) {
  std::ostringstream os;
  os << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  return os.str();
}

// Angle in degrees between the rotations of two quaternions, without quatAngle's dead zone
// (which hides anything under ~0.16 degrees) and stable near zero.
double rotationGapDeg(const Quat& a, const Quat& b) {
  // Works in double so that float rounding does not swamp gaps of a thousandth of a degree. The
  // quaternion must not be zero, because its length is the divisor.
  auto unit = [](const Quat& q) {
    const double n = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    return glm::dvec4(q.w / n, q.x / n, q.y / n, q.z / n);
  };
  const glm::dvec4 ua = unit(a);
  glm::dvec4 ub = unit(b);
  // q and -q are the same rotation, so the nearer of the two is measured.
  if (glm::dot(ua, ub) < 0.0) ub = -ub;
  const double chord = glm::length(ua - ub);
  // Unit 4-vectors an angle p apart have a chord of 2 sin(p / 2), and the rotation between them is
  // 2p, hence 4 asin(chord / 2). For identity and yaw 90, p is 45, the chord is 0.765, asin(0.383)
  // is 22.5 degrees and the result is 90.
  return 4.0 * std::asin(std::min(1.0, chord / 2.0)) * (180.0 / 3.14159265358979323846);
}

// Distance between two angles on the circle, in degrees.
double circularGapDeg(double a, double b) {
  // fmod drops whole turns first, so 750 and 30 are 0 apart; the min then takes the shorter arc,
  // so 359 and 1 are 2 apart, not 358.
  double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

void expectVecNear(const Vec3& actual, const Vec3& expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol) << "actual " << str(actual) << " expected " << str(expected);
  EXPECT_NEAR(actual.y, expected.y, tol) << "actual " << str(actual) << " expected " << str(expected);
  EXPECT_NEAR(actual.z, expected.z, tol) << "actual " << str(actual) << " expected " << str(expected);
}

// Sensitive to sign: -q fails against q although both rotate alike. Use rotationGapDeg where that
// difference should not count.
void expectQuatNear(const Quat& actual, const Quat& expected, float tol) {
  EXPECT_NEAR(actual.w, expected.w, tol) << "actual " << str(actual) << " expected " << str(expected);
  EXPECT_NEAR(actual.x, expected.x, tol) << "actual " << str(actual) << " expected " << str(expected);
  EXPECT_NEAR(actual.y, expected.y, tol) << "actual " << str(actual) << " expected " << str(expected);
  EXPECT_NEAR(actual.z, expected.z, tol) << "actual " << str(actual) << " expected " << str(expected);
}

// The upper bound is exclusive, so a reading of exactly 360 fails. NaN fails too, since both
// comparisons are false for it.
void expectInTurnRange(const Vec3& e) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f) << "component " << i << " of " << str(e);
    EXPECT_LT(e[i], 360.0f) << "component " << i << " of " << str(e);
  }
}

const float kH = std::sqrt(0.5f);  // cos 45 = sin 45

// ---------------------------------------------------------------- Euler -> quaternion

TEST(EulerToQuat, SingleAxisQuaternionsUseRawHalfAngles) {
  struct Case {
    Vec3 euler;
    Quat expected;  // (w, x, y, z)
  };
  // The half angle goes into cos and sin without reduction. -360 has half angle -180, so w is -1,
  // and it takes 720 to return to +1. 270 has half angle 135 and gives (-kH, 0, kH, 0), the exact
  // negative of the row for -90.
  const Case cases[] = {
      {{0, 0, 0}, Quat(1, 0, 0, 0)},
      {{90, 0, 0}, Quat(kH, kH, 0, 0)},
      {{0, 90, 0}, Quat(kH, 0, kH, 0)},
      {{0, 0, 90}, Quat(kH, 0, 0, kH)},
      {{0, -90, 0}, Quat(kH, 0, -kH, 0)},
      {{0, 0, -360}, Quat(-1, 0, 0, 0)},
      {{0, 360, 0}, Quat(-1, 0, 0, 0)},
      {{0, 720, 0}, Quat(1, 0, 0, 0)},
      {{0, 270, 0}, Quat(-kH, 0, kH, 0)},  // not reduced to -90
      {{180, 0, 0}, Quat(0, 1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("euler " + str(c.euler));
    // Compared by component, because a rotation gap would accept either sign and hide a reduced
    // angle.
    expectQuatNear(eulerToQuat(c.euler), c.expected, 1e-6f);
  }
}

// A roll of -360 contributes the factor -1, which multiplies the whole product, so the result
// flips sign whatever the pitch and yaw are.
TEST(EulerToQuat, RollMinus360NegatesTheQuaternion) {
  // x holds the pitch and y the yaw.
  const Vec2 pitchYaw[] = {{0, 0}, {30, 200}, {-45, 10}, {89, -170}, {12.5f, 300}};
  for (const Vec2& py : pitchYaw) {
    SCOPED_TRACE("pitch " + std::to_string(py.x) + " yaw " + std::to_string(py.y));
    const Quat q0 = eulerToQuat(Vec3(py.x, py.y, 0));
    const Quat q360 = eulerToQuat(Vec3(py.x, py.y, -360));
    expectQuatNear(q360, -q0, 1e-6f);
    EXPECT_LT(rotationGapDeg(q0, q360), 1e-3);  // same rotation all the same
  }
}

// Left-handed: yaw +90 turns forward to the right, pitch +90 looks down, roll +90 tips
// right to up. Mixed rows pin the order (roll, then pitch, then yaw).
TEST(EulerToQuat, RotatesBasisVectorsTheGameWay) {
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
  struct Case {
    const char* what;
    Vec3 euler;
    Vec3 in;
    Vec3 out;
  };
  // Traced for {30, 90, 0}: pitch takes forward to (0, -0.5, 0.866), then yaw swings that to
  // (0.866, -0.5, 0). In the opposite order yaw would take forward to right, which pitch leaves
  // alone, giving (1, 0, 0).
  const Case cases[] = {
      {"yaw +90: forward -> right", {0, 90, 0}, kForward, kRight},
      {"yaw +90: right -> back", {0, 90, 0}, kRight, -kForward},
      {"yaw -90: forward -> left", {0, -90, 0}, kForward, -kRight},
      {"yaw 180: forward -> back", {0, 180, 0}, kForward, -kForward},
      {"pitch +90: forward -> down", {90, 0, 0}, kForward, -kUp},
      {"pitch +90: up -> forward", {90, 0, 0}, kUp, kForward},
      {"pitch -90: forward -> up", {-90, 0, 0}, kForward, kUp},
      {"roll +90: right -> up", {0, 0, 90}, kRight, kUp},
      {"roll +90: up -> left", {0, 0, 90}, kUp, -kRight},
      {"roll leaves forward", {0, 0, 37}, kForward, kForward},
      {"pitch before yaw", {30, 90, 0}, kForward, {c30, -s30, 0}},
      {"pitch before yaw, up", {90, 90, 0}, kUp, kRight},
      {"roll before pitch", {90, 0, 90}, kRight, kForward},
      {"roll before yaw", {0, 90, 90}, kRight, kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectVecNear(rotate(eulerToQuat(c.euler), c.in), c.out, 1e-5f);
  }
}

// ---------------------------------------------------------------- quaternion -> Euler

TEST(QuatToEuler, RoundTripsAwayFromGimbalLock) {
  struct Case {
    Vec3 euler;
    Vec3 readBack;  // what the game sees, each in [0, 360)
  };
  // Yaw and roll lose whole turns: 750 reads 30 and -370 reads 350. A pitch past the vertical is
  // replaced by 180 minus it, with half a turn added to yaw and roll, so {120, 10, 5} reads {60,
  // 190, 185}, and 200 becomes -20, read as 340.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{30, 200, 0}, {30, 200, 0}},
      {{0, 300, 0}, {0, 300, 0}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -10, 0}, {0, 350, 0}},
      {{0, 0, -10}, {0, 0, 350}},
      {{-45, -135, 170}, {315, 225, 170}},
      {{80, 359, 1}, {80, 359, 1}},
      {{-80, 45, 190}, {280, 45, 190}},
      {{60, -170, -30}, {60, 190, 330}},
      {{89.5f, 10, 20}, {89.5f, 10, 20}},
      {{-89.5f, 10, 20}, {270.5f, 10, 20}},
      {{15, 750, -370}, {15, 30, 350}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      // Pitch past the vertical reads back as the equivalent rotation.
      {{120, 10, 5}, {60, 190, 185}},
      {{200, 0, 0}, {340, 180, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("euler " + str(c.euler));
    const Quat q = eulerToQuat(c.euler);
    const Vec3 e = quatToEuler(q);
    SCOPED_TRACE("read back " + str(e));
    expectInTurnRange(e);
    // Converting the reading back shows that the three angles together give the same rotation; the
    // sign of the quaternion may differ, as whole turns were dropped.
    EXPECT_LT(rotationGapDeg(q, eulerToQuat(e)), 1e-3);
    EXPECT_LT(quatAngle(q, eulerToQuat(e)), 1e-3f);
    // Compared on the circle because rounding may put an angle that should read 0 just under 360.
    // The range itself was checked above.
    for (int i = 0; i < 3; ++i) EXPECT_LT(circularGapDeg(e[i], c.readBack[i]), 1e-3) << "component " << i;
  }
}

// Negation leaves products of two components unchanged, but scaling by 3 makes them nine times
// larger, so the conversion has to allow for the quaternion's length.
TEST(QuatToEuler, ReadsTheSameFromNegatedOrScaledQuaternion) {
  const Quat q = eulerToQuat(Vec3(25, 300, 40));
  const Vec3 ref = quatToEuler(q);
  expectVecNear(quatToEuler(-q), ref, 1e-3f);
  expectVecNear(quatToEuler(Quat(3 * q.w, 3 * q.x, 3 * q.y, 3 * q.z)), ref, 1e-3f);
}

TEST(QuatToEuler, ZeroQuaternionReadsAsIdentity) {
  // Zero tolerance demands exact zeros, which also rules out NaN from a division by the zero
  // length.
  expectVecNear(quatToEuler(Quat(0, 0, 0, 0)), Vec3(0, 0, 0), 0.0f);
}

// At pitch +-90 only yaw -/+ roll is defined: roll reads 0 and yaw takes the lot.
TEST(QuatToEuler, GimbalLockPutsEverythingInYaw) {
  struct Case {
    Vec3 euler;
    Vec3 readBack;
  };
  // At pitch 90 the yaw reads as yaw minus roll: 30 - 20 = 10, and 0 - 45 = -45, read as 315. At
  // pitch -90 it reads as the sum, 30 + 20 = 50, with the pitch itself read as 270.
  const Case cases[] = {
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{90, 0, 0}, {90, 0, 0}},
      {{90, 0, 45}, {90, 315, 0}},
      {{-90, 200, 0}, {270, 200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("euler " + str(c.euler));
    const Quat q = eulerToQuat(c.euler);
    const Vec3 e = quatToEuler(q);
    SCOPED_TRACE("read back " + str(e));
    expectInTurnRange(e);
    EXPECT_LT(rotationGapDeg(q, eulerToQuat(e)), 1e-3);
    for (int i = 0; i < 3; ++i) EXPECT_LT(circularGapDeg(e[i], c.readBack[i]), 1e-3) << "component " << i;
  }
}

TEST(QuatToEuler, ReadBackNeverLeavesZeroTo360) {
  // Tiny negatives land a hair below 360 in double and round to 360 in float.
  const float samples[] = {0.0f, -0.0f, -1e-7f, -1e-6f, -1e-5f, 1e-6f, 359.99999f, 360.0f,
                           -360.0f, 720.0f, -179.99999f, 180.0f, 0.3f, -0.3f};
  for (float a : samples) {
    // Each sample is tried on each axis in turn, since the three components can round differently.
    for (int axis = 0; axis < 3; ++axis) {
      Vec3 euler(0.0f);
      euler[axis] = a;
      if (axis == 0) euler.y = 17.0f;  // keep the other components non-trivial
      SCOPED_TRACE("euler " + str(euler));
      const Quat q = eulerToQuat(euler);
      const Vec3 e = quatToEuler(q);
      SCOPED_TRACE("read back " + str(e));
      expectInTurnRange(e);
      EXPECT_LT(rotationGapDeg(q, eulerToQuat(e)), 1e-3);
    }
  }
  // The sweep keeps pitch short of the vertical and runs yaw and roll past a full turn both ways.
  // It checks the range alone; accuracy is covered by the tables above.
  for (float p = -89.0f; p <= 89.0f; p += 11.0f)
    for (float y = -720.0f; y <= 720.0f; y += 37.0f)
      for (float r = -400.0f; r <= 400.0f; r += 53.0f) {
        const Vec3 e = quatToEuler(eulerToQuat(Vec3(p, y, r)));
        SCOPED_TRACE("euler " + str(Vec3(p, y, r)) + " read back " + str(e));
        expectInTurnRange(e);
      }
}

// ---------------------------------------------------------------- angleAxis

TEST(AngleAxis, NormalisesTheAxisAndUsesRawHalfAngles) {
  struct Case {
    const char* what;
    float deg;
    Vec3 axis;
    Quat expected;
  };
  // An axis of length 2 or 5 must act like a unit axis; used as it is, it would scale the vector
  // part. An axis as short as 1e-6 counts as no axis and gives identity rather than being
  // stretched to unit length.
  const Case cases[] = {
      {"long Y axis = yaw", 90, {0, 2, 0}, eulerToQuat(Vec3(0, 90, 0))},
      {"long X axis = pitch", 90, {5, 0, 0}, eulerToQuat(Vec3(90, 0, 0))},
      {"Z axis = roll", -30, {0, 0, 1}, eulerToQuat(Vec3(0, 0, -30))},
      {"-360 is the negated identity", -360, {0, 0, 1}, Quat(-1, 0, 0, 0)},
      {"zero axis", 45, {0, 0, 0}, Quat(1, 0, 0, 0)},
      {"nearly zero axis", 45, {1e-6f, 0, 0}, Quat(1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectQuatNear(angleAxis(c.deg, c.axis), c.expected, 1e-6f);
  }
}

// ---------------------------------------------------------------- lookRotation

TEST(LookRotation, MapsForwardAndKeepsUpOnTheUpSide) {
  struct Case {
    Vec3 forward;
    Vec3 up;
  };
  // The up vector need not be unit length or perpendicular to forward. For forward Z and up {0, 3,
  // 0.5}, the part along Z drops out and the resulting up is plain Y.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},   {{0, 0, 5}, {0, 1, 0}},   {{1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}},  {{1, 1, 1}, {0, 1, 0}},   {{-2, 0.5f, 3}, {0, 1, 0}},
      {{0, -1, 0.01f}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {0, 3, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("forward " + str(c.forward) + " up " + str(c.up));
    const Quat q = lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(glm::vec4(q.w, q.x, q.y, q.z)), 1.0f, 1e-5f);
    const Vec3 f = glm::normalize(c.forward);
    // The order of the cross product sets the handedness: up x forward is right, as Y x Z = X.
    // Swapped, it would point left and mirror the expected basis.
    const Vec3 right = glm::normalize(glm::cross(c.up, f));
    expectVecNear(rotate(q, kForward), f, 1e-5f);
    expectVecNear(rotate(q, kRight), right, 1e-5f);
    // The expected up is rebuilt from forward and right, because the requested up may lean along
    // forward.
    expectVecNear(rotate(q, kUp), glm::cross(f, right), 1e-5f);
    EXPECT_GT(glm::dot(rotate(q, kUp), c.up), 0.0f);
  }
}

TEST(LookRotation, MatchesTheEulerConventions) {
  // Leaves out the up argument, so the default is tested too. The gap ignores sign, which matters
  // for yaw 270, where eulerToQuat gives a negative w.
  EXPECT_LT(rotationGapDeg(lookRotation(kForward), Quat(1, 0, 0, 0)), 1e-3);
  EXPECT_LT(rotationGapDeg(lookRotation(kRight), eulerToQuat(Vec3(0, 90, 0))), 1e-3);
  EXPECT_LT(rotationGapDeg(lookRotation(-kRight), eulerToQuat(Vec3(0, 270, 0))), 1e-3);
  EXPECT_LT(rotationGapDeg(lookRotation(Vec3(0, -1, 1)), eulerToQuat(Vec3(45, 0, 0))), 1e-3);
}

TEST(LookRotation, ZeroForwardIsIdentity) {
  // 1e-7 is too short to define a direction and has to be treated like zero.
  const Vec3 forwards[] = {{0, 0, 0}, {1e-7f, 0, 0}};
  for (const Vec3& f : forwards) {
    SCOPED_TRACE("forward " + str(f));
    expectQuatNear(lookRotation(f), Quat(1, 0, 0, 0), 0.0f);
    expectQuatNear(lookRotation(f, kRight), Quat(1, 0, 0, 0), 0.0f);
  }
}

TEST(LookRotation, ForwardAlongUpStillGivesAProperBasis) {
  struct Case {
    Vec3 forward;
    Vec3 up;
  };
  // With up parallel to forward, opposite to it or zero, their cross product vanishes and gives no
  // right vector, so another has to be chosen. {1, 2, 3} with {2, 4, 6} covers this off the axes.
  const Case cases[] = {
      {{0, 1, 0}, {0, 1, 0}},  {{0, -1, 0}, {0, 1, 0}}, {{0, -3, 0}, {0, 1, 0}},
      {{1, 0, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, 0, -2}}, {{1, 2, 3}, {2, 4, 6}},
      {{0, 0, 1}, {0, 0, 0}},  {{0, 1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("forward " + str(c.forward) + " up " + str(c.up));
    const Quat q = lookRotation(c.forward, c.up);
    // Asserted first, so that a NaN stops the test with the quaternion printed instead of failing
    // each later check.
    ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z))
        << str(q);
    EXPECT_NEAR(glm::length(glm::vec4(q.w, q.x, q.y, q.z)), 1.0f, 1e-5f);
    const Vec3 f = glm::normalize(c.forward);
    expectVecNear(rotate(q, kForward), f, 1e-5f);
    // Only perpendicularity is required of up here, since the inputs leave the roll about forward
    // open.
    EXPECT_NEAR(glm::dot(rotate(q, kUp), f), 0.0f, 1e-5f);
  }
}

// ---------------------------------------------------------------- interpolation

TEST(Interpolation, RawNlerpKeepsTheSignShortestFlipsIt) {
  const Quat id(1, 0, 0, 0);
  const Quat negId(-1, 0, 0, 0);  // same rotation, other hemisphere
  // The raw blend of w is 0.75 - 0.25 = 0.5, which normalises to 1; at 0.75 it is -0.5, which
  // normalises to -1. At 0.5 the blend would be zero and have no direction.
  expectQuatNear(nlerpRaw(id, negId, 0.25f), id, 1e-6f);
  expectQuatNear(nlerpRaw(id, negId, 0.75f), negId, 1e-6f);
  expectQuatNear(nlerpShortest(id, negId, 0.75f), id, 1e-6f);
  expectQuatNear(slerpShortest(id, negId, 0.75f), id, 1e-6f);

  // Identity to yaw 270 (w < 0): the short way is through yaw 315.
  const Quat yaw270 = eulerToQuat(Vec3(0, 270, 0));
  // The dot product with identity is negative, so the target is negated to the form of yaw -90,
  // and halfway there is -45.
  EXPECT_LT(rotationGapDeg(nlerpShortest(id, yaw270, 0.5f), eulerToQuat(Vec3(0, -45, 0))), 1e-3);
  EXPECT_LT(rotationGapDeg(slerpShortest(id, yaw270, 0.5f), eulerToQuat(Vec3(0, -45, 0))), 1e-3);
  // Without the flip the blend takes the long way round, through half of 270.
  EXPECT_LT(rotationGapDeg(nlerpRaw(id, yaw270, 0.5f), eulerToQuat(Vec3(0, 135, 0))), 1e-3);
}

TEST(Interpolation, OnlyRawNlerpExtrapolates) {
  const Quat a = eulerToQuat(Vec3(0, 0, 0));
  const Quat b = eulerToQuat(Vec3(0, 90, 0));
  struct Case {
    float t;
    Quat clampedTo;
  };
  // The shortest variants clamp t to [0, 1], so even -0.01 must land on the start itself.
  const Case cases[] = {{2.0f, b}, {1.5f, b}, {-1.0f, a}, {-0.01f, a}};
  for (const Case& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t));
    EXPECT_LT(rotationGapDeg(nlerpShortest(a, b, c.t), c.clampedTo), 1e-3);
    EXPECT_LT(rotationGapDeg(slerpShortest(a, b, c.t), c.clampedTo), 1e-3);
  }
  // normalize(-a + 2b) is a yaw of 2 atan2(sqrt 2, sqrt 2 - 1) = 147.36 degrees.
  const Vec3 e = quatToEuler(nlerpRaw(a, b, 2.0f));
  // Short of the 180 that a turn at constant speed would reach, because a straight-line blend does
  // not cover equal angles in equal steps.
  EXPECT_NEAR(e.y, 147.356f, 0.01f);
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
}

TEST(Interpolation, SlerpMovesAtConstantAngularSpeed) {
  const Quat a = eulerToQuat(Vec3(0, 0, 0));
  const Quat b = eulerToQuat(Vec3(0, 90, 0));
  for (float t : {0.0f, 0.1f, 1.0f / 3.0f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE("t " + std::to_string(t));
    // The tolerance separates slerp from a normalised linear blend: at t = 0.1 slerp gives 9
    // degrees and the blend about 8.33.
    EXPECT_LT(rotationGapDeg(slerpShortest(a, b, t), eulerToQuat(Vec3(0, 90 * t, 0))), 1e-3);
  }
  // Nearly equal rotations stay well behaved.
  const Quat c = eulerToQuat(Vec3(0, 0.01f, 0));
  // So close together, the sine that slerp divides by is nearly zero. The tolerance is tighter
  // here because the expected step is just 0.005 degrees.
  EXPECT_LT(rotationGapDeg(slerpShortest(a, c, 0.5f), eulerToQuat(Vec3(0, 0.005f, 0))), 1e-4);
}

TEST(QuatAngle, MeasuresTheShorterWayAndIgnoresTinyGaps) {
  struct Case {
    Vec3 a;
    Vec3 b;
    float deg;
  };
  // The dot is the cosine of half the angle. At 0.1 degrees it is about 0.9999996, above the
  // limit, so the angle reads 0; at 0.2 it is about 0.9999985 and is measured. Yaw 0 to 270 has
  // |dot| 0.707, which gives 90.
  const Case cases[] = {
      {{0, 0, 0}, {0, 90, 0}, 90},   {{0, 0, 0}, {0, 270, 0}, 90},  {{0, 10, 0}, {0, 350, 0}, 20},
      {{0, 0, 0}, {0, 0, -360}, 0},  {{0, 0, 0}, {180, 0, 0}, 180}, {{30, 0, 0}, {30, 0, 0}, 0},
      {{0, 0, 0}, {0, 0.1f, 0}, 0},  // inside the dead zone (|dot| > 0.999999)
      {{0, 0, 0}, {0, 0.2f, 0}, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a " + str(c.a) + " b " + str(c.b));
    EXPECT_NEAR(quatAngle(eulerToQuat(c.a), eulerToQuat(c.b)), c.deg, 0.01f);
  }
}

// ---------------------------------------------------------------- angle wrapping

TEST(Wrapping, WrapAboveThreshold) {
  struct Case {
    float angle, threshold, expected;
  };
  // A full turn is subtracted only strictly above the threshold: 220 stays, while 221 becomes
  // -139. Angles below it pass through, so -10 is unchanged.
  const Case cases[] = {
      {350, 220, -10}, {220, 220, 220}, {221, 220, -139}, {-10, 220, -10},
      {350, 300, -10}, {290, 300, 290}, {300, 300, 300},  {0, 220, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " above " + std::to_string(c.threshold));
    EXPECT_FLOAT_EQ(wrapAbove(c.angle, c.threshold), c.expected);
  }
}

TEST(Wrapping, Wrap180IsHalfOpenAtMinus180) {
  struct Case {
    float angle, expected;
  };
  // The range is (-180, 180], so -180 and 180 both give 180, as do 540 and 900 after whole turns
  // are removed.
  const Case cases[] = {
      {180, 180},    {-180, 180},    {540, 180},       {-540, 180},     {190, -170}, {-190, 170},
      {360, 0},      {0, 0},         {720.5f, 0.5f},   {-179.5f, -179.5f}, {179.5f, 179.5f},
      {-360, 0},     {900, 180},     {-0.25f, -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle));
    EXPECT_FLOAT_EQ(wrap180(c.angle), c.expected);
  }
  for (float a = -1000.0f; a <= 1000.0f; a += 7.25f) {
    SCOPED_TRACE(std::to_string(a));
    const float w = wrap180(a);
    EXPECT_GT(w, -180.0f);
    EXPECT_LE(w, 180.0f);
    // Shows that the wrapped value differs from the input by whole turns and is not merely in
    // range.
    EXPECT_NEAR(circularGapDeg(w, a), 0.0, 1e-3);
  }
}

TEST(Wrapping, RepeatStaysInsideTheLength) {
  struct Case {
    float r, length, expected;
  };
  // Rounding the quotient down keeps negative input positive: -7 / 3 rounds down to -3, and -7 + 9
  // = 2, where fmod would give -1. A value equal to the length returns 0.
  const Case cases[] = {
      {370, 360, 10}, {-10, 360, 350}, {720, 360, 0},      {5, 2, 1},
      {-0.5f, 1, 0.5f}, {3, 3, 0},     {0.25f, 1, 0.25f},  {-7, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r) + " in " + std::to_string(c.length));
    EXPECT_NEAR(repeat(c.r, c.length), c.expected, 1e-4f);
  }
  // Float rounding in r - floor(r / length) * length can land a hair outside the range
  // (the second pair gives -0.00049 unclamped); the result must still be inside [0, length].
  struct Edge {
    float r, length;
  };
  const Edge edges[] = {{-1e-8f, 360.0f}, {6446.95898f, 0.0930082425f}, {-7578.22412f, 0.102272987f}};
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::to_string(e.r) + " in " + std::to_string(e.length));
    const float v = repeat(e.r, e.length);
    EXPECT_GE(v, 0.0f);
    // The upper bound is inclusive, since -1e-8 + 360 rounds to exactly 360 in float.
    EXPECT_LE(v, e.length);
  }
}

// ---------------------------------------------------------------- rounding

TEST(Rounding, HalvesGoToEven) {
  struct Case {
    float v;
    int expected;
  };
  // The last rows are angles divided into quarter turns: 135 gives 1.5 and 225 gives 2.5, and both
  // go to 2, while 315 gives 3.5 and goes to 4.
  const Case cases[] = {
      {2.5f, 2},  {-2.5f, -2}, {1.5f, 2},  {-1.5f, -2}, {0.5f, 0},  {-0.5f, 0},
      {3.5f, 4},  {2.6f, 3},   {-2.6f, -3}, {2.4f, 2},  {0.0f, 0},
      {134.0f / 90.0f, 1}, {135.0f / 90.0f, 2}, {225.0f / 90.0f, 2}, {315.0f / 90.0f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v));
    EXPECT_EQ(roundHalfEven(c.v), c.expected);
  }
}

TEST(Rounding, TruncationGoesTowardZero) {
  struct Case {
    float v;
    int expected;
  };
  // Rounding down would differ on the negative rows: -1.5 must give -1, not -2, and -0.1 must give
  // 0, not -1.
  const Case cases[] = {
      {-4.9f, -4}, {4.9f, 4}, {-0.1f, 0}, {0.9f, 0}, {134.0f / 90.0f, 1}, {-135.0f / 90.0f, -1}, {-5.0f, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v));
    EXPECT_EQ(truncToward0(c.v), c.expected);
  }
}

// ---------------------------------------------------------------- easing and damping

TEST(Easing, DampingFactor) {
  struct Case {
    float d, dt, expected;
  };
  // The factor is 1 - exp(-d * dt), so d = 2 and dt = 0.5 give 1 - 1/e = 0.632. A negative d means
  // the full step at once, even with dt = 0. A negative dt gives 0, where the bare formula would
  // give about -147 for d = 5.
  const Case cases[] = {
      {-1, 0.1f, 1},  {-0.001f, 0, 1}, {0, 1, 0},     {1, std::log(2.0f), 0.5f},
      {2, 0.5f, 0.63212056f}, {1e6f, 1, 1}, {5, -1, 0}, {5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("d " + std::to_string(c.d) + " dt " + std::to_string(c.dt));
    EXPECT_NEAR(dampingFactor(c.d, c.dt), c.expected, 1e-6f);
  }
}

TEST(Easing, SmootherstepIsClampedAndSymmetric) {
  struct Case {
    float t, expected;
  };
  // The curve is 6t^5 - 15t^4 + 10t^3; at 0.25 that is 0.00586 - 0.05859 + 0.15625 = 0.10352. The
  // value at 0.75 is 1 minus this, which is the symmetry.
  const Case cases[] = {
      {0, 0}, {1, 1}, {0.5f, 0.5f}, {-1, 0}, {2, 1}, {0.25f, 0.103515625f}, {0.75f, 0.896484375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t));
    EXPECT_NEAR(smootherstep(c.t), c.expected, 1e-6f);
  }
}

TEST(SmoothDamp, OneStepMatchesTheCriticallyDampedStep) {
  // T = 1, dt = 0.1: omega 2, x 0.2, e = 1 / 1.22108.
  float vel = 0.0f;
  // The offset from the target is -1 and the velocity term is 2 * -1 * 0.1 = -0.2, so the output
  // is 1 - 1.2e, about 0.0173, and the new velocity is 0.4e, about 0.328.
  const float out = smoothDamp(0.0f, 1.0f, vel, 1.0f, 0.1f);
  EXPECT_NEAR(out, 1.0f - 1.2f / 1.22108f, 1e-5f);
  EXPECT_NEAR(vel, 0.4f / 1.22108f, 1e-5f);
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
  struct Case {
    float from, to, startVel, smoothTime, dt;
  };
  // Includes a start velocity away from the target (-50), one far too fast toward it (200), and a
  // step ten times the smooth time.
  const Case cases[] = {
      {0, 10, 0, 0.3f, 1.0f / 60},  {10, -5, 0, 0.3f, 1.0f / 60}, {0, 10, 0, 0.1f, 0.05f},
      {0, 10, -50, 0.2f, 1.0f / 30}, {0, 10, 200, 0.2f, 1.0f / 30}, {3, 3.001f, 0, 1.0f, 1.0f / 60},
      {0, 1, 0, 0.05f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.to) + " vel " +
                 std::to_string(c.startVel) + " T " + std::to_string(c.smoothTime));
    // Folds both directions into one test: (cur - to) * dir is positive only past the target, so
    // landing exactly on it is allowed.
    const float dir = c.to > c.from ? 1.0f : -1.0f;
    float cur = c.from;
    float vel = c.startVel;
    for (int frame = 0; frame < 2000; ++frame) {
      // The velocity is updated through the reference and must be carried from frame to frame; it
      // is the damper's only memory besides the position.
      cur = smoothDamp(cur, c.to, vel, c.smoothTime, c.dt);
      ASSERT_TRUE(std::isfinite(cur) && std::isfinite(vel)) << "frame " << frame;
      ASSERT_LE((cur - c.to) * dir, 0.0f) << "overshot on frame " << frame << ": " << cur;
    }
    EXPECT_NEAR(cur, c.to, 1e-3f);
    EXPECT_NEAR(vel, 0.0f, 1e-2f);
  }
}

TEST(SmoothDamp, StepThatWouldPassTheTargetStopsOnIt) {
  struct Case {
    float from, to, vel;
  };
  // With T = 1, dt = 0.1 the carried velocity alone would take these far past the target.
  const Case cases[] = {{0, 1, 100}, {1, 0, -100}, {-3, 2, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.to));
    float vel = c.vel;
    // Traced for {0, 1, 100}: the plain step would land near 8.2, beyond 1, so the result is the
    // target itself. Exact equality holds because the value is assigned, and the zero velocity
    // keeps the next step from drifting off again.
    EXPECT_EQ(smoothDamp(c.from, c.to, vel, 1.0f, 0.1f), c.to);
    EXPECT_EQ(vel, 0.0f);
  }
}

TEST(SmoothDamp, HugeStepsAndZeroSmoothTimeStayFinite) {
  struct Case {
    float smoothTime, dt;
  };
  // Zero and negative smooth times must not reach a division as they are, and a step of 1000 must
  // not overflow the decay term.
  const Case cases[] = {{0.01f, 1.0f}, {0.0f, 1.0f / 60}, {-1.0f, 1.0f / 60}, {0.3f, 1000.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("T " + std::to_string(c.smoothTime) + " dt " + std::to_string(c.dt));
    float vel = 0.0f;
    const float out = smoothDamp(0.0f, 10.0f, vel, c.smoothTime, c.dt);
    ASSERT_TRUE(std::isfinite(out) && std::isfinite(vel));
    EXPECT_NEAR(out, 10.0f, 0.01f);
    EXPECT_LE(out, 10.0f);
  }
}

TEST(SmoothDamp, NonPositiveDtChangesNothing) {
  struct Case {
    float cur, target, dt;
  };
  // Sitting on the target is included: a real step there would snap the velocity to 0.
  const Case cases[] = {{1.5f, 10, 0}, {1.5f, 10, -0.016f}, {10, 10, 0}, {-2, -2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("cur " + std::to_string(c.cur) + " target " + std::to_string(c.target) + " dt " +
                 std::to_string(c.dt));
    // Non-zero, so that either a reset or an update of the velocity would show.
    float vel = 3.0f;
    EXPECT_EQ(smoothDamp(c.cur, c.target, vel, 0.3f, c.dt), c.cur);
    EXPECT_EQ(vel, 3.0f);
  }
}

// ---------------------------------------------------------------- vector helpers

// Two vectors and the angle between them in degrees.
template <class V>
struct AngleCase {
  V a, b;
  float deg;
};

// V has to be named at the call, because it cannot be deduced from nested braces. The angle
// function is a parameter, so signed and unsigned versions share the loop.
template <class V, class Angle>
void expectAngles(std::initializer_list<AngleCase<V>> cases, Angle angle, float tolerance, const char* between) {
  for (const AngleCase<V>& c : cases) {
    SCOPED_TRACE(str(c.a) + between + str(c.b));
    EXPECT_NEAR(angle(c.a, c.b), c.deg, tolerance);
  }
}

TEST(VectorAngles, SignedAngle2DIsCounterClockwisePositive) {
  // Lengths do not matter: {2, 0} to {0, -5} is still -90. Opposite vectors give +180 rather than
  // -180, and a zero vector gives 0.
  expectAngles<Vec2>(
      {
          {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, -90}, {{1, 0}, {-1, 0}, 180}, {{1, 0}, {1, 1}, 45},
          {{2, 0}, {0, -5}, -90}, {{1, 0}, {1, 0}, 0},   {{0, 0}, {1, 0}, 0},
      },
      angleSigned2D, 1e-4f, " -> ");
}

TEST(VectorAngles, SignedAngle3DTakesItsSignAboutForward) {
  // Only the Z part of the cross product counts, so X to Z reads 0 though they are 90 apart. The
  // last row reads about 2.29 degrees, while the full angle between those vectors is about 15.9.
  expectAngles<Vec3>(
      {
          {{1, 0, 0}, {0, 1, 0}, 90},  {{0, 1, 0}, {1, 0, 0}, -90}, {{1, 0, 0}, {-1, 0, 0}, 180},
          {{1, 0, 0}, {0, 0, 1}, 0},   // cross is along -Y: no component about Z
          // Mostly parallel: cross (-5, -5, 1), dot 25, a small positive twist about Z.
          {{1, 0, 5}, {0, 1, 5}, std::atan2(1.0f, 25.0f) * kRad2Deg},
      },
      angleSigned3D, 1e-4f, " -> ");
}

TEST(VectorAngles, UnsignedAngle2D) {
  // Either side of the first vector reads +90, and a zero vector gives 0 instead of NaN from
  // dividing by its length.
  expectAngles<Vec2>(
      {
          {{1, 0}, {0, 2}, 90},  {{1, 0}, {0, -2}, 90}, {{1, 1}, {-1, -1}, 180}, {{1, 0}, {1, 1}, 45},
          {{3, 0}, {3, 0}, 0},   {{1, 0}, {0, 0}, 0},   {{0, 0}, {0, 0}, 0},
      },
      angle2D, 1e-3f, " vs ");
}

TEST(VectorAngles, NormalizeOrZero) {
  struct Case {
    Vec3 v, expected;
  };
  // Brackets the cutoff: a length of 1e-5 still gives zero, while 2e-5 is scaled up to a full unit
  // vector.
  const Case cases[] = {
      {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -7}, {0, 0, -1}}, {{1e-6f, 0, 0}, {0, 0, 0}},
      {{1e-5f, 0, 0}, {0, 0, 0}},   {{2e-5f, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.v));
    expectVecNear(normalizeOrZero(c.v), c.expected, 1e-6f);
  }
}

}  // namespace
}  // namespace eng
