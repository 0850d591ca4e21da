// Whole histories against what they must add up to, many thousands at a time on a window
// that keeps nothing. Tolerances are four standard errors of the counted fractions (or
// the 99.9 % point of χ²); the generator's 16,384 values discretise the entry points and
// free paths far more finely than these errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/control/beam_spectra.h"
#include "app/control/headless_platform.h"
#include "app/control/memory_panel.h"
#include "spectrum/spectrum.h"
#include "transport/attenuation.h"
#include "transport/history.h"
#include "transport/history_fixture.h"
#include "transport/statistics.h"

namespace vumo {
namespace {

// Notes the first interaction of every history: the first interaction caption after the
// incident caption of the right view.
class FirstInteractionPanel : public MemoryPanel {
 public:
  void SetCaption(Label label, std::string_view) override {
    if (label == Label::Label46) {
      waiting_ = true;
    } else if (label == Label::Label42) {
      waiting_ = false;  // left as a primary
    } else if (waiting_ && (label == Label::Label49 || label == Label::Label48 || label == Label::Label47)) {
      ++first[label];
      waiting_ = false;
    }
  }
  std::map<Label, long> first;

 private:
  bool waiting_ = false;
};

struct QuietWindow {
  DiscardingSurface left, right, graph;
  FirstInteractionPanel panel;
  IdlePump events;
  CollectedMessages messages;
  FixedTimeOfDay clock{{12, 0, 0}};
  ProgramState state{Platform{left, right, graph, panel, events, messages, clock}};
  QuietWindow() {
    state.Pi = 3.141592;
    state.tables = testing::ShippedTables();
    state.random.SeedRandom(clock);
  }
};

HistoryConditions SingleEnergy(double keV, double thickness) {
  auto spectrum = std::make_shared<SpectrumTables>();
  spectrum->EffectiveEnergy = keV;
  return {spectrum, thickness};
}

// The fraction of primaries that cross a slab of thickness T without an interaction,
// exp(−µ·L) averaged over the uniform field (on a grid of midpoints), where L is the
// oblique path from the entry point to the back face or, for entry points near the
// field's corners, to a side face; and the part of it that leaves through the back face.
struct UnscatteredFractions {
  double anyFace = 0;
  double backFace = 0;
};
UnscatteredFractions PrimariesLeavingUnscattered(double mu, double T, int grid = 1000) {
  UnscatteredFractions sum;
  for (int i = 0; i < grid; ++i) {
    for (int j = 0; j < grid; ++j) {
      const double x = -12.5 + 25 * (i + 0.5) / grid, y = -12.5 + 25 * (j + 0.5) / grid;
      const double length = std::sqrt(x * x + y * y + 6400);  // focus to entry point
      const double u = x / length, v = y / length, wz = 80 / length;
      const double toBack = T / wz;
      double path = toBack;
      if (u != 0) path = std::min(path, (15 - std::fabs(x)) / std::fabs(u));
      if (v != 0) path = std::min(path, (15 - std::fabs(y)) / std::fabs(v));
      const double survival = std::exp(-mu * path);
      sum.anyFace += survival;
      if (path == toBack) sum.backFace += survival;
    }
  }
  const double points = static_cast<double>(grid) * grid;
  return {sum.anyFace / points, sum.backFace / points};
}

class FirstInteraction : public ::testing::TestWithParam<double> {};

// The primary keeps its energy up to its first interaction, which must then be of each
// kind in proportion to its coefficient. The energies are rows of the shipped ICRU.dat,
// so the expected ratios are the file's own numbers, not the lookup that the histories
// use. Swapped limits, a wrong lookup or a wrong draw for the choice move the fractions
// by far more than the limit (χ² with 2 degrees of freedom, 99.9 %: 13.8).
TEST_P(FirstInteraction, FollowsTheCoefficientRatios) {
  const double E = GetParam();
  QuietWindow w;
  const HistoryConditions conditions = SingleEnergy(E, 20);
  for (int i = 0; i < 60000; ++i) RunEffectivePhoton(w.state.RightHistory(), conditions);

  const auto& rows = w.state.tables.IcruTable;
  const auto row = std::find_if(rows.begin() + 1, rows.begin() + 1 + w.state.tables.IcruRows,
                                [E](const IcruRow& r) { return r.energy == E; });
  ASSERT_NE(row, rows.begin() + 1 + w.state.tables.IcruRows) << E << " keV is no row of ICRU.dat";
  const std::vector<long> observed{w.panel.first[Label::Label49], w.panel.first[Label::Label48],
                                   w.panel.first[Label::Label47]};
  const auto chi = testing::PearsonChiSquare(observed, {row->photoelectric, row->coherent, row->incoherent});
  EXPECT_EQ(chi.degreesOfFreedom, 2);
  EXPECT_LT(chi.value, 13.8) << observed[0] << " " << observed[1] << " " << observed[2];
}

INSTANTIATE_TEST_SUITE_P(Energies, FirstInteraction, ::testing::Values(15.0, 30.0, 100.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "keV"; });

// The fraction of primaries that leave a 20 cm slab without interacting is Beer–Lambert's
// exp(−µ·L) averaged over the uniform field, where L is the oblique path from the entry
// point to the back face or, for entry points near the field's corners, to a side face.
// At 100 keV that is 3.4 %; 1,200,000 histories give a standard error of 0.5 % of it.
// Ignoring the side faces lowers the figure by 3.3 %, seven standard errors. (The depth
// alone instead of the oblique path differs by only 0.6 % here: over 20 cm the longer
// oblique paths and the early side exits nearly cancel.)
TEST(TransmittedPrimaries, BeerLambertOverTheField) {
  const double E = 100, T = 20;
  QuietWindow w;
  const HistoryConditions conditions = SingleEnergy(E, T);
  constexpr long kHistories = 1200000;
  for (long i = 0; i < kHistories; ++i) RunEffectivePhoton(w.state.RightHistory(), conditions);
  const double observed = static_cast<double>(w.state.rightCounters.transmittedPrimary) / kHistories;

  const double expected = PrimariesLeavingUnscattered(AttenuationAt(w.state.tables, E).total, T).anyFace;
  const double standardError = std::sqrt(expected * (1 - expected) / kHistories);
  EXPECT_NEAR(observed, expected, 4 * standardError)
      << "expected " << expected << ", " << (observed - expected) / standardError << " standard errors";
  EXPECT_EQ(w.state.rightCounters.incident, kHistories);
}

// The left view's energies follow the sampling table: bin j ≥ 10 in proportion to its
// step CumulativeSpectrum[j] − CumulativeSpectrum[j − 1], bins below 5 keV never.
TEST(SampledEnergies, FollowTheSamplingTableAboveTheCutoff) {
  QuietWindow w;
  FilterSettings filters{0.25, 0.1, 0};
  const auto spectrum = std::make_shared<const SpectrumTables>(ComputeSpectrumTables(w.state.tables, 100, filters));
  const HistoryConditions conditions{spectrum, 0};  // a slab of 0 cm: every photon leaves at once
  constexpr long kHistories = 200000;
  for (long i = 0; i < kHistories; ++i) RunSpectrumPhoton(w.state.LeftHistory(), w.state.Graph(), conditions);

  std::vector<long> observed;
  std::vector<double> expected;
  for (int bin = 1; bin <= kBins; ++bin) {
    if (bin < 10) {
      EXPECT_EQ(w.state.EnergyHistogram[bin], 0) << bin;
      continue;
    }
    observed.push_back(w.state.EnergyHistogram[bin]);
    expected.push_back(std::max(0.0, spectrum->CumulativeSpectrum[bin] - spectrum->CumulativeSpectrum[bin - 1]));
  }
  const auto chi = testing::PearsonChiSquare(observed, expected);
  EXPECT_GT(chi.degreesOfFreedom, 100);
  EXPECT_LT(chi.value, chi.Critical()) << "df " << chi.degreesOfFreedom;
}

// The default beam, as the Start computes it: 100 kV, 2.5 + 1 mm of aluminium.
std::shared_ptr<const SpectrumTables> DefaultSpectrum(const PhysicsTables& tables) {
  return std::make_shared<const SpectrumTables>(ComputeSpectrumTables(tables, 100, {0.25, 0.1, 0}));
}

// The left view's transmitted primaries, bin by bin, against its own entrance spectrum
// times the unscattered fraction at the bin's energy with µ from ICRU.dat's table. Given
// the N photons that entered a bin, its transmitted count is binomial with that fraction
// p: Σ (O − Np)² / (Np(1 − p)) over cells pooled to at least 20 expected is χ² with as
// many degrees of freedom as cells, nothing being fitted; the sum over all bins is held to
// four standard errors. A spectrum that loses its energy dependence (one µ for every bin)
// or its normalisation fails by far; at 20 cm a µ 1 % off moves the total by 2.3 standard
// errors, which these counts cannot tell from chance.
class TransmittedSpectrum : public ::testing::TestWithParam<std::pair<double, long>> {};

TEST_P(TransmittedSpectrum, IsTheEntranceSpectrumTimesBeerLambert) {
  const auto [thickness, pairs] = GetParam();
  QuietWindow w;
  const HistoryConditions conditions{DefaultSpectrum(w.state.tables), thickness};
  for (long i = 0; i < pairs; ++i) RunSpectrumPhoton(w.state.LeftHistory(), w.state.Graph(), conditions);
  const PhotonSpectrum& entrance = w.state.leftSpectra.entrance;
  const PhotonSpectrum& transmitted = w.state.leftSpectra.transmittedPrimary;
  ASSERT_EQ(entrance.photons, pairs);
  ASSERT_EQ(transmitted.photons, w.state.leftCounters.transmittedPrimary);

  testing::ChiSquare chi;
  double observed = 0, expected = 0, variance = 0, total = 0, totalVariance = 0;
  for (int bin = 1; bin <= kBins; ++bin) {
    if (entrance.counts[bin] == 0) {
      EXPECT_EQ(transmitted.counts[bin], 0) << bin;
      continue;
    }
    const double p =
        PrimariesLeavingUnscattered(AttenuationAt(w.state.tables, BinEnergy(bin)).total, thickness, 100).anyFace;
    const double n = static_cast<double>(entrance.counts[bin]);
    observed += static_cast<double>(transmitted.counts[bin]);
    expected += n * p;
    variance += n * p * (1 - p);
    total += n * p;
    totalVariance += n * p * (1 - p);
    if (expected >= 20 || bin == kBins) {
      chi.value += (observed - expected) * (observed - expected) / variance;
      ++chi.degreesOfFreedom;
      observed = expected = variance = 0;
    }
  }
  EXPECT_GT(chi.degreesOfFreedom, 20);
  EXPECT_LT(chi.value, chi.Critical()) << "df " << chi.degreesOfFreedom << ", expected "
                                       << total << " transmitted, counted " << transmitted.photons;
  // All bins together, within four standard errors.
  EXPECT_NEAR(static_cast<double>(transmitted.photons), total, 4 * std::sqrt(totalVariance));
}

INSTANTIATE_TEST_SUITE_P(Slabs, TransmittedSpectrum,
                         ::testing::Values(std::pair{2.0, 20000L}, std::pair{20.0, 250000L}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.first)) + "cm"; });

// At the defaults the left beam hardens: its transmitted primaries have a higher mean
// energy and half-value layer than the photons that entered, by more than five standard
// errors, taken from the spread of 20 runs of 10,000 pairs each. The right beam has one
// energy in and out.
TEST(BeamHardening, TheLeftBeamHardensAndTheRightDoesNot) {
  QuietWindow w;
  const HistoryConditions conditions{DefaultSpectrum(w.state.tables), 20};
  constexpr int kRuns = 20;
  std::vector<double> meanGain, hvlGain;
  for (int run = 0; run < kRuns; ++run) {
    w.state.leftSpectra.Clear();
    for (int i = 0; i < 10000; ++i) {
      RunSpectrumPhoton(w.state.LeftHistory(), w.state.Graph(), conditions);
      RunEffectivePhoton(w.state.RightHistory(), conditions);
    }
    const auto hvl = [&w](const PhotonSpectrum& spectrum) {
      BinTable photons{}, energies{};
      for (int bin = 1; bin <= kBins; ++bin) {
        photons[bin] = static_cast<double>(spectrum.counts[bin]);
        energies[bin] = BinEnergy(bin);  // the left view's energies are the bins' own
      }
      return HalfValueLayerOfPhotons(w.state.tables, photons, energies).value();
    };
    const ViewSpectra& left = w.state.leftSpectra;
    meanGain.push_back(*left.transmittedPrimary.MeanEnergy() - *left.entrance.MeanEnergy());
    hvlGain.push_back(hvl(left.transmittedPrimary) - hvl(left.entrance));
  }
  for (const auto& [name, gains] : {std::pair{"mean energy", meanGain}, std::pair{"half-value layer", hvlGain}}) {
    double mean = 0, squares = 0;
    for (double g : gains) mean += g / kRuns;
    for (double g : gains) squares += (g - mean) * (g - mean);
    const double standardError = std::sqrt(squares / (kRuns - 1) / kRuns);
    EXPECT_GT(mean, 5 * standardError) << name << " gains " << mean << " ± " << standardError;
  }

  const ViewSpectra& right = w.state.rightSpectra;
  const double effective = conditions.spectrum->EffectiveEnergy;
  const int bin = BinOfEnergy(effective);
  ASSERT_GT(right.transmittedPrimary.photons, 500);
  for (const PhotonSpectrum* spectrum : {&right.entrance, &right.transmittedPrimary}) {
    EXPECT_EQ(spectrum->counts[bin], spectrum->photons);
    EXPECT_DOUBLE_EQ(*spectrum->MeanEnergy(), effective);
  }
  EXPECT_EQ(right.entrance.photons, w.state.rightCounters.incident);
  EXPECT_EQ(right.transmittedPrimary.photons, w.state.rightCounters.transmittedPrimary);
}

// Which face a photon leaves by. Unscattered primaries of a 35-cm slab leave through a
// side when they entered near the field's corners (the field widens to 31 cm at 20 cm
// and 50 cm at 35 cm); the part that reaches the back face follows from the same field
// average (four standard errors). A thin slab lets every primary out through its back.
class FaceRecorder final : public BeamSink {
 public:
  void PhotonEnters(double) override {}
  void PhotonLeaves(const LeavingPhoton& photon) override {
    if (photon.kind != PhotonKind::Primary) return;
    ++primaries;
    if (photon.throughBackFace) ++throughBack;
  }
  long primaries = 0, throughBack = 0;
};

TEST(LeavingFace, PrimariesReachTheBackFaceAsTheGeometrySays) {
  for (const double thickness : {2.0, 35.0}) {
    SCOPED_TRACE(thickness);
    QuietWindow w;
    FaceRecorder faces;
    const HistoryConditions conditions = SingleEnergy(60, thickness);
    HistoryContext context = w.state.RightHistory();
    HistoryContext recorded{context.tables, context.Pi,       context.random,   context.view, context.counters,
                            context.captions, faces, context.messages, context.pacing};
    for (int i = 0; i < 200000; ++i) RunEffectivePhoton(recorded, conditions);
    ASSERT_EQ(faces.primaries, w.state.rightCounters.transmittedPrimary);
    const UnscatteredFractions expected =
        PrimariesLeavingUnscattered(AttenuationAt(w.state.tables, 60).total, thickness);
    const double p = expected.backFace / expected.anyFace;
    const double n = static_cast<double>(faces.primaries);
    if (thickness < 5) {
      EXPECT_EQ(faces.throughBack, faces.primaries);
    } else {
      EXPECT_LT(p, 0.95);
      EXPECT_NEAR(static_cast<double>(faces.throughBack), n * p, 4 * std::sqrt(n * p * (1 - p)));
    }
  }
}

}  // namespace
}  // namespace vumo
