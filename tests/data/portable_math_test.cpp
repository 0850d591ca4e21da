#include "data/portable_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace vumo::portable_math {
namespace {

// The error of value against the exact result, in units in the last place of the double
// nearest to it.
double UlpError(double value, long double exact) {
  const double nearest = static_cast<double>(exact);
  const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
  return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

struct Range {
  const char* name;
  double (*function)(double);
  long double (*exact)(long double);
  double low;
  double high;
  bool logarithmic;  // arguments spread evenly in log x
};

// The arguments the histories and the spectrum form (exponents of attenuation, logarithms
// of energies, coefficients and random numbers, scattering angles and azimuths, the
// Compton angle's tangent), and beyond them.
const Range kRanges[] = {
    {"exp", Exp, [](long double x) { return expl(x); }, -745, 709.7, false},
    {"exp", Exp, [](long double x) { return expl(x); }, -1, 1, false},
    {"log", Log, [](long double x) { return logl(x); }, 1e-300, 1e300, true},
    {"log", Log, [](long double x) { return logl(x); }, 0.5, 2, false},
    {"log", Log, [](long double x) { return logl(x); }, 1 / 16384.1, 1, false},
    {"sin", Sin, [](long double x) { return sinl(x); }, -7, 7, false},
    {"sin", Sin, [](long double x) { return sinl(x); }, -1e5, 1e5, false},
    {"cos", Cos, [](long double x) { return cosl(x); }, -7, 7, false},
    {"cos", Cos, [](long double x) { return cosl(x); }, -1e5, 1e5, false},
    {"tan", Tan, [](long double x) { return tanl(x); }, -1.5, 1.5, false},
    {"atan", Atan, [](long double x) { return atanl(x); }, -3, 3, false},
    {"atan", Atan, [](long double x) { return atanl(x); }, 1e-8, 1e20, true},
};

TEST(PortableMath, WithinAUnitInTheLastPlaceOfLongDouble) {
#if !defined(__GLIBC__) || LDBL_MANT_DIG != 64
  GTEST_SKIP() << "the reference is glibc's 80-bit long double functions";
#endif
  std::mt19937_64 engine(20261231);
  for (const Range& range : kRanges) {
    std::uniform_real_distribution<double> uniform(
        range.logarithmic ? std::log(range.low) : range.low,
        range.logarithmic ? std::log(range.high) : range.high);
    double worst = 0;
    double worstAt = 0;
    for (int i = 0; i < 200000; ++i) {
      const double u = uniform(engine);
      const double x = range.logarithmic ? std::exp(u) : u;
      const long double exact = range.exact(x);
      if (std::fabs(exact) < static_cast<long double>(DBL_MIN)) continue;  // subnormal
      const double error = UlpError(range.function(x), exact);
      if (error > worst) {
        worst = error;
        worstAt = x;
      }
    }
    // Tan is a quotient of two functions each within a unit.
    const double limit = range.function == Tan ? 2.0 : 1.0;
    EXPECT_LT(worst, limit) << range.name << " on [" << range.low << ", " << range.high
                            << "]: " << worst << " units at " << worstAt;
  }
}

TEST(PortableMath, SpecialArguments) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Exp(0), 1);
  EXPECT_EQ(Exp(-inf), 0);
  EXPECT_EQ(Exp(inf), inf);
  EXPECT_EQ(Exp(710), inf);
  EXPECT_EQ(Exp(-746), 0);
  EXPECT_GT(Exp(-744), 0);  // subnormal, not flushed
  EXPECT_EQ(Log(1), 0);
  EXPECT_EQ(Log(0), -inf);
  EXPECT_EQ(Log(inf), inf);
  EXPECT_TRUE(std::isnan(Log(-1)));
  EXPECT_DOUBLE_EQ(Log(std::numeric_limits<double>::denorm_min()), -744.44007192138126);
  EXPECT_EQ(Log(2), 0x1.62e42fefa39efp-1);  // ln 2, correctly rounded
  EXPECT_EQ(Sin(0), 0);
  EXPECT_TRUE(std::signbit(Sin(-0.0)));
  EXPECT_EQ(Cos(0), 1);
  EXPECT_EQ(Atan(0), 0);
  EXPECT_EQ(Atan(inf), 0x1.921fb54442d18p+0);  // π/2
  EXPECT_EQ(Atan(-inf), -0x1.921fb54442d18p+0);
  EXPECT_EQ(Atan(1), 0x1.921fb54442d18p-1);  // π/4
  for (double (*f)(double) : {Exp, Log, Sin, Cos, Tan, Atan}) EXPECT_TRUE(std::isnan(f(nan)));
}

}  // namespace
}  // namespace vumo::portable_math
