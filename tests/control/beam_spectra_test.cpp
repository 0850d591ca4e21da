// The spectra the histories report into, their summaries, the axes they are drawn on, and
// how Clear, Reset and the choice of seeding treat them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/control/beam_spectra.h"
#include "app/control/run_control.h"
#include "app/control/spectra_plot.h"
#include "app/control/spectrum_axis.h"
#include "support/recording_surface.h"

namespace vumo {
namespace {

TEST(BinOfEnergy, TakesTheBinWhoseEnergyIsAtOrAboveIt) {
  const std::pair<double, int> cases[] = {
      {0.5, 1},     {0.5000001, 2}, {5, 10},     {37.675, 76}, {37.5, 75}, {150, 300},
      {149.75, 300}, {400, 300},    {0, 1},      {-3, 1},      {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const auto& [keV, bin] : cases) EXPECT_EQ(BinOfEnergy(keV), bin) << keV;
}

// A hundred thousand photons of one energy average to exactly that energy; plain addition
// drifts in the eleventh digit.
TEST(PhotonSpectrum, MeansWithoutDrift) {
  PhotonSpectrum spectrum;
  EXPECT_FALSE(spectrum.MeanEnergy());
  const double energy = 37.67549421919455;
  for (int i = 0; i < 100000; ++i) spectrum.Add(energy);
  EXPECT_EQ(*spectrum.MeanEnergy(), energy);
  EXPECT_EQ(spectrum.counts[76], 100000);
  spectrum.Add(100);
  EXPECT_EQ(spectrum.photons, 100001);
  EXPECT_DOUBLE_EQ(*spectrum.MeanEnergy(), (100000 * energy + 100) / 100001);
}

TEST(ViewSpectra, SortsTheLeavingPhotons) {
  ViewSpectra view;
  view.PhotonEnters(60);
  view.PhotonLeaves({60, PhotonKind::Primary, true});
  view.PhotonLeaves({60, PhotonKind::Primary, false});   // through a side
  view.PhotonLeaves({41.2, PhotonKind::Scattered, true});
  view.PhotonLeaves({20, PhotonKind::Scattered, false});  // back out of the entrance
  EXPECT_EQ(view.entrance.photons, 1);
  EXPECT_EQ(view.transmittedPrimary.photons, 2);
  EXPECT_EQ(view.transmittedPrimary.counts[120], 2);
  EXPECT_EQ(view.backFace.photons, 2);
  EXPECT_EQ(view.backFace.counts[83], 1);
  EXPECT_EQ(view.backFacePrimaries, 1);
  // The back face's figures end with its primaries and scatter apart, and their ratio.
  const std::vector<std::string> lines =
      SummaryLines(PlotSpectrum(PhysicsTables{}, view, BeamSpectrum::BackFace, false, false).summary, Untranslated);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "一次線 1、散乱線 1");
  EXPECT_EQ(lines.back(), "散乱線/一次線 1.00");
  EXPECT_FALSE(PlotSpectrum(PhysicsTables{}, view, BeamSpectrum::TransmittedPrimary, false, false).summary.primaries);
  view.Clear();
  for (BeamSpectrum which : kBeamSpectra) EXPECT_EQ(SpectrumOf(view, which).photons, 0);
  EXPECT_EQ(view.backFacePrimaries, 0);
}

// The half-value layer is given from kHalfValueLayerPhotons photons on, and says why not
// below; the mean energy from the first photon.
TEST(Summarise, GivesTheHalfValueLayerOnlyForEnoughPhotons) {
  PhysicsTables tables;
  for (int i = 1; i <= kBins; ++i) tables.FilterTable[i] = {0, 1e6 * std::pow(BinEnergy(i), -3), 0, 1};
  PhotonSpectrum spectrum;
  for (int i = 1; i < kHalfValueLayerPhotons; ++i) spectrum.Add(40);
  SpectrumSummary summary = Summarise(tables, spectrum);
  EXPECT_EQ(summary.photons, kHalfValueLayerPhotons - 1);
  EXPECT_EQ(*summary.meanEnergy, 40);
  EXPECT_EQ(summary.hvlState, HalfValueLayerState::TooFewPhotons);
  EXPECT_FALSE(summary.hvlMm);
  EXPECT_EQ(SummaryLines(summary, Untranslated),
            (std::vector<std::string>{"光子数 999", "平均エネルギー 40.00 keV", "半価層 －（光子 1000 個未満）"}));

  spectrum.Add(40);
  summary = Summarise(tables, spectrum);
  EXPECT_EQ(summary.hvlState, HalfValueLayerState::Given);
  const double expectedMm = 10 * std::log(2.0) / (1e6 * std::pow(40, -3));
  EXPECT_NEAR(*summary.hvlMm, expectedMm, 1e-9 * expectedMm);
  EXPECT_EQ(SummaryLines(summary, Untranslated)[2], "半価層 0.44 mmAL");
  // One energy: the second half-value layer equals the first, homogeneity coefficient 1.
  EXPECT_NEAR(*summary.secondHvlMm, expectedMm, 1e-9 * expectedMm);
  EXPECT_EQ(SummaryLines(summary, Untranslated)[3], "第 2 半価層 0.44 mmAL");
  EXPECT_EQ(SummaryLines(summary, Untranslated)[4], "均等度 1.00");

  // Two energies, 40 and 80 keV, in equal air kerma: the soft half goes first, so the
  // second half-value layer is thicker. In the weight-free table each photon weighs its
  // energy, so 2 photons at 40 keV weigh as 1 at 80 keV. With μ ∝ E⁻³ the response
  // r(x) = (e^(−μ₄₀x) + e^(−μ₈₀x)) / 2 gives the layers exactly (solved here by bisection).
  PhotonSpectrum mixed;
  for (int i = 0; i < 2000; ++i) mixed.Add(i % 3 == 2 ? 80 : 40);
  const SpectrumSummary two = Summarise(tables, mixed);
  const double mu40 = 1e6 * std::pow(40, -3), mu80 = 1e6 * std::pow(80, -3);
  const auto thickness = [&](double share) {
    double low = 0, high = 30;
    for (int i = 0; i < 200; ++i) {
      const double mid = (low + high) / 2;
      ((std::exp(-mu40 * mid) + std::exp(-mu80 * mid)) / 2 > share ? low : high) = mid;
    }
    return 10 * low;
  };
  const double first = thickness(0.5), second = thickness(0.25) - first;
  // The 0.1-mm steps are log-interpolated: exact for one energy, close for two.
  EXPECT_NEAR(*two.hvlMm, first, 0.002 * first);
  EXPECT_NEAR(*two.secondHvlMm, second, 0.002 * second);
  EXPECT_GT(*two.secondHvlMm, 1.5 * *two.hvlMm);

  // So weakly attenuated that 30 mm of aluminium does not halve it.
  for (int i = 1; i <= kBins; ++i) tables.FilterTable[i].muAl = 0.01;
  summary = Summarise(tables, spectrum);
  EXPECT_EQ(summary.hvlState, HalfValueLayerState::BeyondCurve);
  EXPECT_EQ(SummaryLines(summary, Untranslated)[2], "半価層 －（30 mmAL を超える）");
  EXPECT_EQ(SummaryLines(Summarise(tables, PhotonSpectrum{}), Untranslated)[1], "平均エネルギー －");
}

TEST(ScaleValueAxis, RoundTopsAndNumberedTicks) {
  struct Case {
    double largest, smallest;
    bool logarithmic, whole;
    double bottom, top;
    std::vector<std::string> ticks;
  };
  const Case cases[] = {
      {1180, 1, false, true, 0, 1200, {"0", "200", "400", "600", "800", "1000", "1200"}},
      {50000, 1, false, true, 0, 50000, {"0", "10000", "20000", "30000", "40000", "50000"}},
      {3, 1, false, true, 0, 3, {"0", "1", "2", "3"}},  // whole counts: no step below 1
      {0.0123, 0.00002, false, false, 0, 0.015, {"0.000", "0.005", "0.010", "0.015"}},
      {0.3, 0.1, false, false, 0, 0.3, {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30"}},
      {0, 0, false, true, 0, 1, {"0", "1"}},  // nothing counted yet
      {1200, 1, true, true, 0.1, 10000, {"0.1", "1", "10", "100", "1000", "10000"}},
      {1, 1, true, false, 0.1, 1, {"0.1", "1"}},  // one energy: its bar reaches the top
      {0.012, 0.00002, true, false, 0.00001, 0.1, {"0.00001", "0.0001", "0.001", "0.01", "0.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.largest) + (c.logarithmic ? " log" : " linear"));
    const ValueAxis axis = ScaleValueAxis(c.largest, c.smallest, c.logarithmic, c.whole);
    EXPECT_DOUBLE_EQ(axis.bottom, c.bottom);
    EXPECT_DOUBLE_EQ(axis.top, c.top);
    std::vector<std::string> texts;
    for (const AxisTick& tick : axis.ticks) texts.push_back(tick.text);
    EXPECT_EQ(texts, c.ticks);
    EXPECT_NEAR(axis.Position(c.largest), c.largest / c.top, c.logarithmic ? 1 : 1e-12);
    EXPECT_LE(axis.Position(c.largest), 1);
    if (c.smallest > 0 && c.logarithmic) {
      EXPECT_GT(axis.Position(c.smallest), 0);
    }
  }
  EXPECT_LT(ScaleValueAxis(10, 1, true, true).Position(0), 0);  // no bar for an empty bin
}

class SpectraOfARun : public ::testing::Test {
 protected:
  SpectraOfARun() : state(window.platform()) { LoadSequence(state, VUMO_PHYSICS_DATA_DIR); }
  void Run(const char* pairs) {
    window.panel.SetText(TextBox::Text6, pairs);
    Start(state);
  }
  testing::RecordingWindow window;
  ProgramState state;
};

// The spectra gather the Start's photons; Clear and Reset empty them, though Clear leaves
// the counters and the graph's histogram.
TEST_F(SpectraOfARun, ClearAndResetEmptyThem) {
  for (void (*handler)(ProgramState&) : {&Clear, &Reset}) {
    const RunCounters before = state.leftCounters;
    Run("300");
    EXPECT_EQ(state.leftSpectra.entrance.photons, 300);
    EXPECT_EQ(state.rightSpectra.entrance.photons, 300);
    EXPECT_EQ(state.leftSpectra.transmittedPrimary.photons,
              state.leftCounters.transmittedPrimary - before.transmittedPrimary);
    EXPECT_GT(state.leftSpectra.backFace.photons, 0);
    handler(state);
    for (View view : {View::Left, View::Right})
      for (BeamSpectrum which : kBeamSpectra) EXPECT_EQ(SpectrumOf(state.Spectra(view), which).photons, 0);
  }
  EXPECT_EQ(state.leftCounters.incident, 0);  // after the Reset
}

// On a logarithmic axis the six panels share one range of decades, from the smallest
// non-zero bin of any of them to the largest; on a linear one each fits its own.
TEST_F(SpectraOfARun, LogarithmicPanelsShareTheirDecades) {
  Run("3000");
  for (bool fraction : {false, true}) {
    const std::vector<SpectrumPlot> shared = PlotSpectra(state.tables, state.leftSpectra, state.rightSpectra,
                                                         fraction, true);
    ASSERT_EQ(shared.size(), 6u);
    double largest = 0, smallest = 0;
    for (const SpectrumPlot& plot : shared) {
      EXPECT_EQ(plot.axis.bottom, shared[0].axis.bottom);
      EXPECT_EQ(plot.axis.top, shared[0].axis.top);
      for (double v : plot.values) {
        largest = std::max(largest, v);
        if (v > 0 && (smallest == 0 || v < smallest)) smallest = v;
      }
    }
    EXPECT_LT(shared[0].axis.bottom, smallest);  // the power of ten below it
    EXPECT_GE(shared[0].axis.bottom, smallest / 10);
    EXPECT_GE(shared[0].axis.top, largest);
    // The entrance's bars are the same as alone; the transmitted ones lie lower on the
    // shared axis than on their own.
    const SpectrumPlot own = PlotSpectrum(state.tables, state.leftSpectra, BeamSpectrum::TransmittedPrimary,
                                          fraction, true);
    const SpectrumPlot& transmitted = shared[SpectrumPlotIndex(View::Left, BeamSpectrum::TransmittedPrimary)];
    EXPECT_EQ(transmitted.values, own.values);
    EXPECT_GT(transmitted.axis.top, own.axis.top);
  }
  const std::vector<SpectrumPlot> linear = PlotSpectra(state.tables, state.leftSpectra, state.rightSpectra,
                                                       false, false);
  EXPECT_NE(linear[0].axis.top, linear[1].axis.top);
}

// Over the transmitted primaries lies the entrance spectrum at their area, in the same
// units and on an axis that holds both; the other panels have none.
TEST_F(SpectraOfARun, TheTransmittedPrimariesCarryTheEntranceAtEqualArea) {
  Run("3000");
  for (bool fraction : {false, true}) {
    const SpectrumPlot plot = PlotSpectrum(state.tables, state.leftSpectra, BeamSpectrum::TransmittedPrimary,
                                           fraction, false);
    ASSERT_TRUE(plot.hasOverlay);
    double bars = 0, overlay = 0, highest = 0;
    for (int bin = 1; bin <= kBins; ++bin) {
      bars += plot.values[bin];
      overlay += plot.overlay[bin];
      highest = std::max(highest, plot.overlay[bin]);
      // Each bin: the entrance's count times the share that got through.
      const double through = static_cast<double>(state.leftSpectra.transmittedPrimary.photons) / 3000;
      const double expected = static_cast<double>(state.leftSpectra.entrance.counts[bin]) * through;
      EXPECT_DOUBLE_EQ(plot.overlay[bin], fraction ? expected / 3000 : expected) << bin;
    }
    EXPECT_NEAR(overlay, bars, 1e-9 * bars);
    EXPECT_LE(plot.axis.Position(highest), 1.0);
  }
  for (BeamSpectrum which : {BeamSpectrum::Entrance, BeamSpectrum::BackFace})
    EXPECT_FALSE(PlotSpectrum(state.tables, state.leftSpectra, which, false, false).hasOverlay);
}

// Hold, ticked before any photon has entered, keeps the next run's spectra as it ends, and
// keeps them through Reset while the next run is drawn, on axes that hold both; unticked,
// nothing is held.
TEST_F(SpectraOfARun, HoldKeepsARunThroughResetOnAxesThatHoldBoth) {
  SpectraHold hold;
  hold.Set(true, state);
  EXPECT_EQ(hold.Held(), nullptr) << "nothing to hold yet";
  Run("3000");
  EXPECT_TRUE(hold.Follow(state));
  ASSERT_NE(hold.Held(), nullptr);
  const ViewSpectra first = state.leftSpectra;
  Reset(state);
  EXPECT_FALSE(hold.Follow(state));
  Run("100");  // fewer photons: the held bars stand higher and reach lower
  for (bool logarithmic : {false, true}) {
    SCOPED_TRACE(logarithmic ? "logarithmic" : "linear");
    const std::vector<SpectrumPlot> plots =
        PlotSpectra(state.tables, state.leftSpectra, state.rightSpectra, false, logarithmic, hold.Held());
    for (std::size_t i = 0; i < plots.size(); ++i) {
      const SpectrumPlot& plot = plots[i];
      ASSERT_TRUE(plot.hasHeld) << i;
      for (int bin = 1; bin <= kBins; ++bin) {
        EXPECT_LE(plot.held[bin], plot.axis.top) << i << " " << bin;
        if (plot.held[bin] > 0) {
          EXPECT_GT(plot.axis.Position(plot.held[bin]), 0) << i << " " << bin;
        }
      }
    }
    for (BeamSpectrum which : kBeamSpectra) {
      const SpectrumPlot& plot = plots[SpectrumPlotIndex(View::Left, which)];
      for (int bin = 1; bin <= kBins; ++bin) {
        EXPECT_EQ(plot.held[bin], static_cast<double>(SpectrumOf(first, which).counts[bin]));
        EXPECT_EQ(plot.values[bin], static_cast<double>(SpectrumOf(state.leftSpectra, which).counts[bin]));
      }
    }
  }
  hold.Set(false, state);
  EXPECT_EQ(hold.Held(), nullptr);
  EXPECT_FALSE(hold.Follow(state));
}

// The fraction of incident photons divides by the view's own entrance count.
TEST_F(SpectraOfARun, FractionsAreOfTheViewsIncidentPhotons) {
  Run("400");
  const SpectrumPlot counts = PlotSpectrum(state.tables, state.leftSpectra, BeamSpectrum::BackFace, false, false);
  const SpectrumPlot fractions = PlotSpectrum(state.tables, state.leftSpectra, BeamSpectrum::BackFace, true, false);
  double sum = 0;
  for (int bin = 1; bin <= kBins; ++bin) {
    EXPECT_DOUBLE_EQ(fractions.values[bin], counts.values[bin] / 400);
    sum += fractions.values[bin];
  }
  EXPECT_DOUBLE_EQ(sum * 400, static_cast<double>(state.leftSpectra.backFace.photons));
}

// Switching to independent numbers seeds from entropy at once; switching back seeds from
// the clock again, the very stream a start at that time gives.
TEST_F(SpectraOfARun, IndependentRandomNumbersAndBack) {
  RandomGenerator clocked;
  clocked.SeedRandom(window.clock);
  EXPECT_EQ(state.random.RngTable, clocked.RngTable);
  SetIndependentRandom(state, true);
  EXPECT_TRUE(state.IndependentRandom);
  EXPECT_NE(state.random.RngTable, clocked.RngTable);
  SetIndependentRandom(state, false);
  EXPECT_EQ(state.random.RngTable, clocked.RngTable);
  EXPECT_EQ(state.random.LongLagIndex, clocked.LongLagIndex);
}

}  // namespace
}  // namespace vumo
