// The window's controls kept in memory, for the batch tool and the tests.
#pragma once

#include <map>
#include <string>

#include "app/control/panel.h"

namespace vumo {

// Plain maps stand in for widgets: a setter stores under the control's enumerator and the reader
// looks it up there. The enabled flags are only recorded, so SetText still changes a disabled box.
class MemoryPanel : public ControlPanel {
 public:
  // Indexing inserts an empty string for a box not yet set.
  std::string Text(TextBox box) override { return texts[box]; }
  void SetText(TextBox box, std::string_view text) override { texts[box] = std::string(text); }
  void SetTextEnabled(TextBox box, bool enabled) override { textEnabled[box] = enabled; }
  void SetCaption(Label label, std::string_view caption) override {
    captions[label] = std::string(caption);
  }
  // A box not yet set reads as false.
  bool IsTicked(CheckBox box) override { return ticked[box]; }
  void SetTicked(CheckBox box, bool value) override { ticked[box] = value; }
  void SetCheckEnabled(CheckBox box, bool enabled) override { checkEnabled[box] = enabled; }

  std::map<TextBox, std::string> texts;
  std::map<TextBox, bool> textEnabled;
  std::map<Label, std::string> captions;
  std::map<CheckBox, bool> ticked;
  std::map<CheckBox, bool> checkEnabled;
};

}  // namespace vumo
