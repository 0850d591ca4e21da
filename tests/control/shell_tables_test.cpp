/*
 * Tests three small lookups behind the program's window. The running title is built from a RunLog
 * in which starts can lie inside one another, so the test begins two runs and ends them in turn.
 * The tooltip tests compare a state before Start, after it and after Reset, and a row's own text
 * with the shared explanations.
 */
#include "app/control/shell_tables.h"

#include <gtest/gtest.h>

#include "app/control/numeric_text.h"
#include "app/control/run_control.h"
#include "support/recording_surface.h"

namespace vumo {
namespace {

// The pairs asked are written out in digits however many there are.
TEST(RunningTitle, PairsDoneAndAskedOfTheInnermostStartInWholeNumbers) {
  RunLog runs;
  EXPECT_STREQ(RunningTitle(runs, Untranslated).c_str(), kForm2Title);
  runs.Begin({}, 100000);
  EXPECT_EQ(RunningTitle(runs, Untranslated), std::string("実行中 0 / 100000 —") + kForm2Title);
  // Begun inside the first run, so its count is the one shown until End. Doubles near 1e20 lie
  // 16384 apart, so the added 0.5 rounds away and a 1 with twenty zeros remains.
  runs.Begin({}, 1e20 + 0.5);
  EXPECT_EQ(RunningTitle(runs, Untranslated), std::string("実行中 0 / 100000000000000000000 —") + kForm2Title);
  runs.End(false);
  EXPECT_EQ(RunningTitle(runs, Untranslated), std::string("実行中 0 / 100000 —") + kForm2Title);
  runs.End(false);
  EXPECT_STREQ(RunningTitle(runs, Untranslated).c_str(), kForm2Title);
}

// The half-value layer's line while a computed spectrum is in use, and not after a Reset.
TEST(EffectiveEnergyTip, GivesTheHalfValueLayerOfTheSpectrumInUse) {
  testing::RecordingWindow window;
  ProgramState state(window.platform());
  LoadSequence(state, VUMO_PHYSICS_DATA_DIR);
  const std::string own = ExplanationOf(Form2Explanations(), "Label65")->toolTip;
  EXPECT_EQ(EffectiveEnergyTip(state, Untranslated), own);
  window.panel.SetText(TextBox::Text6, "0");
  Start(state);
  // The factor 10 turns the stored value into the mm of the expected line.
  const std::string layer = FormatHalfValueLayer(10 * state.spectrum->halfValueLayer);
  EXPECT_EQ(EffectiveEnergyTip(state, Untranslated),
            own + "\n半価層: " + layer + " mmAL（アルミニウムで空気カーマを半分にする厚さ）");
  Reset(state);
  EXPECT_EQ(EffectiveEnergyTip(state, Untranslated), own);
}

TEST(ShownToolTip, ARowsOwnTooltipBeatsItsExplanation) {
  const ControlExplanation explanations[] = {{"Picture9", "picture", "explained"}};
  const ControlRow own{.name = "Picture9", .kind = Kind::View, .text = "", .toolTip = "own"};
  const ControlRow explained{.name = "Picture9", .kind = Kind::View, .text = ""};
  const ControlRow neither{.name = "Label99", .kind = Kind::Label, .text = ""};
  EXPECT_STREQ(ShownToolTip(own, explanations), "own");
  EXPECT_STREQ(ShownToolTip(explained, explanations), "explained");
  // Without either text the result is null, not an empty string.
  EXPECT_EQ(ShownToolTip(neither, explanations), nullptr);
}

}  // namespace
}  // namespace vumo
