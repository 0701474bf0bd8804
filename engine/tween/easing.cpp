/*
 * Turns linear progress into eased progress and translates between curve names and enum values.
 * The public entry pins both ends and hands only t strictly between 0 and 1 to a switch of
 * formulas, which works in double and is narrowed to float on return. One table serves both name
 * lookups, so a new curve needs a case in the switch and a row in the table.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <utility>

#include "engine/util/log.h"

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;          // overshoot of the Back curves (about 10 %)
// About 2.595. Each half of InOutBack is drawn at half height, so plain kBack would overshoot only
// about 5 %; this factor brings it back to about 10 %.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kBounceN = 7.5625;
constexpr double kBounceD = 2.75;

// Four parabolas that meet at height 1: at t = 1 / 2.75 the first gives 1, and the second gives
// 0.25 + 0.75 = 1. The added constants are the low points between the bounces.
double outBounce(double t) {
  if (t < 1.0 / kBounceD) return kBounceN * t * t;
  if (t < 2.0 / kBounceD) {
    t -= 1.5 / kBounceD;
    return kBounceN * t * t + 0.75;
  }
  if (t < 2.5 / kBounceD) {
    t -= 2.25 / kBounceD;
    return kBounceN * t * t + 0.9375;
  }
  t -= 2.625 / kBounceD;
  return kBounceN * t * t + 0.984375;
}

double curve(Ease e, double t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2) / 2.0;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3) / 2.0;
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const double u = t - 1.0;
      return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5) {
        const double u = 2.0 * t;
        return u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0;
      }
      const double u = 2.0 * t - 2.0;
      return (u * u * ((kBackInOut + 1.0) * u + kBackInOut) + 2.0) / 2.0;
    }
    case Ease::OutBounce: return outBounce(t);
  }
  // Reached only by a value without a case, such as a cast integer, which then runs linearly.
  return t;
}

constexpr std::pair<std::string_view, Ease> kNames[] = {
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InCirc", Ease::InCirc},     {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"OutBounce", Ease::OutBounce},
};

}  // namespace

float ease(Ease e, float t) {
  // The ends are pinned so that a finished tween sits exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // With t inside (0, 1), the Circ curves never take the root of a negative number.
  return static_cast<float>(curve(e, static_cast<double>(t)));
}

Ease easeFromName(std::string_view name, bool* ok) {
  // Default shares its value with OutQuad and has no row in the table, so its name is matched
  // here.
  if (name == "Default") {
    if (ok) *ok = true;
    return Ease::Default;
  }
  for (const auto& [n, e] : kNames)
    if (n == name) {
      if (ok) *ok = true;
      return e;
    }
  if (ok)
    *ok = false;
  else
    log::warningIn("tween", "Unknown ease '", std::string(name), "', using Default (OutQuad)");
  return Ease::Default;
}

std::string_view easeName(Ease e) {
  for (const auto& [n, v] : kNames)
    if (v == e) return n;
  return "OutQuad";
}

}  // namespace eng
