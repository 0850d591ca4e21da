// Goodness-of-fit helpers for the sampler tests.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

namespace vumo::testing {

// Simpson's rule with n (even) panels.
inline double Integrate(const std::function<double(double)>& f, double a, double b, int n = 64) {
  const double h = (b - a) / n;
  double sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(a + i * h);
  return sum * h / 3;
}

struct ChiSquare {
  double value = 0;
  int degreesOfFreedom = 0;
  // The 99.9 % point of the χ² distribution (Wilson–Hilferty, within 1 % for df ≥ 2): a
  // correct sampler exceeds it with one seed in a thousand.
  double Critical() const {
    const double k = degreesOfFreedom;
    const double z = 3.0902;
    const double t = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * t * t * t;
  }
};

// Pearson's χ² of observed counts against expected probabilities (any scale). Adjacent
// cells are pooled until each expects at least 20 counts, so the χ² law holds.
inline ChiSquare PearsonChiSquare(const std::vector<long>& observed, const std::vector<double>& expected) {
  double total = 0, weight = 0;
  for (long o : observed) total += o;
  for (double e : expected) weight += e;
  ChiSquare result;
  double pooledObserved = 0, pooledExpected = 0;
  int cells = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    pooledObserved += observed[i];
    pooledExpected += expected[i] / weight * total;
    const bool last = i + 1 == observed.size();
    if (pooledExpected >= 20 || last) {
      if (pooledExpected > 0) {
        const double d = pooledObserved - pooledExpected;
        result.value += d * d / pooledExpected;
        ++cells;
      }
      pooledObserved = pooledExpected = 0;
    }
  }
  result.degreesOfFreedom = cells - 1;
  return result;
}

}  // namespace vumo::testing
