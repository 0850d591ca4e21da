// What the spectra window shows of one spectrum, computed without the window so that any
// shell draws the same: the value of each bin on a self-scaling axis, and the lines of
// figures beside it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/control/beam_spectra.h"
#include "app/control/program_state.h"
#include "app/control/spectrum_axis.h"
#include "data/user_text.h"

namespace vumo {

// Both views' spectra of one run, kept to compare the next run with.
struct HeldSpectra {
  ViewSpectra left, right;
  const ViewSpectra& Of(View view) const { return view == View::Left ? left : right; }
};

// The spectra window's "Hold". A class compares whole runs: ticked while no run goes on,
// it keeps the spectra shown then; ticked during a run, or before any photon has entered,
// it keeps those that run (or the next one) ends with, finished or stopped, and not the
// part a run had reached when the box was ticked. The held spectra stay through Clear and
// Reset, which empty the live ones for the next run, until the box is unticked.
class SpectraHold {
 public:
  void Set(bool ticked, const ProgramState& state);
  // Before each drawing: takes the awaited spectra once the run is over. True when it did.
  bool Follow(const ProgramState& state);
  // Null when nothing is held (unticked, or awaiting a run's end).
  const HeldSpectra* Held() const { return held_ ? &*held_ : nullptr; }

 private:
  bool awaiting_ = false;
  std::optional<HeldSpectra> held_;
};

struct SpectrumPlot {
  std::array<double, kBins + 1> values{};  // bins 1..300
  // The transmitted primaries' plot also holds the entrance spectrum scaled to their area,
  // on the same axis: the single picture of hardening.
  bool hasOverlay = false;
  std::array<double, kBins + 1> overlay{};
  // The same spectrum of the held run, in the same terms as values, on the same axis.
  bool hasHeld = false;
  std::array<double, kBins + 1> held{};
  ValueAxis axis;
  SpectrumSummary summary;
};

// The counts of one spectrum of a view, or (fractionOfIncident) each count divided by the
// photons that entered that view's slab, on a linear or logarithmic axis that fits them and
// the held run's spectrum (each a fraction of its own run's incident photons).
SpectrumPlot PlotSpectrum(const PhysicsTables& tables, const ViewSpectra& view, BeamSpectrum which,
                          bool fractionOfIncident, bool logarithmic,
                          const ViewSpectra* held = nullptr);

// The six spectra as the window shows them, the left view's three then the right's, each
// view's in kBeamSpectra order. On a logarithmic axis all six share one range of decades,
// so that the heights compare across the panels: how few photons get through shows in the
// bars, not only in the numbers of each axis; the decades cover the held spectra too.
std::vector<SpectrumPlot> PlotSpectra(const PhysicsTables& tables, const ViewSpectra& left,
                                      const ViewSpectra& right, bool fractionOfIncident,
                                      bool logarithmic, const HeldSpectra* held = nullptr);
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
