// Figures that depend on the last bit of a maths function (cos, exp, log...). With glibc,
// as on Linux, they must agree exactly. MinGW's maths library rounds a small part of its
// results the other way, and near a zero of cos or sin it is off by a few ulps of 1 rather
// than of the result, so on Windows they agree within four ulps of the larger of the
// expected magnitude and 1.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <algorithm>
#include <cmath>
#include <limits>
#define EXPECT_MATHS_RESULT_EQ(actual, expected)                              \
  EXPECT_NEAR(actual, expected,                                               \
              4 * std::numeric_limits<double>::epsilon() *                    \
                  std::max(1.0, std::abs(static_cast<double>(expected))))
#else
#define EXPECT_MATHS_RESULT_EQ(actual, expected) EXPECT_EQ(actual, expected)
#endif
