#include "app/control/run_log.h"

#include <algorithm>

#include "app/control/numeric_text.h"

namespace vumo {

std::int64_t PairsOf(const RunCounters& left, const RunCounters& right) {
  return std::min(left.incident, right.incident);
}

std::int64_t RunRecord::Pairs() const { return PairsOf(left, right); }

void RunLog::Begin(const RunConditions& conditions, double pairsAsked) {
  RunRecord record;
  record.number = ++begun_;
  record.depth = static_cast<int>(running_.size()) + 1;
  record.conditions = conditions;
  record.pairsAsked = pairsAsked;
  running_.push_back(record);
}

void RunLog::End(bool stopped) {
  if (running_.empty()) return;
  RunRecord record = running_.back();
  running_.pop_back();
  if (stopped) record.end = record.end == RunEnd::Reset ? RunEnd::ResetAndStopped : RunEnd::Stopped;
  rows_.push_back(record);
}

void RunLog::Count(View view, std::int64_t RunCounters::*counter, std::int64_t shown) {
  RunCounters& before = view == View::Left ? shownLeft_ : shownRight_;
  const std::int64_t step = shown - before.*counter;
  before.*counter = shown;
  if (running_.empty()) return;
  RunRecord& innermost = running_.back();
  RunCounters& own = view == View::Left ? innermost.left : innermost.right;
  own.*counter += step;
}

void RunLog::CountersZeroed() {
  shownLeft_ = {};
  shownRight_ = {};
  for (RunRecord& record : running_) record.end = RunEnd::Reset;
}

std::optional<UserMessage> ContinuingConditions(const RunRecord& running) {
  if (running.end != RunEnd::Reset) return std::nullopt;
  const RunConditions& c = running.conditions;
  return UserMessage(VUMO_TEXT("リセット前の条件で続行中: %1 kV、固有ろ過 %2 mmAL、ALフィルタ %3 mm、"
                               "銅フィルタ %4 mm、被写体厚 %5 cm、実効エネルギー %6 keV"),
                     {UserMessage::Number(c.voltage), UserMessage::Number(c.inherentFilter),
                      UserMessage::Number(c.aluminiumFilter), UserMessage::Number(c.copperFilter),
                      UserMessage::Number(c.thickness),
                      UserMessage::Value(FormatEffectiveEnergy(c.effectiveEnergy))});
}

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
  };
}

namespace {

const char* EndCaption(RunEnd end) {
  switch (end) {
    case RunEnd::Finished: return VUMO_TEXT("終了");
    case RunEnd::Stopped: return VUMO_TEXT("停止");
    case RunEnd::Reset: return VUMO_TEXT("途中でリセット");
    case RunEnd::ResetAndStopped: return VUMO_TEXT("途中でリセット、停止");
  }
  return "";
}

void AddView(std::vector<std::string>& cells, const RunCounters& counts) {
  for (std::int64_t count : {counts.incident, counts.transmittedPrimary, counts.photoelectric,
                             counts.coherent, counts.incoherent})
    cells.push_back(FormatCount(count));
  // A view that ran no photon has no fraction: an empty cell rather than 0.
  cells.push_back(counts.incident > 0
                      ? ShortestNumber(double(counts.transmittedPrimary) / double(counts.incident))
                      : "");
}

}  // namespace

std::vector<std::string> RunsTableCells(const RunRecord& row, const TranslateText& localise) {
  const RunConditions& c = row.conditions;
  std::vector<std::string> cells = {
      FormatCount(row.number), FormatCount(row.depth), localise(EndCaption(row.end)),
      ShortestNumber(c.voltage), ShortestNumber(c.inherentFilter),
      ShortestNumber(c.aluminiumFilter), ShortestNumber(c.copperFilter),
      ShortestNumber(c.thickness), FormatCount(row.Pairs()),
      ShortestNumber(c.effectiveEnergy), ShortestNumber(c.halfValueLayer)};
  AddView(cells, row.left);
  AddView(cells, row.right);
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
