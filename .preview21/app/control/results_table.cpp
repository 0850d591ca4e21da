/*
 * Builds the table as one string, row by row, from the run's state and the text boxes. One pointer
 * decides whether the condition cells are filled: it is null when no spectrum is ready, and the
 * helpers then give empty text. Counters and histogram are written in either case.
 */
#include "app/control/results_table.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "app/control/numeric_text.h"

namespace vumo {
namespace {

// to_chars ignores the locale, so the decimal sign stays a point. The shortest form of a double
// fits easily in 64 characters.
std::string Number(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void AddRow(std::string& table, std::initializer_list<std::string> cells) {
  for (const std::string& cell : cells) {
    // Comparing addresses finds the first cell, which works because the loop variable is a
    // reference into the list.
    if (&cell != cells.begin()) table += '\t';
    table += cell;
  }
  table += '\n';
}

}  // namespace

std::string FormatResultsTable(ProgramState& state, const TranslateText& localise) {
  // Reset clears SpectrumReady but leaves the old tables in place, so the pointer alone would not
  // tell that they are out of date.
  const SpectrumTables* spectrum =
      state.SpectrumReady == 1 && state.spectrum ? state.spectrum.get() : nullptr;
  // The argument is evaluated before the call, so callers that read through spectrum test it
  // themselves.
  const auto computed = [spectrum](double value) { return spectrum ? Number(value) : ""; };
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
  AddRow(table, {localise(VUMO_TEXT("光子対の数")), std::to_string(pairs)});
  AddRow(table, {localise(VUMO_TEXT("実効エネルギー (keV)")),
                 computed(spectrum ? spectrum->EffectiveEnergy : 0)});
  // The layer is kept in cm: 0.4 would be written as 4 mm.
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
  // Bins count from 1; element 0 of the histogram is not written.
  for (int bin = 1; bin <= kBins; ++bin) {
    AddRow(table, {Number(BinEnergy(bin)), std::to_string(state.EnergyHistogram[bin])});
  }
  return table;
}

}  // namespace vumo
