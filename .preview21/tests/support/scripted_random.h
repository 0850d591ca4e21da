// Chosen random numbers for tests. ScriptedRandom feeds any doubles to the samplers (which
// take any random source), so a test can land exactly on a tie; ScriptGenerator sets the
// program's own generator so that its next draws are chosen entries k / 16384.1, which is
// how a whole history is steered down a branch.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "data/random.h"

namespace vumo::testing {

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double NextRandom() {
    if (next_ == values_.size()) throw std::out_of_range("the script of random numbers has run out");
    return values_[next_++];
  }
  std::size_t used() const { return next_; }
  bool exhausted() const { return next_ == values_.size(); }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

// The value NextRandom returns for entry k.
inline double Draw(int k) { return k / RandomGenerator::RngDivisor; }

// Sets the table and both lag indices so that the next entries.size() (at most 55) draws
// return Draw(entries[0]), Draw(entries[1]), …; the stream then goes on by the recurrence.
// In the first 55 steps from indices 24/55, step i replaces entry 56 − i, which still holds
// its original value o[56 − i], and adds entry 25 − i (original, for i ≤ 24) or the result
// of step i − 24 (for i ≥ 25). Entries 24..1 are read at steps 1..24 and replaced at steps
// 32..55, which fixes them first.
inline void ScriptGenerator(RandomGenerator& random, const std::vector<int>& entries) {
  constexpr int M = RandomGenerator::RngModulus;
  const int n = static_cast<int>(entries.size());
  if (n > 55) throw std::invalid_argument("at most 55 draws can be scripted");
  const auto k = [&](int step) { return entries[step - 1]; };
  const auto mod = [](int v) { return ((v % M) + M) % M; };
  random.RngTable.fill(0);
  for (int i = 25; i <= n; ++i) random.RngTable[56 - i] = mod(k(i) - k(i - 24));
  for (int i = 1; i <= n && i <= 24; ++i) random.RngTable[56 - i] = mod(k(i) - random.RngTable[25 - i]);
  random.ShortLagIndex = 24;
  random.LongLagIndex = 55;
}

}  // namespace vumo::testing
