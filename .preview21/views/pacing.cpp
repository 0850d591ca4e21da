#include "views/pacing.h"

#include <cmath>

namespace vumo {
namespace {

constexpr int kSlowMotionPasses = 10000;

}  // namespace

void SlowMotionPause(EventPump& events) {
  const double until = events.SteadySeconds() + kSlowMotionSeconds;
  for (int pass = 1; pass <= kSlowMotionPasses; ++pass) {
    // The logarithms are the busy work between the yields; their results are not used and
    // the compiler may drop them. The pause is the 20,000 yields.
    static_cast<void>(std::log(static_cast<double>(pass)));
    events.YieldToEvents();
    static_cast<void>(std::log(static_cast<double>(pass)));
    events.YieldToEvents();
  }
  // 20,000 yields take some 10 ms on today's machines, too short to follow a photon.
  for (double now = events.SteadySeconds(); now < until; now = events.SteadySeconds())
    events.WaitForEvents(until - now);
}

}  // namespace vumo
