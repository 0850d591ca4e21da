// The window's parts for running without one (the batch tool, benchmarks, statistical
// tests): a surface that forgets what is drawn, a pump with no events to process, and a
// sink that keeps the messages for the caller to report.
#pragma once

#include <string>
#include <vector>

#include "app/control/panel.h"
#include "views/drawing_surface.h"
#include "views/pacing.h"

namespace vumo {

class DiscardingSurface final : public DrawingSurface {
 public:
  void Clear() override {}
  void SetPenWidth(int) override {}
  void DrawLine(double, double, double, double, int) override {}
  void DrawRect(double, double, double, double, int) override {}
  void FillRect(double, double, double, double, int) override {}
  void DrawText(double, double, std::string_view, int) override {}
};

class IdlePump final : public EventPump {
 public:
  void YieldToEvents() override {}
};

class CollectedMessages final : public MessageSink {
 public:
  void ShowMessage(std::string_view message) override { messages.emplace_back(message); }
  std::vector<std::string> messages;
};

}  // namespace vumo
