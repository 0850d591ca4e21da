// The live histogram of sampled incident energies in Picture3 (6000 × 2500 units).
#pragma once

#include "app/control/program_state.h"

namespace vumo {

// The top of the lowest text, "Photon energy in keV": the graph's font must let its
// descenders end above the bottom edge.
inline constexpr double kAxisTitleTop = 2300;

// Grid, labels and plot outline over whatever the graph holds; then the histogram and all
// ten counters are zeroed.
void DrawSpectrumAxes(ProgramState& state);

// One more count in bin, and its bar while it is below 200 counts.
void UpdateEnergyHistogram(ProgramState& state, int bin);

// The plot area's border again, just outside the bars.
void RedrawPlotOutline(DrawingSurface& graph);

}  // namespace vumo
