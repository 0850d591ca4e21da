/*
 * Checks the random number generator's table, its lag indices and its three ways of being filled,
 * then the parsing of a clock time. The generator adds two entries of a 55-entry table modulo
 * 16384 and returns the sum divided by kDivisor, so the tests turn draws back into integers or
 * compare them with an entry over kDivisor. Clocks and entropy sources with listed readings take
 * the place of real ones, which makes the expected streams exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/random.h"

namespace vumo {
namespace {

// Slightly above 2^14, so the largest entry gives 16383 / 16384.1, below 1, and 0.5 falls between
// entries 8192 (0.499997) and 8193 (0.500058).
constexpr double kDivisor = 16384.1;

// Undoes the division by kDivisor; adding 0.5 before the truncation rounds to the nearest entry,
// so a quotient a hair low does not lose one.
int Entry(double value) { return static_cast<int>(value * kDivisor + 0.5); }

TEST(RandomGenerator, TableBeforeWarmUp) {
  RandomGenerator random;
  random.FillTable();
  // Each entry is twice the one before modulo 16384, as in 2 * 15132 - 16384 = 13880; doubling
  // 8192 gives 0, and so zeros from entry 15 on.
  const std::vector<int> first14{3783, 7566, 15132, 13880, 11376, 6368, 12736,
                                 9088, 1792, 3584, 7168, 14336, 12288, 8192};
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(random.RngTable[i], first14[i - 1]) << i;
  for (int i = 15; i <= 55; ++i) EXPECT_EQ(random.RngTable[i], 0) << i;

  std::vector<double> values;
  for (int i = 0; i < 500; ++i) values.push_back(random.NextRandom());
  // The indices start at 55 and 24 and step down, so the first ten draws add entries 55 to 46 and
  // 24 to 15, all zero. The eleventh reaches entry 14, the twenty-fourth entry 1.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(values[i], 0.0) << i;
  EXPECT_EQ(values[10], 8192 / kDivisor);
  EXPECT_EQ(values[23], 3783 / kDivisor);
  EXPECT_EQ(std::count(values.begin(), values.end(), 0.0), 26);
}

class SequenceClock : public TimeOfDay {
 public:
  explicit SequenceClock(std::vector<LocalTime> readings) : readings_(std::move(readings)) {}
  // One reading more than listed throws from at() and fails the test.
  LocalTime Now() override { return readings_.at(next_++); }

 private:
  std::vector<LocalTime> readings_;
  std::size_t next_ = 0;
};

struct WarmUpCase {
  LocalTime time;
  int first, second, third;  // the first three entries after the warm-up
};

TEST(RandomGenerator, WarmUpFromTheTimeOfDay) {
  for (const WarmUpCase& c : {WarmUpCase{{7, 0, 0}, 6992, 11612, 13998},
                              WarmUpCase{{23, 59, 59}, 696, 569, 8648}}) {
    SCOPED_TRACE(c.time.minutes);
    RandomGenerator random;
    FixedTimeOfDay clock(c.time);
    random.SeedRandom(clock);
    EXPECT_EQ(random.NextRandom(), c.first / kDivisor);
    EXPECT_EQ(random.NextRandom(), c.second / kDivisor);
    EXPECT_EQ(random.NextRandom(), c.third / kDivisor);
  }
}

TEST(RandomGenerator, MinutesFromTheFirstReadingSecondsFromTheSecond) {
  // The clock turns from 12:00:59 to 12:01:00 between the two readings: minutes 0 and
  // seconds 0 give the 500 draws of hh:00:00.
  SequenceClock clock({{12, 0, 59}, {12, 1, 0}});
  RandomGenerator random;
  // Both values from one reading would mean 0:59 or 1:00 and another warm-up.
  random.SeedRandom(clock);
  EXPECT_EQ(random.NextRandom(), 6992 / kDivisor);
}

TEST(RandomGenerator, StreamFollowsTheLaggedFibonacciRecurrence) {
  RandomGenerator random;
  FixedTimeOfDay clock({10, 34, 12});
  random.SeedRandom(clock);
  std::vector<int> x;
  bool sawOne = false, sawHalf = false;
  for (int n = 0; n < 200000; ++n) {
    const double value = random.NextRandom();
    sawOne |= value >= 1;
    sawHalf |= value == 0.5;
    x.push_back(Entry(value));
  }
  // The first 55 draws have no predecessor 55 places back.
  for (std::size_t n = 55; n < x.size(); ++n)
    ASSERT_EQ(x[n], (x[n - 55] + x[n - 24]) % 16384) << n;
  EXPECT_FALSE(sawOne);
  EXPECT_FALSE(sawHalf);
}

TEST(RandomGenerator, IndicesComeBackAfterFiftyFiveSteps) {
  RandomGenerator random;
  random.FillTable();
  for (int step = 1; step <= 110; ++step) {
    random.NextRandom();
    // Adding 55 keeps the remainder positive once the short index has wrapped: 31 - 55 + 55 = 31.
    EXPECT_EQ((random.LongLagIndex - random.ShortLagIndex + 55) % 55, 31);
    if (step % 55 == 0) {
      EXPECT_EQ(random.ShortLagIndex, 24);
      EXPECT_EQ(random.LongLagIndex, 55);
    }
  }
}

class ListedEntropy final : public EntropySource {
 public:
  explicit ListedEntropy(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
  // Starts over at the end of the list, which must not be empty.
  std::uint32_t NextEntropy() override { return values_.at(next_++ % values_.size()); }

 private:
  std::vector<std::uint32_t> values_;
  std::size_t next_ = 0;
};

// The table comes from the entropy, each entry modulo 2^14; a table of even entries only
// (which would never give an odd one, an eighth of the values) gets one odd entry.
TEST(RandomGenerator, SeededFromEntropy) {
  RandomGenerator random;
  // Moves the indices off their start, so that the checks below show seeding puts them back.
  random.NextRandom();
  ListedEntropy entropy({16384 + 5, 0xffffffffu, 2});
  random.SeedFromEntropy(entropy);
  EXPECT_EQ(random.RngTable[1], 5);
  EXPECT_EQ(random.RngTable[2], 16383);
  EXPECT_EQ(random.RngTable[3], 2);
  EXPECT_EQ(random.ShortLagIndex, 24);
  EXPECT_EQ(random.LongLagIndex, 55);
  EXPECT_EQ(random.NextRandom(), (5 + 2) / kDivisor);  // entries 55 and 24 of the cycle 5, 16383, 2

  ListedEntropy even({4, 8, 16384});
  random.SeedFromEntropy(even);
  EXPECT_EQ(random.RngTable[1], 5);
  EXPECT_EQ(random.RngTable[3], 0);

  // The system's entropy: two seedings share no stream.
  SystemEntropy system;
  RandomGenerator first, second;
  first.SeedFromEntropy(system);
  second.SeedFromEntropy(system);
  EXPECT_NE(first.RngTable, second.RngTable);
}

TEST(ParseLocalTime, AcceptsOnlyAClockTime) {
  const auto noon = ParseLocalTime("12:34:56");
  ASSERT_TRUE(noon);
  EXPECT_EQ(noon->hours, 12);
  EXPECT_EQ(noon->minutes, 34);
  EXPECT_EQ(noon->seconds, 56);
  // "-1:00:00" has the right length and colons, so only its sign can rule it out.
  for (const char* bad : {"24:00:00", "12:60:00", "1:02:03", "12-00-00", "-1:00:00", "ab:cd:ef"})
    EXPECT_FALSE(ParseLocalTime(bad)) << bad;
}

}  // namespace
}  // namespace vumo
