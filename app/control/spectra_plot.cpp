/*
 * Turns the photon counts of the two views into plots with values, overlay, held spectrum, axis
 * and summary, and writes the lines of text that go with them. PlotSpectra calls PlotSpectrum for
 * each view and spectrum and, for logarithmic axes, then replaces the single axes by a shared one.
 * SpectraHold decides when the current spectra are kept for comparison: Set arms it, and Follow
 * has to be called again as the state changes until it takes them.
 */
#include "app/control/spectra_plot.h"

#include <algorithm>

#include "app/control/numeric_text.h"

namespace vumo {

namespace {

// Each bin's count, or its share of the photons that entered the view's slab.
std::array<double, kBins + 1> BinValues(const ViewSpectra& view, BeamSpectrum which,
                                        bool fractionOfIncident) {
  // Bins are numbered from 1, so the array has one more element and element 0 stays 0.
  std::array<double, kBins + 1> values{};
  const PhotonSpectrum& spectrum = SpectrumOf(view, which);
  const auto incident = static_cast<double>(view.entrance.photons);
  for (int bin = 1; bin <= kBins; ++bin) {
    const auto count = static_cast<double>(spectrum.counts[bin]);
    // The share is of the photons that entered, not of those in this spectrum: 5 of 1000 entered
    // photons give 0.005. With none entered it is 0 rather than a division by 0.
    values[bin] = fractionOfIncident ? (incident > 0 ? count / incident : 0) : count;
  }
  return values;
}

// The range a plot's axis must hold: the largest of what it shows, and the smallest bar
// above 0 of the live and the held spectra.
struct ShownRange {
  // A smallestPositive of 0 means that no bar above 0 has been seen yet; Cover relies on this for
  // the first one.
  double largest = 0, smallestPositive = 0;
  void Cover(double value) {
    largest = std::max(largest, value);
    if (value > 0 && (smallestPositive == 0 || value < smallestPositive)) smallestPositive = value;
  }
};

// Can be called for several plots with the same range, which then holds them all; PlotSpectra does
// so.
void CoverPlot(ShownRange& range, const SpectrumPlot& plot) {
  for (int bin = 1; bin <= kBins; ++bin) {
    range.Cover(plot.values[bin]);
    if (plot.hasHeld) range.Cover(plot.held[bin]);
    // The overlay raises the top where it stands higher, but its scaled-down bins of a few
    // hundredths of a photon do not pull a logarithmic axis down by decades: below the
    // bottom the line lies on the axis.
    range.largest = std::max(range.largest, plot.overlay[bin]);
  }
}

}  // namespace

SpectrumPlot PlotSpectrum(const PhysicsTables& tables, const ViewSpectra& view, BeamSpectrum which,
                          bool fractionOfIncident, bool logarithmic, const ViewSpectra* held) {
  SpectrumPlot plot;
  const PhotonSpectrum& spectrum = SpectrumOf(view, which);
  const auto incident = static_cast<double>(view.entrance.photons);
  plot.values = BinValues(view, which, fractionOfIncident);
  // Behind the slab, the entrance spectrum scaled to the same area: where the transmitted
  // bars stand right of it, the beam has hardened.
  plot.hasOverlay = which == BeamSpectrum::TransmittedPrimary && spectrum.photons > 0 && incident > 0;
  // If 1000 photons entered and 100 were transmitted, the share is 0.1, and an entrance bin of 50
  // is drawn as 5, or as 0.005 when fractions are shown.
  if (plot.hasOverlay) {
    const double share = static_cast<double>(spectrum.photons) / incident;
    for (int bin = 1; bin <= kBins; ++bin) {
      const double count = static_cast<double>(view.entrance.counts[bin]) * share;
      plot.overlay[bin] = fractionOfIncident ? count / incident : count;
    }
  }
  plot.hasHeld = held != nullptr;
  // The held values are divided by the held view's own entered photons, so runs with different
  // numbers of pairs can be compared as fractions.
  if (held) plot.held = BinValues(*held, which, fractionOfIncident);
  ShownRange range;
  // Has to follow the values, the overlay and the held spectrum, since the axis is scaled to all
  // three.
  CoverPlot(range, plot);
  plot.axis =
      ScaleValueAxis(range.largest, range.smallestPositive, logarithmic, !fractionOfIncident);
  plot.summary = Summarise(tables, spectrum);
  // Set for the back face only; SummaryLines writes the scatter lines when it is present.
  if (which == BeamSpectrum::BackFace) plot.summary.primaries = view.backFacePrimaries;
  return plot;
}

// The place of a plot in the list from PlotSpectra: the left view's three come first, so a
// spectrum with the value 2 is at 2 on the left and at 5 on the right.
std::size_t SpectrumPlotIndex(View view, BeamSpectrum which) {
  return (view == View::Left ? 0 : 3) + static_cast<std::size_t>(which);
}

std::vector<SpectrumPlot> PlotSpectra(const PhysicsTables& tables, const ViewSpectra& left,
                                      const ViewSpectra& right, bool fractionOfIncident,
                                      bool logarithmic, const HeldSpectra* held) {
  std::vector<SpectrumPlot> plots;
  for (View view : {View::Left, View::Right})
    for (BeamSpectrum which : kBeamSpectra)
      plots.push_back(PlotSpectrum(tables, view == View::Left ? left : right, which,
                                   fractionOfIncident, logarithmic,
                                   held ? &held->Of(view) : nullptr));
  // On linear axes each plot keeps the scale PlotSpectrum gave it.
  if (!logarithmic) return plots;
  // Gathered from the bars again rather than from the finished axes, so the shared axis is scaled
  // once, to the largest and smallest values of all plots.
  ShownRange range;
  for (const SpectrumPlot& plot : plots) CoverPlot(range, plot);
  const ValueAxis shared =
      ScaleValueAxis(range.largest, range.smallestPositive, true, !fractionOfIncident);
  for (SpectrumPlot& plot : plots) plot.axis = shared;
  return plots;
}

// Whatever was held is dropped first, on ticking as well as on unticking. Follow then takes the
// current spectra at once if no Start is running and photons have entered; when unticked,
// awaiting_ is false and nothing is taken.
void SpectraHold::Set(bool ticked, const ProgramState& state) {
  held_.reset();
  awaiting_ = ticked;
  Follow(state);
}

// Returns true only in the call that takes the spectra. From then on awaiting_ is false, so later
// runs do not replace what is held until Set arms it again.
bool SpectraHold::Follow(const ProgramState& state) {
  const bool nothingEntered =
      state.leftSpectra.entrance.photons == 0 && state.rightSpectra.entrance.photons == 0;
  // Waits for the outermost Start to end, as the spectra may still grow while any is running.
  // Empty spectra are not taken either; the wait goes on to the next run.
  if (!awaiting_ || state.nestedStarts > 0 || nothingEntered) return false;
  held_ = HeldSpectra{state.leftSpectra, state.rightSpectra};
  awaiting_ = false;
  return true;
}

std::vector<std::string> SummaryLines(const SpectrumSummary& summary, const TranslateText& localise) {
  std::vector<std::string> lines;
  lines.push_back(UserMessage(VUMO_TEXT("光子数 %1"), {UserMessage::Value(FormatCount(summary.photons))})
                      .Render(localise));
  // Without a mean energy the line is still written, with a dash for the number.
  lines.push_back(summary.meanEnergy
                      ? UserMessage(VUMO_TEXT("平均エネルギー %1 keV"),
                                    {UserMessage::Value(FormatDecimals(*summary.meanEnergy, 2))})
                            .Render(localise)
                      : localise(VUMO_TEXT("平均エネルギー －")));
  switch (summary.hvlState) {
    case HalfValueLayerState::Given:
      lines.push_back(UserMessage(VUMO_TEXT("半価層 %1 mmAL"),
                                  {UserMessage::Value(FormatDecimals(*summary.hvlMm, 2))})
                          .Render(localise));
      // The second half-value layer can be missing although the first is given; both lines that
      // need it are then left out.
      if (summary.secondHvlMm) {
        // The homogeneity coefficient: 1 for one energy, below 1 for a beam that hardens.
        lines.push_back(UserMessage(VUMO_TEXT("第 2 半価層 %1 mmAL"),
                                    {UserMessage::Value(FormatDecimals(*summary.secondHvlMm, 2))})
                            .Render(localise));
        // The first layer over the second: 3.00 mm and 4.00 mm give 0.75.
        lines.push_back(UserMessage(VUMO_TEXT("均等度 %1"),
                                    {UserMessage::Value(FormatDecimals(*summary.hvlMm / *summary.secondHvlMm, 2))})
                            .Render(localise));
      }
      break;
    case HalfValueLayerState::TooFewPhotons:
      lines.push_back(UserMessage(VUMO_TEXT("半価層 －（光子 %1 個未満）"),
                                  {UserMessage::Value(FormatCount(kHalfValueLayerPhotons))})
                          .Render(localise));
      break;
    case HalfValueLayerState::BeyondCurve:
      lines.push_back(localise(VUMO_TEXT("半価層 －（30 mmAL を超える）")));
      break;
  }
  if (summary.primaries) {
    // What is not primary counts as scattered: of 120 photons with 100 primaries, 20 are scattered
    // and the ratio below is 0.20.
    const std::int64_t scattered = summary.photons - *summary.primaries;
    lines.push_back(UserMessage(VUMO_TEXT("一次線 %1、散乱線 %2"),
                                {UserMessage::Value(FormatCount(*summary.primaries)),
                                 UserMessage::Value(FormatCount(scattered))})
                        .Render(localise));
    // With no primaries the ratio has no value, so a dash stands in for the division by 0.
    lines.push_back(*summary.primaries > 0
                        ? UserMessage(VUMO_TEXT("散乱線/一次線 %1"),
                                      {UserMessage::Value(FormatDecimals(double(scattered) / double(*summary.primaries), 2))})
                              .Render(localise)
                        : localise(VUMO_TEXT("散乱線/一次線 －")));
  }
  return lines;
}

// Null stands for no computed spectrum and gives an empty line. The layer is multiplied by 10 to
// go from centimetres to the millimetres of the caption.
std::string EffectiveBeamLine(const SpectrumTables* spectrum, const TranslateText& localise) {
  if (!spectrum) return "";
  return UserMessage(VUMO_TEXT("実効エネルギー %1 keV、半価層 %2 mmAL"),
                     {UserMessage::Value(FormatEffectiveEnergy(spectrum->EffectiveEnergy)),
                      UserMessage::Value(FormatHalfValueLayer(10 * spectrum->halfValueLayer))})
      .Render(localise);
}

// The number comes from the same constant as the line for too few photons in SummaryLines, so the
// two texts agree.
UserMessage HalfValueLayerNote() {
  return {VUMO_TEXT("半価層は光子が %1 個以上あるときだけ示します。少ないと値が統計的に"
                    "大きくゆらぎ、意味のある比較になりません。"),
          {UserMessage::Value(FormatCount(kHalfValueLayerPhotons))}};
}

}  // namespace vumo
