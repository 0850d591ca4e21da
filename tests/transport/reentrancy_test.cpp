// Commands of the window run inside the yields of a history: a nested Start with its own
// pairs, Clear, and Reset with a Start on new conditions. The interrupted history must go
// on with its own photon, its own draws and the spectrum and slab it started with.

#include <gtest/gtest.h>

#include <string>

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

// Reset inside the yield after the incident count, then a Start on 100 kV and a 25 cm
// slab. The interrupted run stays on its 30 kV spectrum and 10 cm slab, and counts on
// from the zeroed counters.
TEST_F(Reentrancy, ResetAndANewStartInsideAHistory) {
  window.panel.SetText(TextBox::Text1, "30");
  window.panel.SetText(TextBox::Text11, "10");
  window.panel.SetText(TextBox::Text6, "1");
  window.KeepJournal();
  bool fired = false;
  std::size_t resumed = 0;
  window.events.onYield = [&](long) {
    if (fired || window.journal.entries.empty() || window.journal.entries.back().rfind("yield", 0) != 0 ||
        window.journal.entries.size() < 2 || Entry(window.journal.entries.size() - 2) != "Label39 = 1")
      return;
    fired = true;
    Reset(state);
    window.panel.SetText(TextBox::Text11, "25");
    window.panel.SetText(TextBox::Text6, "1");
    Start(state);
    resumed = window.journal.entries.size();
  };
  Start(state);
  ASSERT_TRUE(fired);

  // The nested Start drew its frames for 25 cm; the interrupted history samples from the
  // 30 kV spectrum and redraws its frame for 10 cm, and so does the right history after it.
  EXPECT_EQ(state.PhantomThickness, 25);
  std::size_t i = resumed;
  while (Entry(i).rfind("Label43 = ", 0) != 0) ++i;
  EXPECT_LE(NumericValue(Entry(i).substr(10)), 30) << Entry(i);
  std::vector<std::string> slabOutlines;
  for (std::size_t j = resumed; j < window.journal.entries.size(); ++j)
    if (Entry(j).find("rect -1500 0 1500") != std::string::npos) slabOutlines.push_back(Entry(j));
  ASSERT_FALSE(slabOutlines.empty());
  for (const std::string& outline : slabOutlines) EXPECT_TRUE(outline.ends_with("rect -1500 0 1500 1000 c11")) << outline;

  // Counted from zero after the Reset: the nested pair and the rest of the interrupted one.
  EXPECT_EQ(state.leftCounters.incident, 1);
  EXPECT_EQ(state.rightCounters.incident, 2);
  EXPECT_EQ(window.panel.captions[Label::Label39], "1");
  EXPECT_EQ(window.panel.captions[Label::Label46], "2");
  std::int64_t sampled = 0;
  for (std::int64_t count : state.EnergyHistogram) sampled += count;
  EXPECT_EQ(sampled, 2);
}

}  // namespace
}  // namespace vumo
