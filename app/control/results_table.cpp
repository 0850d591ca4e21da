/*
 * Builds tab-separated text from the program state: the run's conditions, counters and energy
 * histogram, then the beam spectra. FormatResultsTable writes the whole table and
 * FormatSpectraTable the spectra alone; both take the spectra rows from SpectraRows and put the
 * modified-data mark, if there is one, once at the top. Captions pass through the caller's
 * translation, and rows are joined by TabSeparatedRow. The state is only read, so a table made
 * during a run shows the counts reached so far.
 */
#include "app/control/results_table.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/control/numeric_text.h"
#include "app/control/run_control.h"
#include "app/control/spectra_plot.h"
#include "data/physics_data_reader.h"

namespace vumo {
namespace {

void AddRow(std::string& table, const std::vector<std::string>& cells) { table += TabSeparatedRow(cells); }

// Results of data files that are not the shipped ones say so in their first line, so that
// a pasted table carries it wherever it goes.
std::string MarkLine(const ProgramState& state, const TranslateText& localise) {
  const std::optional<UserMessage> mark = ModifiedDataMark(state.tables);
  return mark ? mark->Render(localise) + "\n" : "";
}

// The spectra block itself, without the mark.
std::string SpectraRows(const ProgramState& state, const TranslateText& localise,
                        const HeldSpectra* held);

}  // namespace

std::string FormatResultsTable(ProgramState& state, const TranslateText& localise) {
  // Without a computed spectrum (before the first Start, after a Reset) the conditions are
  // the boxes as the screen shows them, read as a Start would read them, and the figures
  // only a spectrum gives are empty cells.
  const bool computed = state.SpectrumReady == 1 && state.spectrum;
  RunConditions conditions{};
  // Both tests are needed: a Reset sets SpectrumReady to 0 but leaves the old tables in spectrum,
  // and ConditionsInUse dereferences that pointer.
  if (computed) {
    conditions = ConditionsInUse(state);
  } else {
    // An empty box or one without a leading number becomes 0 and is written as "0"; "2,5" is
    // written as "2".
    const auto typed = [&](TextBox box) { return NumericValue(state.window.panel.Text(box)); };
    conditions.voltage = typed(TextBox::Text1);
    conditions.inherentFilter = typed(TextBox::Text2);
    conditions.aluminiumFilter = typed(TextBox::Text3);
    conditions.copperFilter = typed(TextBox::Text4);
    conditions.thickness = typed(TextBox::Text11);
  }
  // Takes a pointer to member so that it can tell which figure is asked for. The effective energy
  // and half-value layer are not filled in without a spectrum, and an empty cell keeps them from
  // pasting as a measured 0.
  const auto cell = [&](double RunConditions::*condition) {
    const bool spectral = condition == &RunConditions::effectiveEnergy || condition == &RunConditions::halfValueLayer;
    return computed || !spectral ? ShortestNumber(conditions.*condition) : "";
  };

  std::string table = MarkLine(state, localise);
  AddRow(table, {localise(VUMO_TEXT("Ｘ線管電圧 (kV)")), cell(&RunConditions::voltage)});
  AddRow(table, {localise(VUMO_TEXT("固有ろ過 (mmAL)")), cell(&RunConditions::inherentFilter)});
  AddRow(table, {localise(VUMO_TEXT("ALフィルタ (mm)")), cell(&RunConditions::aluminiumFilter)});
  AddRow(table, {localise(VUMO_TEXT("銅フィルタ (mm)")), cell(&RunConditions::copperFilter)});
  AddRow(table, {localise(VUMO_TEXT("被照射体厚 (cm)")), cell(&RunConditions::thickness)});
  // The number comes from the two views' counters, not from the count typed in Text6, so a stopped
  // run does not report the pairs asked for.
  AddRow(table, {localise(VUMO_TEXT("光子対の数")),
                 std::to_string(PairsOf(state.leftCounters, state.rightCounters))});
  AddRow(table, {localise(VUMO_TEXT("実効エネルギー (keV)")), cell(&RunConditions::effectiveEnergy)});
  AddRow(table, {localise(VUMO_TEXT("半価層 (mmAL)")), cell(&RunConditions::halfValueLayer)});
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
  // Bins count from 1 to kBins inclusive; element 0 of the histogram is not written.
  for (int bin = 1; bin <= kBins; ++bin) {
    AddRow(table, {ShortestNumber(BinEnergy(bin)), std::to_string(state.EnergyHistogram[bin])});
  }
  table += '\n';
  // Held spectra are left out here; they reach a table only through FormatSpectraTable.
  table += SpectraRows(state, localise, nullptr);
  return table;
}

std::string FormatSpectraTable(const ProgramState& state, const TranslateText& localise,
                               const HeldSpectra* held) {
  return MarkLine(state, localise) + SpectraRows(state, localise, held);
}

namespace {

std::string SpectraRows(const ProgramState& state, const TranslateText& localise,
                        const HeldSpectra* held) {
  // The spectrum is a reference into the state or the held spectra, so columns must not outlive
  // this call.
  struct Column {
    std::string caption;
    const PhotonSpectrum& spectrum;
    SpectrumSummary summary;
  };
  std::vector<Column> columns;
  // Columns run through the left view's spectra, then the right's. Each is summarised once here,
  // and the rows below reuse the result.
  const auto addColumns = [&](const char* caption, const auto& spectraOf) {
    for (View view : {View::Left, View::Right}) {
      for (BeamSpectrum which : kBeamSpectra) {
        const PhotonSpectrum& spectrum = SpectrumOf(spectraOf(view), which);
        columns.push_back(
            {UserMessage(caption, {ViewCaption(view), SpectrumCaption(which)}).Render(localise),
             spectrum, Summarise(state.tables, spectrum)});
      }
    }
  };
  // The explicit reference return matters: plain deduction would copy the ViewSpectra, and the
  // column would keep a reference into a destroyed temporary.
  addColumns(VUMO_TEXT("%1：%2"),
             [&](View view) -> const ViewSpectra& { return state.Spectra(view); });
  // Held columns come last, so the current run's columns keep their places with or without them.
  if (held)
    addColumns(VUMO_TEXT("保持 %1：%2"),
               [&](View view) -> const ViewSpectra& { return held->Of(view); });
  std::string table;
  // Every row gets its caption and one cell per column, which keeps the block rectangular: six
  // spectra make seven cells, twelve make thirteen.
  const auto row = [&](const std::string& caption, const auto& cell) {
    std::vector<std::string> cells = {caption};
    for (const Column& column : columns) cells.push_back(cell(column));
    table += TabSeparatedRow(cells);
  };
  // An absent value still yields a cell, though an empty one; dropping it would shift the later
  // columns to the left.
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

}  // namespace

}  // namespace vumo
