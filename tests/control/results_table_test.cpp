// The results table read back as a spreadsheet reads it: the conditions, the counters and
// the histogram of the run, in the language it is asked for.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/control/results_table.h"
#include "app/control/run_control.h"
#include "app/control/run_log.h"
#include "support/recording_surface.h"
#include "support/results_table_reader.h"

namespace vumo {
namespace {

using testing::ExpectSameCounters;
using testing::ParseResultsTable;
using testing::ReadResults;

class ResultsTable : public ::testing::Test {
 protected:
  ResultsTable() : state(window.platform()) { LoadSequence(state, VUMO_PHYSICS_DATA_DIR); }

  ReadResults Read() { return ParseResultsTable(FormatResultsTable(state, Untranslated)); }

  testing::RecordingWindow window;
  ProgramState state;
};

TEST_F(ResultsTable, ReadsBackAsTheRunsConditionsCountersAndHistogram) {
  auto& panel = window.panel;
  panel.SetText(TextBox::Text1, "160");   // limited to 149.5
  panel.SetText(TextBox::Text2, "1 2.5");  // read as the box is read: 12.5
  panel.SetText(TextBox::Text3, "0.3");
  panel.SetText(TextBox::Text4, "0.1");
  panel.SetText(TextBox::Text11, "7.5");
  panel.SetText(TextBox::Text6, "250");
  Start(state);
  const ReadResults read = Read();

  const std::pair<const char*, std::string> conditions[] = {
      {"Ｘ線管電圧 (kV)", "149.5"}, {"固有ろ過 (mmAL)", "12.5"}, {"ALフィルタ (mm)", "0.3"},
      {"銅フィルタ (mm)", "0.1"},   {"被照射体厚 (cm)", "7.5"},  {"光子対の数", "250"}};
  for (const auto& [caption, value] : conditions) EXPECT_EQ(read.conditions.at(caption), value);
  // Every digit of the figures the run used.
  EXPECT_EQ(std::stod(read.conditions.at("実効エネルギー (keV)")), state.spectrum->EffectiveEnergy);
  EXPECT_EQ(std::stod(read.conditions.at("半価層 (mmAL)")), 10 * state.spectrum->halfValueLayer);

  ASSERT_EQ(read.counters.size(), 5u);
  EXPECT_EQ(read.counters[0].caption, "入射光子総数");
  EXPECT_EQ(read.counters[4].caption, "非干渉性散乱");
  ExpectSameCounters(read.View(&testing::CounterRow::left), state.leftCounters);
  ExpectSameCounters(read.View(&testing::CounterRow::right), state.rightCounters);
  EXPECT_EQ(read.counterHeader,
            (std::vector<std::string>{"計数", "連続スペクトルＸ線", "単一エネルギーＸ線"}));

  ASSERT_EQ(read.histogram.size(), static_cast<std::size_t>(kBins));
  std::int64_t total = 0;
  for (int bin = 1; bin <= kBins; ++bin) {
    EXPECT_EQ(read.histogram[bin - 1].first, 0.5 * bin);
    EXPECT_EQ(read.histogram[bin - 1].second, state.EnergyHistogram[bin]);
    total += read.histogram[bin - 1].second;
  }
  EXPECT_EQ(total, 250);
  EXPECT_EQ(read.widestLine, 3u);
}

// After today's three blocks, the spectra: a caption row, the photons, means and
// half-value layers of the six, then their counts beside the bin energies.
// Results of data files that are not the shipped ones carry the mark wherever they are
// taken: the first line of the results table and of the spectra table, and the row of
// every run made with them; the shipped files' results carry none.
TEST_F(ResultsTable, ResultsOfModifiedDataCarryTheMarkInEveryTable) {
  window.panel.SetText(TextBox::Text6, "5");
  Start(state);
  const auto firstLine = [](const std::string& table) { return table.substr(0, table.find('\n')); };
  EXPECT_EQ(firstLine(FormatResultsTable(state, Untranslated)), "Ｘ線管電圧 (kV)\t100");
  EXPECT_EQ(FormatRunsTable(state.runs, Untranslated).find("※"), std::string::npos);

  state.tables.FilterModified = true;  // as LoadPhysicsTables marks an edited Mus_Vumo.dat
  Start(state);
  const std::string mark = "※ 変更されたデータファイル \"Mus_Vumo.dat\" による結果";
  EXPECT_EQ(firstLine(FormatResultsTable(state, Untranslated)), mark);
  EXPECT_EQ(firstLine(FormatSpectraTable(state, Untranslated)), mark);
  ASSERT_EQ(state.runs.rows().size(), 2u);
  EXPECT_EQ(RunsTableCells(state.runs.rows()[0], Untranslated)[2], "終了");
  EXPECT_EQ(RunsTableCells(state.runs.rows()[1], Untranslated)[2], "終了 " + mark);
  // The mark comes first; the table reads back as before.
  const std::string table = FormatResultsTable(state, Untranslated);
  EXPECT_EQ(ParseResultsTable(table.substr(table.find('\n') + 1)).counters.size(), 5u);
}

TEST_F(ResultsTable, TheSpectraFollowAsAFourthBlock) {
  window.panel.SetText(TextBox::Text6, "1500");
  Start(state);
  const ReadResults read = Read();
  EXPECT_EQ(read.spectraHeader,
            (std::vector<std::string>{"エネルギー (keV)", "連続スペクトルＸ線：入射", "連続スペクトルＸ線：透過１次光子",
                                      "連続スペクトルＸ線：後面から出た光子", "単一エネルギーＸ線：入射",
                                      "単一エネルギーＸ線：透過１次光子", "単一エネルギーＸ線：後面から出た光子"}));
  ASSERT_EQ(read.spectraRows.size(), 3u + kBins);
  EXPECT_EQ(read.spectraRows[0], (std::vector<std::string>{"光子数", "1500",
                                                           std::to_string(state.leftCounters.transmittedPrimary),
                                                           std::to_string(state.leftSpectra.backFace.photons), "1500",
                                                           std::to_string(state.rightCounters.transmittedPrimary),
                                                           std::to_string(state.rightSpectra.backFace.photons)}));
  EXPECT_EQ(std::stod(read.spectraRows[1][4]), state.spectrum->EffectiveEnergy);
  EXPECT_EQ(std::stod(read.spectraRows[1][1]), *state.leftSpectra.entrance.MeanEnergy());
  EXPECT_EQ(std::stod(read.spectraRows[2][1]), *Summarise(state.tables, state.leftSpectra.entrance).hvlMm);
  EXPECT_EQ(read.spectraRows[2][2], "");  // a dozen transmitted primaries: no half-value layer
  for (int bin = 1; bin <= kBins; ++bin) {
    const std::vector<std::string>& row = read.spectraRows[2 + bin];
    EXPECT_EQ(std::stod(row.at(0)), 0.5 * bin);
    EXPECT_EQ(row.at(1), std::to_string(state.EnergyHistogram[bin]));
    EXPECT_EQ(row.at(6), std::to_string(state.rightSpectra.backFace.counts[bin]));
  }
}

// Before the first Start and after a Reset no spectrum belongs to the counters: the
// conditions are the boxes as shown, the effective energy and half-value layer empty.
TEST_F(ResultsTable, WithoutAComputedSpectrumTheConditionsAreTheBoxesAsShown) {
  const auto expectShownConditions = [this](const std::map<std::string, std::string>& expected) {
    const ReadResults read = Read();
    ASSERT_EQ(read.conditions.size(), 8u);
    for (const auto& [caption, value] : read.conditions) EXPECT_EQ(value, expected.at(caption)) << caption;
    ASSERT_EQ(read.histogram.size(), static_cast<std::size_t>(kBins));
  };
  const std::map<std::string, std::string> defaults = {
      {"Ｘ線管電圧 (kV)", "100"}, {"固有ろ過 (mmAL)", "2.5"}, {"ALフィルタ (mm)", "1"},
      {"銅フィルタ (mm)", "0"},    {"被照射体厚 (cm)", "20"},  {"光子対の数", "0"},
      {"実効エネルギー (keV)", ""}, {"半価層 (mmAL)", ""}};
  expectShownConditions(defaults);

  window.panel.SetText(TextBox::Text1, "160");  // as typed: the limit applies at Start
  window.panel.SetText(TextBox::Text4, "0.1mm");
  std::map<std::string, std::string> typed = defaults;
  typed["Ｘ線管電圧 (kV)"] = "160";
  typed["銅フィルタ (mm)"] = "0.1";
  expectShownConditions(typed);

  window.panel.SetText(TextBox::Text6, "3");
  Start(state);
  Reset(state);
  expectShownConditions(defaults);
}

// The left view counts a pair first; a Reset inside a pair's right history leaves the right
// view one ahead.
TEST_F(ResultsTable, PairsSoFarAreThoseBothViewsHaveCounted) {
  window.panel.SetText(TextBox::Text6, "3");
  Start(state);
  state.leftCounters.incident = 5;
  EXPECT_EQ(Read().conditions.at("光子対の数"), "3");
  state.rightCounters.incident = 7;
  EXPECT_EQ(Read().conditions.at("光子対の数"), "5");
}

TEST_F(ResultsTable, EveryCaptionIsInTheLanguageItIsAskedFor) {
  const std::string table =
      FormatResultsTable(state, [](const char*) { return std::string("caption"); });
  const ReadResults read = ParseResultsTable(table);
  EXPECT_EQ(read.conditions.size(), 1u);  // all eight now share one caption
  for (const auto& row : read.counters) EXPECT_EQ(row.caption, "caption");
  EXPECT_EQ(read.counterHeader, (std::vector<std::string>(3, "caption")));
  EXPECT_EQ(read.histogramHeader, (std::vector<std::string>(2, "caption")));
  // Nothing else in the table is a word: no byte outside ASCII is left.
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](char c) { return c & 0x80; }), 0);
}

}  // namespace
}  // namespace vumo
