#include "transport/attenuation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/physics_data_reader.h"
#include "support/scripted_random.h"

namespace vumo {
namespace {

using testing::ScriptedRandom;

// Three rows whose coefficients are power laws between rows, so that every value on the
// log–log line is c·(E/E₀)^slope.
PhysicsTables PowerLawTable() {
  PhysicsTables tables;
  tables.IcruRows = 3;
  tables.IcruTable[1] = {10, 4, 1, 8};
  tables.IcruTable[2] = {20, 2, 1.5, 1};
  tables.IcruTable[3] = {40, 1, 2, 0.125};
  return tables;
}

struct BracketCase {
  const char* what;
  double energy;
  int lowRow;  // the rows the line goes through: lowRow and lowRow + 1
  friend void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.what; }
};

class AttenuationBracket : public ::testing::TestWithParam<BracketCase> {};

TEST_P(AttenuationBracket, FollowsTheLogLogLineThroughItsRows) {
  const BracketCase& c = GetParam();
  const PhysicsTables tables = PowerLawTable();
  const IcruRow& low = tables.IcruTable[c.lowRow];
  const IcruRow& high = tables.IcruTable[c.lowRow + 1];
  const auto powerLaw = [&](double IcruRow::*field) {
    const double slope = std::log(high.*field / low.*field) / std::log(high.energy / low.energy);
    return low.*field * std::pow(c.energy / low.energy, slope);
  };
  const Attenuation a = AttenuationAt(tables, c.energy);
  EXPECT_NEAR(a.coherent, powerLaw(&IcruRow::coherent), 1e-13 * a.coherent);
  EXPECT_NEAR(a.incoherent, powerLaw(&IcruRow::incoherent), 1e-13 * a.incoherent);
  EXPECT_NEAR(a.photoelectric, powerLaw(&IcruRow::photoelectric), 1e-13 * a.photoelectric);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttenuationBracket,
    ::testing::Values(BracketCase{"below row 1, extrapolated", 5, 1},
                      BracketCase{"on row 1", 10, 1},
                      BracketCase{"between rows 1 and 2", 15, 1},
                      // A tabulated energy is the lower end of its bracket.
                      BracketCase{"on row 2", 20, 2},
                      BracketCase{"between rows 2 and 3", 30, 2},
                      // The search stops at the last row: at or above it the last two
                      // rows are extrapolated.
                      BracketCase{"on the last row", 40, 2},
                      BracketCase{"above the last row", 80, 2}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(AttenuationAt, TabulatedEnergyGivesThatRow) {
  const PhysicsTables tables = PowerLawTable();
  const Attenuation a = AttenuationAt(tables, 20);
  EXPECT_DOUBLE_EQ(a.coherent, 2);
  EXPECT_DOUBLE_EQ(a.incoherent, 1.5);
  EXPECT_DOUBLE_EQ(a.photoelectric, 1);
  EXPECT_DOUBLE_EQ(a.total, 4.5);
  EXPECT_DOUBLE_EQ(a.photoelectricLimit, 1 / 4.5);
  EXPECT_DOUBLE_EQ(a.coherentLimit, 3 / 4.5);
}

// Over the whole followed range of the shipped tissue table the limits split [0, 1) in
// the order photoelectric, coherent, incoherent, and the coefficients are physical.
TEST(AttenuationAt, ShippedTableOrdersTheLimits) {
  const PhysicsTables tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  for (double E = 5; E <= 150; E += 0.5) {
    SCOPED_TRACE(E);
    const Attenuation a = AttenuationAt(tables, E);
    EXPECT_GT(a.photoelectricLimit, 0);
    EXPECT_LT(a.photoelectricLimit, a.coherentLimit);
    EXPECT_LT(a.coherentLimit, 1);
    EXPECT_NEAR(a.total, a.coherent + a.incoherent + a.photoelectric, 1e-15 * a.total);
  }
  // Soft tissue: about 0.2 cm⁻¹ at 60 keV (water 0.206), and photoelectric absorption
  // dominates at 10 keV.
  EXPECT_NEAR(AttenuationAt(tables, 60).total, 0.205, 0.01);
  EXPECT_GT(AttenuationAt(tables, 10).photoelectricLimit, 0.8);
}

TEST(SampleFreePath, RedrawsThePairWhileR1IsZero) {
  Attenuation a;
  a.total = 0.5;
  // The R2 of the discarded pair (0.9) is not used for anything.
  ScriptedRandom random({0, 0.9, 0.25, 0.6});
  const FreePath path = SampleFreePath(a, random);
  EXPECT_TRUE(random.exhausted());
  EXPECT_DOUBLE_EQ(path.s, -std::log(0.25) / 0.5);
  EXPECT_EQ(path.R2, 0.6);
}

TEST(SampleFreePath, TakesExactlyOnePairOtherwise) {
  Attenuation a;
  a.total = 2;
  ScriptedRandom random({0.5, 0, 0.7});
  const FreePath path = SampleFreePath(a, random);
  EXPECT_EQ(random.used(), 2u);
  EXPECT_DOUBLE_EQ(path.s, std::log(2.0) / 2);
  EXPECT_EQ(path.R2, 0);
}

}  // namespace
}  // namespace vumo
