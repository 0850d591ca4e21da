// The live histogram of sampled incident energies in Picture3 (6000 × 2500 units).
#pragma once

#include <array>
#include <cstdint>

#include "data/tables.h"
#include "views/drawing_surface.h"
#include "views/pacing.h"

namespace vumo {

// The top of the lowest text, "Photon energy in keV": the graph's font must let its
// descenders end above the bottom edge.
inline constexpr double kAxisTitleTop = 2300;

// Counts of sampled incident energies in bins 1..300.
using EnergyCounts = std::array<std::int64_t, kBins + 1>;

// The graph's surface, the histogram it shows and the pacing of its bars.
struct SpectrumGraph {
  DrawingSurface& Picture3;
  EnergyCounts& EnergyHistogram;
  Pacing pacing;
};

// Grid, labels and plot outline over whatever the graph holds.
void DrawSpectrumAxes(DrawingSurface& graph);

// One more count in bin, and its bar while it is below 200 counts.
void UpdateEnergyHistogram(const SpectrumGraph& graph, int bin);

// The whole graph again from its counts, as the bars and the axes left it: for a surface
// that had to be made anew.
void RedrawSpectrumGraph(DrawingSurface& graph, const EnergyCounts& counts);

// The plot area's border again, just outside the bars.
void RedrawPlotOutline(DrawingSurface& graph);

}  // namespace vumo
