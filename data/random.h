// The program's own random number generator: additive lagged Fibonacci with lags 24 and
// 55, modulo 2^14, x(n) = (x(n−55) + x(n−24)) mod 16384, returned as x / 16384.1 so that
// every value lies in [0, 1) and none is exactly 0.5.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "data/time_of_day.h"

namespace vumo {

// Where an independent seed comes from: the system's entropy in the program, chosen
// numbers in a test.
class EntropySource {
 public:
  virtual ~EntropySource() = default;
  virtual std::uint32_t NextEntropy() = 0;
};

// The operating system's entropy (getrandom on Linux, rand_s on Windows).
class SystemEntropy final : public EntropySource {
 public:
  std::uint32_t NextEntropy() override { return device_(); }

 private:
  std::random_device device_;
};

// A numbered stream of entropy: the standard Mersenne Twister from the number, so that a
// seed number gives the same table on every machine and different numbers give tables as
// unrelated as the system's entropy would (repeatable independent runs).
class NumberedEntropy final : public EntropySource {
 public:
  explicit NumberedEntropy(std::uint32_t seed) : twister_(seed) {}
  std::uint32_t NextEntropy() override { return static_cast<std::uint32_t>(twister_()); }

 private:
  std::mt19937 twister_;
};

class RandomGenerator {
 public:
  static constexpr int RngModulus = 16384;
  static constexpr double RngDivisor = 16384.1;

  // Fills the table and runs the warm-up of 100·minutes + seconds + 500 draws, the minutes
  // from one reading of the clock and the seconds from a second reading right after it.
  void SeedRandom(TimeOfDay& clock);

  // Every entry of the table from the entropy instead of the fixed seeding table, so that
  // no two seedings share a stream. The clock's seeding only chooses how far along the
  // one fixed stream the draws begin: runs started minutes apart draw mostly the same
  // numbers.
  void SeedFromEntropy(EntropySource& entropy);

  // The seeding table alone, before any warm-up draw.
  void FillTable();

  // One step: replaces and returns entry longIndex, then moves both indices down by one.
  double NextRandom(int& shortIndex, int& longIndex);
  double NextRandom() { return NextRandom(ShortLagIndex, LongLagIndex); }

  std::array<int, 56> RngTable{};  // entries 1..55
  int ShortLagIndex = 24;
  int LongLagIndex = 55;
};

}  // namespace vumo
