// The samplers against the distributions they stand for, with the program's own generator
// at a fixed seed. That generator returns only 16,384 distinct values, so every sampled
// quantity is discrete; the cells below are wide enough that this discreteness (of order
// 1/16384 of a cell's probability) is far below the statistical error of the counts, and
// the limits are the 99.9 % points of the test statistics for a correct sampler.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/physics_data_reader.h"
#include "data/random.h"
#include "transport/attenuation.h"
#include "transport/interactions.h"
#include "transport/statistics.h"

namespace vumo {
namespace {

using testing::Integrate;
using testing::PearsonChiSquare;

constexpr double kPi = 3.141592;

RandomGenerator SeededGenerator() {
  RandomGenerator random;
  FixedTimeOfDay clock({12, 0, 0});
  random.SeedRandom(clock);
  return random;
}

const PhysicsTables& ShippedTables() {
  static const PhysicsTables tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  return tables;
}

// Klein–Nishina per unit cos θ: P²·(P + 1/P − sin²θ) with P = E′/E.
double KleinNishina(double E, double c) {
  const double P = 1 / (1 + E / 511 * (1 - c));
  return P * P * (P + 1 / P - (1 - c * c));
}

// S(x) of the table, linear between rows, as a fraction of IncoherentNorm; 1 from 10 Å⁻¹.
double ScatterFunctionWeight(const PhysicsTables& tables, double x) {
  if (x >= 10) return 1;
  const auto& t = tables.ScatterFactorTable;
  int i = 2;
  while (x >= t[i].x) ++i;
  const double S = t[i - 1].incoherentFunction +
                   (x - t[i - 1].x) / (t[i].x - t[i - 1].x) * (t[i].incoherentFunction - t[i - 1].incoherentFunction);
  return S / tables.IncoherentNorm;
}

double MomentumTransfer(double E, double c) { return E * std::sqrt((1 - c) / 2) / 12.4; }

constexpr int kCosineCells = 40;
int CosineCell(double c) { return std::min(kCosineCells - 1, static_cast<int>((c + 1) / 2 * kCosineCells)); }

std::vector<double> CellProbabilities(const std::function<double(double)>& density) {
  std::vector<double> p(kCosineCells);
  for (int j = 0; j < kCosineCells; ++j)
    p[j] = Integrate(density, -1 + 2.0 * j / kCosineCells, -1 + 2.0 * (j + 1) / kCosineCells, 256);
  return p;
}

// ---- Incoherent: Kahn's method alone ----

class KahnAgainstKleinNishina : public ::testing::TestWithParam<double> {};

// With S constant the S(x) test always accepts, so the angles are Kahn's alone. 500,000
// samples give each of the 40 cells some thousands of counts (a wrong bound or branch
// weight moves cells by tens of percent; χ² then runs into the thousands), and the mean
// energy ratio has a standard error of about 1e-4 at 511 keV and less below.
TEST_P(KahnAgainstKleinNishina, CosineAndMeanEnergy) {
  const double E = GetParam();
  PhysicsTables tables;
  for (int i = 1; i <= kScatterRows; ++i) tables.ScatterFactorTable[i] = {0.25 * (i - 1), 0, 1};
  tables.IncoherentNorm = 1;

  RandomGenerator random = SeededGenerator();
  constexpr long kSamples = 500000;
  std::vector<long> counts(kCosineCells);
  double sumRatio = 0, sumRatio2 = 0;
  for (long n = 0; n < kSamples; ++n) {
    const ScatterAngle a = SampleIncoherent(E, tables, random, kPi).value();
    ++counts[CosineCell(a.cosAngle)];
    const double ratio = a.energy / E;
    sumRatio += ratio;
    sumRatio2 += ratio * ratio;
  }
  const auto kn = [E](double c) { return KleinNishina(E, c); };
  const auto chi = PearsonChiSquare(counts, CellProbabilities(kn));
  EXPECT_LT(chi.value, chi.Critical()) << "df " << chi.degreesOfFreedom;

  const double expectedRatio =
      Integrate([&](double c) { return kn(c) / (1 + E / 511 * (1 - c)); }, -1, 1, 2048) /
      Integrate(kn, -1, 1, 2048);
  const double mean = sumRatio / kSamples;
  const double standardError = std::sqrt((sumRatio2 / kSamples - mean * mean) / kSamples);
  EXPECT_NEAR(mean, expectedRatio, 4 * standardError);
}

INSTANTIATE_TEST_SUITE_P(Energies, KahnAgainstKleinNishina, ::testing::Values(20.0, 80.0, 140.0, 511.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "keV"; });

// ---- Incoherent with the S(x) test of the shipped table ----

class IncoherentAgainstScatterFunction : public ::testing::TestWithParam<double> {};

// The accepted angles follow Klein–Nishina times S(x)/IncoherentNorm. At 20 keV x stays
// below 1.6 Å⁻¹, where S falls to 0 towards the forward direction, so the S(x) factor
// changes the forward cells by a factor of several.
TEST_P(IncoherentAgainstScatterFunction, Cosine) {
  const double E = GetParam();
  const PhysicsTables& tables = ShippedTables();
  RandomGenerator random = SeededGenerator();
  constexpr long kSamples = 500000;
  std::vector<long> counts(kCosineCells);
  for (long n = 0; n < kSamples; ++n)
    ++counts[CosineCell(SampleIncoherent(E, tables, random, kPi).value().cosAngle)];
  const auto density = [&](double c) {
    return KleinNishina(E, c) * ScatterFunctionWeight(tables, MomentumTransfer(E, c));
  };
  const auto chi = PearsonChiSquare(counts, CellProbabilities(density));
  EXPECT_LT(chi.value, chi.Critical()) << "df " << chi.degreesOfFreedom;
}

INSTANTIATE_TEST_SUITE_P(Energies, IncoherentAgainstScatterFunction, ::testing::Values(20.0, 60.0, 140.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "keV"; });

// ---- Coherent ----

class CoherentAgainstFormFactor : public ::testing::TestWithParam<double> {};

// The density of x is F(x)²·(1 + cos²θ)/2 per d(x²) up to x = E/12.4 (back-scatter). The
// integral column holds ∫F² d(x²), so a row interval carries exactly its difference of the
// column; within the interval the sampler spreads it uniformly in x (it inverts the column
// linearly), and the Thomson factor is averaged over the interval in that measure. The
// cells are the table's intervals, pooled where they expect few counts.
TEST_P(CoherentAgainstFormFactor, MomentumTransfer) {
  const double E = GetParam();
  const PhysicsTables& tables = ShippedTables();
  const auto& t = tables.ScatterFactorTable;
  const double xMax = E / 12.4;

  std::vector<double> expected(kScatterRows + 1);
  for (int i = 2; i <= kScatterRows; ++i) {
    const double upper = std::min(t[i].x, xMax);
    if (upper <= t[i - 1].x) continue;
    const auto thomson = [&](double x) {
      const double s = 12.4 * x / E;
      const double c = 1 - 2 * s * s;
      return (1 + c * c) / 2;
    };
    const double perX = (t[i].coherentIntegral - t[i - 1].coherentIntegral) / (t[i].x - t[i - 1].x);
    expected[i] = perX * Integrate(thomson, t[i - 1].x, upper, 64);
  }

  RandomGenerator random = SeededGenerator();
  constexpr long kSamples = 500000;
  std::vector<long> counts(kScatterRows + 1);
  for (long n = 0; n < kSamples; ++n) {
    const ScatterAngle a = SampleCoherent(E, tables, random).value();
    ASSERT_EQ(a.energy, E);
    const double x = MomentumTransfer(E, a.cosAngle);
    int i = 2;
    while (i < kScatterRows && x >= t[i].x) ++i;
    ++counts[i];
  }
  const auto chi = PearsonChiSquare(counts, expected);
  EXPECT_GT(chi.degreesOfFreedom, 10);
  EXPECT_LT(chi.value, chi.Critical()) << "df " << chi.degreesOfFreedom;
}

INSTANTIATE_TEST_SUITE_P(Energies, CoherentAgainstFormFactor, ::testing::Values(10.0, 20.0, 60.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "keV"; });

// ---- Free paths ----

// µ·s is exponential with mean 1. Kolmogorov–Smirnov over 200,000 paths: the 99.9 % point
// is 1.95/√n = 0.0044, against which the generator's steps (at most 1/16384 = 6e-5 in the
// distribution function) are negligible; a wrong coefficient (µ without coherent
// scattering is 5 % smaller at 60 keV) shifts the distribution function by up to 0.02.
TEST(SampleFreePath, ExponentialInUnitsOfTheMeanFreePath) {
  const Attenuation a = AttenuationAt(ShippedTables(), 60);
  RandomGenerator random = SeededGenerator();
  constexpr int kPaths = 200000;
  std::vector<double> reduced(kPaths);
  double sum = 0;
  for (double& r : reduced) {
    r = SampleFreePath(a, random).s * a.total;
    sum += r;
  }
  std::sort(reduced.begin(), reduced.end());
  double distance = 0;
  for (int i = 0; i < kPaths; ++i) {
    const double F = 1 - std::exp(-reduced[i]);
    distance = std::max({distance, std::fabs(F - static_cast<double>(i) / kPaths),
                         std::fabs(F - static_cast<double>(i + 1) / kPaths)});
  }
  EXPECT_LT(distance, 1.95 / std::sqrt(kPaths));
  // Standard error of the mean of a unit exponential: 1/√n.
  EXPECT_NEAR(sum / kPaths, 1, 4 / std::sqrt(kPaths));
}

}  // namespace
}  // namespace vumo
