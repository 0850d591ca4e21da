#include "app/control/spectra_plot.h"

#include <algorithm>

#include "app/control/numeric_text.h"

namespace vumo {

SpectrumPlot PlotSpectrum(const PhysicsTables& tables, const ViewSpectra& view, BeamSpectrum which,
                          bool fractionOfIncident, bool logarithmic) {
  SpectrumPlot plot;
  const PhotonSpectrum& spectrum = SpectrumOf(view, which);
  const auto incident = static_cast<double>(view.entrance.photons);
  double largest = 0, smallestPositive = 0;
  for (int bin = 1; bin <= kBins; ++bin) {
    const auto count = static_cast<double>(spectrum.counts[bin]);
    const double value = fractionOfIncident ? (incident > 0 ? count / incident : 0) : count;
    plot.values[bin] = value;
  }
  // Behind the slab, the entrance spectrum scaled to the same area: where the transmitted
  // bars stand right of it, the beam has hardened.
  plot.hasOverlay = which == BeamSpectrum::TransmittedPrimary && spectrum.photons > 0 && incident > 0;
  if (plot.hasOverlay) {
    const double share = static_cast<double>(spectrum.photons) / incident;
    for (int bin = 1; bin <= kBins; ++bin) {
      const double count = static_cast<double>(view.entrance.counts[bin]) * share;
      plot.overlay[bin] = fractionOfIncident ? count / incident : count;
    }
  }
  // The overlay raises the top where it stands higher, but its scaled-down bins of a few
  // hundredths of a photon do not pull a logarithmic axis down by decades: below the
  // bottom the line lies on the axis.
  for (int bin = 1; bin <= kBins; ++bin) {
    const double value = plot.values[bin];
    largest = std::max({largest, value, plot.overlay[bin]});
    if (value > 0 && (smallestPositive == 0 || value < smallestPositive)) smallestPositive = value;
  }
  plot.axis = ScaleValueAxis(largest, smallestPositive, logarithmic, !fractionOfIncident);
  plot.summary = Summarise(tables, spectrum);
  if (which == BeamSpectrum::BackFace) plot.summary.primaries = view.backFacePrimaries;
  return plot;
}

std::size_t SpectrumPlotIndex(View view, BeamSpectrum which) {
  return (view == View::Left ? 0 : 3) + static_cast<std::size_t>(which);
}

std::vector<SpectrumPlot> PlotSpectra(const PhysicsTables& tables, const ViewSpectra& left,
                                      const ViewSpectra& right, bool fractionOfIncident, bool logarithmic) {
  std::vector<SpectrumPlot> plots;
  for (const ViewSpectra* view : {&left, &right})
    for (BeamSpectrum which : kBeamSpectra)
      plots.push_back(PlotSpectrum(tables, *view, which, fractionOfIncident, logarithmic));
  if (!logarithmic) return plots;
  double largest = 0, smallestPositive = 0;
  for (const SpectrumPlot& plot : plots) {
    for (int bin = 1; bin <= kBins; ++bin) {
      const double value = plot.values[static_cast<std::size_t>(bin)];
      largest = std::max({largest, value, plot.overlay[static_cast<std::size_t>(bin)]});
      if (value > 0 && (smallestPositive == 0 || value < smallestPositive)) smallestPositive = value;
    }
  }
  const ValueAxis shared = ScaleValueAxis(largest, smallestPositive, true, !fractionOfIncident);
  for (SpectrumPlot& plot : plots) plot.axis = shared;
  return plots;
}

std::vector<std::string> SummaryLines(const SpectrumSummary& summary, const TranslateText& localise) {
  std::vector<std::string> lines;
  lines.push_back(UserMessage(VUMO_TEXT("光子数 %1"), {UserMessage::Value(FormatCount(summary.photons))})
                      .Render(localise));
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
      if (summary.secondHvlMm) {
        // The homogeneity coefficient: 1 for one energy, below 1 for a beam that hardens.
        lines.push_back(UserMessage(VUMO_TEXT("第 2 半価層 %1 mmAL"),
                                    {UserMessage::Value(FormatDecimals(*summary.secondHvlMm, 2))})
                            .Render(localise));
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
    const std::int64_t scattered = summary.photons - *summary.primaries;
    lines.push_back(UserMessage(VUMO_TEXT("一次線 %1、散乱線 %2"),
                                {UserMessage::Value(FormatCount(*summary.primaries)),
                                 UserMessage::Value(FormatCount(scattered))})
                        .Render(localise));
    lines.push_back(*summary.primaries > 0
                        ? UserMessage(VUMO_TEXT("散乱線/一次線 %1"),
                                      {UserMessage::Value(FormatDecimals(double(scattered) / double(*summary.primaries), 2))})
                              .Render(localise)
                        : localise(VUMO_TEXT("散乱線/一次線 －")));
  }
  return lines;
}

std::string EffectiveBeamLine(const SpectrumTables* spectrum, const TranslateText& localise) {
  if (!spectrum) return "";
  return UserMessage(VUMO_TEXT("実効エネルギー %1 keV、半価層 %2 mmAL"),
                     {UserMessage::Value(FormatEffectiveEnergy(spectrum->EffectiveEnergy)),
                      UserMessage::Value(FormatHalfValueLayer(10 * spectrum->halfValueLayer))})
      .Render(localise);
}

UserMessage HalfValueLayerNote() {
  return {VUMO_TEXT("半価層は光子が %1 個以上あるときだけ示します。少ないと値が統計的に"
                    "大きくゆらぎ、意味のある比較になりません。"),
          {UserMessage::Value(FormatCount(kHalfValueLayerPhotons))}};
}

}  // namespace vumo
