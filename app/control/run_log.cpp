/*
 * Tells the counts of nested Starts apart and turns finished Starts into table cells and plot
 * points. Begin pushes a record on a stack, Count credits each step of the window's counters to
 * the top one, and End moves the top one to the rows, so Begin and End must pair up like brackets.
 * CountersZeroed has to accompany every zeroing of the window's counters, because Count works with
 * differences. The formatting functions only read the records, and their ratios and logarithms all
 * start from Transmission, which gives nothing for a view without photons.
 */
#include "app/control/run_log.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/control/numeric_text.h"

namespace vumo {

// With 101 photons begun on the left and 100 on the right, the last pair is only half begun and
// the result is 100.
std::int64_t PairsOf(const RunCounters& left, const RunCounters& right) {
  return std::min(left.incident, right.incident);
}

std::int64_t RunRecord::Pairs() const { return PairsOf(left, right); }

void RunLog::Begin(const RunConditions& conditions, double pairsAsked) {
  RunRecord record;
  // Raised before it is used, so the first Start gets 1. ClearRows leaves begun_ alone, so the
  // numbers go on after the list is cleared.
  record.number = ++begun_;
  // Read before the push: with nothing running the depth is 1, with one Start running it is 2.
  record.depth = static_cast<int>(running_.size()) + 1;
  record.conditions = conditions;
  record.pairsAsked = pairsAsked;
  running_.push_back(record);
}

// Rows stand in the order the Starts ended: when Start 2 is nested in Start 1, row 2 comes before
// row 1. A call with nothing running changes nothing.
void RunLog::End(bool stopped) {
  if (running_.empty()) return;
  // Taken as a copy, since pop_back destroys the element that back() refers to.
  RunRecord record = running_.back();
  running_.pop_back();
  // While a Start runs, its end is either Finished, the default, or Reset, set by CountersZeroed.
  // A run that was not stopped keeps whichever it has.
  if (stopped) record.end = record.end == RunEnd::Reset ? RunEnd::ResetAndStopped : RunEnd::Stopped;
  rows_.push_back(record);
}

// The shown value is a running total over Starts. If it goes from 500 to 501, the step of 1 is
// added to the innermost Start, and what an outer Start counted earlier stays with that one.
void RunLog::Count(View view, std::int64_t RunCounters::*counter, std::int64_t shown) {
  RunCounters& before = view == View::Left ? shownLeft_ : shownRight_;
  const std::int64_t step = shown - before.*counter;
  // Remembered even when no Start is running; otherwise the next Start would be credited with a
  // step that happened before it began.
  before.*counter = shown;
  if (running_.empty()) return;
  RunRecord& innermost = running_.back();
  RunCounters& own = view == View::Left ? innermost.left : innermost.right;
  own.*counter += step;
}

// The remembered values go back to 0 together with the window's. If 500 were still remembered, the
// next shown value of 1 would count as a step of -499. What each running Start has counted itself
// is kept.
void RunLog::CountersZeroed() {
  shownLeft_ = {};
  shownRight_ = {};
  // Every Start on the stack is marked, not just the innermost, since the outer ones also run on
  // past the zeroing. A Start that begins later is not marked.
  for (RunRecord& record : running_) record.end = RunEnd::Reset;
}

std::optional<UserMessage> ContinuingConditions(const RunRecord& running) {
  // Testing for Reset alone is enough for a running record: ResetAndStopped is set only in End,
  // once the record has left the stack.
  if (running.end != RunEnd::Reset) return std::nullopt;
  const RunConditions& c = running.conditions;
  return UserMessage(VUMO_TEXT("リセット前の条件で続行中: %1 kV、固有ろ過 %2 mmAL、ALフィルタ %3 mm、"
                               "銅フィルタ %4 mm、被写体厚 %5 cm、実効エネルギー %6 keV"),
                     {UserMessage::Number(c.voltage), UserMessage::Number(c.inherentFilter),
                      UserMessage::Number(c.aluminiumFilter), UserMessage::Number(c.copperFilter),
                      UserMessage::Number(c.thickness),
                      UserMessage::Value(FormatEffectiveEnergy(c.effectiveEnergy))});
}

// Must keep the order of RunsTableCells, as captions and cells are matched by position alone: 11
// cells of the run, six for each view, then the two logarithms and the ratio, 26 in all.
std::vector<const char*> RunsTableColumns() {
  return {
      VUMO_TEXT("番号"), VUMO_TEXT("入れ子の深さ"), VUMO_TEXT("終わり方"),
      VUMO_TEXT("Ｘ線管電圧 (kV)"), VUMO_TEXT("固有ろ過 (mmAL)"), VUMO_TEXT("ALフィルタ (mm)"),
      VUMO_TEXT("銅フィルタ (mm)"), VUMO_TEXT("被照射体厚 (cm)"), VUMO_TEXT("光子対の数"),
      VUMO_TEXT("実効エネルギー (keV)"), VUMO_TEXT("半価層 (mmAL)"),
      VUMO_TEXT("左: 入射光子総数"), VUMO_TEXT("左: 透過１次光子"), VUMO_TEXT("左: 光電効果"),
      VUMO_TEXT("左: 干渉性散乱"), VUMO_TEXT("左: 非干渉性散乱"), VUMO_TEXT("左: 一次線透過率"),
      VUMO_TEXT("右: 入射光子総数"), VUMO_TEXT("右: 透過１次光子"), VUMO_TEXT("右: 光電効果"),
      VUMO_TEXT("右: 干渉性散乱"), VUMO_TEXT("右: 非干渉性散乱"), VUMO_TEXT("右: 一次線透過率"),
      VUMO_TEXT("左: ln T"), VUMO_TEXT("右: ln T"), VUMO_TEXT("一次線透過率の比 左/右"),
  };
}

namespace {

// Gives the caption still untranslated; EndCell passes it through localise.
const char* EndCaption(RunEnd end) {
  switch (end) {
    case RunEnd::Finished: return VUMO_TEXT("終了");
    case RunEnd::Stopped: return VUMO_TEXT("停止");
    case RunEnd::Reset: return VUMO_TEXT("途中でリセット");
    case RunEnd::ResetAndStopped: return VUMO_TEXT("途中でリセット、停止");
  }
  return "";
}

// A view's primary transmission, nothing for a view that ran no photon.
std::optional<double> Transmission(const RunCounters& counts) {
  // Also keeps the division below from dividing by 0.
  if (counts.incident <= 0) return std::nullopt;
  // Both counts become double first, because an integer division would turn 947 of 10000 into 0
  // instead of 0.0947.
  return double(counts.transmittedPrimary) / double(counts.incident);
}

// ln T, nothing where T is 0 or not given.
std::optional<double> LogTransmission(const RunCounters& counts) {
  const auto t = Transmission(counts);
  // T is 0 when photons entered but none came through as primaries; its logarithm would be minus
  // infinity.
  if (!t || *t <= 0) return std::nullopt;
  return std::log(*t);
}

// The left view's transmission over the right's, nothing where either is not given or the
// right's is 0.
std::optional<double> TransmissionRatio(const RunRecord& row) {
  const auto left = Transmission(row.left), right = Transmission(row.right);
  if (!left || !right || *right <= 0) return std::nullopt;
  return *left / *right;
}

// A missing value still gives a cell, an empty one, so the cells after it stay under their
// captions.
std::string Cell(const std::optional<double>& value, std::string (*format)(double)) {
  return value ? format(*value) : "";
}

// Three significant digits in fixed notation (29.5, 9.47, 0.408), as far as six decimals.
std::string ThreeDigits(double value) {
  // Zero has no logarithm, so it has to be dealt with before the magnitude is taken.
  if (value == 0) return "0";
  // The power of ten of the first significant digit: 29.5 gives 1 and so one decimal, 0.408 gives
  // -1 and so three. From 1000 up the difference is negative and the clamp makes it no decimals.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return FormatDecimals(value, std::clamp(2 - magnitude, 0, 6));
}

// Turns 0.0947 into 9.47 without a percent sign, which the column's caption carries.
std::string Percent(double fraction) { return ThreeDigits(100 * fraction); }
std::string TwoDecimals(double value) { return FormatDecimals(value, 2); }

// A view's five counts.
void AddCounts(std::vector<std::string>& cells, const RunCounters& counts) {
  for (std::int64_t count : {counts.incident, counts.transmittedPrimary, counts.photoelectric,
                             counts.coherent, counts.incoherent})
    cells.push_back(FormatCount(count));
}

// Its counts, then its transmission (an empty cell rather than 0 for a view that ran no
// photon).
void AddView(std::vector<std::string>& cells, const RunCounters& counts) {
  AddCounts(cells, counts);
  cells.push_back(Cell(Transmission(counts), ShortestNumber));
}

// How a run ended; a run of data files that are not the shipped ones carries their mark
// there, in the window and in the copied table.
std::string EndCell(const RunRecord& row, const TranslateText& localise) {
  const std::string end = localise(EndCaption(row.end));
  return row.conditions.modifiedData ? end + " " + row.conditions.modifiedData->Render(localise) : end;
}

}  // namespace

// Matched by position with RunsWindowCells: 16 cells of the run, then five counts for each view. A
// column moved here has to be moved there too.
std::vector<const char*> RunsWindowColumns() {
  return {
      VUMO_TEXT("番号"), VUMO_TEXT("Ｘ線管電圧 (kV)"), VUMO_TEXT("固有ろ過 (mmAL)"),
      VUMO_TEXT("ALフィルタ (mm)"), VUMO_TEXT("銅フィルタ (mm)"), VUMO_TEXT("被照射体厚 (cm)"),
      VUMO_TEXT("左: 一次線透過率 (%)"), VUMO_TEXT("右: 一次線透過率 (%)"), VUMO_TEXT("左: ln T"),
      VUMO_TEXT("右: ln T"), VUMO_TEXT("一次線透過率の比 左/右"), VUMO_TEXT("光子対の数"),
      VUMO_TEXT("実効エネルギー (keV)"), VUMO_TEXT("半価層 (mmAL)"), VUMO_TEXT("終わり方"),
      VUMO_TEXT("入れ子の深さ"),
      VUMO_TEXT("左: 入射光子総数"), VUMO_TEXT("左: 透過１次光子"), VUMO_TEXT("左: 光電効果"),
      VUMO_TEXT("左: 干渉性散乱"), VUMO_TEXT("左: 非干渉性散乱"),
      VUMO_TEXT("右: 入射光子総数"), VUMO_TEXT("右: 透過１次光子"), VUMO_TEXT("右: 光電効果"),
      VUMO_TEXT("右: 干渉性散乱"), VUMO_TEXT("右: 非干渉性散乱"),
  };
}

std::vector<std::string> RunsWindowCells(const RunRecord& row, const TranslateText& localise) {
  const RunConditions& c = row.conditions;
  std::vector<std::string> cells = {
      FormatCount(row.number), ShortestNumber(c.voltage), ShortestNumber(c.inherentFilter),
      ShortestNumber(c.aluminiumFilter), ShortestNumber(c.copperFilter), ShortestNumber(c.thickness),
      Cell(Transmission(row.left), Percent), Cell(Transmission(row.right), Percent),
      Cell(LogTransmission(row.left), TwoDecimals), Cell(LogTransmission(row.right), TwoDecimals),
      Cell(TransmissionRatio(row), ThreeDigits), FormatCount(row.Pairs()),
      FormatEffectiveEnergy(c.effectiveEnergy), FormatHalfValueLayer(c.halfValueLayer),
      EndCell(row, localise), FormatCount(row.depth)};
  // AddCounts rather than AddView, because the transmissions already stand among the first cells,
  // in percent.
  AddCounts(cells, row.left);
  AddCounts(cells, row.right);
  return cells;
}

// Rows are grouped by thickness alone, compared as exact doubles, so runs with different voltages
// or filters at one thickness go into the same mean. The map's order makes the points ascend.
std::vector<TransmissionPoint> TransmissionPoints(const std::vector<RunRecord>& rows, View view) {
  std::map<double, std::vector<double>> byThickness;
  for (const RunRecord& row : rows) {
    // A row without photons in this view is passed over; counting it as 0 would pull the mean
    // down.
    if (const auto t = Transmission(view == View::Left ? row.left : row.right))
      byThickness[row.conditions.thickness].push_back(*t);
  }
  std::vector<TransmissionPoint> points;
  for (const auto& [thickness, values] : byThickness) {
    // At least 1, since a thickness enters the map only together with a value.
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (double t : values) sum += t;
    const double mean = sum / n;
    double squares = 0;
    for (double t : values) squares += (t - mean) * (t - mean);
    // Divided by n - 1: transmissions of 0.10 and 0.12 have the mean 0.11, squares summing to
    // 0.0002 and a spread of about 0.014. A single value would give 0 / 0, hence the case of its
    // own.
    const double spread = values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
    points.push_back({thickness, mean, spread, static_cast<int>(values.size())});
  }
  return points;
}

// Joins the two views' points by thickness, so a thickness that has a point in only one view still
// gets a line.
std::string FormatTransmissionPoints(const std::vector<RunRecord>& rows, const TranslateText& localise) {
  std::string table = localise(VUMO_TEXT("被照射体厚 (cm)"));
  for (const char* view : {VUMO_TEXT("左"), VUMO_TEXT("右")}) {
    for (const char* column : {VUMO_TEXT("%1: 一次線透過率"), VUMO_TEXT("%1: 標準偏差"),
                               VUMO_TEXT("%1: 行の数")})
      table += '\t' + UserMessage(column, {UserMessage(view)}).Render(localise);
  }
  table += '\n';
  std::map<double, std::pair<std::string, std::string>> lines;
  for (View view : {View::Left, View::Right}) {
    for (const TransmissionPoint& p : TransmissionPoints(rows, view)) {
      // The first view to have this thickness creates the line with both sides empty, and the
      // other view then fills in its own side.
      std::string& cells = view == View::Left ? lines[p.thickness].first : lines[p.thickness].second;
      cells = ShortestNumber(p.transmission) + '\t' + ShortestNumber(p.spread) + '\t' +
              FormatCount(p.rows);
    }
  }
  for (auto& [thickness, cells] : lines) {
    for (std::string* view : {&cells.first, &cells.second})
      if (view->empty()) *view = "\t";
    table += ShortestNumber(thickness) + '\t' + cells.first + '\t' + cells.second + '\n';
  }
  return table;
}

std::vector<std::string> RunsTableCells(const RunRecord& row, const TranslateText& localise) {
  const RunConditions& c = row.conditions;
  std::vector<std::string> cells = {
      FormatCount(row.number), FormatCount(row.depth),
      // A run of data files that are not the shipped ones carries their mark in its row.
      EndCell(row, localise),
      ShortestNumber(c.voltage), ShortestNumber(c.inherentFilter),
      ShortestNumber(c.aluminiumFilter), ShortestNumber(c.copperFilter),
      ShortestNumber(c.thickness), FormatCount(row.Pairs()),
      ShortestNumber(c.effectiveEnergy), ShortestNumber(c.halfValueLayer)};
  AddView(cells, row.left);
  AddView(cells, row.right);
  cells.push_back(Cell(LogTransmission(row.left), ShortestNumber));
  cells.push_back(Cell(LogTransmission(row.right), ShortestNumber));
  cells.push_back(Cell(TransmissionRatio(row), ShortestNumber));
  return cells;
}

std::string FormatRunsTable(const RunLog& log, const TranslateText& localise) {
  std::vector<std::string> captions;
  for (const char* column : RunsTableColumns()) captions.push_back(localise(column));
  std::string table = TabSeparatedRow(captions);
  for (const RunRecord& row : log.rows()) table += TabSeparatedRow(RunsTableCells(row, localise));
  return table;
}

}  // namespace vumo
