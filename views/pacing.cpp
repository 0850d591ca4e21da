#include "views/pacing.h"

#include <cmath>

namespace vumo {
namespace {

constexpr int kSlowMotionPasses = 10000;

}  // namespace

void SlowMotionPause(EventPump& events) {
  for (int pass = 1; pass <= kSlowMotionPasses; ++pass) {
    // The logarithms are the busy work between the yields; their results are not used and
    // the compiler may drop them. The pause is the 20,000 yields.
    static_cast<void>(std::log(static_cast<double>(pass)));
    events.YieldToEvents();
    static_cast<void>(std::log(static_cast<double>(pass)));
    events.YieldToEvents();
  }
}

}  // namespace vumo
