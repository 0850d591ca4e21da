// What the spectra window shows of one spectrum, computed without the window so that any
// shell draws the same: the value of each bin on a self-scaling axis, and the lines of
// figures beside it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/control/beam_spectra.h"
#include "app/control/spectrum_axis.h"
#include "data/user_text.h"

namespace vumo {

struct SpectrumPlot {
  std::array<double, kBins + 1> values{};  // bins 1..300
  // The transmitted primaries' plot also holds the entrance spectrum scaled to their area,
  // on the same axis: the single picture of hardening.
  bool hasOverlay = false;
  std::array<double, kBins + 1> overlay{};
  ValueAxis axis;
  SpectrumSummary summary;
};

// The counts of one spectrum of a view, or (fractionOfIncident) each count divided by the
// photons that entered that view's slab, on a linear or logarithmic axis that fits them.
SpectrumPlot PlotSpectrum(const PhysicsTables& tables, const ViewSpectra& view, BeamSpectrum which,
                          bool fractionOfIncident, bool logarithmic);

// The six spectra as the window shows them, the left view's three then the right's, each
// view's in kBeamSpectra order. On a logarithmic axis all six share one range of decades,
// so that the heights compare across the panels: how few photons get through shows in the
// bars, not only in the numbers of each axis.
std::vector<SpectrumPlot> PlotSpectra(const PhysicsTables& tables, const ViewSpectra& left,
                                      const ViewSpectra& right, bool fractionOfIncident, bool logarithmic);
// Where a view's spectrum stands among PlotSpectra's six.
std::size_t SpectrumPlotIndex(View view, BeamSpectrum which);

// The photons, the mean energy and the half-value layer, one line each, in the language
// localise gives; a half-value layer that is not given says why.
std::vector<std::string> SummaryLines(const SpectrumSummary& summary, const TranslateText& localise);

// The beam the views run with, in large type above the spectra so that a class reads it on
// a projector: "実効エネルギー 37.68 keV、半価層 3.96 mmAL"; empty before a spectrum is
// computed (null).
std::string EffectiveBeamLine(const SpectrumTables* spectrum, const TranslateText& localise);

// Why a half-value layer may be missing, for the window to say once.
UserMessage HalfValueLayerNote();

}  // namespace vumo
