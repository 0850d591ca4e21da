// Histories under conditions the window never offers but a caller could: spectra that
// cannot be sampled, slabs of no, negative or endless depth, counters past 2³¹, and a
// candidate point exactly on the back face.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/portable_math.h"
#include "support/scripted_random.h"
#include "transport/attenuation.h"
#include "transport/history_fixture.h"

namespace vumo {
namespace {

using testing::Draw;
using testing::DrawOp;
using testing::HistoryFixture;
using testing::RecordingSurface;
using testing::ScriptGenerator;

void ExpectBoundedDrawing(const RecordingSurface& surface) {
  for (const DrawOp& op : surface.ops) {
    for (double v : {op.x1, op.y1, op.x2, op.y2}) {
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_LE(std::fabs(v), 1e6);
    }
  }
}

// A table whose every draw stops below 5 keV: the energy choice gives up at once, with no
// draw, after the photon has been counted; the frame is still redrawn.
TEST(SpectrumGuard, NoWeightAtTheCutoffEndsTheHistoryWithAMessage) {
  const double largestDraw = Draw(16383);
  struct Case {
    const char* what;
    double below;  // cumulative value of bins 2..9
    double above;  // of bins 10..300
  };
  for (const Case& c : {Case{"a 4-kV spectrum", 1, 0}, Case{"an empty table", 0, 0},
                        Case{"bins 2..9 reach the largest draw", largestDraw, 1}}) {
    SCOPED_TRACE(c.what);
    HistoryFixture f;
    auto spectrum = std::make_shared<SpectrumTables>();
    for (int bin = 2; bin <= kBins; ++bin) spectrum->CumulativeSpectrum[bin] = bin < 10 ? c.below : c.above;
    const HistoryConditions conditions{spectrum, 20};
    const RandomGenerator before = f.state.random;
    RunSpectrumPhoton(f.state.LeftHistory(), f.state.Graph(), conditions);
    EXPECT_EQ(f.state.leftCounters.incident, 1);
    EXPECT_EQ(f.window.messages.messages.size(), 1u);
    EXPECT_EQ(f.window.panel.captions.count(Label::Label43), 0u);
    EXPECT_EQ(f.state.random.RngTable, before.RngTable);
    // Beam edges, then the frame redraw and the graph's outline.
    EXPECT_GT(f.window.left.ops.size(), 2u);
    EXPECT_EQ(f.window.graph.ops.back().kind, DrawOp::Rect);
  }
}

// Only the largest value NextRandom returns passes bins 2..9 here: the choice is possible
// and takes it when it comes.
TEST(SpectrumGuard, ASpectrumOnlyTheLargestDrawReachesIsSampled) {
  HistoryFixture f;
  auto spectrum = std::make_shared<SpectrumTables>();
  for (int bin = 2; bin <= kBins; ++bin) spectrum->CumulativeSpectrum[bin] = bin < 10 ? 0.99992 : 1;
  ScriptGenerator(f.state.random, {16382, 16382, 16383, 100, 200, 1, 1});
  RunSpectrumPhoton(f.state.LeftHistory(), f.state.Graph(), {spectrum, 20});
  EXPECT_EQ(f.window.panel.captions[Label::Label43], "5.0");
  EXPECT_EQ(f.state.EnergyHistogram[10], 1);
  EXPECT_TRUE(f.window.messages.messages.empty());
}

TEST(SpectrumGuard, AMissingSpectrumIsReportedInBothViews) {
  HistoryFixture f;
  const HistoryConditions none{nullptr, 20};
  RunSpectrumPhoton(f.state.LeftHistory(), f.state.Graph(), none);
  RunEffectivePhoton(f.state.RightHistory(), none);
  EXPECT_EQ(f.state.leftCounters.incident, 1);
  EXPECT_EQ(f.state.rightCounters.incident, 1);
  EXPECT_EQ(f.window.messages.messages.size(), 2u);
}

// With scattering tables no sampler can use (S(x) with its sign flipped, a coherent
// integral that stays 0 beyond the reach of the photons), every scatter gives up after its
// bound: the history says so once and ends at the scatter, counted and not hanging.
TEST(ScatterGuard, AnUnusableScatterTableEndsTheHistoryWithAMessage) {
  HistoryFixture f(20, 30);
  f.state.random.SeedRandom(f.window.clock);
  for (int i = 1; i <= kScatterRows; ++i) {
    ScatterRow& row = f.state.tables.ScatterFactorTable[i];
    row.incoherentFunction = -row.incoherentFunction;
    if (i < kScatterRows) row.coherentIntegral = 0;
  }
  f.state.tables.IncoherentNorm = 1;
  constexpr int kHistories = 10;
  for (int n = 0; n < kHistories; ++n) RunEffectivePhoton(f.state.RightHistory(), f.conditions);
  const RunCounters& c = f.state.rightCounters;
  EXPECT_EQ(c.incident, kHistories);
  EXPECT_GT(c.coherent + c.incoherent, 0);
  // Each history ends at its first scatter, with one message for it.
  EXPECT_EQ(c.coherent + c.incoherent + c.photoelectric + c.transmittedPrimary, kHistories);
  ASSERT_EQ(f.window.messages.messages.size(), static_cast<std::size_t>(c.coherent + c.incoherent));
  EXPECT_NE(f.window.messages.messages[0].find("ICRU.dat"), std::string::npos);
}

// An effective energy below 5 keV fails the loop's first test: beam edges, the incident
// count and the frame, and no random number.
TEST(EffectiveEnergy, BelowTheCutoffDrawsOnlyTheBeamEdges) {
  HistoryFixture f(20, 4.5);
  const RandomGenerator before = f.state.random;
  RunEffectivePhoton(f.state.RightHistory(), f.conditions);
  EXPECT_EQ(f.state.rightCounters.incident, 1);
  EXPECT_EQ(f.state.rightCounters.transmittedPrimary, 0);
  EXPECT_EQ(f.state.random.RngTable, before.RngTable);
  EXPECT_TRUE(f.window.messages.messages.empty());
  const std::vector<DrawOp>& ops = f.window.right.ops;
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[0].y1, -8000);
  EXPECT_EQ(ops[1].y1, -8000);
  EXPECT_EQ(ops[2].kind, DrawOp::Pen);  // the frame redraw begins
}

struct SlabCase {
  const char* what;
  double thickness;
  friend void PrintTo(const SlabCase& c, std::ostream* os) { *os << c.what; }
};

class UnusualSlab : public ::testing::TestWithParam<SlabCase> {};

// Every history ends, and what reaches the surfaces stays finite and bounded.
TEST_P(UnusualSlab, HistoriesEndAndDrawBounded) {
  HistoryFixture f(GetParam().thickness, 60);
  f.state.random.SeedRandom(f.window.clock);
  for (int i = 0; i < 300; ++i) {
    RunSpectrumPhoton(f.state.LeftHistory(), f.state.Graph(), f.conditions);
    RunEffectivePhoton(f.state.RightHistory(), f.conditions);
  }
  EXPECT_EQ(f.state.leftCounters.incident, 300);
  EXPECT_EQ(f.state.rightCounters.incident, 300);
  ExpectBoundedDrawing(f.window.left);
  ExpectBoundedDrawing(f.window.right);
  if (GetParam().thickness <= 0) {
    // Every first candidate point lies outside (beyond the surface, or in no slab at all).
    EXPECT_EQ(f.state.rightCounters.transmittedPrimary, 300);
    EXPECT_EQ(f.state.rightCounters.photoelectric + f.state.rightCounters.coherent +
                  f.state.rightCounters.incoherent,
              0);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, UnusualSlab,
                         ::testing::Values(SlabCase{"none", 0}, SlabCase{"negative", -5},
                                           SlabCase{"huge", 1e308},
                                           SlabCase{"endless", std::numeric_limits<double>::infinity()}),
                         [](const auto& info) { return std::string(info.param.what); });

// A candidate point exactly on the back face is inside: the photon interacts there.
TEST(SlabFaces, APointOnTheBackFaceIsInside) {
  const double E = 30;
  const Attenuation a = AttenuationAt(testing::ShippedTables(), E);
  const int photoelectric = static_cast<int>(a.photoelectricLimit * 0.5 * RandomGenerator::RngDivisor);
  // Entry point and free path of the script, and the depth they reach.
  const double x = 25 * (0.5 - Draw(6554)), y = 25 * (0.5 - Draw(7373));
  const double r2 = x * x + y * y;
  const double cosTheta = 80 / std::sqrt(6400 + r2);
  const double zNext = 0 + -portable_math::Log(Draw(5400)) / a.total * cosTheta;

  HistoryFixture f(zNext, E);
  ScriptGenerator(f.state.random, {6554, 7373, 5400, photoelectric});
  RunEffectivePhoton(f.state.RightHistory(), f.conditions);
  EXPECT_EQ(f.state.rightCounters.photoelectric, 1);
  EXPECT_EQ(f.state.rightCounters.transmittedPrimary, 0);
  EXPECT_DOUBLE_EQ(f.window.right.ops[2].y2, 100 * zNext);
}

TEST(Counters, ShowPlainDecimalsPastTwoToTheThirtyOne) {
  HistoryFixture f(20, 4);
  f.state.rightCounters.incident = 2147483647;
  RunEffectivePhoton(f.state.RightHistory(), f.conditions);
  EXPECT_EQ(f.state.rightCounters.incident, 2147483648);
  EXPECT_EQ(f.window.panel.captions[Label::Label46], "2147483648");
}

}  // namespace
}  // namespace vumo
