// What every control of the windows is, for the tooltips and for screen readers: one row
// per control that a user presses, types into or reads a number from. The texts are marked
// for translation; the shells show them in the window's language.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/control/control_table.h"
#include "data/user_text.h"

namespace vumo {

struct ControlExplanation {
  const char* name;
  // What a screen reader names it by: its caption and unit ("Ｘ線管電圧, kV"), a counter by
  // its view and quantity.
  const char* accessibleName;
  // What the number is and its unit; the tooltip, and the screen reader's description.
  const char* toolTip;
};

// The kinds of control that each need a row: buttons, boxes, counters and outputs, the
// views and the graph. Captions and decorations explain themselves or nothing.
constexpr bool NeedsExplanation(Kind kind) {
  return kind == Kind::Button || kind == Kind::TextBox || kind == Kind::CheckBox ||
         kind == Kind::OutputLabel || kind == Kind::View || kind == Kind::Graph;
}

std::span<const ControlExplanation> Form1Explanations();
std::span<const ControlExplanation> Form2Explanations();

// The line the effective energy's tooltip adds once a spectrum is computed: the half-value
// layer, %1 its value.
inline constexpr const char* kHalfValueLayerLine =
    VUMO_TEXT("半価層: %1 mmAL（アルミニウムで空気カーマを半分にする厚さ）");

struct RunCounters;
struct RunRecord;

// A counter's or an output's accessible name with the number it shows: the name's caption
// and unit ("左: 光電効果, 回") around the value ("左: 光電効果 54 回"). Without a value
// (before the first Start) the name stays as it is.
std::string NameWithValue(std::string_view accessibleName, std::string_view value);

// What a screen reader is told of a run: when a Start begins, the pairs it asks for; when it
// ends, the pairs it ran ("stopped" where Stop ended it) and the ten counts the window shows
// then. Once a run, not at every photon, so that a listener can follow.
UserMessage RunBeginning(const RunRecord& run);
UserMessage RunEnded(const RunRecord& run, const RunCounters& left, const RunCounters& right);

}  // namespace vumo
