// How a history gives the window its turn: a yield after every visible change, and in
// slow motion a pause made of yields and of waiting for events.
#pragma once

namespace vumo {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Process every pending window event, then return. Start, Clear, Reset and Exit may
  // run inside.
  virtual void YieldToEvents() = 0;
  // Seconds on a clock that never goes back; its zero is of no meaning.
  virtual double SteadySeconds() = 0;
  // Sleep until a window event arrives or at most `seconds` have passed, process what is
  // pending, then return. Start, Clear, Reset and Exit may run inside.
  virtual void WaitForEvents(double seconds) = 0;
};

// The slow-motion pause lasts at least this long.
inline constexpr double kSlowMotionSeconds = 0.1;

// 10,000 passes of two logarithms and two yields; then, until kSlowMotionSeconds have
// passed since the pause began, waiting for events rather than spinning, so that every
// click is still handled at once and the processor rests.
void SlowMotionPause(EventPump& events);

// The pacing of one run: the yield, and the slow-motion pause while SlowMotion is 1. The
// flag is read at every pause: it is program-wide, and a Start inside a yield sets it.
struct Pacing {
  EventPump& events;
  const int& SlowMotion;

  void Yield() const { events.YieldToEvents(); }
  void PauseInSlowMotion() const {
    if (SlowMotion == 1) SlowMotionPause(events);
  }
};

}  // namespace vumo
