// The rows of both windows, which every shell lays out (control_table.h), and the names
// under which the run control's text boxes, check boxes and labels appear in them.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "app/control/control_table.h"
#include "app/control/panel.h"

namespace vumo {

// The title window: its rows and its client size in twips, on the view grey.
std::span<const ControlRow> Form1Controls();
inline constexpr int kForm1Width = 11715, kForm1Height = 7905;
inline constexpr const char* kForm1Title = "Lorvane";

// The main window, on the window grey: its rows in creation order (the decoration
// rectangles under everything, the effective energy over the blanks of its caption). Its
// client size is what holds them.
std::span<const ControlRow> Form2Controls();
inline constexpr const char* kForm2Title = "  Vumo  ( Lorvane )";

// In the order of each enumeration, one entry for each of its controls.
inline constexpr std::array<std::pair<TextBox, const char*>, kCountOf<TextBox>> kTextBoxNames = {{
    {TextBox::Text1, "Text1"}, {TextBox::Text2, "Text2"}, {TextBox::Text3, "Text3"},
    {TextBox::Text4, "Text4"}, {TextBox::Text6, "Text6"}, {TextBox::Text11, "Text11"},
}};
inline constexpr std::array<std::pair<CheckBox, const char*>, kCountOf<CheckBox>> kCheckBoxNames = {{
    {CheckBox::Check1, "Check1"},
    {CheckBox::Check2, "Check2"},
}};
inline constexpr std::array<std::pair<Label, const char*>, kCountOf<Label>> kLabelNames = {{
    {Label::Label36, "Label36"}, {Label::Label37, "Label37"}, {Label::Label38, "Label38"},
    {Label::Label39, "Label39"}, {Label::Label40, "Label40"}, {Label::Label42, "Label42"},
    {Label::Label46, "Label46"}, {Label::Label47, "Label47"}, {Label::Label48, "Label48"},
    {Label::Label49, "Label49"}, {Label::Label43, "Label43"}, {Label::Label65, "Label65"},
}};

// A list with an entry left out ends in entries without a name.
template <typename Control, std::size_t N>
constexpr bool InOrderAndNamed(const std::array<std::pair<Control, const char*>, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (Index(names[i].first) != i || names[i].second == nullptr) return false;
  return true;
}
static_assert(InOrderAndNamed(kTextBoxNames));
static_assert(InOrderAndNamed(kCheckBoxNames));
static_assert(InOrderAndNamed(kLabelNames));

constexpr const char* ControlName(TextBox box) { return kTextBoxNames[Index(box)].second; }
constexpr const char* ControlName(CheckBox box) { return kCheckBoxNames[Index(box)].second; }
constexpr const char* ControlName(Label label) { return kLabelNames[Index(label)].second; }

}  // namespace vumo
