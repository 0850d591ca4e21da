// Whole histories against what they must add up to, many thousands at a time on a window
// that keeps nothing. Tolerances are four standard errors of the counted fractions (or
// the 99.9 % point of χ²); the generator's 16,384 values discretise the entry points and
// free paths far more finely than these errors.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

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

class FirstInteraction : public ::testing::TestWithParam<double> {};

// The primary keeps its energy up to its first interaction, which must then be of each
// kind in proportion to its coefficient. Swapped limits or a wrong draw for the choice
// move the fractions by far more than the limit (χ² with 2 degrees of freedom, 99.9 %:
// 13.8).
TEST_P(FirstInteraction, FollowsTheCoefficientRatios) {
  const double E = GetParam();
  QuietWindow w;
  const HistoryConditions conditions = SingleEnergy(E, 20);
  for (int i = 0; i < 60000; ++i) RunEffectivePhoton(w.state.RightHistory(), conditions);

  const Attenuation a = AttenuationAt(w.state.tables, E);
  const std::vector<long> observed{w.panel.first[Label::Label49], w.panel.first[Label::Label48],
                                   w.panel.first[Label::Label47]};
  const auto chi = testing::PearsonChiSquare(observed, {a.photoelectric, a.coherent, a.incoherent});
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

  const double mu = AttenuationAt(w.state.tables, E).total;
  constexpr int kGrid = 1000;  // midpoints over the 25 cm × 25 cm field
  double sum = 0;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      const double x = -12.5 + 25 * (i + 0.5) / kGrid, y = -12.5 + 25 * (j + 0.5) / kGrid;
      const double length = std::sqrt(x * x + y * y + 6400);  // focus to entry point
      const double u = x / length, v = y / length, wz = 80 / length;
      double path = T / wz;
      if (u != 0) path = std::min(path, (15 - std::fabs(x)) / std::fabs(u));
      if (v != 0) path = std::min(path, (15 - std::fabs(y)) / std::fabs(v));
      sum += std::exp(-mu * path);
    }
  }
  const double expected = sum / (static_cast<double>(kGrid) * kGrid);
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

}  // namespace
}  // namespace vumo
