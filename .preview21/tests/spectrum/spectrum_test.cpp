#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "data/physics_data_reader.h"
#include "spectrum/spectrum.h"

namespace vumo {
namespace {

using ::testing::HasSubstr;

// Tungsten-free target and a weighting that only bin `weightBin` carries: the half-value
// layer then comes from one exponential, and a power-law aluminium coefficient makes the
// log-log interpolation of the effective energy exact.
PhysicsTables HandMadeFilters(int weightBin = 120, double muAlAt1keV = 1e6, double power = 3) {
  PhysicsTables tables;
  for (int i = 1; i <= kBins; ++i) {
    FilterRow& row = tables.FilterTable[i];
    row.muTarget = 0;
    row.muAl = muAlAt1keV * std::pow(BinEnergy(i), -power);
    row.muCu = 2 * row.muAl;
    row.weight = i == weightBin ? 1 : 0;
  }
  return tables;
}

// One bremsstrahlung term of bin energy E for the electron energy T with no target
// attenuation, written out from the model for the test.
double UnattenuatedTerm(double E, double T) {
  const double u = E / T;
  const double shape = 1 - 5.049 * u + 10.847 * std::pow(u, 2) - 10.516 * std::pow(u, 3) +
                       3.842 * std::pow(u, 4);
  const double B = (0.03658 + 0.000029 * E) * shape;
  const double D = 1036.1 * std::exp(-0.04695 * T) + 202.41;
  return B * (1 + 511 / T) / D;
}

TEST(TubeModel, FixedQuantities) {
  EXPECT_NEAR(TargetPathFactor(), 4.704634, 5e-7);
  EXPECT_NEAR(ThomsonWhiddingtonConstant(100), 702526.2, 1e-6);
  EXPECT_NEAR(KLinePercentage(100), 2.7999997, 1e-7);
  EXPECT_NEAR(KLinePercentage(149.5), 5.065, 5e-4);
  EXPECT_EQ(KLinePercentage(70), 0);
  EXPECT_LT(KLinePercentage(70.00001), 0);  // tiny and negative just above 70 kV, used as is
  EXPECT_NEAR(KLinePercentage(70.00001), 0, 1e-4);
}

TEST(TubeModel, ContinuumAndKLinesAt100kV) {
  const PhysicsTables tables = HandMadeFilters();
  const BinTable emitted = ComputeEmittedSpectrum(tables, 100);
  double continuum = 0;
  for (int i = 2; i <= 200; ++i) {
    double S = 0;
    for (double T = BinEnergy(i); T <= 100; T += 0.5) S += UnattenuatedTerm(BinEnergy(i), T);
    continuum += S;
    if (i != 116 && i != 119 && i != 134 && i != 138) {
      EXPECT_NEAR(emitted[i], S, 1e-12 * S) << i;
    }
  }
  const double K = 0.028 * continuum;  // P = 2.8 percent of the continuum
  double kLines = 0;
  for (const auto& [bin, fraction] :
       {std::pair{116, 0.2908}, std::pair{119, 0.5048}, std::pair{134, 0.162}, std::pair{138, 0.0424}}) {
    double S = 0;
    for (double T = BinEnergy(bin); T <= 100; T += 0.5) S += UnattenuatedTerm(BinEnergy(bin), T);
    EXPECT_NEAR(emitted[bin] - S, fraction * K, 1e-6 * fraction * K) << bin;
    kLines += emitted[bin] - S;
  }
  EXPECT_NEAR(kLines, K, 1e-6 * K);
  EXPECT_EQ(emitted[1], 0);
  for (int i = 201; i <= kBins; ++i) EXPECT_EQ(emitted[i], 0) << i;
}

TEST(TubeModel, TopBinIsOneUnattenuatedTerm) {
  PhysicsTables tables = HandMadeFilters();
  for (int i = 1; i <= kBins; ++i) tables.FilterTable[i].muTarget = 1e7;  // opaque
  const BinTable emitted = ComputeEmittedSpectrum(tables, 100);
  // Electrons at the full voltage emit at the target surface (d = 0): that term alone of
  // every bin escapes an opaque target.
  EXPECT_DOUBLE_EQ(emitted[200], UnattenuatedTerm(100, 100));  // u = 1
  EXPECT_NEAR(emitted[199], UnattenuatedTerm(99.5, 100), 1e-12 * emitted[199]);
  EXPECT_NEAR(emitted[20], UnattenuatedTerm(10, 100), 1e-12 * emitted[20]);
}

struct VoltageCase {
  double voltage;
  int topBin;        // the last bin filled
  bool kLines;
};

TEST(TubeModel, BinsFilledForAVoltage) {
  for (const VoltageCase& c : {VoltageCase{80.3, 160, true}, VoltageCase{70, 140, false},
                               VoltageCase{149.8, 299, true}, VoltageCase{0.9, 0, false}}) {
    SCOPED_TRACE(c.voltage);
    const PhysicsTables tables = HandMadeFilters();
    const BinTable emitted = ComputeEmittedSpectrum(tables, c.voltage);
    EXPECT_EQ(emitted[1], 0);
    for (int i = 2; i <= c.topBin; ++i) ASSERT_GT(emitted[i], 0) << i;
    for (int i = std::max(c.topBin + 1, 2); i <= kBins; ++i) ASSERT_EQ(emitted[i], 0) << i;
    if (c.topBin >= 140) {
      // Without lines bin 119 sits on the smooth continuum between its neighbours.
      const double bump = emitted[119] - 0.5 * (emitted[118] + emitted[120]);
      EXPECT_EQ(bump > 1e-3 * emitted[119], c.kLines);
    }
  }
  // 80.3 kV: electron energies stop at 80.0, so the top bin is one term of T = 80.
  EXPECT_DOUBLE_EQ(ComputeEmittedSpectrum(HandMadeFilters(), 80.3)[160], UnattenuatedTerm(80, 80));
}

TEST(TubeModel, VoltageLimit) {
  EXPECT_EQ(LimitVoltage(150), 149.5);
  EXPECT_EQ(LimitVoltage(1e300), 149.5);
  EXPECT_EQ(LimitVoltage(149.8), 149.8);
  EXPECT_EQ(LimitVoltage(-3), -3);
}

TEST(ComputeSpectrumTables, SamplingTableIsNormalised) {
  const PhysicsTables tables = HandMadeFilters();
  const SpectrumTables s = ComputeSpectrumTables(tables, 100, {0.25, 0.1, 0.01});
  EXPECT_EQ(s.topBin, 200);
  double sum = 0;
  for (int i = 2; i <= 200; ++i) sum += s.IncidentSpectrum[i];
  EXPECT_NEAR(sum, 1, 1e-12);
  EXPECT_NEAR(s.CumulativeSpectrum[200], 1, 1e-12);
  EXPECT_EQ(s.IncidentSpectrum[1], 0);
  EXPECT_EQ(s.CumulativeSpectrum[1], 0);
  for (int i = 201; i <= kBins; ++i) {
    EXPECT_EQ(s.IncidentSpectrum[i], 0);
    EXPECT_EQ(s.CumulativeSpectrum[i], 0);  // not 1: the search never gets there
  }
  for (int i = 3; i <= 200; ++i) EXPECT_GE(s.CumulativeSpectrum[i], s.CumulativeSpectrum[i - 1]);

  // Filters as Beer–Lambert: photon number = energy / E behind exp(−μ_Al·t − μ_Cu·t).
  const auto& f = tables.FilterTable;
  const double ratio = s.IncidentSpectrum[150] / s.IncidentSpectrum[100];
  const double expected =
      (s.EmittedSpectrum[150] / 75 * std::exp(-f[150].muAl * 0.35 - f[150].muCu * 0.01)) /
      (s.EmittedSpectrum[100] / 50 * std::exp(-f[100].muAl * 0.35 - f[100].muCu * 0.01));
  EXPECT_NEAR(ratio, expected, 1e-12 * expected);
}

TEST(ComputeSpectrumTables, HalfValueLayerAndEffectiveEnergyInClosedForm) {
  // One weighted bin m: the response behind t cm of Al is exp(−μ_m·t), so h = ln 2 / μ_m.
  // μ_eff = 0.693147 / h lies just below μ_m, and on μ ∝ E⁻³ the interpolation between
  // bins m and m + 1 is exact: E_eff = E_m · (ln 2 / 0.693147)^(1/3).
  for (int m : {60, 120, 180}) {
    SCOPED_TRACE(m);
    const PhysicsTables tables = HandMadeFilters(m);
    const SpectrumTables s = ComputeSpectrumTables(tables, 100, {0.25, 0.1, 0});
    const double muM = tables.FilterTable[m].muAl;
    EXPECT_NEAR(s.halfValueLayer, std::log(2.0) / muM, 1e-9 * s.halfValueLayer);
    EXPECT_NEAR(s.EffectiveEnergy, BinEnergy(m) * std::cbrt(std::log(2.0) / 0.693147), 1e-9);
    EXPECT_NEAR(s.HvlCurve[10], 100 * std::exp(-muM * 0.1), 1e-9);
  }
}

TEST(ComputeSpectrumTables, EffectiveEnergyOnABinBoundary) {
  // A coefficient exactly equal to μ_eff at bin k stops the search at k + 1 and gives
  // E_k itself: put the coefficient of bin 100 at μ_eff of a beam weighted at bin 120.
  PhysicsTables tables = HandMadeFilters(120);
  const double muEff = 0.693147 / (std::log(2.0) / tables.FilterTable[120].muAl);
  const double scale = muEff / tables.FilterTable[100].muAl;
  for (int i = 1; i <= kBins; ++i)
    if (i != 120) tables.FilterTable[i].muAl *= scale;
  tables.FilterTable[100].muAl = muEff;
  // Bins 101 to 300 but 120 now lie below μ_eff; bins up to 100 at or above it.
  const SpectrumTables s = ComputeSpectrumTables(tables, 100, {0, 0.1, 0});
  EXPECT_NEAR(s.EffectiveEnergy, 50, 1e-9);
}

struct Refusal {
  const char* what;
  double voltage;
  FilterSettings filters;
  PhysicsTables tables;
  const char* shown;  // the refused value as the message shows it
};

TEST(ComputeSpectrumTables, RefusesWhatItCannotCompute) {
  PhysicsTables tinyAluminium = HandMadeFilters(120, 1e-3, 0);  // 1e-3 cm⁻¹ at every energy
  PhysicsTables flatAluminium = HandMadeFilters(120, 10, 0);    // 10 cm⁻¹ at every energy
  PhysicsTables opaqueWeight = HandMadeFilters();
  for (int i = 1; i <= kBins; ++i) opaqueWeight.FilterTable[i].weight = 1;
  // Three quarters of the response in bins that the first 0.1 mm of Al stops: the curve
  // starts below 50 % and the line through its first two points gives h < 0.
  for (int i = 1; i <= 150; ++i) opaqueWeight.FilterTable[i].muAl = 1e4;
  // Aluminium rising from the 0.5-keV to the 1-keV bin, both below µeff: the line through
  // them reaches µeff only at some 10⁵ keV.
  PhysicsTables risingAluminium = HandMadeFilters();
  risingAluminium.FilterTable[1].muAl = 1.9;
  risingAluminium.FilterTable[2].muAl = 2;
  const std::vector<Refusal> cases{
      {"below 5 kV", 4.5, {}, HandMadeFilters(), "4.5 kV"},
      {"negative voltage", -20, {}, HandMadeFilters(), "-20 kV"},
      {"filters leave nothing", 100, {0, 1e4, 0}, HandMadeFilters(), "100000 mm"},
      {"transmission overflows", 100, {0, -1e3, 0}, HandMadeFilters(), "-10000 mm"},
      // Finite, but the amplified bins below 5 keV leave a share of 1e-200 above it.
      {"negative filter leaves too little at 5 keV", 100, {-0.05, 0, 0},
       HandMadeFilters(120, 1e4), "アルミニウム -0.5 mm"},
      {"half-value layer beyond 30 mm", 100, {}, tinyAluminium, "30 mm"},
      {"half-value layer not positive", 100, {}, opaqueWeight, "mm"},
      {"effective energy beyond the table", 100, {}, flatAluminium, "/cm"},
      {"effective energy extrapolated beyond 150 keV", 100, {}, risingAluminium,
       "\"Mus_Vumo.dat\" の第 1、2 行"},
      // The shipped data: 15 kV behind 0.05 mm of aluminium has its effective energy at
      // 1.137 keV, where the right view would follow none of its photons.
      {"effective energy below the cut-off", 15, {0.005, 0, 0},
       LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR),
       "管電圧 15 kV、アルミニウム 0.05 mm、銅 0 mm のスペクトルの実効エネルギー 1.13662 keV は、"
       "光子を追跡する下限 5 keV 未満です"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const SpectrumTables s = ComputeSpectrumTables(c.tables, c.voltage, c.filters);
      ADD_FAILURE() << "computed, effective energy " << s.EffectiveEnergy;
    } catch (const SpectrumRefused& refused) {
      EXPECT_THAT(refused.what(), HasSubstr(c.shown));
    }
  }
}

}  // namespace
}  // namespace vumo
