#include "app/control/run_control.h"

#include <cstdint>

#include "app/control/numeric_text.h"
#include "data/physics_data_reader.h"

namespace vumo {
namespace {

constexpr double kPi = 3.141592;  // the six-decimal π of the photon histories

constexpr TextBox kConditionBoxes[] = {TextBox::Text1, TextBox::Text2, TextBox::Text3,
                                       TextBox::Text4, TextBox::Text11};

void EnableConditionInputs(ControlPanel& panel, bool enabled) {
  for (TextBox box : kConditionBoxes) panel.SetTextEnabled(box, enabled);
}

void ShowZero(ControlPanel& panel, std::initializer_list<Label> labels) {
  for (Label label : labels) panel.SetCaption(label, "0");
}

void SetDefaultConditions(ControlPanel& panel) {
  for (TextBox box : {TextBox::Text1, TextBox::Text2, TextBox::Text3, TextBox::Text4})
    panel.SetText(box, DefaultText(box));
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
  } catch (const SpectrumRefused& refused) {
    throw DataFileError(UserMessage(
        VUMO_TEXT("データファイル %1: 既定の条件でスペクトルを計算できません（%2）"),
        {UserMessage::Value(QuotedFileName(kFilterFileName)), refused.message()}));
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

void LoadPhysicsData(ProgramState& state, const std::filesystem::path& folder) {
  state.Pi = kPi;
  state.random.SeedRandom(state.window.clock);
  state.tables = LoadPhysicsTables(folder);
}

void LoadSequence(ProgramState& state, const std::filesystem::path& folder) {
  LoadPhysicsData(state, folder);
  DrawSpectrumAxes(state.Graph(), state.leftCounters, state.rightCounters);
  state.window.Picture2.Clear();
  state.window.Picture1.Clear();
  ControlPanel& panel = state.window.panel;
  SetDefaultConditions(panel);
  CheckDefaultSpectrum(state.tables, panel);
  panel.SetText(TextBox::Text6, DefaultText(TextBox::Text6));
  ShowZero(panel, {Label::Label39, Label::Label36, Label::Label37, Label::Label38, Label::Label40,
                   Label::Label46, Label::Label49, Label::Label48, Label::Label47, Label::Label42});
  panel.SetText(TextBox::Text11, DefaultText(TextBox::Text11));
  panel.SetCaption(Label::Label43, "");
  panel.SetTicked(CheckBox::Check1, DefaultTicked(CheckBox::Check1));
  state.SlowMotion = 0;
  panel.SetTicked(CheckBox::Check2, DefaultTicked(CheckBox::Check2));
  panel.SetCheckEnabled(CheckBox::Check2, true);
  state.FillPhantom = 1;
  EnableConditionInputs(panel, true);
  panel.SetCaption(Label::Label65, "");
  state.SpectrumReady = 0;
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
  } catch (const SpectrumRefused& refused) {
    state.window.messages.ShowMessage(refused.message());
    return false;
  }
  panel.SetCaption(Label::Label65, FormatEffectiveEnergy(state.spectrum->EffectiveEnergy));
  return true;
}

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
    if (!ComputeSpectrum(state)) {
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
  // Each history takes the program's spectrum and slab as they are when it begins and
  // keeps them to its end: after a Reset and a Start on other conditions inside a yield,
  // the rest of this run follows the new ones, as Label65 and the frames show them.
  const auto current = [&state] { return HistoryConditions{state.spectrum, state.PhantomThickness}; };
  for (std::int64_t i = 1; i <= pairs; ++i) {
    RunSpectrumPhoton(state.LeftHistory(), state.Graph(), current());
    RunEffectivePhoton(state.RightHistory(), current());
  }
}

void Clear(ProgramState& state) {
  state.window.Picture1.Clear();
  state.window.Picture2.Clear();
  DrawProjectionFrames(state.Frames());
}

void Reset(ProgramState& state) {
  state.window.Picture1.Clear();
  state.window.Picture2.Clear();
  state.window.Picture3.Clear();
  DrawSpectrumAxes(state.Graph(), state.leftCounters, state.rightCounters);
  ControlPanel& panel = state.window.panel;
  panel.SetCheckEnabled(CheckBox::Check2, true);
  state.EnergyHistogram.fill(0);
  ShowZero(panel, {Label::Label39, Label::Label36, Label::Label37, Label::Label38, Label::Label40});
  SetDefaultConditions(panel);
  ShowZero(panel, {Label::Label46});
  panel.SetText(TextBox::Text6, DefaultText(TextBox::Text6));
  ShowZero(panel, {Label::Label49, Label::Label48, Label::Label47, Label::Label42});
  panel.SetText(TextBox::Text11, DefaultText(TextBox::Text11));
  panel.SetCaption(Label::Label43, "");
  panel.SetCaption(Label::Label65, "");
  panel.SetTicked(CheckBox::Check1, DefaultTicked(CheckBox::Check1));
  panel.SetTicked(CheckBox::Check2, DefaultTicked(CheckBox::Check2));
  EnableConditionInputs(panel, true);
  state.SpectrumReady = 0;
}

}  // namespace vumo
