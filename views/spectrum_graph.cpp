#include "views/spectrum_graph.h"

#include <algorithm>

namespace vumo {
namespace {

// Graph units: x = 1000 + 30·E [keV]; the baseline y = 2100 is 0 counts, 10 units a count.
constexpr double kPlotLeft = 1000, kPlotTop = 100, kPlotRight = 5500, kPlotBottom = 2100;
constexpr std::int64_t kTallestBar = 199;  // counts; y = 110, just below the plot top

}  // namespace

void DrawSpectrumAxes(DrawingSurface& graph) {
  for (int x = 1300; x <= 5200; x += 300) graph.DrawLine(x, kPlotTop, x, kPlotBottom, palette::Grey);
  for (int y = 300; y <= 1900; y += 200) graph.DrawLine(kPlotLeft, y, kPlotRight, y, palette::Grey);
  struct Text {
    double x, y;
    const char* text;
  };
  for (const Text& t : {Text{1000, 2120, "0"}, Text{2400, 2120, "50"}, Text{3850, 2120, "100"},
                        Text{5350, 2120, "150"}, Text{3000, kAxisTitleTop, "Photon energy in keV"},
                        Text{0, 500, "Relative"}, Text{0, 700, "Photon"}, Text{0, 900, "number"}})
    graph.DrawText(t.x, t.y, t.text, palette::Black);
  graph.SetPenWidth(2);
  graph.DrawRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom, palette::Black);
  graph.SetPenWidth(1);
}

namespace {

void DrawBar(DrawingSurface& graph, int bin, std::int64_t count) {
  const double x = 1000 + 15 * bin;
  graph.FillRect(x - 14, kPlotBottom, x, kPlotBottom - 10 * count, palette::LightRed);
}

}  // namespace

void UpdateEnergyHistogram(const SpectrumGraph& graph, int bin) {
  const std::int64_t count = ++graph.EnergyHistogram[bin];
  if (count > kTallestBar) return;  // the bar stays at full height; the count goes on
  // One count taller than the bar it covers.
  DrawBar(graph.Picture3, bin, count);
  graph.pacing.PauseInSlowMotion();
  graph.pacing.Yield();
}

void RedrawSpectrumGraph(DrawingSurface& graph, const EnergyCounts& counts) {
  graph.Clear();
  DrawSpectrumAxes(graph);
  bool counted = false;
  for (int bin = 1; bin <= kBins; ++bin) {
    const std::int64_t count = std::min(counts[static_cast<std::size_t>(bin)], kTallestBar);
    if (count > 0) DrawBar(graph, bin, count);
    counted = counted || count > 0;
  }
  // The outline follows every history that counted.
  if (counted) RedrawPlotOutline(graph);
}

void RedrawPlotOutline(DrawingSurface& graph) {
  constexpr auto outline = [](DrawingSurface& surface, double) {
    surface.DrawRect(kPlotLeft, kPlotTop - 1, kPlotRight, kPlotBottom + 3, palette::Black);
  };
  graph.RedrawFixedPicture({outline, 0});
}

}  // namespace vumo
