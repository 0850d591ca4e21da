// The main window's controls as the run control sees them. The Qt program implements
// this with its widgets; tests and the batch tool keep the texts in memory (MemoryPanel).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vumo {

// Each enumeration ends in Count, which names no control: the number of them, which sizes
// a shell's arrays of widgets.
enum class TextBox { Text1, Text2, Text3, Text4, Text6, Text11, Count };
enum class CheckBox { Check1, Check2, Count };
enum class Label {
  Label36, Label37, Label38, Label39, Label40,  // left counters
  Label42, Label46, Label47, Label48, Label49,  // right counters
  Label43,                                      // last sampled energy
  Label65,                                      // effective energy
  Count
};

template <typename Control>
constexpr std::size_t Index(Control control) {
  return static_cast<std::size_t>(control);
}
template <typename Control>
inline constexpr std::size_t kCountOf = Index(Control::Count);

// What the boxes hold when the window opens and after a Reset: 100 kV, 2.5 mm of inherent
// aluminium, 1 mm of added aluminium, no copper, 100 pairs a Start, a 20-cm slab.
constexpr const char* DefaultText(TextBox box) {
  switch (box) {
    case TextBox::Text1: return "100";
    case TextBox::Text2: return "2.5";
    case TextBox::Text3: return "1";
    case TextBox::Text4: return "0";
    case TextBox::Text6: return "100";
    case TextBox::Text11: return "20";
    case TextBox::Count: break;
  }
  return "";
}
// Slow motion off, the phantom filled.
constexpr bool DefaultTicked(CheckBox box) { return box == CheckBox::Check2; }

class ControlPanel {
 public:
  virtual ~ControlPanel() = default;
  virtual std::string Text(TextBox box) = 0;
  virtual void SetText(TextBox box, std::string_view text) = 0;
  virtual void SetTextEnabled(TextBox box, bool enabled) = 0;
  virtual void SetCaption(Label label, std::string_view caption) = 0;
  virtual bool IsTicked(CheckBox box) = 0;
  virtual void SetTicked(CheckBox box, bool ticked) = 0;
  virtual void SetCheckEnabled(CheckBox box, bool enabled) = 0;
};

}  // namespace vumo
