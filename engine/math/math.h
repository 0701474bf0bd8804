#pragma once
// The game's maths conventions, in one place.
//
// Space is left-handed: +X right, +Y up, +Z forward. Euler angles are degrees (x = pitch,
// y = yaw, z = roll) applied about Z, then X, then Y: q = qy * qx * qz. Angles read back
// from a rotation lie in [0, 360). Euler -> quaternion uses the raw half angles, so a roll
// of -360 gives the negated quaternion of a roll of 0.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // (w, x, y, z)
using Mat4 = glm::mat4;

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.0174532924f;

// Euler (degrees) -> rotation, order Z, X, Y; no reduction of the angles before halving.
Quat eulerToQuat(const Vec3& eulerDeg);
// Rotation -> Euler (degrees), each component in [0, 360). At pitch +-90 roll reads 0 and
// the whole turn about the vertical goes into yaw.
Vec3 quatToEuler(const Quat& q);
// Rotation of `deg` degrees about `axis` (need not be normalised; a zero axis, |axis| <= 1e-5,
// gives identity). Raw half angle, like eulerToQuat.
Quat angleAxis(float deg, const Vec3& axis);
// Rotation whose forward (+Z) is `forward` and whose up lies toward `up`.
// A zero forward gives identity; a forward parallel to `up` picks a perpendicular up.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Normalised linear interpolation, no hemisphere correction, t not clamped.
Quat nlerpRaw(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quat nlerpShortest(const Quat& a, const Quat& b, float t);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerpShortest(const Quat& a, const Quat& b, float t);
// Angle between two rotations in degrees: 2 acos(min(|dot|, 1)), 0 when |dot| > 0.999999.
float quatAngle(const Quat& a, const Quat& b);

// An angle above `threshold` reduced by 360 (the camera reads pitch and yaw with 220,
// close-ups with 300).
float wrapAbove(float angle, float threshold);
// Angle wrapped into (-180, 180].
float wrap180(float angle);
// r - floor(r / length) * length, clamped to [0, length].
float repeat(float r, float length);

// Rounding of snaps: halves to even (2.5 -> 2, -2.5 -> -2, 1.5 -> 2).
int roundHalfEven(float v);
// Click counters: truncation toward zero (-4.9 -> -4).
int truncToward0(float v);

// 1 - e^(-d * dt), clamped to [0, 1]; 1 when d < 0 (follow exactly).
float dampingFactor(float d, float dt);
// t^3 (6t^2 - 15t + 10), t clamped to [0, 1].
float smootherstep(float t);
// Critically damped smoothing toward `target` (smooth time T, no speed cap).
// `velocity` is the caller's state. dt <= 0 returns `current` unchanged.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// Signed angle (degrees) from a to b in the XY plane: atan2(cross, dot).
float angleSigned2D(const Vec2& a, const Vec2& b);
// atan2(dot(cross(v1, v2), (0, 0, 1)), dot(v1, v2)) in degrees.
float angleSigned3D(const Vec3& v1, const Vec3& v2);
// Unsigned angle (degrees) between 2D vectors; 0 when either is (nearly) zero.
float angle2D(const Vec2& a, const Vec2& b);
// v / |v|, or the zero vector when |v| <= 1e-5.
Vec3 normalizeOrZero(const Vec3& v);

// Rotates a vector by a rotation.
inline Vec3 rotate(const Quat& q, const Vec3& v) { return q * v; }

}  // namespace eng
