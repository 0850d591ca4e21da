// The main window's controls as the run control sees them. The Qt program implements
// this with its widgets; tests and the batch tool keep the texts in memory (MemoryPanel).
#pragma once

#include <string>
#include <string_view>

namespace vumo {

enum class TextBox { Text1, Text2, Text3, Text4, Text6, Text11 };
enum class CheckBox { Check1, Check2 };
enum class Label {
  Label36, Label37, Label38, Label39, Label40,  // left counters
  Label42, Label46, Label47, Label48, Label49,  // right counters
  Label43,                                      // last sampled energy
  Label65,                                      // effective energy
};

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
