#pragma once
#include <cstdint>

namespace eng {

// Game time (scaled), real time (since start, unscaled) and the frame delta.
struct Time {
  double time = 0;              // game time since start, seconds
  float deltaTime = 0;          // game time of this frame
  double realTime = 0;          // real time since start, seconds
  float unscaledDeltaTime = 0;  // real time of this frame
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  // A frame never advances game time by more than this (a stall or a resume does not make
  // cool-downs and glides jump).
  float maxDeltaTime = 1.0f / 3.0f;
};

}  // namespace eng
