// What a screen reader is told: the outputs' names with their numbers, and the end of a run.
#include <gtest/gtest.h>

#include "app/control/control_explanations.h"
#include "app/control/run_log.h"

namespace vumo {
namespace {

TEST(NameWithValue, PutsTheNumberBetweenCaptionAndUnit) {
  const struct {
    const char* name;
    const char* value;
    const char* named;
  } cases[] = {
      {"左: 光電効果, 回", "54", "左: 光電効果 54 回"},
      {"Effective energy from the spectrum, keV", "37.68", "Effective energy from the spectrum 37.68 keV"},
      {"左: 光電効果, 回", "", "左: 光電効果, 回"},  // nothing shown yet
      {"a, b, c", "1", "a, b 1 c"},                // the unit follows the last comma
      {"no unit", "7", "no unit 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameWithValue(c.name, c.value), c.named) << c.name;
}

TEST(RunEnded, NamesThePairsRunAndStoppedWhereStopStoppedIt) {
  RunRecord run;
  run.pairsAsked = 100.7;  // the box's value; its whole pairs are asked
  run.left = {37, 5, 20, 1, 30};
  run.right = {36, 4, 19, 2, 28};
  const RunCounters left{137, 15, 60, 4, 90}, right{136, 14, 59, 5, 88};
  const std::string counts =
      "左: 入射光子総数 137, 透過１次光子 15, 光電効果 60, 干渉性散乱 4, 非干渉性散乱 90。"
      "右: 入射光子総数 136, 透過１次光子 14, 光電効果 59, 干渉性散乱 5, 非干渉性散乱 88";
  run.end = RunEnd::Stopped;
  EXPECT_EQ(RunEnded(run, left, right).Japanese(), "停止しました: 36 / 100 対。" + counts);
  run.end = RunEnd::Finished;
  EXPECT_EQ(RunEnded(run, left, right).Japanese(), "36 対を実行しました。" + counts);
  EXPECT_EQ(RunBeginning(run).Japanese(), "実行開始: 100 対");
}

}  // namespace
}  // namespace vumo
