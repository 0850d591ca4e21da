#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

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

const PhysicsTables& ShippedTables() {
  static const PhysicsTables tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  return tables;
}

// The tube model evaluated a second time, by the data generator in numpy with tungsten's
// coefficient straight from xraylib (/usr/bin/python3 tools/make_physics_data.py
// --spectrum-reference): EmittedSpectrum[bin] with no attenuation in the target, the same
// without the K lines, through tungsten at 19.3 g/cm³, and behind an opaque target.
struct ReferenceBin {
  double voltage;
  int bin;
  double bare, bareContinuum, tungsten, opaque;
};
constexpr ReferenceBin kReferenceBins[] = {
    {100.0, 20, 8.2710721401077e-02, 8.2710721401077e-02, 1.0949896813317e-02, 6.3095463427140e-04},
    {100.0, 40, 3.9515825350900e-02, 3.9515825350900e-02, 8.8926377998673e-03, 3.7087349672246e-04},
    {100.0, 60, 2.3761611645173e-02, 2.3761611645173e-02, 1.2248540395590e-02, 2.2540401155105e-04},
    {100.0, 116, 5.6496719452591e-02, 1.0471424014888e-02, 2.1398481164233e-02, 5.0715422204028e-04},
    {100.0, 119, 8.9942965969711e-02, 1.0047611303437e-02, 2.9871771904862e-02, 7.9519881733911e-04},
    {100.0, 160, 4.8893796184494e-03, 4.8893796184494e-03, 4.4132698625929e-03, 1.0361811445969e-04},
    {100.0, 199, 2.8010312974019e-04, 2.8010312974019e-04, 2.7967885905436e-04, 1.3854027400840e-04},
    {100.0, 200, 1.4117192196311e-04, 1.4117192196311e-04, 1.4117192196311e-04, 1.4117192196311e-04},
    {80.3, 20, 5.7471703132362e-02, 5.7471703132362e-02, 1.1725578124874e-02, 1.5563556493914e-82},
    {80.3, 100, 7.9694264703002e-03, 7.9694264703002e-03, 7.2514664647935e-03, 3.1051988438252e-83},
    {80.3, 160, 1.5723510517742e-04, 1.5723510517742e-04, 1.5680677721710e-04, 3.9250205627595e-83},
    {149.5, 40, 7.8326942344363e-02, 7.8326942344363e-02, 7.9640659183395e-03, 3.9944613377781e-04},
    {149.5, 119, 2.9808310958765e-01, 2.1226291196612e-02, 8.7987302679082e-02, 1.5379648348434e-03},
    {149.5, 299, 1.1023633706240e-04, 1.1023633706240e-04, 1.1023633706240e-04, 1.1023633706240e-04},
    {70.0, 60, 1.1910260046468e-02, 1.1910260046468e-02, 8.2922787636225e-03, 1.6792128193432e-04},
    {70.0, 119, 3.0518627260054e-03, 3.0518627260054e-03, 2.9873677874518e-03, 1.2224246950859e-04},
    {70.0, 140, 1.6478703386382e-04, 1.6478703386382e-04, 1.6478703386382e-04, 1.6478703386382e-04},
    {30.0, 20, 8.3291654662214e-03, 8.3291654662214e-03, 5.3399654030761e-03, 2.6285428235706e-04},
    {30.0, 59, 3.5731993558303e-04, 3.5731993558303e-04, 3.5587036079669e-04, 1.7313295462959e-04},
    {30.0, 60, 1.8374947350691e-04, 1.8374947350691e-04, 1.8374947350691e-04, 1.8374947350691e-04},
};

// A target of one coefficient at every energy [cm⁻¹]; the filters as HandMadeFilters.
PhysicsTables UniformTarget(double muTarget) {
  PhysicsTables tables = HandMadeFilters();
  for (int i = 1; i <= kBins; ++i) tables.FilterTable[i].muTarget = muTarget;
  return tables;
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

TEST(TubeModel, EmittedSpectrumAgreesWithTheGeneratorsEvaluation) {
  for (const ReferenceBin& r : kReferenceBins) {
    SCOPED_TRACE(testing::Message() << r.voltage << " kV, bin " << r.bin);
    // The same sums in another order: a few ulps apart.
    EXPECT_NEAR(ComputeEmittedSpectrum(UniformTarget(0), r.voltage)[r.bin], r.bare, 1e-12 * r.bare);
    EXPECT_NEAR(ComputeEmittedSpectrum(UniformTarget(1e7), r.voltage)[r.bin], r.opaque,
                1e-12 * r.opaque);
  }
}

// The target's self-attenuation on the shipped table: its seven digits of tungsten's
// coefficient keep every bin within 2·10⁻⁶ of the evaluation at full precision (2.1·10⁻⁷
// at most), while a density off by a quarter of a percent moves the soft bins by 3·10⁻³.
TEST(TubeModel, TheShippedTargetAttenuatesAsTungstenAt19Point3) {
  for (const ReferenceBin& r : kReferenceBins) {
    SCOPED_TRACE(testing::Message() << r.voltage << " kV, bin " << r.bin);
    EXPECT_NEAR(ComputeEmittedSpectrum(ShippedTables(), r.voltage)[r.bin], r.tungsten,
                2e-6 * r.tungsten);
  }
}

TEST(TubeModel, KLinesAbove70kVCarryTheirSharesOfPPercentOfTheContinuum) {
  for (double V : {100.0, 149.5}) {
    SCOPED_TRACE(V);
    const BinTable emitted = ComputeEmittedSpectrum(UniformTarget(0), V);
    // The continuum's sum and the lines' energy K = P % of it make up the whole spectrum.
    const double P = KLinePercentage(V);
    const double K = std::accumulate(emitted.begin(), emitted.end(), 0.0) * P / (100 + P);
    for (const ReferenceBin& r : kReferenceBins) {
      if (r.voltage != V || r.bare == r.bareContinuum) continue;
      const double share = r.bin == 116 ? 0.2908 : 0.5048;  // the reference holds 116 and 119
      EXPECT_NEAR(emitted[r.bin] - r.bareContinuum, share * K, 1e-9 * K) << r.bin;
    }
  }
}

TEST(TubeModel, EmptyBinsBelowAndAboveTheVoltage) {
  const BinTable emitted = ComputeEmittedSpectrum(HandMadeFilters(), 100);
  EXPECT_EQ(emitted[1], 0);
  for (int i = 201; i <= kBins; ++i) EXPECT_EQ(emitted[i], 0) << i;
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

// The half-value layer of a beam given as photon counts is the tube spectrum's own when the
// counts are the spectrum's photon numbers, and ln 2 / µ for photons of one energy, on a
// bin or between two (where µ lies on the log–log line of the table, as the effective
// energy is found, so the right view's beam gives back the half-value layer it came from).
TEST(HalfValueLayerOfPhotons, OfTheSpectrumOfABeamOfOneEnergyAndOfNothing) {
  const PhysicsTables tables = HandMadeFilters(120, 1e6, 3);
  PhysicsTables weighted = tables;
  for (int i = 1; i <= kBins; ++i) weighted.FilterTable[i].weight = 1 + 0.01 * i;
  BinTable binEnergies{};
  for (int i = 1; i <= kBins; ++i) binEnergies[i] = BinEnergy(i);
  const SpectrumTables spectrum = ComputeSpectrumTables(weighted, 100, {0.25, 0.1, 0});
  EXPECT_NEAR(*HalfValueLayerOfPhotons(weighted, spectrum.IncidentSpectrum, binEnergies),
              spectrum.halfValueLayer, 1e-12 * spectrum.halfValueLayer);

  struct Case {
    double keV;
    double expectedMuAl;
  };
  const Case cases[] = {
      {60, tables.FilterTable[120].muAl},  // on bin 120
      {37.6, 1e6 * std::pow(37.6, -3)},    // between bins 75 and 76: the power law is exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keV);
    BinTable photons{}, energies = binEnergies;
    const int bin = static_cast<int>(std::ceil(2 * c.keV));
    photons[bin] = 5000;
    energies[bin] = c.keV;
    PhysicsTables flat = tables;
    for (int i = 1; i <= kBins; ++i) flat.FilterTable[i].weight = 1;
    const double expected = std::log(2.0) / c.expectedMuAl;
    EXPECT_NEAR(*HalfValueLayerOfPhotons(flat, photons, energies), expected, 1e-9 * expected);
  }

  EXPECT_FALSE(HalfValueLayerOfPhotons(tables, BinTable{}, binEnergies));
  // Hard enough that 30 mm of aluminium does not halve it.
  BinTable hard{};
  hard[300] = 1;
  PhysicsTables thin = tables;
  thin.FilterTable[300].muAl = 0.1;
  thin.FilterTable[300].weight = 1;
  EXPECT_FALSE(HalfValueLayerOfPhotons(thin, hard, binEnergies));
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

struct RefusedCase {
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
  const std::vector<RefusedCase> cases{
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
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const SpectrumTables s = ComputeSpectrumTables(c.tables, c.voltage, c.filters);
      ADD_FAILURE() << "computed, effective energy " << s.EffectiveEnergy;
    } catch (const Refusal& refused) {
      EXPECT_THAT(refused.what(), HasSubstr(c.shown));
      // Only the effective energy beyond 150 keV is the filter data's alone to cause.
      EXPECT_EQ(refused.file(), std::string_view(c.shown).find("Mus_Vumo.dat") != std::string_view::npos
                                    ? "Mus_Vumo.dat" : "");
    }
  }
}

// Bins of 1/512 each up to bin 100, then four bins of one value and a rise to 1.
BinTable SteppedCumulative() {
  BinTable cumulative{};
  for (int bin = 1; bin <= kBins; ++bin) cumulative[bin] = std::min(bin, 100) / 512.0;
  for (int bin = 104; bin <= kBins; ++bin) cumulative[bin] = 1;
  return cumulative;
}

TEST(SpectrumBin, ADrawEqualToABinsValueTakesThatBin) {
  const BinTable cumulative = SteppedCumulative();
  struct Case {
    const char* what;
    double R;
    int bin;
  };
  for (const Case& c : {Case{"zero", 0, 1}, Case{"on bin 1", 1 / 512.0, 1},
                        Case{"just above bin 1", std::nextafter(1 / 512.0, 1.0), 2},
                        Case{"on bin 37", 37 / 512.0, 37},
                        Case{"just below bin 37", std::nextafter(37 / 512.0, 0.0), 37},
                        Case{"just above bin 37", std::nextafter(37 / 512.0, 1.0), 38},
                        Case{"on the value of bins 100 to 103", 100 / 512.0, 100},
                        Case{"just above it", std::nextafter(100 / 512.0, 1.0), 104},
                        Case{"above every value", 2, kBins}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SpectrumBin(cumulative, c.R), c.bin);
  }
}

}  // namespace
}  // namespace vumo
