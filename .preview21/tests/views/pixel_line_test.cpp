// The line rasteriser's pixels, worked out by hand from its rules: a pixel per row of a
// mostly upright line (per column otherwise) from the row of one end to the row of the
// other; where the line crosses the row's middle when its minor coordinate grows, where it
// enters the row when it falls; ends cut to 1/64 pixel.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "views/pixel_line.h"

namespace vumo {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Plotted(double x1, double y1, double x2, double y2) {
  Pixels pixels;
  std::size_t calls = 0;
  PixelLine(x1, y1, x2, y2, [&](int x, int y) {
    pixels.insert({x, y});
    ++calls;
  });
  EXPECT_EQ(calls, pixels.size()) << "a pixel plotted twice";
  return pixels;
}

struct LineCase {
  const char* what;
  double x1, y1, x2, y2;
  std::vector<std::pair<int, int>> pixels;
};

TEST(PixelLine, ExactPixels) {
  const LineCase cases[] = {
      // x = 100.5 + 0.5·(y − 100) at each row's middle, y = j + 0.5.
      {"upright, leaning right", 100.5, 100, 106.5, 112,
       {{100, 100}, {101, 101}, {101, 102}, {102, 103}, {102, 104}, {103, 105}, {103, 106},
        {104, 107}, {104, 108}, {105, 109}, {105, 110}, {106, 111}, {106, 112}}},
      // x = 100.5 − 0.5·(y − 100) where the line enters each row, y = j.
      {"upright, leaning left", 100.5, 100, 94.5, 112,
       {{100, 100}, {100, 101}, {99, 102}, {99, 103}, {98, 104}, {98, 105}, {97, 106},
        {97, 107}, {96, 108}, {96, 109}, {95, 110}, {95, 111}, {94, 112}}},
      {"the same, drawn from the other end", 94.5, 112, 100.5, 100,
       {{100, 100}, {100, 101}, {99, 102}, {99, 103}, {98, 104}, {98, 105}, {97, 106},
        {97, 107}, {96, 108}, {96, 109}, {95, 110}, {95, 111}, {94, 112}}},
      // Columns instead of rows.
      {"level, rising in y", 100, 100.5, 112, 106.5,
       {{100, 100}, {101, 101}, {102, 101}, {103, 102}, {104, 102}, {105, 103}, {106, 103},
        {107, 104}, {108, 104}, {109, 105}, {110, 105}, {111, 106}, {112, 106}}},
      {"level, falling in y", 100, 100.5, 112, 94.5,
       {{100, 100}, {101, 100}, {102, 99}, {103, 99}, {104, 98}, {105, 98}, {106, 97},
        {107, 97}, {108, 96}, {109, 96}, {110, 95}, {111, 95}, {112, 94}}},
      {"diagonal: one pixel per column", 10, 10, 14, 14,
       {{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}}},
      {"inside one pixel", 7.2, 3.3, 7.7, 3.9, {{7, 3}}},
      // 5.9921875 is 383.5/64, cut to 383/64: still row 5 (rounded, it would reach row 6).
      {"an end cut to 1/64 pixel", 2.5, 0.5, 2.75, 5.9921875,
       {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      // The square caps: both end rows are drawn, however little of them the line covers.
      {"ends barely inside their rows", 3.5, 0.98, 3.5, 3.02, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Plotted(c.x1, c.y1, c.x2, c.y2), Pixels(c.pixels.begin(), c.pixels.end()));
  }
}

// A long line keeps to its path: every pixel within a pixel of the exact line, none
// doubled or missing along the major axis.
TEST(PixelLine, LongSteepLineStaysOnItsPath) {
  const double x1 = 290.5, y1 = 0, x2 = 435.7, y2 = 580.9;
  const Pixels pixels = Plotted(x1, y1, x2, y2);
  EXPECT_EQ(pixels.size(), 581u);
  for (const auto& [x, y] : pixels) {
    const double exact = x1 + (y + 0.5 - y1) * (x2 - x1) / (y2 - y1);
    EXPECT_LE(std::abs(x + 0.5 - exact), 1.0) << x << ", " << y;
  }
}

}  // namespace
}  // namespace vumo
