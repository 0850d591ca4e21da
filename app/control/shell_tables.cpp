/*
 * Builds the texts that follow the program's state and looks up the tooltips of controls.
 * RunningTitle reads the innermost Start from the run log, so an outer Start's figures come back
 * once a nested one has ended.
 */
#include "app/control/shell_tables.h"

#include <string_view>

#include "app/control/numeric_text.h"

namespace vumo {
std::string RunningTitle(const RunLog& runs, const TranslateText& localise) {
  const RunRecord* running = runs.Innermost();
  if (!running) return kForm2Title;
  std::string title = UserMessage(VUMO_TEXT("実行中 %1 / %2"),
                                  {UserMessage::Value(std::to_string(running->Pairs())),
                                   UserMessage::Value(WholeNumber(running->pairsAsked))})
                          .Render(localise);
  if (const auto continuing = ContinuingConditions(*running)) title += " — " + continuing->Render(localise);
  return title + " —" + kForm2Title;
}

std::string EffectiveEnergyTip(const ProgramState& state, const TranslateText& localise) {
  std::string tip = localise(ExplanationOf(Form2Explanations(), ControlName(Label::Label65))->toolTip);
  // The pointer is tested as well because it is read below. The factor 10 there turns centimetres
  // into millimetres: 0.396 becomes 3.96.
  if (state.SpectrumReady == 1 && state.spectrum) {
    tip += '\n' + UserMessage(kHalfValueLayerLine,
                              {UserMessage::Value(FormatHalfValueLayer(10 * state.spectrum->halfValueLayer))})
                      .Render(localise);
  }
  return tip;
}

std::string PictureFileName(const std::tm& local) {
  char name[64];
  // The pattern gives 26 characters for a four-digit year, which fits with the terminating null
  // that the length leaves out.
  const std::size_t length = std::strftime(name, sizeof name, kPictureNamePattern, &local);
  return std::string(name, length);
}

// Names are compared as text, not as addresses. The result points into the caller's table and is
// valid as long as that is.
const ControlExplanation* ExplanationOf(std::span<const ControlExplanation> explanations,
                                        const char* control) {
  for (const ControlExplanation& e : explanations)
    if (std::string_view(e.name) == control) return &e;
  return nullptr;
}

const char* ShownToolTip(const ControlRow& row, std::span<const ControlExplanation> explanations) {
  if (row.toolTip) return row.toolTip;
  const ControlExplanation* explanation = ExplanationOf(explanations, row.name);
  return explanation ? explanation->toolTip : nullptr;
}

}  // namespace vumo
