#include "app/control/spectrum_axis.h"

#include <algorithm>
#include <cmath>

#include "data/char_conversion.h"

namespace vumo {
namespace {

// k·mantissa·10^exponent, written with the decimals the exponent needs.
std::string TickText(long long multiple, int exponent) {
  const int decimals = std::max(0, -exponent);
  const double value = static_cast<double>(multiple) * std::pow(10.0, exponent);
  char buffer[64];
  const auto end = WriteFixed(buffer, buffer + sizeof buffer, value, decimals).ptr;
  return std::string(buffer, end);
}

constexpr double kMostIntervals = 6;

ValueAxis LinearAxis(double largest, bool wholeNumbers) {
  ValueAxis axis;
  if (!(largest > 0) || !std::isfinite(largest)) largest = 1;
  // The smallest round step that needs at most six intervals, so that the numbers of a
  // short plot stay apart.
  int exponent = static_cast<int>(std::floor(std::log10(largest / 10)));
  int mantissa = 1;
  const auto step = [&] { return mantissa * std::pow(10.0, exponent); };
  while (largest / step() > kMostIntervals || (wholeNumbers && step() < 1)) {
    if (mantissa == 1) mantissa = 2;
    else if (mantissa == 2) mantissa = 5;
    else mantissa = 1, ++exponent;
  }
  const auto intervals = static_cast<long long>(std::ceil(largest / step() - 1e-9));
  axis.top = static_cast<double>(std::max(1LL, intervals)) * step();
  for (long long k = 0; k <= std::max(1LL, intervals); ++k)
    axis.ticks.push_back({static_cast<double>(k) * step(), TickText(k * mantissa, exponent)});
  return axis;
}

ValueAxis LogarithmicAxis(double largest, double smallestPositive) {
  ValueAxis axis;
  axis.logarithmic = true;
  if (!(largest > 0) || !std::isfinite(largest) || !(smallestPositive > 0)) {
    largest = 1;
    smallestPositive = 0.1;
  }
  // The bottom lies below the smallest value, so that its bar has a height: a decade
  // below it when it is a power of ten itself.
  const int low = static_cast<int>(std::ceil(std::log10(smallestPositive) - 1e-9)) - 1;
  int high = static_cast<int>(std::ceil(std::log10(largest) - 1e-9));
  if (high <= low) high = low + 1;
  axis.bottom = std::pow(10.0, low);
  axis.top = std::pow(10.0, high);
  for (int e = low; e <= high; ++e) axis.ticks.push_back({std::pow(10.0, e), TickText(1, e)});
  return axis;
}

}  // namespace

double ValueAxis::Position(double value) const {
  if (!logarithmic) return (value - bottom) / (top - bottom);
  if (!(value > 0)) return -1;
  return (std::log10(value) - std::log10(bottom)) / (std::log10(top) - std::log10(bottom));
}

ValueAxis ScaleValueAxis(double largest, double smallestPositive, bool logarithmic, bool wholeNumbers) {
  return logarithmic ? LogarithmicAxis(largest, smallestPositive) : LinearAxis(largest, wholeNumbers);
}

}  // namespace vumo
