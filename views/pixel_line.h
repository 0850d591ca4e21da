// The pixels of a solid line one pixel wide, without antialiasing: the tracks of the views,
// written straight into the retained image, a pixel per row (or per column) without a
// painter in between.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vumo {

// The line from (x1, y1) to (x2, y2) in pixels of an image whose pixel (i, j) covers
// [i, i + 1) × [j, j + 1). The end points must lie in [0, 2²⁰]; a caller cuts a line to
// the image first. plot(column, row) is called once for every pixel of the line, which
// may lie one pixel beyond the image's right or bottom edge when an end lies on it.
//
// The rules:
// - The ends are taken in 26.6 fixed point (1/64 pixel), cut towards zero.
// - The major axis is the one along which the line extends further (x on a tie). The line
//   has one pixel in every row (for a mostly upright line; every column otherwise) from
//   the row of one end to the row of the other, both included: a square cap half a pixel
//   beyond each end along the major axis, and no gap and no doubled pixel on the way.
// - The minor coordinate is stepped in 16.16 fixed point by the slope, cut towards zero,
//   from the capped start half a pixel before the first end. A row's pixel is where the
//   line crosses the middle of the row if the minor coordinate grows along the line, and
//   where it enters the row if it falls.
// Liang–Barsky: the part of the segment inside the rectangle [left, right] × [top, bottom],
// false if none.
inline bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                        double right, double bottom) {
  const double dx = x2 - x1, dy = y2 - y1;
  double enter = 0, leave = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  x2 = x1 + leave * dx;
  y2 = y1 + leave * dy;
  x1 = x1 + enter * dx;
  y1 = y1 + enter * dy;
  return true;
}

template <typename Plot>
void PixelLine(double x1, double y1, double x2, double y2, Plot&& plot) {
  const auto fixed = [](double pixels) { return static_cast<std::int64_t>(pixels * 64); };
  std::int64_t a1 = fixed(x1), b1 = fixed(y1), a2 = fixed(x2), b2 = fixed(y2);
  // (a, b): minor and major coordinate.
  const bool upright = std::abs(b2 - b1) > std::abs(a2 - a1);
  if (!upright) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  }
  if (b1 > b2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const std::int64_t da = a2 - a1, db = b2 - b1;
  if (db == 0) {  // shorter than 1/64 pixel: the one pixel of its end
    upright ? plot(a1 >> 6, b1 >> 6) : plot(b1 >> 6, a1 >> 6);
    return;
  }
  const std::int64_t step = da * 65536 / db;  // 16.16 per major pixel, cut towards zero
  const std::int64_t capStart = b1 - 32;
  const std::int64_t capMinor = a1 * 1024 - (step >> 1);
  const std::int64_t first = b1 >> 6, last = b2 >> 6;
  const std::int64_t sampleOffset = da >= 0 ? 32 : 0;
  std::int64_t minor = capMinor + (((first * 64 + sampleOffset - capStart) * step) >> 6);
  for (std::int64_t major = first; major <= last; ++major, minor += step) {
    const auto column = static_cast<int>(minor >> 16);
    const auto row = static_cast<int>(major);
    upright ? plot(column, row) : plot(row, column);
  }
}

}  // namespace vumo
