// How a history gives the window its turn: a yield after every visible change, and in
// slow motion a pause made of yields.
#pragma once

namespace vumo {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Process every pending window event, then return. Start, Clear, Reset and Exit may
  // run inside.
  virtual void YieldToEvents() = 0;
};

// 10,000 passes of two logarithms and two yields. No clock is read: the pause is as long
// as 20,000 trips through the event loop take.
void SlowMotionPause(EventPump& events);

}  // namespace vumo
