#pragma once
// The q-quantile (0 to 1) of a benchmark's samples, the nearest sample; 0 for none.
#include <algorithm>
#include <vector>

inline double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
}
