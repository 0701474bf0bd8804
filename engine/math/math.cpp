#include "engine/math/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRadD = kPi / 180.0;
constexpr double kRadToDegD = 180.0 / kPi;

// From this |R[1][2]| on, the pitch is taken as exactly +-90 and roll is folded into yaw.
// 1 - |R[1][2]| is about cos(pitch)^2 / 2, so float noise on a rotation built at +-90
// (~1e-7 per component) leaves it near 1e-14: the limit catches all of those, while a
// pitch just beside 90 still reads back through the general path, exact to float precision.
constexpr double kGimbalLimit = 1.0 - 1e-12;
// Vectors shorter than this count as zero (matches normalizeOrZero).
constexpr float kZeroLength = 1e-5f;

struct SinCos {
  double s;
  double c;
};

// sin and cos of an angle in degrees, exact at multiples of 90. Reducing by whole turns
// here is harmless (sin and cos have period 360); callers pass the already-halved angle.
SinCos sinCosDeg(double deg) {
  double r = std::fmod(deg, 360.0);  // exact
  const double quadrant = std::nearbyint(r / 90.0);
  r -= quadrant * 90.0;  // in [-45, 45]
  const double rad = r * kDegToRadD;
  const double s = std::sin(rad);
  const double c = std::cos(rad);
  int q = static_cast<int>(quadrant) % 4;
  if (q < 0) q += 4;
  switch (q) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

Quat toQuat(const glm::dquat& q) {
  return Quat(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
              static_cast<float>(q.z));
}

glm::dquat toDouble(const Quat& q) { return glm::dquat(q.w, q.x, q.y, q.z); }

glm::dquat normalizedOrIdentity(const glm::dquat& q) {
  const double len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (!(len > 0.0) || !std::isfinite(len)) return glm::dquat(1.0, 0.0, 0.0, 0.0);
  return glm::dquat(q.w / len, q.x / len, q.y / len, q.z / len);
}

double dot4(const glm::dquat& a, const glm::dquat& b) {
  return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

// Angle in degrees mapped to [0, 360), checked after the narrowing to float so that
// float rounding can never produce 360 itself.
float toTurnRange(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0.0) r += 360.0;
  float f = static_cast<float>(r);
  if (!(f < 360.0f) || f == 0.0f) f = 0.0f;  // also turns -0 into +0
  return f;
}

int toIntSaturated(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

Quat eulerToQuat(const Vec3& eulerDeg) {
  const SinCos hx = sinCosDeg(static_cast<double>(eulerDeg.x) * 0.5);
  const SinCos hy = sinCosDeg(static_cast<double>(eulerDeg.y) * 0.5);
  const SinCos hz = sinCosDeg(static_cast<double>(eulerDeg.z) * 0.5);
  const glm::dquat qx(hx.c, hx.s, 0.0, 0.0);
  const glm::dquat qy(hy.c, 0.0, hy.s, 0.0);
  const glm::dquat qz(hz.c, 0.0, 0.0, hz.s);
  return toQuat(qy * qx * qz);
}

Vec3 quatToEuler(const Quat& qf) {
  const glm::dquat q = normalizedOrIdentity(toDouble(qf));
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  // Rotation matrix entries, R[row][col] in the maths sense (R * column vector).
  const double r00 = 1.0 - 2.0 * (y * y + z * z);
  const double r02 = 2.0 * (x * z + w * y);
  const double r10 = 2.0 * (x * y + w * z);
  const double r11 = 1.0 - 2.0 * (x * x + z * z);
  const double r12 = 2.0 * (y * z - w * x);
  const double r20 = 2.0 * (x * z - w * y);
  const double r22 = 1.0 - 2.0 * (x * x + y * y);

  const double pitch = std::asin(std::clamp(-r12, -1.0, 1.0));
  double yaw;
  double roll;
  if (std::abs(r12) < kGimbalLimit) {
    yaw = std::atan2(r02, r22);
    roll = std::atan2(r10, r11);
  } else {
    yaw = std::atan2(-r20, r00);
    roll = 0.0;
  }
  return Vec3(toTurnRange(pitch * kRadToDegD), toTurnRange(yaw * kRadToDegD),
              toTurnRange(roll * kRadToDegD));
}

Quat angleAxis(float deg, const Vec3& axis) {
  const Vec3 n = normalizeOrZero(axis);
  if (n == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const SinCos h = sinCosDeg(static_cast<double>(deg) * 0.5);
  return toQuat(glm::dquat(h.c, h.s * n.x, h.s * n.y, h.s * n.z));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 z = normalizeOrZero(forward);
  if (z == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);

  Vec3 x = normalizeOrZero(glm::cross(normalizeOrZero(up), z));
  // Forward along `up` (or no usable up): take the world up instead, and when looking
  // straight up or down, the world right.
  if (x == Vec3(0.0f)) x = normalizeOrZero(glm::cross(Vec3(0.0f, 1.0f, 0.0f), z));
  if (x == Vec3(0.0f)) x = glm::normalize(Vec3(1.0f, 0.0f, 0.0f) - z * z.x);
  const Vec3 y = glm::cross(z, x);

  const glm::mat3 basis(x, y, z);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

Quat nlerpRaw(const Quat& a, const Quat& b, float t) {
  const double td = t;
  const glm::dquat da = toDouble(a), db = toDouble(b);
  const glm::dquat m(da.w * (1.0 - td) + db.w * td, da.x * (1.0 - td) + db.x * td,
                     da.y * (1.0 - td) + db.y * td, da.z * (1.0 - td) + db.z * td);
  return toQuat(normalizedOrIdentity(m));
}

Quat nlerpShortest(const Quat& a, const Quat& b, float t) {
  const float tc = std::clamp(t, 0.0f, 1.0f);
  const Quat bb = dot4(toDouble(a), toDouble(b)) < 0.0 ? -b : b;
  return nlerpRaw(a, bb, tc);
}

Quat slerpShortest(const Quat& a, const Quat& b, float t) {
  const double tc = std::clamp(static_cast<double>(t), 0.0, 1.0);
  const glm::dquat qa = normalizedOrIdentity(toDouble(a));
  glm::dquat qb = normalizedOrIdentity(toDouble(b));
  double d = dot4(qa, qb);
  if (d < 0.0) {
    qb = -qb;
    d = -d;
  }
  if (d > 0.9995) return nlerpRaw(toQuat(qa), toQuat(qb), static_cast<float>(tc));
  const double theta = std::acos(std::min(d, 1.0));
  const double s = std::sin(theta);
  const double wa = std::sin((1.0 - tc) * theta) / s;
  const double wb = std::sin(tc * theta) / s;
  const glm::dquat r(qa.w * wa + qb.w * wb, qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb,
                     qa.z * wa + qb.z * wb);
  return toQuat(normalizedOrIdentity(r));
}

float quatAngle(const Quat& a, const Quat& b) {
  const double d = std::abs(dot4(toDouble(a), toDouble(b)));
  if (d > 0.999999) return 0.0f;
  return static_cast<float>(2.0 * std::acos(std::min(d, 1.0)) * kRadToDegD);
}

float wrapAbove(float angle, float threshold) { return angle > threshold ? angle - 360.0f : angle; }

float wrap180(float angle) {
  float a = std::fmod(angle, 360.0f);  // (-360, 360), exact
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

float repeat(float r, float length) {
  const float v = r - std::floor(r / length) * length;
  // fmax/fmin rather than std::clamp: no precondition on `length`, and NaN falls to 0.
  return std::fmin(std::fmax(v, 0.0f), length);
}

int roundHalfEven(float v) { return toIntSaturated(std::nearbyint(static_cast<double>(v))); }

int truncToward0(float v) { return toIntSaturated(static_cast<double>(v)); }

float dampingFactor(float d, float dt) {
  if (d < 0.0f) return 1.0f;
  return std::clamp(1.0f - std::exp(-d * dt), 0.0f, 1.0f);
}

float smootherstep(float t) {
  const float x = std::clamp(t, 0.0f, 1.0f);
  return x * x * x * (x * (x * 6.0f - 15.0f) + 10.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (!(dt > 0.0f)) return current;
  const float t = std::max(1e-4f, smoothTime);
  const float omega = 2.0f / t;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float tmp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * tmp) * e;
  float out = target + (change + tmp) * e;
  // Never step past the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

float angleSigned2D(const Vec2& a, const Vec2& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRad2Deg;
}

float angleSigned3D(const Vec3& v1, const Vec3& v2) {
  return std::atan2(glm::dot(glm::cross(v1, v2), Vec3(0.0f, 0.0f, 1.0f)), glm::dot(v1, v2)) * kRad2Deg;
}

float angle2D(const Vec2& a, const Vec2& b) {
  const float root = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (root < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / root, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 normalizeOrZero(const Vec3& v) {
  const float len = glm::length(v);
  if (!(len > kZeroLength)) return Vec3(0.0f);
  return v / len;
}

}  // namespace eng
