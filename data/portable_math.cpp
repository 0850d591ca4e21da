#include "data/portable_math.h"

#include <cmath>
#include <limits>

// Every constant below that is not a plain fraction was rounded from 80 decimal digits.
// The Taylor series run until their next term is below half a unit in the last place
// over the reduced argument's whole range. Built, as everything here, without fused
// multiply-adds: a fused product would change the bits these functions promise.

namespace vumo::portable_math {
namespace {

// ln 2 split so that k·kLn2Hi is exact for every binary exponent k of a double.
constexpr double kLn2Hi = 0x1.62e42ffp-1;
constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;

// π/2 in three parts of 33 bits, so that n times each of the first two is exact for every
// quadrant number n below 2²⁰.
constexpr double kPiOver2Part1 = 0x1.921fb544p+0;
constexpr double kPiOver2Part2 = 0x1.0b4611a6p-34;
constexpr double kPiOver2Part3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kLargestReducedAngle = 0x1p20 * 1.5707963267948966;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Horner's rule, highest coefficient first.
template <int N>
double Polynomial(double z, const double (&coefficients)[N]) {
  double p = coefficients[0];
  for (int i = 1; i < N; ++i) p = p * z + coefficients[i];
  return p;
}

// (sin r − r)/r³ as a polynomial in z = r², |r| ≤ π/4.
constexpr double kSinSeries[] = {
    -1.0 / 121645100408832000.0,  // −1/19!
    1.0 / 355687428096000.0,      // 1/17!
    -1.0 / 1307674368000.0,       // −1/15!
    1.0 / 6227020800.0,           // 1/13!
    -1.0 / 39916800.0,            // −1/11!
    1.0 / 362880.0,               // 1/9!
    -1.0 / 5040.0,                // −1/7!
    1.0 / 120.0,                  // 1/5!
    -1.0 / 6.0,                   // −1/3!
};

// (cos r − 1 + r²/2)/r⁴ as a polynomial in z = r², |r| ≤ π/4.
constexpr double kCosSeries[] = {
    1.0 / 2432902008176640000.0,  // 1/20!
    -1.0 / 6402373705728000.0,    // −1/18!
    1.0 / 20922789888000.0,       // 1/16!
    -1.0 / 87178291200.0,         // −1/14!
    1.0 / 479001600.0,            // 1/12!
    -1.0 / 3628800.0,             // −1/10!
    1.0 / 40320.0,                // 1/8!
    -1.0 / 720.0,                 // −1/6!
    1.0 / 24.0,                   // 1/4!
};

// sin and cos of r + tail, where the tail is below half a unit of r: the reduction's
// rounding, carried so that it does not add to the kernel's.
double SinKernel(double r, double tail) {
  const double z = r * r;
  return r + (r * (z * Polynomial(z, kSinSeries)) + tail * (1 - 0.5 * z));
}

double CosKernel(double r, double tail) {
  const double z = r * r;
  const double halfZ = 0.5 * z;
  const double w = 1 - halfZ;
  // (1 − w) − halfZ is the rounding of w, exactly.
  return w + (((1 - w) - halfZ) + ((z * z) * Polynomial(z, kCosSeries) - r * tail));
}

// x = n·π/2 + r + tail with |r| ≤ π/4 (and a rounding), the quadrant n modulo 4.
struct Reduced {
  double r;
  double tail;
  int quadrant;
};

Reduced ReduceAngle(double x) {
  const double n = std::nearbyint(x * kTwoOverPi);
  const double y = x - n * kPiOver2Part1;  // exact
  const double w = n * kPiOver2Part2;      // exact
  const double head = y - w;
  const double tail = ((y - head) - w) - n * kPiOver2Part3;
  const double r = head + tail;
  return {r, tail - (r - head), static_cast<int>(static_cast<long>(n) & 3)};
}

// (atan t − t)/t³ as a polynomial in z = t², |t| ≤ 7/16.
constexpr double kAtanSeries[] = {
    -1.0 / 47, 1.0 / 45, -1.0 / 43, 1.0 / 41, -1.0 / 39, 1.0 / 37, -1.0 / 35, 1.0 / 33,
    -1.0 / 31, 1.0 / 29, -1.0 / 27, 1.0 / 25, -1.0 / 23, 1.0 / 21, -1.0 / 19, 1.0 / 17,
    -1.0 / 15, 1.0 / 13, -1.0 / 11, 1.0 / 9,  -1.0 / 7,  1.0 / 5,  -1.0 / 3,
};

// atan of the points the argument is reduced about, each as a head and a tail.
struct AtanPoint {
  double head;
  double tail;
};
constexpr AtanPoint kAtanHalf = {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56};
constexpr AtanPoint kAtanOne = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr AtanPoint kAtanThreeHalves = {0x1.f730bd281f69bp-1, 0x1.007887af0cbbdp-56};
constexpr AtanPoint kAtanInfinity = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

}  // namespace

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.782712893384) return kInfinity;
  if (x < -745.1332191019412) return 0;
  // x = k·ln 2 + r with |r| ≤ ln 2 / 2, exp x = 2^k·exp r.
  const double k = std::nearbyint(x * kInvLn2);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  constexpr double kSeries[] = {
      1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0,
      1.0 / 362880.0,     1.0 / 40320.0,     1.0 / 5040.0,     1.0 / 720.0,
      1.0 / 120.0,        1.0 / 24.0,        1.0 / 6.0,        1.0 / 2.0,
  };  // (exp r − 1 − r)/r², from 1/13! down to 1/2!
  const double expR = 1 + (r + (r * r) * Polynomial(r, kSeries));
  return std::ldexp(expR, static_cast<int>(k));  // exact but where the result is subnormal
}

double Log(double x) {
  if (std::isnan(x) || x == kInfinity) return x;
  if (x < 0) return kNaN;
  if (x == 0) return -kInfinity;
  // x = 2^e·m with √½ ≤ m < √2, and ln m = ln(1 + f) = 2·atanh s with s = f/(2 + f).
  int e;
  double m = std::frexp(x, &e);
  if (m < 0x1.6a09e667f3bcdp-1) {
    m = 2 * m;
    e = e - 1;
  }
  const double f = m - 1;  // exact
  const double s = f / (2 + f);
  const double z = s * s;
  constexpr double kSeries[] = {
      2.0 / 25, 2.0 / 23, 2.0 / 21, 2.0 / 19, 2.0 / 17, 2.0 / 15,
      2.0 / 13, 2.0 / 11, 2.0 / 9,  2.0 / 7,  2.0 / 5,  2.0 / 3,
  };
  const double R = z * Polynomial(z, kSeries);  // (2·atanh s − 2s)/s
  // 2s = f − f²/2 + s·f²/2, so that the large term f is taken exactly.
  const double halfSquare = 0.5 * f * f;
  const double E = e;
  return E * kLn2Hi + (f - (halfSquare - (s * (halfSquare + R) + E * kLn2Lo)));
}

double Sin(double x) {
  if (std::fabs(x) < 0x1p-27) return x;  // sin x = x to the last bit; keeps −0
  if (!(std::fabs(x) < kLargestReducedAngle)) return std::sin(x);  // no angle the program forms
  const Reduced a = ReduceAngle(x);
  switch (a.quadrant) {
    case 0: return SinKernel(a.r, a.tail);
    case 1: return CosKernel(a.r, a.tail);
    case 2: return -SinKernel(a.r, a.tail);
    default: return -CosKernel(a.r, a.tail);
  }
}

double Cos(double x) {
  if (std::fabs(x) < 0x1p-27) return 1;
  if (!(std::fabs(x) < kLargestReducedAngle)) return std::cos(x);  // no angle the program forms
  const Reduced a = ReduceAngle(x);
  switch (a.quadrant) {
    case 0: return CosKernel(a.r, a.tail);
    case 1: return -SinKernel(a.r, a.tail);
    case 2: return -CosKernel(a.r, a.tail);
    default: return SinKernel(a.r, a.tail);
  }
}

double Tan(double x) { return Sin(x) / Cos(x); }

double Atan(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  if (a < 0x1p-27) return x;
  // atan a = atan c + atan((a − c)/(1 + a·c)) about the nearest of 0, ½, 1, 3/2 and ∞,
  // which leaves |t| ≤ 7/16; each a − c is exact.
  AtanPoint point = {0, 0};
  double t = a;
  if (a >= 0x1p66) {
    t = 0;
    point = kAtanInfinity;
  } else if (a >= 39.0 / 16) {
    t = -1 / a;
    point = kAtanInfinity;
  } else if (a >= 19.0 / 16) {
    t = (a - 1.5) / (1 + 1.5 * a);
    point = kAtanThreeHalves;
  } else if (a >= 11.0 / 16) {
    t = (a - 1) / (a + 1);
    point = kAtanOne;
  } else if (a >= 7.0 / 16) {
    t = (2 * a - 1) / (2 + a);
    point = kAtanHalf;
  }
  const double z = t * t;
  const double atanT = t + t * (z * Polynomial(z, kAtanSeries));
  const double result = point.head + (point.tail + atanT);
  return x < 0 ? -result : result;
}

}  // namespace vumo::portable_math
