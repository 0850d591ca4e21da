// Test doubles of the platform: a surface that keeps every drawing operation, a panel
// that keeps texts, a pump that counts yields and can run a command inside one.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/control/memory_panel.h"
#include "app/control/program_state.h"
#include "app/control/window_tables.h"

namespace vumo::testing {

// An interleaved record of what a run shows, across the surfaces, the panel, the pump and
// the message sink, for tests of the order of draws, captions and yields. A run of
// consecutive yields is one entry, "yield N" (a slow-motion pause is 20,000 of them).
class EventJournal {
 public:
  void Add(std::string entry) {
    yieldRun_ = 0;
    entries.push_back(std::move(entry));
  }
  void AddYield() {
    if (yieldRun_++ == 0) entries.emplace_back();
    entries.back() = "yield " + std::to_string(yieldRun_);
  }
  std::vector<std::string> entries;

 private:
  long yieldRun_ = 0;
};

// "%g" of each number: short, and exact for the whole view units of frames and bars.
inline std::string JournalNumbers(std::initializer_list<double> numbers) {
  std::string text;
  for (double number : numbers) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %g", number);
    text += buffer;
  }
  return text;
}

struct DrawOp {
  enum Kind { Clear, Pen, Line, Rect, Fill, Text } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;  // palette index, or the pen width for Pen
  std::string text;
};

class RecordingSurface : public DrawingSurface {
 public:
  void Clear() override {
    ops.push_back({DrawOp::Clear, 0, 0, 0, 0, 0, {}});
    Note("clear");
  }
  void SetPenWidth(int pixels) override {
    ops.push_back({DrawOp::Pen, 0, 0, 0, 0, pixels, {}});
    Note("pen " + std::to_string(pixels));
  }
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override {
    ops.push_back({DrawOp::Line, x1, y1, x2, y2, colour, {}});
    Note("line" + JournalNumbers({x1, y1, x2, y2}) + " c" + std::to_string(colour));
  }
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override {
    ops.push_back({DrawOp::Rect, x1, y1, x2, y2, colour, {}});
    Note("rect" + JournalNumbers({x1, y1, x2, y2}) + " c" + std::to_string(colour));
  }
  void FillRect(double x1, double y1, double x2, double y2, int colour) override {
    ops.push_back({DrawOp::Fill, x1, y1, x2, y2, colour, {}});
    Note("fill" + JournalNumbers({x1, y1, x2, y2}) + " c" + std::to_string(colour));
  }
  void DrawText(double x, double y, std::string_view text, int colour) override {
    ops.push_back({DrawOp::Text, x, y, 0, 0, colour, std::string(text)});
    Note("text" + JournalNumbers({x, y}) + " '" + std::string(text) + "' c" + std::to_string(colour));
  }
  std::vector<DrawOp> ops;
  // Set by RecordingWindow::KeepJournal: each operation is also journalled as
  // "<name> <operation>".
  EventJournal* journal = nullptr;
  std::string name;

 private:
  void Note(const std::string& operation) {
    if (journal) journal->Add(name + " " + operation);
  }
};

// Keeps texts like MemoryPanel, and journals each caption as "Label39 = 1".
class RecordingPanel : public MemoryPanel {
 public:
  void SetCaption(Label label, std::string_view caption) override {
    MemoryPanel::SetCaption(label, caption);
    if (journal) journal->Add(std::string(ControlName(label)) + " = " + std::string(caption));
  }
  EventJournal* journal = nullptr;
};

// Counts yields; a test may hang a command on a chosen yield. Its clock stands still but
// for secondsPerYield at each yield and the whole of every wait, which it journals as
// "wait <ms>".
class RecordingPump : public EventPump {
 public:
  void YieldToEvents() override {
    ++yields;
    seconds += secondsPerYield;
    if (journal) journal->AddYield();
    if (onYield) onYield(yields);
  }
  double SteadySeconds() override { return seconds; }
  void WaitForEvents(double wait) override {
    waits.push_back(wait);
    seconds += wait;
    if (journal) journal->Add("wait " + JournalNumbers({1000 * wait}).substr(1));
  }
  long yields = 0;
  double seconds = 0;
  double secondsPerYield = 0;
  std::vector<double> waits;
  std::function<void(long)> onYield;
  EventJournal* journal = nullptr;
};

class RecordingMessages : public MessageSink {
 public:
  void ShowMessage(const UserMessage& message) override {
    messages.push_back(message.Japanese());
    if (journal) journal->Add("message " + messages.back());
  }
  void Beep() override {
    ++beeps;
    if (journal) journal->Add("beep");
  }
  std::vector<std::string> messages;
  int beeps = 0;
  EventJournal* journal = nullptr;
};

// A whole platform of recorders with a fixed clock, and a program state on it.
struct RecordingWindow {
  explicit RecordingWindow(LocalTime time = {12, 0, 0}) : clock(time) {}
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;
  // From now on every operation, caption, yield and message also goes into journal.
  void KeepJournal() {
    left.name = "left";
    right.name = "right";
    graph.name = "graph";
    for (RecordingSurface* surface : {&left, &right, &graph}) surface->journal = &journal;
    panel.journal = &journal;
    events.journal = &journal;
    messages.journal = &journal;
  }
  RecordingSurface left, right, graph;
  RecordingPanel panel;
  RecordingPump events;
  RecordingMessages messages;
  FixedTimeOfDay clock;
  EventJournal journal;
  Platform platform() { return {left, right, graph, panel, events, messages, clock}; }
};

}  // namespace vumo::testing
