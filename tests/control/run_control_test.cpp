#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/control/run_control.h"

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

#include "app/control/numeric_text.h"
#include "data/physics_data_reader.h"
#include "support/recording_surface.h"

namespace vumo {
namespace {

using testing::DrawOp;
using testing::RecordingWindow;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr Label kCounterLabels[] = {Label::Label36, Label::Label37, Label::Label38,
                                    Label::Label39, Label::Label40, Label::Label42,
                                    Label::Label46, Label::Label47, Label::Label48,
                                    Label::Label49};
constexpr TextBox kConditionBoxes[] = {TextBox::Text1, TextBox::Text2, TextBox::Text3,
                                       TextBox::Text4, TextBox::Text11};

class RunControl : public ::testing::Test {
 protected:
  RunControl() : state(window.platform()) { LoadSequence(state, VUMO_PHYSICS_DATA_DIR); }

  void ExpectDefaults() {
    auto& panel = window.panel;
    EXPECT_EQ(panel.texts[TextBox::Text1], "100");
    EXPECT_EQ(panel.texts[TextBox::Text2], "2.5");
    EXPECT_EQ(panel.texts[TextBox::Text3], "1");
    EXPECT_EQ(panel.texts[TextBox::Text4], "0");
    EXPECT_EQ(panel.texts[TextBox::Text11], "20");
    EXPECT_EQ(panel.texts[TextBox::Text6], "100");
    for (Label label : kCounterLabels) EXPECT_EQ(panel.captions[label], "0");
    EXPECT_EQ(panel.captions[Label::Label43], "");
    EXPECT_EQ(panel.captions[Label::Label65], "");
    EXPECT_FALSE(panel.ticked[CheckBox::Check1]);
    EXPECT_TRUE(panel.ticked[CheckBox::Check2]);
    EXPECT_TRUE(panel.checkEnabled[CheckBox::Check2]);
    for (TextBox box : kConditionBoxes) EXPECT_TRUE(panel.textEnabled[box]);
    EXPECT_EQ(state.SpectrumReady, 0);
  }

  // Start with a pairs count and nothing else changed.
  void StartWith(const char* pairs) {
    window.panel.SetText(TextBox::Text6, pairs);
    Start(state);
  }

  RecordingWindow window;
  ProgramState state;
};

// Aluminium 10⁴ times too opaque still falls with energy, but 3.5 mm of it would stop
// every photon at the defaults: start-up names the file, not the boxes. Its ratio to copper
// already tells it, before the defaults are tried.
TEST(LoadSequence, FilterDataUnusableAtTheDefaultsAreRefusedByName) {
  const std::filesystem::path shipped = VUMO_PHYSICS_DATA_DIR;
  const auto folder = std::filesystem::temp_directory_path() / "vumo-opaque-aluminium";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(shipped / kIcruFileName, folder / kIcruFileName,
                             std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(shipped / kFilterFileName);
  std::ofstream out(folder / kFilterFileName);
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    double number[7];
    for (double& n : number) row >> n;
    number[2] *= 1e4;
    for (double n : number) out << n << ' ';
    out << '\n';
  }
  out.close();
  RecordingWindow window;
  ProgramState state(window.platform());
  try {
    LoadSequence(state, folder);
    ADD_FAILURE() << "accepted";
  } catch (const Refusal& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"Mus_Vumo.dat\": 第 30 行 のアルミニウム係数"));
    EXPECT_EQ(error.file(), "Mus_Vumo.dat");
  }
  std::filesystem::remove_all(folder);
}

TEST_F(RunControl, StateAfterLoad) {
  ExpectDefaults();
  EXPECT_EQ(state.Pi, 3.141592);
  EXPECT_EQ(state.SlowMotion, 0);
  EXPECT_EQ(state.FillPhantom, 1);
  EXPECT_EQ(state.PhantomThickness, 0);
  // The graph is drawn (grid, labels, outline); the views are only cleared.
  EXPECT_GT(window.graph.ops.size(), 20u);
  ASSERT_EQ(window.left.ops.size(), 1u);
  EXPECT_EQ(window.left.ops[0].kind, DrawOp::Clear);
  ASSERT_EQ(window.right.ops.size(), 1u);
}

TEST_F(RunControl, FirstStartWithNoPairsComputesAndFrames) {
  StartWith("0");
  for (TextBox box : kConditionBoxes) EXPECT_FALSE(window.panel.textEnabled[box]);
  EXPECT_FALSE(window.panel.checkEnabled[CheckBox::Check2]);
  EXPECT_EQ(window.panel.captions[Label::Label65], "37.68");
  EXPECT_EQ(state.SpectrumReady, 1);
  EXPECT_EQ(state.PhantomThickness, 20);
  // The frame: a filled slab first, 30 cm wide and 20 cm deep.
  const auto fill = std::find_if(window.left.ops.begin(), window.left.ops.end(),
                                 [](const DrawOp& op) { return op.kind == DrawOp::Fill; });
  ASSERT_NE(fill, window.left.ops.end());
  EXPECT_EQ(fill->x1, -1500);
  EXPECT_EQ(fill->y2, 2000);
  EXPECT_EQ(fill->colour, 11);
  EXPECT_EQ(window.left.ops.size(), window.right.ops.size());
  EXPECT_EQ(state.leftCounters.incident, 0);
  EXPECT_EQ(window.panel.captions[Label::Label39], "0");
}

TEST_F(RunControl, SecondStartAddsUpWithoutRecomputingOrReframing) {
  StartWith("3");
  EXPECT_EQ(window.panel.captions[Label::Label39], "3");
  EXPECT_EQ(window.panel.captions[Label::Label46], "3");
  const auto spectrum = state.spectrum;
  window.panel.SetText(TextBox::Text1, "60");  // disabled in the window; ignored anyway
  const auto fillsBefore = std::count_if(window.left.ops.begin(), window.left.ops.end(),
                                         [](const DrawOp& op) { return op.kind == DrawOp::Fill; });
  StartWith("2.5");
  EXPECT_EQ(state.spectrum, spectrum);
  EXPECT_EQ(window.panel.captions[Label::Label65], "37.68");
  EXPECT_EQ(window.panel.captions[Label::Label39], "5");
  EXPECT_EQ(window.panel.captions[Label::Label46], "5");
  EXPECT_EQ(std::count_if(window.left.ops.begin(), window.left.ops.end(),
                          [](const DrawOp& op) { return op.kind == DrawOp::Fill; }),
            fillsBefore);
}

TEST_F(RunControl, PairsCountsThatRunNothing) {
  for (const char* pairs : {"-4", "abc", "", "0.9"}) {
    StartWith(pairs);
    EXPECT_EQ(state.leftCounters.incident, 0) << pairs;
  }
}

TEST_F(RunControl, VoltageAtOrAbove150kVIsComputedAs149_5) {
  window.panel.SetText(TextBox::Text1, "160");
  StartWith("0");
  EXPECT_EQ(window.panel.texts[TextBox::Text1], "149.5");
  EXPECT_EQ(state.spectrum->voltage, 149.5);
  EXPECT_EQ(state.spectrum->topBin, 299);
}

TEST_F(RunControl, ClearBeforeAnyStartDrawsAZeroSlab) {
  Clear(state);
  // Cleared, then framed: the slab of 0 cm is a line on the entrance surface.
  EXPECT_EQ(window.right.ops[1].kind, DrawOp::Clear);
  const auto outline = std::find_if(window.right.ops.begin(), window.right.ops.end(),
                                    [](const DrawOp& op) { return op.kind == DrawOp::Rect; });
  ASSERT_NE(outline, window.right.ops.end());
  EXPECT_EQ(outline->y1, 0);
  EXPECT_EQ(outline->y2, 0);
}

TEST_F(RunControl, ResetRestoresDefaultsButClearKeepsThePreviousSlab) {
  window.panel.SetText(TextBox::Text11, "12");
  window.panel.SetTicked(CheckBox::Check2, false);
  StartWith("2");
  Reset(state);
  ExpectDefaults();
  EXPECT_EQ(state.leftCounters.incident, 0);
  EXPECT_EQ(state.EnergyHistogram[120] + state.EnergyHistogram[75], 0);
  EXPECT_EQ(state.FillPhantom, 0);  // until the next Start reads Check2

  window.left.ops.clear();
  Clear(state);
  const auto slab = std::find_if(window.left.ops.begin(), window.left.ops.end(), [](const DrawOp& op) {
    return op.kind == DrawOp::Rect || op.kind == DrawOp::Fill;
  });
  ASSERT_NE(slab, window.left.ops.end());
  EXPECT_EQ(slab->kind, DrawOp::Rect);  // not filled, as the last Start had it
  EXPECT_EQ(slab->y2, 1200);
  StartWith("0");
  EXPECT_EQ(state.PhantomThickness, 20);
  EXPECT_EQ(state.FillPhantom, 1);
}

TEST_F(RunControl, RefusedConditionKeepsThePreviousTablesAndReopensTheInputs) {
  StartWith("0");
  const auto previous = state.spectrum;
  Reset(state);
  window.panel.SetText(TextBox::Text1, "3");
  StartWith("5");
  ASSERT_EQ(window.messages.messages.size(), 1u);
  EXPECT_THAT(window.messages.messages[0], HasSubstr("3 kV"));
  EXPECT_EQ(state.spectrum, previous);
  EXPECT_EQ(state.SpectrumReady, 0);
  EXPECT_EQ(state.leftCounters.incident, 0);
  for (TextBox box : kConditionBoxes) EXPECT_TRUE(window.panel.textEnabled[box]);
  EXPECT_TRUE(window.panel.checkEnabled[CheckBox::Check2]);

  window.panel.SetText(TextBox::Text1, "80");
  StartWith("1");
  EXPECT_EQ(state.SpectrumReady, 1);
  EXPECT_EQ(state.leftCounters.incident, 1);
}

// A negative inherent filtration amplifies the soft photons so much that the share at
// 5 keV or more lies below the generator's resolution: refused once at Start, rather than
// once for every left history.
TEST_F(RunControl, SpectrumTheLeftViewCannotSampleIsRefusedAtStart) {
  window.panel.SetText(TextBox::Text2, "-0.5");
  window.panel.SetText(TextBox::Text3, "0");
  StartWith("100");
  ASSERT_EQ(window.messages.messages.size(), 1u);
  EXPECT_THAT(window.messages.messages[0], HasSubstr("アルミニウム -0.5 mm"));
  EXPECT_THAT(window.messages.messages[0], Not(HasSubstr("管電圧を上げて")));
  EXPECT_EQ(state.SpectrumReady, 0);
  EXPECT_EQ(window.panel.captions[Label::Label65], "");
  EXPECT_EQ(state.leftCounters.incident, 0);
}

// A negative thickness would count every photon as transmitted: refused at Start with the
// value named, nothing run, the boxes open again; 0 cm (no slab) still runs.
TEST_F(RunControl, NegativeThicknessIsRefusedAtStart) {
  window.panel.SetText(TextBox::Text11, "-5");
  StartWith("10");
  ASSERT_EQ(window.messages.messages.size(), 1u);
  EXPECT_THAT(window.messages.messages[0], HasSubstr("被写体厚 -5 cm"));
  EXPECT_EQ(state.SpectrumReady, 0);
  EXPECT_EQ(state.leftCounters.incident, 0);
  EXPECT_TRUE(state.runs.rows().empty());
  for (TextBox box : kConditionBoxes) EXPECT_TRUE(window.panel.textEnabled[box]);
  window.panel.SetText(TextBox::Text11, "0");
  StartWith("10");
  EXPECT_EQ(window.messages.messages.size(), 1u);
  EXPECT_EQ(state.leftCounters.transmittedPrimary, 10);
}

// A Reset inside a run's yield puts the defaults back in the boxes while the run goes on
// with the conditions it began with: those are what the title is told.
TEST_F(RunControl, ARunGoingOnThroughAResetNamesItsConditions) {
  window.panel.SetText(TextBox::Text1, "80");
  window.panel.SetText(TextBox::Text11, "5");
  std::optional<UserMessage> during;
  bool reset = false;
  window.events.onYield = [&](long) {
    if (!reset) {
      reset = true;
      Reset(state);
    }
    if (state.runs.Innermost()) during = ContinuingConditions(*state.runs.Innermost());
  };
  ASSERT_FALSE(ContinuingConditions(RunRecord{}));
  StartWith("3");
  ASSERT_TRUE(during);
  EXPECT_EQ(window.panel.Text(TextBox::Text1), "100");  // the boxes show the defaults
  const RunRecord& row = state.runs.rows().back();
  EXPECT_EQ(row.end, RunEnd::Reset);
  EXPECT_EQ(during->Japanese(), "リセット前の条件で続行中: 80 kV、固有ろ過 2.5 mmAL、ALフィルタ 1 mm、"
                                "銅フィルタ 0 mm、被写体厚 5 cm、実効エネルギー " +
                                    FormatEffectiveEnergy(row.conditions.effectiveEnergy) + " keV");
}

TEST_F(RunControl, StartsNestedBeyondTheSafeDepthAreDropped) {
  StartWith("0");
  long nested = 0;
  int deepest = 0;
  window.events.onYield = [&](long) {
    deepest = std::max(deepest, state.nestedStarts);
    if (nested < 3 * kMaxNestedStarts) {
      ++nested;
      StartWith("1");
    }
  };
  StartWith("1");
  EXPECT_EQ(deepest, kMaxNestedStarts);
  EXPECT_EQ(state.nestedStarts, 0);
  // Every press beyond the limit beeps and runs nothing: the ones that ran are counted.
  EXPECT_GT(window.messages.beeps, 0);
  EXPECT_EQ(state.leftCounters.incident + window.messages.beeps, 3 * kMaxNestedStarts + 1);
  EXPECT_GE(state.leftCounters.incident, kMaxNestedStarts);
  EXPECT_TRUE(window.messages.messages.empty());
}

RunCounters Sum(const RunCounters& a, const RunCounters& b) {
  return {a.incident + b.incident, a.transmittedPrimary + b.transmittedPrimary,
          a.photoelectric + b.photoelectric, a.coherent + b.coherent, a.incoherent + b.incoherent};
}

void ExpectSameCounts(const RunCounters& a, const RunCounters& b) {
  EXPECT_EQ(a.incident, b.incident);
  EXPECT_EQ(a.transmittedPrimary, b.transmittedPrimary);
  EXPECT_EQ(a.photoelectric, b.photoelectric);
  EXPECT_EQ(a.coherent, b.coherent);
  EXPECT_EQ(a.incoherent, b.incoherent);
}

// Stop at a yield deep inside the second pair: the run ends there, what it counted stays in
// the labels and its row, the boxes stay as after a run, and a later Start runs whole.
TEST_F(RunControl, StopEndsTheRunAtTheNextYieldAndKeepsItsCounts) {
  window.events.onYield = [&](long yield) {
    if (state.leftCounters.incident == 2 && state.rightCounters.incident == 1 && yield > 0)
      Stop(state);
  };
  StartWith("100");
  EXPECT_FALSE(Running(state));
  EXPECT_FALSE(state.stopRequested);
  EXPECT_EQ(state.leftCounters.incident, 2);
  EXPECT_EQ(state.rightCounters.incident, 1);
  EXPECT_EQ(window.panel.captions[Label::Label39], "2");
  EXPECT_EQ(window.panel.captions[Label::Label46], "1");
  for (TextBox box : kConditionBoxes) EXPECT_FALSE(window.panel.textEnabled[box]);
  ASSERT_EQ(state.runs.rows().size(), 1u);
  const RunRecord& row = state.runs.rows()[0];
  EXPECT_EQ(row.end, RunEnd::Stopped);
  EXPECT_EQ(row.Pairs(), 1);
  ExpectSameCounts(row.left, state.leftCounters);
  ExpectSameCounts(row.right, state.rightCounters);

  window.events.onYield = nullptr;
  Stop(state);  // with no run going on, nothing to stop
  StartWith("3");
  EXPECT_EQ(state.leftCounters.incident, 5);
  ASSERT_EQ(state.runs.rows().size(), 2u);
  EXPECT_EQ(state.runs.rows()[1].end, RunEnd::Finished);
  EXPECT_EQ(state.runs.rows()[1].Pairs(), 3);
  EXPECT_EQ(state.runs.rows()[1].left.incident, 3);
}

// Stop inside a Start nested in another ends both; each row holds only its own histories,
// and together they make up the window's counters.
TEST_F(RunControl, StopInsideANestedStartEndsBothStarts) {
  bool nested = false;
  window.events.onYield = [&](long) {
    if (!nested && state.leftCounters.incident == 3) {
      nested = true;
      StartWith("50");
    }
    if (state.nestedStarts == 2 && state.runs.Innermost()->left.incident == 4) Stop(state);
  };
  StartWith("100");
  EXPECT_EQ(state.nestedStarts, 0);
  EXPECT_FALSE(state.stopRequested);
  ASSERT_EQ(state.runs.rows().size(), 2u);
  const RunRecord& inner = state.runs.rows()[0];
  const RunRecord& outer = state.runs.rows()[1];
  EXPECT_EQ(inner.number, 2);
  EXPECT_EQ(inner.depth, 2);
  EXPECT_EQ(outer.number, 1);
  EXPECT_EQ(outer.depth, 1);
  EXPECT_EQ(inner.end, RunEnd::Stopped);
  EXPECT_EQ(outer.end, RunEnd::Stopped);
  EXPECT_EQ(inner.left.incident, 4);
  EXPECT_EQ(outer.left.incident, 3);  // the third history was the one the nested Start interrupted
  ExpectSameCounts(Sum(inner.left, outer.left), state.leftCounters);
  ExpectSameCounts(Sum(inner.right, outer.right), state.rightCounters);
  EXPECT_EQ(outer.pairsAsked, 100);
  EXPECT_EQ(inner.pairsAsked, 50);
}

// A Reset inside a run zeroes the window's counters but not the run's row, which keeps the
// conditions it began with and says it was reset.
TEST_F(RunControl, AResetInsideARunLeavesItsRowWhole) {
  window.panel.SetText(TextBox::Text1, "60");
  window.panel.SetText(TextBox::Text4, "0.5");
  window.panel.SetText(TextBox::Text11, "10");
  bool reset = false;
  window.events.onYield = [&](long) {
    if (!reset && state.leftCounters.incident == 4) {
      reset = true;
      Reset(state);
    }
  };
  StartWith("8");
  ASSERT_EQ(state.runs.rows().size(), 1u);
  const RunRecord& row = state.runs.rows()[0];
  EXPECT_EQ(row.end, RunEnd::Reset);
  EXPECT_EQ(row.left.incident, 8);
  EXPECT_EQ(row.right.incident, 8);
  EXPECT_EQ(row.Pairs(), 8);
  EXPECT_EQ(state.leftCounters.incident, 4);  // the last four, counted from 0 again
  EXPECT_EQ(row.conditions.voltage, 60);
  EXPECT_EQ(row.conditions.inherentFilter, 2.5);
  EXPECT_EQ(row.conditions.aluminiumFilter, 1);
  EXPECT_EQ(row.conditions.copperFilter, 0.5);
  EXPECT_EQ(row.conditions.thickness, 10);
  EXPECT_GT(row.conditions.effectiveEnergy, 0);
  EXPECT_GT(row.conditions.halfValueLayer, 0);
}

// A run that a Reset went through and Stop then ended says both.
TEST_F(RunControl, AResetAndThenAStopInsideARunAreBothInItsRow) {
  window.events.onYield = [&](long) {
    if (state.leftCounters.incident == 2 && state.runs.Innermost()->end == RunEnd::Finished) Reset(state);
    if (state.leftCounters.incident == 1 && state.runs.Innermost()->end == RunEnd::Reset) Stop(state);
  };
  StartWith("8");
  ASSERT_EQ(state.runs.rows().size(), 1u);
  EXPECT_EQ(state.runs.rows()[0].end, RunEnd::ResetAndStopped);
  EXPECT_EQ(state.runs.rows()[0].Pairs(), 2);  // the third pair's right history never began
  EXPECT_THAT(FormatRunsTable(state.runs, Untranslated), HasSubstr("\t途中でリセット、停止\t"));
}

// The rows as one table: a line of captions, then a line per row with as many cells,
// its numbers reading back to the row's values.
TEST_F(RunControl, TheRunsTableParsesBack) {
  StartWith("20");
  window.panel.SetText(TextBox::Text6, "0");
  Start(state);
  const std::string table = FormatRunsTable(state.runs, [](const char* text) { return std::string(text); });
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    lines.push_back(cells);
  }
  ASSERT_EQ(lines.size(), 3u);
  const std::size_t columns = RunsTableColumns().size();
  for (const auto& line : lines) EXPECT_EQ(line.size(), columns);
  EXPECT_EQ(lines[0][0], "番号");
  // Each row's cells by the caption over them, as a spreadsheet's reader finds them.
  const auto cell = [&](std::size_t line, const std::string& caption) {
    const auto at = std::find(lines[0].begin(), lines[0].end(), caption);
    EXPECT_NE(at, lines[0].end()) << caption;
    return at == lines[0].end() ? std::string() : lines[line][static_cast<std::size_t>(at - lines[0].begin())];
  };
  const RunRecord& first = state.runs.rows()[0];
  EXPECT_EQ(cell(1, "番号"), "1");
  EXPECT_EQ(cell(1, "終わり方"), "終了");
  EXPECT_EQ(std::stod(cell(1, "Ｘ線管電圧 (kV)")), first.conditions.voltage);
  EXPECT_EQ(std::stod(cell(1, "実効エネルギー (keV)")), first.conditions.effectiveEnergy);
  EXPECT_EQ(std::stod(cell(1, "半価層 (mmAL)")), first.conditions.halfValueLayer);
  EXPECT_EQ(cell(1, "光子対の数"), "20");
  EXPECT_EQ(cell(1, "左: 入射光子総数"), "20");
  EXPECT_EQ(std::stoll(cell(1, "左: 透過１次光子")), first.left.transmittedPrimary);
  EXPECT_EQ(std::stod(cell(1, "左: 一次線透過率")), double(first.left.transmittedPrimary) / 20);
  EXPECT_EQ(std::stoll(cell(1, "右: 非干渉性散乱")), first.right.incoherent);
  // A Start of no pairs has no transmitted fraction.
  EXPECT_EQ(cell(2, "光子対の数"), "0");
  EXPECT_EQ(cell(2, "左: 一次線透過率"), "");
  EXPECT_EQ(cell(2, "右: 一次線透過率"), "");
  state.runs.ClearRows();
  EXPECT_EQ(FormatRunsTable(state.runs, [](const char* text) { return std::string(text); }),
            table.substr(0, table.find('\n') + 1));
}

// The runs plot's points are the rows: one per thickness in ascending order, the mean of
// its rows' transmissions with their sample standard deviation; a view that ran nothing
// gives no point. The window's cells round what the copy gives in full.
TEST(RunsNotebook, PlotPointsAndRoundedCellsFollowTheRows) {
  const auto row = [](double thickness, std::int64_t incident, std::int64_t transmitted) {
    RunRecord r;
    r.conditions.thickness = thickness;
    r.conditions.effectiveEnergy = 37.67549421919455;
    r.conditions.halfValueLayer = 3.958401189448513;
    r.left.incident = r.right.incident = incident;
    r.left.transmittedPrimary = transmitted;
    r.right.transmittedPrimary = transmitted / 2;
    return r;
  };
  const std::vector<RunRecord> rows = {row(10, 1000, 100), row(5, 1000, 300), row(10, 1000, 80),
                                       row(15, 0, 0)};
  const std::vector<TransmissionPoint> left = TransmissionPoints(rows, View::Left);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].thickness, 5);
  EXPECT_EQ(left[0].rows, 1);
  EXPECT_DOUBLE_EQ(left[0].transmission, 0.3);
  EXPECT_EQ(left[0].spread, 0);
  EXPECT_EQ(left[1].thickness, 10);
  EXPECT_EQ(left[1].rows, 2);
  EXPECT_DOUBLE_EQ(left[1].transmission, 0.09);
  EXPECT_DOUBLE_EQ(left[1].spread, 0.02 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(TransmissionPoints(rows, View::Right)[1].transmission, 0.045);

  const auto untranslated = [](const char* text) { return std::string(text); };
  const std::vector<std::string> shown = RunsWindowCells(rows[2], untranslated);
  ASSERT_EQ(shown.size(), RunsWindowColumns().size());
  // 8 %, 4 %, ln 0.08, ln 0.04, the ratio 2, 37.68 keV, 3.96 mm Al.
  for (const auto& [column, text] : std::vector<std::pair<int, std::string>>{
           {6, "8.00"}, {7, "4.00"}, {8, "-2.53"}, {9, "-3.22"}, {10, "2.00"}, {12, "37.68"},
           {13, "3.96"}})
    EXPECT_EQ(shown[column], text) << RunsWindowColumns()[column];
  const std::vector<std::string> copied = RunsTableCells(rows[2], untranslated);
  EXPECT_EQ(copied[9], "37.67549421919455");
  EXPECT_EQ(std::stod(copied[23]), std::log(0.08));
  EXPECT_EQ(copied[25], "2");
  // Nothing run: no transmission, no logarithm, no ratio.
  const std::vector<std::string> empty = RunsWindowCells(rows[3], untranslated);
  for (int column : {6, 7, 8, 9, 10}) EXPECT_EQ(empty[column], "");
}

}  // namespace
}  // namespace vumo
