// The window's parts for running without one (the batch tool, benchmarks, statistical
// tests): a surface that forgets what is drawn, a pump with no events to process, and a
// sink that keeps the messages for the caller to report.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "views/drawing_surface.h"
#include "views/message_sink.h"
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

// With no window there is no event to wait for: a wait is a sleep.
class IdlePump final : public EventPump {
 public:
  void YieldToEvents() override {}
  double SteadySeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void WaitForEvents(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
};

class CollectedMessages final : public MessageSink {
 public:
  void ShowMessage(const UserMessage& message) override {
    messages.push_back(message.Japanese());
  }
  void Beep() override {}
  std::vector<std::string> messages;
};

}  // namespace vumo
