// Test doubles of the platform: a surface that keeps every drawing operation, a panel
// that keeps texts, a pump that counts yields and can run a command inside one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/control/memory_panel.h"
#include "app/control/program_state.h"

namespace vumo::testing {

struct DrawOp {
  enum Kind { Clear, Pen, Line, Rect, Fill, Text } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;  // palette index, or the pen width for Pen
  std::string text;
};

class RecordingSurface : public DrawingSurface {
 public:
  void Clear() override { ops.push_back({DrawOp::Clear}); }
  void SetPenWidth(int pixels) override { ops.push_back({DrawOp::Pen, 0, 0, 0, 0, pixels}); }
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override {
    ops.push_back({DrawOp::Line, x1, y1, x2, y2, colour});
  }
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override {
    ops.push_back({DrawOp::Rect, x1, y1, x2, y2, colour});
  }
  void FillRect(double x1, double y1, double x2, double y2, int colour) override {
    ops.push_back({DrawOp::Fill, x1, y1, x2, y2, colour});
  }
  void DrawText(double x, double y, std::string_view text, int colour) override {
    ops.push_back({DrawOp::Text, x, y, 0, 0, colour, std::string(text)});
  }
  std::vector<DrawOp> ops;
};

// Counts yields; a test may hang a command on a chosen yield.
class RecordingPump : public EventPump {
 public:
  void YieldToEvents() override {
    ++yields;
    if (onYield) onYield(yields);
  }
  long yields = 0;
  std::function<void(long)> onYield;
};

class RecordingMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view message) override { messages.emplace_back(message); }
  std::vector<std::string> messages;
};

// A whole platform of recorders with a fixed clock, and a program state on it.
struct RecordingWindow {
  explicit RecordingWindow(LocalTime time = {12, 0, 0}) : clock(time) {}
  RecordingSurface left, right, graph;
  MemoryPanel panel;
  RecordingPump events;
  RecordingMessages messages;
  FixedTimeOfDay clock;
  Platform platform() { return {left, right, graph, panel, events, messages, clock}; }
};

}  // namespace vumo::testing
