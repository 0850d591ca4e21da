// Commands of the window run inside the yields of a history: a nested Start with its own
// pairs, Clear, and Reset with a Start on new conditions. The interrupted history must go
// on with its own photon, its own draws and the spectrum and slab it started with.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/control/numeric_text.h"
#include "app/control/run_control.h"
#include "support/recording_surface.h"
#include "support/scripted_random.h"
#include "transport/attenuation.h"

namespace vumo {
namespace {

using testing::DrawOp;
using testing::RecordingWindow;
using testing::ScriptGenerator;

class Reentrancy : public ::testing::Test {
 protected:
  Reentrancy() : state(window.platform()) { LoadSequence(state, VUMO_PHYSICS_DATA_DIR); }

  // The first flight segment of a left history has just been drawn: a line from the
  // focus into the slab (the beam edges end on the entrance surface).
  bool FlightJustDrawn() const {
    const auto& ops = window.left.ops;
    return !ops.empty() && ops.back().kind == DrawOp::Line && ops.back().y1 == -8000 && ops.back().y2 > 0;
  }

  const std::string& Entry(std::size_t i) const { return window.journal.entries.at(i); }

  RecordingWindow window;
  ProgramState state;
};

// The flight's R2 is a local of the history: whatever a command inside the yield after the
// segment draws, the interaction at the end of that flight is the one R2 chose. The script
// makes it coherent, the rarest kind, so a history that took a later draw would almost
// surely show another caption next.
TEST_F(Reentrancy, CommandsBetweenFreePathAndInteractionKeepTheFlightsDraw) {
  for (const char* command : {"Start", "Clear"}) {
    SCOPED_TRACE(command);
    window.panel.SetText(TextBox::Text6, "0");
    Start(state);  // the spectrum, the slab and the frames
    const int energyEntry = 8192;
    int bin = 1;
    while (testing::Draw(energyEntry) > state.spectrum->CumulativeSpectrum[bin]) ++bin;
    const Attenuation a = AttenuationAt(state.tables, 0.5 * bin);
    const int coherent =
        static_cast<int>((a.photoelectricLimit + a.coherentLimit) / 2 * RandomGenerator::RngDivisor);
    ScriptGenerator(state.random, {energyEntry, 6554, 7373, 5400, coherent});
    window.KeepJournal();

    bool fired = false;
    std::size_t resumed = 0;
    window.events.onYield = [&](long) {
      if (fired || !FlightJustDrawn()) return;
      fired = true;
      if (std::string(command) == "Start") Start(state);
      else Clear(state);
      resumed = window.journal.entries.size();
    };
    window.panel.SetText(TextBox::Text6, "1");
    Start(state);
    window.events.onYield = nullptr;

    ASSERT_TRUE(fired);
    EXPECT_EQ(Entry(resumed).rfind("Label37 = ", 0), 0u) << Entry(resumed);
    Reset(state);
    window.journal.entries.clear();
  }
}

// Reset inside the yield after the first incident count of a run of five pairs, then a
// Start on 100 kV and a 25 cm slab. The interrupted history stays on its 30 kV spectrum
// and 10 cm slab to its end, counting on from the zeroed counters; every later history of
// the outer run takes the new conditions, so each view shows one slab and the right view
// runs at the energy Label65 shows.
TEST_F(Reentrancy, ResetAndANewStartInsideAHistory) {
  window.panel.SetText(TextBox::Text1, "30");
  window.panel.SetText(TextBox::Text11, "10");
  window.panel.SetText(TextBox::Text6, "5");
  window.KeepJournal();
  bool fired = false;
  std::size_t resumed = 0;
  std::shared_ptr<const SpectrumTables> outer;
  window.events.onYield = [&](long) {
    if (fired || window.journal.entries.empty() || window.journal.entries.back().rfind("yield", 0) != 0 ||
        window.journal.entries.size() < 2 || Entry(window.journal.entries.size() - 2) != "Label39 = 1")
      return;
    fired = true;
    outer = state.spectrum;
    Reset(state);
    window.panel.SetText(TextBox::Text11, "25");
    window.panel.SetText(TextBox::Text6, "1");
    Start(state);
    resumed = window.journal.entries.size();
  };
  Start(state);
  ASSERT_TRUE(fired);
  EXPECT_EQ(state.PhantomThickness, 25);
  EXPECT_EQ(outer->voltage, 30);
  EXPECT_EQ(state.spectrum->voltage, 100);

  // After the nested Start: the rest of the interrupted left history (its sampled energy
  // and its 10 cm outline), then the right history of that pair and four more pairs, all
  // on 25 cm; the later left histories sample up to 100 keV.
  std::size_t i = resumed;
  while (Entry(i).rfind("Label43 = ", 0) != 0) ++i;
  EXPECT_LE(NumericValue(Entry(i).substr(10)), 30) << Entry(i);
  std::size_t firstRight = i;
  while (Entry(firstRight).rfind("right ", 0) != 0) ++firstRight;
  double highestLater = 0;
  for (std::size_t j = firstRight; j < window.journal.entries.size(); ++j)
    if (Entry(j).rfind("Label43 = ", 0) == 0) highestLater = std::max(highestLater, NumericValue(Entry(j).substr(10)));
  EXPECT_GT(highestLater, 30);
  std::vector<std::string> before, after;
  for (std::size_t j = resumed; j < window.journal.entries.size(); ++j)
    if (Entry(j).find("rect -1500 0 1500") != std::string::npos) (j < firstRight ? before : after).push_back(Entry(j));
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  for (const std::string& outline : before) EXPECT_EQ(outline, "left rect -1500 0 1500 1000 c11");
  for (const std::string& outline : after) EXPECT_TRUE(outline.ends_with("rect -1500 0 1500 2500 c11")) << outline;

  // Counted from zero after the Reset: the nested pair and the four later pairs on the
  // left, and also the right history of the interrupted pair on the right.
  EXPECT_EQ(state.leftCounters.incident, 5);
  EXPECT_EQ(state.rightCounters.incident, 6);
  EXPECT_EQ(window.panel.captions[Label::Label39], "5");
  EXPECT_EQ(window.panel.captions[Label::Label46], "6");
  std::int64_t sampled = 0;
  for (std::int64_t count : state.EnergyHistogram) sampled += count;
  EXPECT_EQ(sampled, 6);
}

}  // namespace
}  // namespace vumo
