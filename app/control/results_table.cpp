/*
 * Writes a run's state as tab-separated text: conditions, counters, the energy histogram, then the
 * beam spectra. FormatResultsTable reads the live program state and the filter boxes, appends one
 * line per AddRow call and ends with the output of FormatSpectraTable. That function first gathers
 * one column per view and beam spectrum, then prints every row by walking the same columns, which
 * keeps cells and captions aligned. Nothing here changes the state or yields to window events, so
 * one table describes one moment.
 */
#include "app/control/results_table.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/control/numeric_text.h"

namespace vumo {
namespace {

void AddRow(std::string& table, std::initializer_list<std::string> cells) {
  for (const std::string& cell : cells) {
    // Comparing addresses, not texts, finds the first cell, so a later cell with equal or empty
    // text still gets its tab.
    if (&cell != cells.begin()) table += '\t';
    table += cell;
  }
  table += '\n';
}

}  // namespace

std::string FormatResultsTable(ProgramState& state, const TranslateText& localise) {
  // Both tests matter: a Reset clears SpectrumReady but leaves the old spectrum in place, and its
  // values must not appear beside zeroed counters.
  const SpectrumTables* spectrum =
      state.SpectrumReady == 1 && state.spectrum ? state.spectrum.get() : nullptr;
  // Blanks the cell when no spectrum is in use, whatever value is passed. The argument is
  // evaluated before this test, so callers reading through the pointer guard it themselves; their
  // fallback 0 is never printed.
  const auto computed = [spectrum](double value) { return spectrum ? ShortestNumber(value) : ""; };
  // The filter boxes are disabled from the Start that computes the spectrum to the Reset
  // that clears SpectrumReady, so while it is set they hold the conditions as typed (in mm,
  // which the spectrum keeps only in cm).
  const auto typed = [&](TextBox box) {
    return computed(NumericValue(state.window.panel.Text(box)));
  };
  // A pair counts once both its histories have begun; the left view counts first.
  const std::int64_t pairs = std::min(state.leftCounters.incident, state.rightCounters.incident);

  std::string table;
  AddRow(table,
         {localise(VUMO_TEXT("Ｘ線管電圧 (kV)")), computed(spectrum ? spectrum->voltage : 0)});
  AddRow(table, {localise(VUMO_TEXT("固有ろ過 (mmAL)")), typed(TextBox::Text2)});
  AddRow(table, {localise(VUMO_TEXT("ALフィルタ (mm)")), typed(TextBox::Text3)});
  AddRow(table, {localise(VUMO_TEXT("銅フィルタ (mm)")), typed(TextBox::Text4)});
  AddRow(table, {localise(VUMO_TEXT("被照射体厚 (cm)")), computed(state.PhantomThickness)});
  // Written even without a spectrum, unlike the conditions around it. With 7 left and 6 right
  // photons begun, the cell shows 6.
  AddRow(table, {localise(VUMO_TEXT("光子対の数")), std::to_string(pairs)});
  AddRow(table, {localise(VUMO_TEXT("実効エネルギー (keV)")),
                 computed(spectrum ? spectrum->EffectiveEnergy : 0)});
  // The spectrum keeps this layer in cm, so 0.25 becomes 2.5 mm.
  AddRow(table, {localise(VUMO_TEXT("半価層 (mmAL)")),
                 computed(spectrum ? 10 * spectrum->halfValueLayer : 0)});
  table += '\n';

  AddRow(table, {localise(VUMO_TEXT("計数")), localise(VUMO_TEXT("連続スペクトルＸ線")),
                 localise(VUMO_TEXT("単一エネルギーＸ線"))});
  const RunCounters& l = state.leftCounters;
  const RunCounters& r = state.rightCounters;
  const auto counts = [&](const char* caption, std::int64_t left, std::int64_t right) {
    AddRow(table, {localise(caption), std::to_string(left), std::to_string(right)});
  };
  counts(VUMO_TEXT("入射光子総数"), l.incident, r.incident);
  counts(VUMO_TEXT("透過１次光子"), l.transmittedPrimary, r.transmittedPrimary);
  counts(VUMO_TEXT("光電効果"), l.photoelectric, r.photoelectric);
  counts(VUMO_TEXT("干渉性散乱"), l.coherent, r.coherent);
  counts(VUMO_TEXT("非干渉性散乱"), l.incoherent, r.incoherent);
  table += '\n';

  AddRow(table, {localise(VUMO_TEXT("エネルギー (keV)")), localise(VUMO_TEXT("光子数"))});
  // Bins are numbered from 1, so element 0 of the histogram is not written.
  for (int bin = 1; bin <= kBins; ++bin) {
    AddRow(table, {ShortestNumber(BinEnergy(bin)), std::to_string(state.EnergyHistogram[bin])});
  }
  table += '\n';
  table += FormatSpectraTable(state, localise);
  return table;
}

std::string FormatSpectraTable(const ProgramState& state, const TranslateText& localise) {
  struct Column {
    std::string caption;
    // Refers to the counts inside the program state rather than copying them, so the columns must
    // not outlive this call.
    const PhotonSpectrum& spectrum;
    SpectrumSummary summary;
  };
  std::vector<Column> columns;
  for (View view : {View::Left, View::Right}) {
    for (BeamSpectrum which : kBeamSpectra) {
      const PhotonSpectrum& spectrum = SpectrumOf(state.Spectra(view), which);
      columns.push_back({UserMessage(VUMO_TEXT("%1：%2"), {ViewCaption(view), SpectrumCaption(which)})
                             .Render(localise),
                         spectrum, Summarise(state.tables, spectrum)});
    }
  }
  std::string table;
  const auto row = [&](const std::string& caption, const auto& cell) {
    table += caption;
    // The cell function must return a std::string: adding a tab character to a plain C string
    // would move the pointer instead of joining text.
    for (const Column& column : columns) table += '\t' + cell(column);
    table += '\n';
  };
  // A missing mean or half-value layer becomes an empty cell, which still takes its tab and keeps
  // later columns in place.
  const auto given = [](const std::optional<double>& value) {
    return value ? ShortestNumber(*value) : std::string();
  };
  row(localise(VUMO_TEXT("エネルギー (keV)")), [](const Column& c) { return c.caption; });
  row(localise(VUMO_TEXT("光子数")), [](const Column& c) { return std::to_string(c.summary.photons); });
  row(localise(VUMO_TEXT("平均エネルギー (keV)")),
      [&](const Column& c) { return given(c.summary.meanEnergy); });
  row(localise(VUMO_TEXT("半価層 (mmAL)")), [&](const Column& c) { return given(c.summary.hvlMm); });
  for (int bin = 1; bin <= kBins; ++bin) {
    row(ShortestNumber(BinEnergy(bin)), [bin](const Column& c) { return std::to_string(c.spectrum.counts[bin]); });
  }
  return table;
}

}  // namespace vumo
