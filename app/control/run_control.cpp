#include "app/control/run_control.h"

#include <cstdint>

#include "app/control/numeric_text.h"
#include "data/physics_data_reader.h"
#include "views/projection_frame.h"
#include "views/spectrum_graph.h"

namespace vumo {
namespace {

constexpr double kPi = 3.141592;  // the six-decimal π of the photon histories

constexpr TextBox kConditionBoxes[] = {TextBox::Text1, TextBox::Text2, TextBox::Text3,
                                       TextBox::Text4, TextBox::Text11};

void EnableConditionInputs(ControlPanel& panel, bool enabled) {
  for (TextBox box : kConditionBoxes) panel.SetTextEnabled(box, enabled);
}

// What the load sequence and a Reset both leave: every count zero and shown as zero, the
// default texts and ticks, the inputs enabled, no sampled or effective energy shown, and a
// spectrum to be computed at the next Start. A history that a Reset interrupts counts on
// from zero in the same counters.
void RestoreDefaults(ProgramState& state) {
  state.EnergyHistogram.fill(0);
  state.leftCounters = {};
  state.rightCounters = {};
  state.runs.CountersZeroed();
  state.leftSpectra.Clear();
  state.rightSpectra.Clear();
  ControlPanel& panel = state.window.panel;
  for (TextBox box : EveryControl<TextBox>()) panel.SetText(box, DefaultText(box));
  for (const CounterLabels& labels : {kLeftCounterLabels, kRightCounterLabels}) {
    for (Label label : {labels.incident, labels.transmittedPrimary, labels.photoelectric,
                        labels.coherent, labels.incoherent})
      panel.SetCaption(label, "0");
  }
  panel.SetCaption(Label::Label43, "");
  panel.SetCaption(Label::Label65, "");
  for (CheckBox box : EveryControl<CheckBox>()) panel.SetTicked(box, DefaultTicked(box));
  panel.SetCheckEnabled(CheckBox::Check2, true);
  EnableConditionInputs(panel, true);
  state.SpectrumReady = 0;
}

// The boxes take mm; the computation works in cm.
FilterSettings FiltersInBoxes(ControlPanel& panel) {
  return {NumericValue(panel.Text(TextBox::Text2)) * 0.1, NumericValue(panel.Text(TextBox::Text3)) * 0.1,
          NumericValue(panel.Text(TextBox::Text4)) * 0.1};
}

// A Start with the default conditions must never be refused. Filter data that pass their
// own checks but give no usable spectrum there are refused at start-up, by the file's
// name, instead of sending the user to boxes that hold nothing wrong.
void CheckDefaultSpectrum(const PhysicsTables& tables, ControlPanel& panel) {
  try {
    ComputeSpectrumTables(tables, LimitVoltage(NumericValue(panel.Text(TextBox::Text1))),
                          FiltersInBoxes(panel));
  } catch (const Refusal& refused) {
    throw Refusal(UserMessage(VUMO_TEXT("データファイル %1: 既定の条件でスペクトルを計算できません（%2）"),
                              {UserMessage::Value(QuotedFileName(kFilterFileName)), refused.message()}),
                  kFilterFileName);
  }
}

// Keeps count of the Starts running inside one another's yields.
class NestedStart {
 public:
  explicit NestedStart(int& depth) : depth_(++depth) {}
  ~NestedStart() { --depth_; }
  NestedStart(const NestedStart&) = delete;
  NestedStart& operator=(const NestedStart&) = delete;
  bool TooDeep() const { return depth_ > kMaxNestedStarts; }

 private:
  int& depth_;
};

}  // namespace

RunConditions ConditionsInUse(ProgramState& state) {
  ControlPanel& panel = state.window.panel;
  const SpectrumTables& spectrum = *state.spectrum;
  return {.voltage = spectrum.voltage,
          .inherentFilter = NumericValue(panel.Text(TextBox::Text2)),
          .aluminiumFilter = NumericValue(panel.Text(TextBox::Text3)),
          .copperFilter = NumericValue(panel.Text(TextBox::Text4)),
          .thickness = state.PhantomThickness,
          .effectiveEnergy = spectrum.EffectiveEnergy,
          .halfValueLayer = 10 * spectrum.halfValueLayer,
          .modifiedData = ModifiedDataMark(state.tables)};
}

void LoadPhysicsData(ProgramState& state, const std::filesystem::path& folder) {
  state.Pi = kPi;
  SeedGenerator(state);
  state.tables = LoadPhysicsTables(folder);
}

void SeedGenerator(ProgramState& state) {
  if (state.IndependentRandom) {
    SystemEntropy entropy;
    state.random.SeedFromEntropy(entropy);
  } else {
    state.random.SeedRandom(state.window.clock);
  }
}

void SetIndependentRandom(ProgramState& state, bool independent) {
  state.IndependentRandom = independent;
  SeedGenerator(state);
}

void LoadSequence(ProgramState& state, const std::filesystem::path& folder) {
  LoadPhysicsData(state, folder);
  DrawSpectrumAxes(state.window.Picture3);
  state.window.Picture2.Clear();
  state.window.Picture1.Clear();
  RestoreDefaults(state);
  CheckDefaultSpectrum(state.tables, state.window.panel);
  state.SlowMotion = 0;
  state.FillPhantom = 1;
}

bool ComputeSpectrum(ProgramState& state) {
  ControlPanel& panel = state.window.panel;
  const double typed = NumericValue(panel.Text(TextBox::Text1));
  const double voltage = LimitVoltage(typed);
  if (voltage != typed) panel.SetText(TextBox::Text1, "149.5");
  const FilterSettings filters = FiltersInBoxes(panel);
  try {
    state.spectrum = std::make_shared<const SpectrumTables>(
        ComputeSpectrumTables(state.tables, voltage, filters));
  } catch (const Refusal& refused) {
    state.window.messages.ShowMessage(refused.message());
    return false;
  }
  panel.SetCaption(Label::Label65, FormatEffectiveEnergy(state.spectrum->EffectiveEnergy));
  return true;
}

namespace {

// A slab of negative thickness has its back face in front of the entrance: every photon
// would count as transmitted without a step in tissue. Refused with a message, as an
// undefined spectrum is; every other box keeps its plain numeric reading.
bool ThicknessAccepted(ProgramState& state) {
  const double thickness = NumericValue(state.window.panel.Text(TextBox::Text11));
  if (thickness >= 0) return true;
  state.window.messages.ShowMessage(
      UserMessage(VUMO_TEXT("被写体厚 %1 cm では計算できません。0 以上の厚さを入れてください"),
                  {UserMessage::Number(thickness)}));
  return false;
}

}  // namespace

void Start(ProgramState& state) {
  const NestedStart nesting(state.nestedStarts);
  if (nesting.TooDeep()) {  // a press deeper than the stack allows is not carried out
    state.window.messages.Beep();
    return;
  }

  ControlPanel& panel = state.window.panel;
  EnableConditionInputs(panel, false);
  state.SlowMotion = panel.IsTicked(CheckBox::Check1) ? 1 : 0;
  state.FillPhantom = panel.IsTicked(CheckBox::Check2) ? 1 : 0;
  panel.SetCheckEnabled(CheckBox::Check2, false);
  if (state.SpectrumReady == 0) {
    if (!ThicknessAccepted(state) || !ComputeSpectrum(state)) {
      // Refused: the inputs come back so the condition can be corrected.
      EnableConditionInputs(panel, true);
      panel.SetCheckEnabled(CheckBox::Check2, true);
      return;
    }
    state.PhantomThickness = NumericValue(panel.Text(TextBox::Text11));
    DrawProjectionFrames(state.Frames());
    state.SpectrumReady = 1;
  }
  const double pairs = NumericValue(panel.Text(TextBox::Text6));
  state.runs.Begin(ConditionsInUse(state), pairs);
  // Each history takes the program's spectrum and slab as they are when it begins and
  // keeps them to its end: after a Reset and a Start on other conditions inside a yield,
  // the rest of this run follows the new ones, as Label65 and the frames show them.
  const auto current = [&state] { return HistoryConditions{state.spectrum, state.PhantomThickness}; };
  bool stopped = false;
  try {
    for (std::int64_t i = 1; i <= pairs; ++i) {
      RunSpectrumPhoton(state.LeftHistory(), state.Graph(), current());
      RunEffectivePhoton(state.RightHistory(), current());
    }
  } catch (const RunStopped&) {
    // The interrupted history ended before its frame was drawn over its tracks.
    stopped = true;
    RedrawViewFrame(state.window.Picture2, state.PhantomThickness);
    RedrawViewFrame(state.window.Picture1, state.PhantomThickness);
    RedrawPlotOutline(state.window.Picture3);
  }
  state.runs.End(stopped);
  if (state.nestedStarts == 1) state.stopRequested = false;
}

void Stop(ProgramState& state) {
  if (Running(state)) state.stopRequested = true;
}

bool Running(const ProgramState& state) { return state.runs.Innermost() != nullptr; }

void Clear(ProgramState& state) {
  state.leftSpectra.Clear();
  state.rightSpectra.Clear();
  state.window.Picture1.Clear();
  state.window.Picture2.Clear();
  DrawProjectionFrames(state.Frames());
}

void Reset(ProgramState& state) {
  state.window.Picture1.Clear();
  state.window.Picture2.Clear();
  state.window.Picture3.Clear();
  DrawSpectrumAxes(state.window.Picture3);
  RestoreDefaults(state);
}

}  // namespace vumo
