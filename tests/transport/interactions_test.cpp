#include "transport/interactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/physics_data_reader.h"
#include "support/maths_result.h"
#include "support/scripted_random.h"

namespace vumo {
namespace {

using testing::ScriptedRandom;

constexpr double kPi = 3.141592;  // the program's π

// ---- ChooseInteraction ----

struct ChoiceCase {
  double R2;
  Interaction expected;
};

TEST(ChooseInteraction, ADrawOnALimitGoesToTheLaterKind) {
  Attenuation a;
  a.photoelectricLimit = 0.25;
  a.coherentLimit = 0.5;
  const ChoiceCase cases[] = {
      {0, Interaction::Photoelectric},   {0.2499, Interaction::Photoelectric},
      {0.25, Interaction::Coherent},     {0.4999, Interaction::Coherent},
      {0.5, Interaction::Incoherent},    {0.9999, Interaction::Incoherent},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.R2);
    EXPECT_EQ(ChooseInteraction(c.R2, a), c.expected);
  }
}

// ---- Scattering tables for the samplers ----

// x = 0, 0.25, …, 11 Å⁻¹ (row 45 beyond 10), F = x and S constant: simple enough that
// every interpolated value is known in advance.
PhysicsTables SimpleScatterTable(double S, double incoherentNorm) {
  PhysicsTables tables;
  for (int i = 1; i <= kScatterRows; ++i)
    tables.ScatterFactorTable[i] = {0.25 * (i - 1), 0.25 * (i - 1), S};
  tables.CoherentNorm = tables.ScatterFactorTable[kScatterRows].coherentIntegral;
  tables.IncoherentNorm = incoherentNorm;
  return tables;
}

struct IncoherentCase {
  const char* what;
  double E;
  std::vector<double> draws;  // exactly the numbers the sampler must take
  double cosAngle;
  double energy;
  friend void PrintTo(const IncoherentCase& c, std::ostream* os) { *os << c.what; }
};

// E = 511 keV gives a = 1 and p = 3/11; R2 = 0.5 in the uniform branch gives η = 2, whose
// bound 4·(1/2 − 1/4) is exactly 1, and c = 0, so θ = Pi/2 without an arctangent. There
// x = 511·sin(Pi/4)/12.4 ≈ 29 Å⁻¹: no S(x) draw.
const double kP511 = 3.0 / 11.0;
const double kCosHalfPi = std::cos(kPi / 2);

std::vector<IncoherentCase> IncoherentCases() {
  return {
      {"R1 equal to p takes the uniform branch", 511, {kP511, 0.5, 0.3}, kCosHalfPi,
       511 / (1 + (1 - kCosHalfPi))},
      {"R3 on the bound rejects", 511, {0.1, 0.5, 1.0, 0.1, 0.5, 0.3}, kCosHalfPi,
       511 / (1 + (1 - kCosHalfPi))},
      // R1 > p, R2 = 0: η = 1 passes (bound 1), c = 1, θ = 0 and x = 0, where the shipped-
      // like S is 0 here too; only R1 = 0 passes the S(x) test, and the energy is kept.
      {"forward scatter decided by S(0)", 60, {0.9, 0, 0.5, 0.001, 0.9, 0, 0.5, 0}, 1, 60},
      // R1 ≤ p, R2 = 0: η = 1 always fails the uniform branch (bound 0).
      {"uniform branch never accepts eta 1", 511, {0.1, 0, 0, kP511, 0.5, 0.3}, kCosHalfPi,
       511 / (1 + (1 - kCosHalfPi))},
  };
}

class SampleIncoherentEdges : public ::testing::TestWithParam<IncoherentCase> {};

TEST_P(SampleIncoherentEdges, TakesExactlyItsDraws) {
  const IncoherentCase& c = GetParam();
  PhysicsTables tables = SimpleScatterTable(0.5, 1);
  tables.ScatterFactorTable[1].incoherentFunction = 0;  // S(0) = 0, as for real atoms
  ScriptedRandom random(c.draws);
  const ScatterAngle angle = SampleIncoherent(c.E, tables, random, kPi).value();
  EXPECT_TRUE(random.exhausted()) << random.used() << " of " << c.draws.size();
  EXPECT_MATHS_RESULT_EQ(angle.cosAngle, c.cosAngle);  // the compiler folds kCosHalfPi
  EXPECT_DOUBLE_EQ(angle.energy, c.energy);
  EXPECT_GE(angle.sinAngle, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleIncoherentEdges, ::testing::ValuesIn(IncoherentCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SampleIncoherent, ScatterFunctionTestAcceptsOnItsBound) {
  // S/IncoherentNorm = 0.5 everywhere. At 20 keV the sample lies below x = 10, so one more
  // number decides: 0.5 accepts, a hair above rejects.
  const PhysicsTables tables = SimpleScatterTable(0.5, 1);
  ScriptedRandom onBound({0.9, 0.5, 0, 0.5});
  SampleIncoherent(20, tables, onBound, kPi);
  EXPECT_TRUE(onBound.exhausted());

  ScriptedRandom above({0.9, 0.5, 0, 0.5000001, 0.9, 0.5, 0, 0.5});
  SampleIncoherent(20, tables, above, kPi);
  EXPECT_TRUE(above.exhausted());
}

TEST(SampleIncoherent, ComptonEnergyFollowsTheAngle) {
  const PhysicsTables tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  RandomGenerator random;
  FixedTimeOfDay clock({12, 0, 0});
  random.SeedRandom(clock);
  for (double E : {5.0, 30.0, 100.0, 149.5}) {
    for (int i = 0; i < 2000; ++i) {
      const ScatterAngle a = SampleIncoherent(E, tables, random, kPi).value();
      ASSERT_NEAR(a.cosAngle * a.cosAngle + a.sinAngle * a.sinAngle, 1, 1e-15);
      ASSERT_GE(a.sinAngle, 0);
      // 1/E′ − 1/E = (1 − cos θ)/511, and E/(1 + 2E/511) ≤ E′ ≤ E.
      ASSERT_NEAR(1 / a.energy - 1 / E, (1 - a.cosAngle) / 511, 1e-14 / a.energy);
      ASSERT_LE(a.energy, E);
      ASSERT_GE(a.energy, E / (1 + 2 * E / 511) * (1 - 1e-15));
    }
  }
}

// Tables the data-file reader refuses: S(x) negative (its sign flipped) and a coherent
// integral that stays 0 up to x = 7 Å⁻¹, beyond the reach of a 5-keV photon. Neither
// sampler can ever accept; each gives up after its bound instead of hanging.
PhysicsTables UnusableScatterTables() {
  PhysicsTables tables = SimpleScatterTable(-1, 1);
  for (int i = 1; i < kScatterRows; ++i) tables.ScatterFactorTable[i].coherentIntegral = 0;
  tables.ScatterFactorTable[kScatterRows - 1].x = 7;
  return tables;
}

// Counts its draws; any uniform source will do.
struct CountingRandom {
  RandomGenerator generator;
  long draws = 0;
  double NextRandom() {
    ++draws;
    return generator.NextRandom();
  }
};

TEST(ScatterSamplers, GiveUpAfterTheirBoundOnAnUnusableTable) {
  const PhysicsTables tables = UnusableScatterTables();
  CountingRandom random;
  FixedTimeOfDay clock({12, 0, 0});
  random.generator.SeedRandom(clock);
  EXPECT_FALSE(SampleCoherent(5, tables, random).has_value());
  EXPECT_EQ(random.draws, kMaxScatterTries);  // s > 1 every time: one draw a try
  random.draws = 0;
  EXPECT_FALSE(SampleIncoherent(20, tables, random, kPi).has_value());
  EXPECT_GE(random.draws, 3 * kMaxScatterTries);
  EXPECT_LE(random.draws, 4 * kMaxScatterTries);
}

// ---- SampleCoherent ----

struct CoherentCase {
  const char* what;
  double E;
  std::vector<double> draws;
  double cosAngle;
  friend void PrintTo(const CoherentCase& c, std::ostream* os) { *os << c.what; }
};

class SampleCoherentEdges : public ::testing::TestWithParam<CoherentCase> {};

TEST_P(SampleCoherentEdges, TakesExactlyItsDraws) {
  const CoherentCase& c = GetParam();
  PhysicsTables tables = SimpleScatterTable(1, 1);
  ScriptedRandom random(c.draws);
  const ScatterAngle angle = SampleCoherent(c.E, tables, random).value();
  EXPECT_TRUE(random.exhausted()) << random.used() << " of " << c.draws.size();
  EXPECT_DOUBLE_EQ(angle.cosAngle, c.cosAngle);
  EXPECT_DOUBLE_EQ(angle.sinAngle, std::sqrt(1 - c.cosAngle * c.cosAngle));
  EXPECT_EQ(angle.energy, c.E);
}

// CoherentNorm is 11 and F = x, so T = 11·R1 is x itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCoherentEdges,
    ::testing::Values(
        // x = 5.5 at 5 keV gives s > 1: drawn again with no Thomson draw; then x = 0.11,
        // s = 0.2728, c = 1 − 2s², accepted by 2·0.1 ≤ 1 + c².
        CoherentCase{"s above 1 is redrawn", 5, {0.5, 0.01, 0.1},
                     1 - 2 * (12.4 * (0.01 * 11) / 5) * (12.4 * (0.01 * 11) / 5)},
        // x = 1 at 12.4 keV: s exactly 1 goes on, c = −1, and 2·R1 = 2 = 1 + c² accepts.
        CoherentCase{"s of 1 and the Thomson bound accept", 12.4, {1.0 / 11, 1.0}, -1},
        // 2·R1 above 1 + c² draws a new T.
        CoherentCase{"Thomson test rejects", 12.4, {1.0 / 11, 1.0000001, 1.0 / 11, 0.5}, -1}));

// ---- RotateDirection ----

Direction FromAngles(double theta, double phi) {
  return {std::sin(theta), std::cos(theta), std::cos(phi), std::sin(phi)};
}

double Dot(const Direction& a, const Direction& b) {
  return a.sinTheta * a.cosPhi * b.sinTheta * b.cosPhi + a.sinTheta * a.sinPhi * b.sinTheta * b.sinPhi +
         a.cosTheta * b.cosTheta;
}

// The new direction is a unit vector at the scattering angle from the old one, for every
// azimuth, and the azimuth pair stays a unit pair.
TEST(RotateDirection, TurnsByTheScatteringAngle) {
  RandomGenerator random;
  FixedTimeOfDay clock({12, 0, 0});
  random.SeedRandom(clock);
  for (int i = 0; i < 20000; ++i) {
    const Direction old = FromAngles(3.0 * random.NextRandom() + 0.05, 6.28 * random.NextRandom());
    const double theta = 3.1 * random.NextRandom() + 0.02;
    const Direction next = RotateDirection(old, std::cos(theta), std::sin(theta), random, kPi);
    ASSERT_NEAR(next.cosPhi * next.cosPhi + next.sinPhi * next.sinPhi, 1, 1e-9);
    ASSERT_NEAR(next.sinTheta * next.sinTheta + next.cosTheta * next.cosTheta, 1, 1e-12);
    ASSERT_GE(next.sinTheta, 0);
    ASSERT_NEAR(Dot(old, next), std::cos(theta), 1e-9) << i;
  }
}

TEST(RotateDirection, AzimuthZeroTurnsWithinThePlaneOfTheAxis) {
  const Direction old = FromAngles(0.6, 1.1);
  ScriptedRandom random({0});
  const Direction next = RotateDirection(old, std::cos(0.3), std::sin(0.3), random, kPi);
  // φ = 0 turns towards the axis: polar angle 0.6 − 0.3, same azimuth.
  EXPECT_NEAR(next.cosTheta, std::cos(0.3), 1e-15);
  EXPECT_NEAR(next.cosPhi, std::cos(1.1), 1e-15);
  EXPECT_NEAR(next.sinPhi, std::sin(1.1), 1e-15);
}

TEST(RotateDirection, FromTheAxisTheAzimuthIsPiMinusPhi) {
  const Direction down{0, 1, 1, 0};
  ScriptedRandom random({0.1});
  const Direction next = RotateDirection(down, std::cos(0.4), std::sin(0.4), random, kPi);
  const double phi = 2 * kPi * 0.1;
  EXPECT_EQ(next.sinPhi, std::sin(phi));
  EXPECT_EQ(next.cosPhi, -std::cos(phi));
  EXPECT_NEAR(next.cosTheta, std::cos(0.4), 1e-15);
}

TEST(RotateDirection, OntoTheAxisTheAzimuthIsSetToPlusX) {
  const Direction down{0, 1, 0.6, 0.8};
  ScriptedRandom random({0.3});
  const Direction next = RotateDirection(down, 1, 0, random, kPi);
  EXPECT_EQ(next.cosTheta, 1);
  EXPECT_EQ(next.sinTheta, 0);
  EXPECT_EQ(next.cosPhi, 1);
  EXPECT_EQ(next.sinPhi, 0);
}

// A photon turned exactly around: cos θ′ is −1 mathematically, and rounding can take it
// just below −1, where the square root would give NaN.
TEST(RotateDirection, LimitsCosThetaBelowMinusOne) {
  // cos(2·Pi·R) rounds to exactly −1 at this R.
  const double R = 3.14159265358979 / (2 * kPi);
  ASSERT_EQ(std::cos(2 * kPi * R), -1);
  bool found = false;
  for (double theta1 = 0.01; theta1 < 1.5 && !found; theta1 += 0.0007) {
    const Direction old = FromAngles(theta1, 0.5);
    const double theta2 = 3.14159265358979 - theta1;
    const double c = std::cos(theta2), s = std::sin(theta2);
    if (old.cosTheta * c + (old.sinTheta * s) * -1.0 >= -1) continue;
    found = true;
    ScriptedRandom random({R});
    const Direction next = RotateDirection(old, c, s, random, kPi);
    EXPECT_EQ(next.cosTheta, -1);
    EXPECT_EQ(next.sinTheta, 0);
    EXPECT_EQ(next.cosPhi, 1);
    EXPECT_EQ(next.sinPhi, 0);
  }
  ASSERT_TRUE(found) << "no rounding below −1 among the tried angles";
}

}  // namespace
}  // namespace vumo
