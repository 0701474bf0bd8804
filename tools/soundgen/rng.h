#pragma once
// The randomness of the sound maker: the same numbers on every machine and every run. Each
// clip draws from a generator seeded by its name, so clips do not depend on one another.
#include <cstdint>
#include <string_view>

namespace soundgen {

class Rng {
 public:
  explicit Rng(std::string_view seed) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : seed) h = (h ^ c) * 1099511628211ull;
    s_ = h ? h : 1;
    for (int i = 0; i < 4; ++i) next();  // spread seeds that differ only in their last letter
  }
  explicit Rng(std::uint64_t seed) : s_(seed ? seed : 1) {}

  std::uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double bi() { return uni() * 2.0 - 1.0; }                                                    // [-1, 1)
  double range(double a, double b) { return a + (b - a) * uni(); }
  int pick(int n) { return static_cast<int>(uni() * n); }
  // A roughly normal number (mean 0, deviation 1): the sum of four uniform ones.
  double gauss() { return (uni() + uni() + uni() + uni() - 2.0) * 1.7320508075688772; }
  // A generator of its own for a part of a clip, so that adding draws to one part does not
  // change the others.
  Rng fork() { return Rng(next() ^ 0x9e3779b97f4a7c15ull); }

 private:
  std::uint64_t s_;
};

}  // namespace soundgen
