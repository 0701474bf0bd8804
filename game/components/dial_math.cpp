/*
 * Stateless angle arithmetic for the dials, split between raw segment numbers, which keep counting
 * past a full turn, and reduced ones, which wrap within it.
 */
#include "game/components/dial_math.h"

#include <cmath>

float DialMath::AngleSigned(const eng::Vec3& from, const eng::Vec3& to) {
  return eng::angleSigned2D(eng::Vec2(from.x, from.y), eng::Vec2(to.x, to.y));
}

float DialMath::sweep(eng::Vec2 centre, eng::Vec2 from, eng::Vec2 to) {
  return eng::angleSigned2D(from - centre, to - centre);
}

int DialMath::segmentsPerTurn(float segment) { return eng::roundHalfEven(360.0f / segment); }

int DialMath::snapIndex(float angle, float segment) { return eng::roundHalfEven(angle / segment); }

int DialMath::checkIndex(int tempIndex, int offNum) {
  if (offNum <= 0) return 0;
  // C++ gives the remainder the dividend's sign: -1 % 4 is -1, so 4 is added and the result is 3.
  const int r = tempIndex % offNum;
  return r < 0 ? r + offNum : r;
}

int DialMath::clickIndex(float angle, float spacing) { return eng::truncToward0(angle / spacing); }

float DialMath::follow(float shown, float target, float dampening, float dt) {
  return shown + (target - shown) * eng::dampingFactor(dampening, dt);
}

bool DialMath::glideSettled(float shown, float target) { return std::abs(shown - target) < kGlideSnap; }

float DialMath::sweepToSegment(float shown, float segment, int offNum, int tarIndex) {
  if (offNum <= 0 || !(segment > 0)) return 0;
  const int from = snapIndex(shown, segment);
  // Segments to go, the short way: -offNum/2 < d <= offNum/2.
  int d = checkIndex(tarIndex - checkIndex(from, offNum), offNum);
  if (d > offNum / 2) d -= offNum;
  // With 90 degree segments and offNum 4, a dial at 280 sent to segment 0 has from 3 and d 1: (3 +
  // 1) * 90 - 280 = 80, so it goes on to 360 rather than back to 0.
  return float(from + d) * segment - shown;
}
