// Scripted histories: the program's generator is set so that each draw steers the photon
// down a chosen branch, and the interleaved journal of draws, captions, yields and pauses
// is compared with what the history must show, in both views, with and without slow
// motion.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "support/scripted_random.h"
#include "transport/attenuation.h"
#include "transport/history_fixture.h"
#include "views/projection_frame.h"
#include "views/spectrum_graph.h"

namespace vumo {
namespace {

using testing::Draw;
using testing::DrawOp;
using testing::EventJournal;
using testing::HistoryFixture;
using testing::RecordingSurface;
using testing::ScriptGenerator;

constexpr long kPause = 20000;  // yields of one slow-motion pause

// '*' matches any run of characters.
bool Matches(const std::string& pattern, const std::string& text) {
  std::size_t p = 0, t = 0, star = std::string::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The journal a history must write, built event by event; yields in a row merge.
class ExpectedJournal {
 public:
  explicit ExpectedJournal(bool slowMotion) : slowMotion_(slowMotion) {}
  void Add(const std::string& entry) {
    Flush();
    entries_.push_back(entry);
  }
  void Yield() { ++pending_; }
  // 20,000 yields on a clock that stands still, then a wait for the whole 100 ms.
  void Pause() {
    if (!slowMotion_) return;
    pending_ += kPause;
    Add("wait 100");
  }
  void AddAll(const std::vector<std::string>& entries) {
    for (const std::string& e : entries) Add(e);
  }
  std::vector<std::string> Finish() {
    Flush();
    return entries_;
  }

 private:
  void Flush() {
    if (pending_ > 0) entries_.push_back("yield " + std::to_string(pending_));
    pending_ = 0;
  }
  bool slowMotion_;
  long pending_ = 0;
  std::vector<std::string> entries_;
};

// What RedrawViewFrame and RedrawPlotOutline draw, journalled under a surface's name.
std::vector<std::string> Journalled(const std::string& name, void (*draw)(DrawingSurface&, double),
                                    double thickness) {
  EventJournal journal;
  RecordingSurface surface;
  surface.name = name;
  surface.journal = &journal;
  draw(surface, thickness);
  return journal.entries;
}

enum class Ending { Photoelectric, IncoherentBelowCutoff, PrimaryCrosses, BackScatter };
const char* const kEndingNames[] = {"Photoelectric", "IncoherentBelowCutoff", "PrimaryCrosses", "BackScatter"};
void PrintTo(Ending ending, std::ostream* os) { *os << kEndingNames[static_cast<int>(ending)]; }

struct Mode {
  bool left;
  const char* view;
  const char* incident;
  const char* transmitted;
  const char* photoelectric;
  const char* incoherent;
};
const Mode kLeft{true, "left", "Label39", "Label40", "Label36", "Label38"};
const Mode kRight{false, "right", "Label46", "Label42", "Label49", "Label47"};

// Entries of the generator: source point at x = 2.5 cm, y = 1.25 cm.
constexpr int kSourceX = 6554;  // R1 = 0.400, x = 25·(0.5 − R1)
constexpr int kSourceY = 7373;  // R2 = 0.450
constexpr int kShortPath = 5400;  // −ln R1 = 1.11 mean free paths
constexpr int kLongPath = 1;      // −ln R1 = 9.7 mean free paths: through 20 cm at 30 keV

struct Script {
  double keV;
  std::vector<int> draws;  // after the energy draw of the left view
};

Script ScriptFor(Ending ending, const PhysicsTables& tables) {
  const auto entryBelow = [](double limit) { return static_cast<int>(limit * 0.5 * RandomGenerator::RngDivisor); };
  switch (ending) {
    case Ending::Photoelectric: {
      const Attenuation a = AttenuationAt(tables, 30);
      return {30, {kSourceX, kSourceY, kShortPath, entryBelow(a.photoelectricLimit)}};
    }
    case Ending::IncoherentBelowCutoff: {
      // 5.0 keV, incoherent (the last entry lies above coherentLimit), then Kahn's uniform
      // branch with η = 1 + 2·0.49998/a: a 90° scatter to 4.95 keV, accepted by S(x).
      const Attenuation a = AttenuationAt(tables, 5);
      EXPECT_LT(a.coherentLimit, Draw(16383));
      return {5, {kSourceX, kSourceY, kShortPath, 16383, 100, 8192, 100, 100}};
    }
    case Ending::PrimaryCrosses:
      return {30, {kSourceX, kSourceY, kLongPath, 1234}};
    case Ending::BackScatter:
      // Incoherent through 172° (Kahn's uniform branch with R2 near 1), azimuth 90°, then
      // 2.8 mean free paths upwards, out through the entrance surface.
      return {30, {kSourceX, kSourceY, kShortPath, 16300, 100, 16300, 100, 100, 4096, 1000, 7}};
  }
  return {};
}

class ScriptedHistory : public ::testing::TestWithParam<std::tuple<Ending, bool, bool>> {};

TEST_P(ScriptedHistory, ShowsItsEventsInOrder) {
  const auto [ending, left, slowMotion] = GetParam();
  const Mode& mode = left ? kLeft : kRight;
  const Script script = ScriptFor(ending, testing::ShippedTables());
  HistoryFixture f(20, script.keV);
  f.state.SlowMotion = slowMotion ? 1 : 0;
  f.window.KeepJournal();

  std::vector<int> draws;
  // The left view's energy: first a draw that lands below the cut-off (drawn again).
  if (left) draws = {3000, 12000};
  draws.insert(draws.end(), script.draws.begin(), script.draws.end());
  ScriptGenerator(f.state.random, draws);
  RandomGenerator afterScript = f.state.random;
  for (std::size_t i = 0; i < draws.size(); ++i) afterScript.NextRandom();

  if (left) RunSpectrumPhoton(f.state.LeftHistory(), f.state.Graph(), f.conditions);
  else RunEffectivePhoton(f.state.RightHistory(), f.conditions);

  const std::string view = mode.view;
  ExpectedJournal expected(slowMotion);
  expected.Add(view + " line 0 -8000 1250 0 c12");
  expected.Add(view + " line 0 -8000 -1250 0 c12");
  expected.Yield();
  expected.Add(std::string(mode.incident) + " = 1");
  expected.Yield();
  expected.Pause();
  if (left) {
    const int bin = static_cast<int>(2 * script.keV);
    char bar[64];
    std::snprintf(bar, sizeof bar, "graph fill %d 2100 %d 2090 c12", 1000 + 15 * bin - 14, 1000 + 15 * bin);
    expected.Add(script.keV == 30 ? "Label43 = 30.0" : "Label43 = 5.0");
    expected.Yield();
    expected.Add(bar);
    expected.Pause();
    expected.Yield();
  }
  const auto inSlabFlight = [&](const char* colour) {
    expected.Add(view + " line * c" + colour);
    expected.Yield();
    expected.Pause();
  };
  const auto exit = [&](const char* colour) {
    expected.Yield();
    expected.Pause();
    expected.Add(view + " line * c" + colour);
    expected.Yield();
    expected.Pause();
  };
  switch (ending) {
    case Ending::Photoelectric:
      inSlabFlight("12");
      expected.Add(std::string(mode.photoelectric) + " = 1");
      expected.Yield();
      break;
    case Ending::IncoherentBelowCutoff:
      inSlabFlight("12");
      expected.Add(std::string(mode.incoherent) + " = 1");
      expected.Yield();
      expected.Add(std::string(mode.photoelectric) + " = 1");
      expected.Yield();
      break;
    case Ending::PrimaryCrosses:
      expected.Add(std::string(mode.transmitted) + " = 1");
      expected.Yield();
      exit("12");
      break;
    case Ending::BackScatter:
      inSlabFlight("12");
      expected.Add(std::string(mode.incoherent) + " = 1");
      expected.Yield();
      exit("10");  // a scattered photon: not counted as it leaves
      break;
  }
  expected.AddAll(Journalled(view, RedrawViewFrame, 20));
  if (left) expected.Add("graph rect 1000 99 5500 2103 c0");

  const std::vector<std::string> want = expected.Finish();
  const std::vector<std::string>& got = f.window.journal.entries;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    ASSERT_TRUE(Matches(w, g)) << "entry " << i << ": want \"" << w << "\", got \"" << g << "\"";
  }

  // Exactly the scripted draws were taken: no azimuth after a scatter below the cut-off,
  // no third draw for a photon that leaves.
  EXPECT_EQ(f.state.random.RngTable, afterScript.RngTable);
  EXPECT_EQ(f.state.random.LongLagIndex, afterScript.LongLagIndex);

  // The geometry of the track, in view units.
  const RecordingSurface& surface = left ? f.window.left : f.window.right;
  const double xEntry = 25 * (0.5 - Draw(kSourceX));
  const DrawOp& track = surface.ops[2];
  ASSERT_EQ(track.kind, DrawOp::Line);
  if (ending == Ending::PrimaryCrosses) {
    // Nothing above the entrance surface: the exit line starts at the entry point and
    // runs on the focus's straight line to the bottom of the view.
    EXPECT_DOUBLE_EQ(track.x1, 100 * xEntry);
    EXPECT_EQ(track.y1, 0);
    EXPECT_NEAR(track.y2, 3000, 1e-9);
    EXPECT_NEAR(track.x2, 100 * xEntry * 110 / 80, 1e-9);
  } else {
    // From the focus, through the entry point, to the first interaction point.
    EXPECT_EQ(track.x1, 0);
    EXPECT_EQ(track.y1, -8000);
    EXPECT_GT(track.y2, 0);
    EXPECT_NEAR(track.x2 / (track.y2 + 8000), 100 * xEntry / 8000, 1e-12);
  }
  if (ending == Ending::BackScatter) {
    const DrawOp& exitLine = surface.ops[3];
    EXPECT_EQ(exitLine.x1, track.x2);
    EXPECT_EQ(exitLine.y1, track.y2);
    EXPECT_NEAR(exitLine.y2, -2000, 1e-9);  // the top edge of the view
  }

  const RunCounters& counters = left ? f.state.leftCounters : f.state.rightCounters;
  const RunCounters& other = left ? f.state.rightCounters : f.state.leftCounters;
  EXPECT_EQ(counters.incident, 1);
  EXPECT_EQ(other.incident, 0);
  EXPECT_EQ(counters.transmittedPrimary, ending == Ending::PrimaryCrosses ? 1 : 0);
  EXPECT_EQ(counters.photoelectric,
            ending == Ending::Photoelectric || ending == Ending::IncoherentBelowCutoff ? 1 : 0);
  EXPECT_EQ(f.state.EnergyHistogram[static_cast<int>(2 * script.keV)], left ? 1 : 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Ending, bool, bool>>& info) {
  return std::string(kEndingNames[static_cast<int>(std::get<0>(info.param))]) +
         (std::get<1>(info.param) ? "_Left" : "_Right") + (std::get<2>(info.param) ? "_Slow" : "");
}

INSTANTIATE_TEST_SUITE_P(Endings, ScriptedHistory,
                         ::testing::Combine(::testing::Values(Ending::Photoelectric, Ending::IncoherentBelowCutoff,
                                                              Ending::PrimaryCrosses, Ending::BackScatter),
                                            ::testing::Bool(), ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace vumo
