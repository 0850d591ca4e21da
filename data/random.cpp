#include "data/random.h"

namespace vumo {

void RandomGenerator::FillTable() {
  RngTable[0] = 0;
  RngTable[1] = 3783;
  for (int i = 2; i <= 55; ++i) RngTable[i] = (RngTable[i - 1] * 2) % RngModulus;
  ShortLagIndex = 24;
  LongLagIndex = 55;
}

void RandomGenerator::SeedRandom(TimeOfDay& clock) {
  FillTable();
  // Two readings, as a clock read field by field would give them.
  const int minutes = clock.Now().minutes;
  const int seconds = clock.Now().seconds;
  const int warmUp = 100 * minutes + seconds + 500;
  for (int i = 0; i < warmUp; ++i) NextRandom();
}

void RandomGenerator::SeedFromEntropy(EntropySource& entropy) {
  RngTable[0] = 0;
  bool anyOdd = false;
  for (int i = 1; i <= 55; ++i) {
    RngTable[i] = static_cast<int>(entropy.NextEntropy() % RngModulus);
    anyOdd = anyOdd || RngTable[i] % 2 == 1;
  }
  // A table of even entries only would stay even for ever, a stream of a sixteenth of the
  // full period; one odd entry gives the full one.
  if (!anyOdd) RngTable[1] += 1;
  ShortLagIndex = 24;
  LongLagIndex = 55;
}

double RandomGenerator::NextRandom(int& shortIndex, int& longIndex) {
  RngTable[longIndex] = (RngTable[longIndex] + RngTable[shortIndex]) % RngModulus;
  const double result = RngTable[longIndex] / RngDivisor;
  if (--shortIndex == 0) shortIndex = 55;
  if (--longIndex == 0) longIndex = 55;
  return result;
}

}  // namespace vumo
