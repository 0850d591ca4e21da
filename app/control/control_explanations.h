// What every control of the windows is, for the tooltips and for screen readers: one row
// per control that a user presses, types into or reads a number from. The texts are marked
// for translation; the shells show them in the window's language.
#pragma once

#include <span>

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

}  // namespace vumo
