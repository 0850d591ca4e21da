/*
 * Checks the spectrum graph through the operations it records: the axes with their reset of the
 * counts, the growth of a single bar, and the outline's redraw. Operations are picked by index, so
 * each test asserts their number before reading them.
 */
#include <gtest/gtest.h>

#include "support/recording_surface.h"
#include "views/spectrum_graph.h"

namespace vumo {
namespace {

using testing::DrawOp;
using testing::RecordingWindow;

// The graph on a recording window, with its own histogram and slow-motion flag.
struct GraphOnRecorders {
  // Members are initialised in declaration order, so graph must stay last: it is built from the
  // three above. The bar test sets slowMotion after construction and relies on the graph seeing
  // the change.
  RecordingWindow window;
  EnergyCounts histogram{};
  int slowMotion = 0;
  SpectrumGraph graph{window.graph, histogram, {window.events, slowMotion}};
};

TEST(SpectrumGraph, AxesGridLabelsAndOutline) {
  GraphOnRecorders g;
  RecordingWindow& window = g.window;
  // Non-zero counts are planted here so that the zeros checked at the end prove that drawing the
  // axes clears them.
  g.histogram[100] = 7;
  RunCounters left, right;
  left.incident = 5;
  right.coherent = 3;
  DrawSpectrumAxes(g.graph, left, right);
  const auto& ops = window.graph.ops;
  // In order: 14 vertical grid lines, 9 horizontal ones, 8 texts, then pen, outline and pen. Even
  // spacing from 1300 to 5200 makes 13 gaps of 300.
  ASSERT_EQ(ops.size(), 14u + 9u + 8u + 3u);
  EXPECT_EQ(ops[0].x1, 1300);
  EXPECT_EQ(ops[13].x1, 5200);
  EXPECT_EQ(ops[13].y1, 100);
  EXPECT_EQ(ops[13].y2, 2100);
  EXPECT_EQ(ops[13].colour, 8);
  EXPECT_EQ(ops[14].y1, 300);
  EXPECT_EQ(ops[22].y1, 1900);
  EXPECT_EQ(ops[22].x2, 5500);
  EXPECT_EQ(ops[23].text, "0");
  EXPECT_EQ(ops[27].text, "Photon energy in keV");
  EXPECT_EQ(ops[27].x1, 3000);
  EXPECT_EQ(ops[30].text, "number");
  EXPECT_EQ(ops[30].y1, 900);
  EXPECT_EQ(ops[31].kind, DrawOp::Pen);
  EXPECT_EQ(ops[31].colour, 2);
  EXPECT_EQ(ops[32].kind, DrawOp::Rect);
  EXPECT_EQ(ops[32].colour, 0);
  EXPECT_EQ(ops[33].colour, 1);  // pen width 1 again
  EXPECT_EQ(g.histogram[100], 0);
  EXPECT_EQ(left.incident, 0);
  EXPECT_EQ(right.coherent, 0);
}

TEST(SpectrumGraph, BarsGrowToTheirTallestAndThenOnlyCount) {
  for (int slowMotion : {0, 1}) {
    SCOPED_TRACE(slowMotion);
    GraphOnRecorders g;
    RecordingWindow& window = g.window;
    g.slowMotion = slowMotion;
    UpdateEnergyHistogram(g.graph, 200);  // 100 keV
    ASSERT_EQ(window.graph.ops.size(), 1u);
    const DrawOp bar = window.graph.ops[0];
    EXPECT_EQ(bar.kind, DrawOp::Fill);
    EXPECT_EQ(bar.x1, 3986);
    EXPECT_EQ(bar.y1, 2100);
    EXPECT_EQ(bar.x2, 4000);
    EXPECT_EQ(bar.y2, 2090);
    EXPECT_EQ(bar.colour, 12);
    // A bar, an optional pause of 20,000 yields and a wait, then one yield.
    EXPECT_EQ(window.events.yields, slowMotion ? 20001 : 1);
    EXPECT_EQ(window.events.waits.size(), slowMotion ? 1u : 0u);

    // Each count adds 10 units, so count 199 reaches 2100 - 1990 = 110. Later counts still enter
    // the histogram but draw nothing and yield no more, which leaves 199 operations for 250 calls.
    for (int count = 2; count <= 250; ++count) UpdateEnergyHistogram(g.graph, 200);
    EXPECT_EQ(g.histogram[200], 250);
    ASSERT_EQ(window.graph.ops.size(), 199u);
    EXPECT_EQ(window.graph.ops.back().y2, 110);
    EXPECT_EQ(window.events.yields, slowMotion ? 199 * 20001 : 199);
  }
}

TEST(SpectrumGraph, OutlineRedrawnJustOutsideTheBars) {
  RecordingWindow window;
  RedrawPlotOutline(window.graph);
  ASSERT_EQ(window.graph.ops.size(), 1u);
  const DrawOp& outline = window.graph.ops[0];
  EXPECT_EQ(outline.kind, DrawOp::Rect);
  EXPECT_EQ(outline.x1, 1000);
  EXPECT_EQ(outline.y1, 99);
  EXPECT_EQ(outline.x2, 5500);
  EXPECT_EQ(outline.y2, 2103);
}

}  // namespace
}  // namespace vumo
