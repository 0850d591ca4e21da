// The runs of a lesson side by side: one row per Start since the program began, nested
// Starts included, each added when its Start ends. Kept in memory only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/user_text.h"
#include "transport/run_counters.h"

namespace vumo {

// The conditions of the spectrum a Start ran with, the filters in mm as typed.
struct RunConditions {
  double voltage = 0;          // kV, after the 149.5-kV limit
  double inherentFilter = 0;   // mm Al
  double aluminiumFilter = 0;  // mm
  double copperFilter = 0;     // mm
  double thickness = 0;        // cm of tissue
  double effectiveEnergy = 0;  // keV
  double halfValueLayer = 0;   // mm Al
  // The data files' mark when they are not the shipped ones; none for the shipped files.
  std::optional<UserMessage> modifiedData;
};

enum class RunEnd {
  Finished,         // every pair asked for ran
  Stopped,          // ended by Stop at a yield
  Reset,            // ran to its end, but a Reset inside it zeroed the window's counters
  ResetAndStopped,  // a Reset inside it zeroed the counters, and then Stop ended it
};

// Whether Stop ended the run, with or without a Reset inside it.
constexpr bool EndedByStop(RunEnd end) { return end == RunEnd::Stopped || end == RunEnd::ResetAndStopped; }

// Pairs whose two histories have both begun: the left view counts first, so the smaller of
// the two incident counts.
std::int64_t PairsOf(const RunCounters& left, const RunCounters& right);

struct RunRecord {
  int number = 0;  // 1 for the first Start of the program, in the order the Starts began
  int depth = 1;   // 1 for a Start pressed outside any run, 2 for one inside its yields, ...
  RunConditions conditions;
  double pairsAsked = 0;  // the numeric value of the count box
  // What this Start's own histories counted, not those of Starts nested in it.
  RunCounters left, right;
  RunEnd end = RunEnd::Finished;

  // Pairs whose two histories have both begun, as the results table counts them.
  std::int64_t Pairs() const;
};

enum class View { Left, Right };

class RunLog {
 public:
  // A Start begins running its pairs: the innermost running one from now on.
  void Begin(const RunConditions& conditions, double pairsAsked);
  // The innermost running Start has ended; it becomes the last row. A stopped run that a
  // Reset went through keeps both facts.
  void End(bool stopped);

  // A counter of a view shows a new value: the step since the value shown before belongs
  // to the innermost running Start.
  void Count(View view, std::int64_t RunCounters::*counter, std::int64_t shown);
  // The window's counters went back to 0 (the load sequence, a Reset).
  void CountersZeroed();

  // Null when no Start is running.
  const RunRecord* Innermost() const { return running_.empty() ? nullptr : &running_.back(); }
  const std::vector<RunRecord>& rows() const { return rows_; }
  void ClearRows() { rows_.clear(); }

 private:
  std::vector<RunRecord> running_;
  std::vector<RunRecord> rows_;
  RunCounters shownLeft_, shownRight_;
  int begun_ = 0;
};

// The rows as one tab-separated table under a line of captions in the language localise
// gives, numbers written as the results table writes them.
std::string FormatRunsTable(const RunLog& log, const TranslateText& localise);

// What the title adds while a Start runs on through a Reset: the conditions it still runs
// with, since the boxes show the defaults again. Nothing for a run no Reset went through.
std::optional<UserMessage> ContinuingConditions(const RunRecord& running);

// The runs window's own columns: the compared figures next to the conditions (primary
// transmission in %, ln T, the left/right ratio), then the rest, each rounded as a reader
// compares it (37.68 keV, 3.96 mm Al, 9.47 %). The copy keeps FormatRunsTable's full
// precision.
std::vector<const char*> RunsWindowColumns();
std::vector<std::string> RunsWindowCells(const RunRecord& row, const TranslateText& localise);

// A point of the runs plot: the primary transmission of one view at one slab thickness,
// the mean of the rows there with their spread (the sample standard deviation, 0 for a
// single row), for error bars when independent runs are repeated.
struct TransmissionPoint {
  double thickness = 0;     // cm
  double transmission = 0;  // fraction
  double spread = 0;        // fraction
  int rows = 0;
};

// The plot's points of one view, one per thickness in ascending order, from every row that
// ran photons in that view.
std::vector<TransmissionPoint> TransmissionPoints(const std::vector<RunRecord>& rows, View view);
// The plot's points as a tab-separated table in full precision: the thickness, then each
// view's mean, spread and rows, an empty cell where a view has no point.
std::string FormatTransmissionPoints(const std::vector<RunRecord>& rows, const TranslateText& localise);

// The captions of the table's columns, marked for translation, in their order.
std::vector<const char*> RunsTableColumns();
// One row's cells, in the order of the columns.
std::vector<std::string> RunsTableCells(const RunRecord& row, const TranslateText& localise);

}  // namespace vumo
