// What each view counts of its photons.
#pragma once

#include <cstdint>

namespace vumo {

// 64-bit: a long classroom run passes 2³¹.
struct RunCounters {
  std::int64_t incident = 0;
  std::int64_t transmittedPrimary = 0;
  std::int64_t photoelectric = 0;
  std::int64_t coherent = 0;
  std::int64_t incoherent = 0;
};

}  // namespace vumo
