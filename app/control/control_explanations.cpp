/*
 * Composes what a screen reader is told: a control's name with its value, and the messages at a
 * run's beginning and end. RunEnded nests the five counts of each view, put together by Counts, as
 * arguments of one outer message.
 */
#include "app/control/control_explanations.h"

#include <cstdint>

#include "app/control/numeric_text.h"
#include "app/control/run_log.h"

namespace vumo {

std::string NameWithValue(std::string_view accessibleName, std::string_view value) {
  if (value.empty()) return std::string(accessibleName);
  // The last comma parts the caption from the unit, so a caption may hold commas itself: "Ｘ線管電圧,
  // kV" with 120 becomes "Ｘ線管電圧 120 kV".
  const std::size_t comma = accessibleName.rfind(", ");
  if (comma == std::string_view::npos) return std::string(accessibleName) + ' ' + std::string(value);
  return std::string(accessibleName.substr(0, comma)) + ' ' + std::string(value) + ' ' +
         std::string(accessibleName.substr(comma + 2));
}

namespace {

// The order of the values must match the placeholders in the text, from %1 for incident to %5 for
// incoherent.
UserMessage Counts(const char* text, const RunCounters& counters) {
  const auto count = [](std::int64_t n) { return UserMessage::Value(std::to_string(n)); };
  return UserMessage(text, {count(counters.incident), count(counters.transmittedPrimary),
                            count(counters.photoelectric), count(counters.coherent),
                            count(counters.incoherent)});
}

}  // namespace

UserMessage RunBeginning(const RunRecord& run) {
  return UserMessage(VUMO_TEXT("実行開始: %1 対"),
                     {UserMessage::Value(WholeNumber(run.pairsAsked))});
}

UserMessage RunEnded(const RunRecord& run, const RunCounters& left, const RunCounters& right) {
  const UserMessage pairs = UserMessage::Value(std::to_string(run.Pairs()));
  const UserMessage leftCounts = Counts(
      VUMO_TEXT("左: 入射光子総数 %1, 透過１次光子 %2, 光電効果 %3, 干渉性散乱 %4, 非干渉性散乱 %5"), left);
  const UserMessage rightCounts = Counts(
      VUMO_TEXT("右: 入射光子総数 %1, 透過１次光子 %2, 光電効果 %3, 干渉性散乱 %4, 非干渉性散乱 %5"), right);
  // A stopped run also states the pairs asked for, as %2, which moves the counts to %3 and %4;
  // otherwise they are %2 and %3.
  if (EndedByStop(run.end)) {
    return UserMessage(VUMO_TEXT("停止しました: %1 / %2 対。%3。%4"),
                       {pairs, UserMessage::Value(WholeNumber(run.pairsAsked)),
                        leftCounts, rightCounts});
  }
  return UserMessage(VUMO_TEXT("%1 対を実行しました。%2。%3"), {pairs, leftCounts, rightCounts});
}

}  // namespace vumo
