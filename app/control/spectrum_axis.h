// The vertical axis of a spectrum plot: a range that fits what is shown, with numbered
// ticks at round values, linear from 0 or logarithmic by decades.
#pragma once

#include <string>
#include <vector>

namespace vumo {

struct AxisTick {
  double value = 0;
  std::string text;  // the value with a point and no more digits than the step needs
};

struct ValueAxis {
  double bottom = 0;
  double top = 1;
  bool logarithmic = false;
  std::vector<AxisTick> ticks;  // from bottom to top, both included

  // Where value lies, 0 at the bottom and 1 at the top; below 0 for a value the axis
  // cannot show (0 or less on a logarithmic one).
  double Position(double value) const;
};

// The shown values run up to largest; smallestPositive is the least of them above 0.
// Linear: from 0 to the first multiple of the step at or above largest, the step 1, 2 or 5
// times a power of ten that gives two to six intervals (at least 1 for whole counts).
// Logarithmic: from the power of ten below smallestPositive to the one at or above largest.
// Nothing to show gives the axis from 0 (or 0.1 when logarithmic) to 1.
ValueAxis ScaleValueAxis(double largest, double smallestPositive, bool logarithmic, bool wholeNumbers);

}  // namespace vumo
